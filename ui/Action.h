#pragma once
// A work item for a worker thread of the level tools: Run calls Begin, then DoWork until Stop is
// asked, then marks itself stopped and calls OnStopped (also when DoWork throws, after which the
// error goes on to the caller of Run). The stop flags share one lock and the progress value another,
// so the game thread may read them while the item runs. The game itself starts no such item.
#include <functional>
#include <mutex>

namespace LevelCreator {

class Action {
public:
    virtual ~Action() = default;

    std::function<void(Action&)> OnStopped;

    void Run();
    void Stop();
    bool Stopping() const;
    bool Stopped() const;
    float Progress() const;

protected:
    virtual void Begin() {}
    virtual void DoWork() = 0;
    void SetProgress(float value);

private:
    mutable std::mutex stopLock;
    mutable std::mutex progressLock;
    bool stopping = false;
    bool stopped = false;
    float progress = 0.f;
};

} // namespace LevelCreator
