#pragma once
// Frame-stepped routines written as C++20 coroutines:
//
//   Routine Blink(Node& n) { n.SetActive(false); co_await Wait(0.2f); n.SetActive(true); }
//   component.StartRoutine(Blink(node));
//
// A routine runs at once up to its first wait, then resumes on the first frame after the wait has
// passed; a wait of 0 (NextFrame) lasts one frame. Waits count game time unless realTime is set.
// Awaiting another Routine runs it as a child until it ends. A routine belongs to the component that
// started it and is destroyed, wherever it stands, when that component stops its tasks, is disabled or
// its node is deactivated. It must not capture references that outlive its owner.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace ww {

class Component;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        enum class WaitKind { None, Time, Until, Child };
        WaitKind kind = WaitKind::None;
        float remaining = 0;
        bool realTime = false;
        std::uint64_t waitFrame = 0; // frame on which the wait began; counting starts on the next one
        std::function<bool()> until;
        std::unique_ptr<Routine> child;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(h_); }
    bool Done() const { return !h_ || h_.done(); }
    // Runs the routine up to its first wait (used when it starts).
    void Begin();
    // Advances the routine by one frame; returns true when it has finished.
    bool Step(float dt, float realDt, std::uint64_t frame);
    std::exception_ptr Error() const { return h_ ? h_.promise().error : nullptr; }

    // Awaiting a routine inside another runs it as a child.
    struct ChildAwaiter {
        Routine& child;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle parent);
        void await_resume() const {}
    };
    ChildAwaiter operator co_await() & { return {*this}; }
    ChildAwaiter operator co_await() && { return {*this}; }

    // Frame counter of the scene that is stepping routines; set by the scene at the start of a frame.
    static void SetCurrentFrame(std::uint64_t frame);
    static std::uint64_t CurrentFrame();

private:
    void Reset() {
        if (h_)
            h_.destroy();
        h_ = {};
    }
    Handle h_{};
};

struct WaitAwaiter {
    float seconds;
    bool realTime;
    std::function<bool()> cutShort; // optional: the wait ends on the first frame on which it holds
    bool await_ready() const { return cutShort && cutShort(); }
    void await_suspend(Routine::Handle h) {
        auto& p = h.promise();
        p.kind = Routine::promise_type::WaitKind::Time;
        p.remaining = seconds;
        p.realTime = realTime;
        p.until = std::move(cutShort);
        p.waitFrame = Routine::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

struct UntilAwaiter {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) {
        auto& p = h.promise();
        p.kind = Routine::promise_type::WaitKind::Until;
        p.until = std::move(condition);
        p.waitFrame = Routine::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

inline WaitAwaiter Wait(float seconds) { return {seconds, false, {}}; }
inline WaitAwaiter WaitRealtime(float seconds) { return {seconds, true, {}}; }
inline WaitAwaiter NextFrame() { return {0.f, false, {}}; }
// A game-time wait that ends early, on the first frame on which cutShort holds (at once if it already
// does): a sequence the player may hurry along.
inline WaitAwaiter WaitUnless(float seconds, std::function<bool()> cutShort) {
    return {seconds, false, std::move(cutShort)};
}
// Resumes on the first frame on which the condition holds (at once if it already does).
inline UntilAwaiter WaitUntil(std::function<bool()> condition) { return {std::move(condition)}; }

// The routines of one scene, each owned by a component.
class RoutineRunner {
public:
    void Start(Component& owner, Routine routine);
    void Step(float dt, float realDt, std::uint64_t frame);
    void StopAll(const Component& owner);
    void Clear();
    std::size_t Count() const;
    std::size_t CountFor(const Component& owner) const;

private:
    struct Entry {
        Component* owner;
        Routine routine;
        bool cancelled = false;
    };
    void Compact();
    std::vector<std::unique_ptr<Entry>> entries_;
    int stepping_ = 0;
};

} // namespace ww
