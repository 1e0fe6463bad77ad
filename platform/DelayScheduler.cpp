/*
 * Keeps delayed callbacks in one vector and runs the due ones on each Update. Schedule stamps a
 * task with an id, a due time on its own clock and the current frame. Cancel, StopAll and Clear
 * just mark tasks, and Update erases the marked ones at its end, so a callback may cancel or
 * schedule tasks while Update is looping.
 */
#include "platform/DelayScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/Component.h"
#include "platform/Log.h"

namespace ww {

TaskId DelayScheduler::Schedule(Component& owner, float delaySeconds, std::function<void()> task,
                                bool realTime) {
    if (!owner.IsActiveAndEnabled() || !task)
        return 0;
    TaskId id = ++nextId_;
    double now = realTime ? realNow_ : gameNow_;
    // A negative delay counts as 0. With game time at 10, a delay of 0.5 is due at 10.5.
    tasks_.push_back({id, &owner, now + std::max(0.f, delaySeconds), realTime, frame_, std::move(task)});
    return id;
}

bool DelayScheduler::Cancel(TaskId id) {
    for (auto& t : tasks_)
        if (t.id == id && !t.cancelled) {
            t.cancelled = true;
            return true;
        }
    return false;
}

void DelayScheduler::StopAll(const Component& owner) {
    for (auto& t : tasks_)
        if (t.owner == &owner)
            t.cancelled = true;
}

void DelayScheduler::Clear() {
    for (auto& t : tasks_)
        t.cancelled = true;
}

void DelayScheduler::Update(double gameTime, double realTime, std::uint64_t frame) {
    gameNow_ = gameTime;
    realNow_ = realTime;
    // Collect what is due now; tasks added while these run are kept for later frames.
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        const Task& t = tasks_[i];
        // A task stamped with frame 7 is passed over by an Update for frame 7 and can first run in
        // frame 8. The small margin absorbs rounding in the due time.
        if (!t.cancelled && t.frame < frame && (t.realTime ? realTime : gameTime) + 1e-6 >= t.due)
            due.push_back(i);
    }
    std::stable_sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        return tasks_[a].due < tasks_[b].due;
    });
    std::vector<TaskId> ids;
    ids.reserve(due.size());
    for (auto i : due)
        ids.push_back(tasks_[i].id);
    frame_ = frame;
    for (TaskId id : ids) {
        // Looked up by id each time, because a callback that schedules can reallocate the vector.
        auto it = std::find_if(tasks_.begin(), tasks_.end(), [id](const Task& t) { return t.id == id; });
        if (it == tasks_.end() || it->cancelled)
            continue; // cancelled by an earlier task of this frame
        // Marked before the call, so a task that cancels itself gets false and Pending no longer
        // counts it.
        it->cancelled = true;
        auto fn = std::move(it->fn);
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("delayed task failed: ") + e.what());
        } catch (...) {
            Log::Error("delayed task failed with an unknown exception");
        }
    }
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [](const Task& t) { return t.cancelled; }),
                 tasks_.end());
}

std::size_t DelayScheduler::Pending() const {
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const Task& t) { return !t.cancelled; }));
}

std::size_t DelayScheduler::PendingFor(const Component& owner) const {
    return static_cast<std::size_t>(std::count_if(
        tasks_.begin(), tasks_.end(), [&](const Task& t) { return !t.cancelled && t.owner == &owner; }));
}

} // namespace ww
