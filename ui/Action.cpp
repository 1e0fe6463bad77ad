/*
 * Runs the work loop on the thread that calls Run, while other threads steer and watch it through
 * brief locked reads and writes of the flags and the progress value.
 */
#include "ui/Action.h"

namespace LevelCreator {

void Action::Run() {
    auto finish = [this] {
        {
            std::lock_guard lock(stopLock);
            stopped = true;
        }
        // The lock is already released here, so the handler can call Stopped, which takes the same
        // non-recursive mutex, and gets true.
        if (OnStopped)
            OnStopped(*this);
    };
    try {
        Begin();
        // A Stop that came before Run still lets Begin run, but no DoWork follows.
        while (!Stopping())
            DoWork();
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void Action::Stop() {
    std::lock_guard lock(stopLock);
    stopping = true;
}

bool Action::Stopping() const {
    std::lock_guard lock(stopLock);
    return stopping;
}

bool Action::Stopped() const {
    std::lock_guard lock(stopLock);
    return stopped;
}

float Action::Progress() const {
    std::lock_guard lock(progressLock);
    return progress;
}

void Action::SetProgress(float value) {
    std::lock_guard lock(progressLock);
    progress = value;
}

} // namespace LevelCreator
