#pragma once
// One-shot tasks run after a delay, each bound to an owner component. Nothing is scheduled while the
// owner is inactive, and stopping or deactivating the owner cancels its pending tasks. A delay of 0 runs
// the task on the next frame. Tasks due on the same frame run in order of due time, then of scheduling.
// Tasks count game time unless realTime is set.
#include <cstdint>
#include <functional>
#include <vector>

namespace ww {

class Component;
using TaskId = unsigned long long;

class DelayScheduler {
public:
    // Returns 0 when the owner is inactive (nothing scheduled).
    TaskId Schedule(Component& owner, float delaySeconds, std::function<void()> task, bool realTime = false);
    bool Cancel(TaskId id);
    void StopAll(const Component& owner);
    void Clear();
    // Runs every task that is due; tasks scheduled by a running task wait at least one frame.
    void Update(double gameTime, double realTime, std::uint64_t frame);
    // Called by the scene at the start of every frame, before any component runs.
    void BeginFrame(double gameTime, double realTime, std::uint64_t frame) {
        gameNow_ = gameTime;
        realNow_ = realTime;
        frame_ = frame;
    }
    std::size_t Pending() const;
    std::size_t PendingFor(const Component& owner) const;

private:
    struct Task {
        TaskId id;
        Component* owner;
        double due;
        bool realTime;
        std::uint64_t frame; // scheduling frame: never run on the same frame
        std::function<void()> fn;
        bool cancelled = false;
    };
    std::vector<Task> tasks_;
    TaskId nextId_ = 0;
    double gameNow_ = 0, realNow_ = 0;
    std::uint64_t frame_ = 0;
};

} // namespace ww
