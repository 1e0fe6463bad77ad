/*
 * Resumes coroutines frame by frame and keeps the list of those running for a scene's components.
 * An awaiter records in the promise what the routine waits for; Routine::Step checks that record
 * and resumes the coroutine when the wait is over. RoutineRunner starts and steps the routines,
 * marks ended or stopped ones as cancelled, and destroys them in Compact once no routine is being
 * run by it.
 */
#include "platform/Routine.h"

#include <algorithm>
#include <string>

#include "platform/Log.h"

namespace ww {

namespace {
// Awaiters read this to stamp the frame on which a wait begins, so it must be set before routines
// run in a frame. Each thread has its own value.
thread_local std::uint64_t currentFrame = 0;

void ReportError(const Routine& r) {
    if (auto e = r.Error()) {
        try {
            // Rethrowing is the way to get at the message inside an exception_ptr.
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            Log::Error(std::string("routine failed: ") + ex.what());
        } catch (...) {
            Log::Error("routine failed with an unknown exception");
        }
    }
}
} // namespace

void Routine::SetCurrentFrame(std::uint64_t frame) { currentFrame = frame; }
std::uint64_t Routine::CurrentFrame() { return currentFrame; }

void Routine::Begin() {
    if (h_ && !h_.done())
        h_.resume();
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    child.Begin();
    if (child.Done())
        return false; // finished without waiting: the parent goes on at once
    auto& p = parent.promise();
    p.kind = promise_type::WaitKind::Child;
    // The parent's promise takes over the child, so destroying the parent destroys the child too.
    // The awaited Routine object is left empty.
    p.child = std::make_unique<Routine>(std::move(child));
    return true;
}

bool Routine::Step(float dt, float realDt, std::uint64_t frame) {
    if (!h_ || h_.done())
        return true;
    auto& p = h_.promise();
    using K = promise_type::WaitKind;
    switch (p.kind) {
    case K::Child:
        // When the child ends, the parent resumes within this same frame.
        if (!p.child->Step(dt, realDt, frame))
            return false;
        ReportError(*p.child);
        p.child.reset();
        break;
    case K::Time:
        // The frame that began the wait does not count. Wait(0.2f) begun on frame 10 with dt 0.1
        // has 0.1 left on frame 11 and resumes on 12; NextFrame resumes on 11.
        if (frame <= p.waitFrame)
            return false;
        p.remaining -= p.realTime ? realDt : dt;
        // The small tolerance keeps rounding left over from the subtractions from costing an extra
        // frame.
        if (p.remaining > 1e-5f && !(p.until && p.until()))
            return false;
        p.until = nullptr;
        break;
    case K::Until:
        if (frame <= p.waitFrame || !p.until())
            return false;
        p.until = nullptr;
        break;
    case K::None:
        break;
    }
    // Cleared before resuming, because the coroutine may set its next wait during resume and
    // clearing afterwards would wipe it.
    p.kind = K::None;
    h_.resume();
    return h_.done();
}

void RoutineRunner::Start(Component& owner, Routine routine) {
    if (!routine.Valid())
        return;
    auto entry = std::make_unique<Entry>(Entry{&owner, std::move(routine)});
    // Entries live on the heap, so this pointer holds even if the routine starts others and
    // entries_ reallocates.
    Entry* e = entry.get();
    entries_.push_back(std::move(entry));
    // While this is above zero nothing is erased, so a routine may stop its own owner without its
    // running frame being destroyed. It is a count because Start can be called from inside a step.
    ++stepping_;
    e->routine.Begin();
    --stepping_;
    if (e->routine.Done()) {
        ReportError(e->routine);
        e->cancelled = true;
    }
    if (stepping_ == 0)
        Compact();
}

void RoutineRunner::Step(float dt, float realDt, std::uint64_t frame) {
    ++stepping_;
    // Entries added during the loop are stepped too; their waits began this frame, so they hold.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry* e = entries_[i].get();
        if (e->cancelled)
            continue;
        if (e->routine.Step(dt, realDt, frame)) {
            ReportError(e->routine);
            e->cancelled = true;
        }
    }
    --stepping_;
    if (stepping_ == 0)
        Compact();
}

// Cancelled routines are not resumed by later steps; if called from a running routine, removal
// waits for the outermost Start or Step.
void RoutineRunner::StopAll(const Component& owner) {
    for (auto& e : entries_)
        if (e->owner == &owner)
            e->cancelled = true;
    if (stepping_ == 0)
        Compact();
}

void RoutineRunner::Clear() {
    for (auto& e : entries_)
        e->cancelled = true;
    if (stepping_ == 0)
        Compact();
}

std::size_t RoutineRunner::Count() const {
    // Cancelled entries may still await removal, so the size of entries_ would be too high.
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->cancelled; }));
}

std::size_t RoutineRunner::CountFor(const Component& owner) const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [&](auto& e) { return !e->cancelled && e->owner == &owner; }));
}

// Erasing an entry destroys its coroutine frame and the locals in it. Call it only with stepping_
// at zero.
void RoutineRunner::Compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](auto& e) { return e->cancelled; }),
                   entries_.end());
}

} // namespace ww
