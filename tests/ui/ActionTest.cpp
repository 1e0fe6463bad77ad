/*
 * Tests the base class for stepwise work: Run calls Begin, then DoWork again and again until Stop
 * is called, and raises OnStopped once, even when DoWork throws.
 */
#include "ui/Action.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace {

struct CountTo : LevelCreator::Action {
    int limit = 0, done = 0;
    bool began = false, fail = false;
    void Begin() override { began = true; }
    void DoWork() override {
        // Throws before the division below, since the failing test leaves limit at 0.
        if (fail)
            throw std::runtime_error("broken level");
        SetProgress(static_cast<float>(++done) / static_cast<float>(limit));
        if (done == limit)
            Stop();
    }
};

TEST(LevelCreatorActionTest, RunsUntilStoppedOnAnotherThread) {
    CountTo work;
    work.limit = 1000;
    int stoppedCalls = 0;
    work.OnStopped = [&](LevelCreator::Action& a) {
        ++stoppedCalls;
        EXPECT_TRUE(a.Stopped());
    };
    std::thread worker([&] { work.Run(); });
    // The join makes the worker's writes to the plain fields visible here, so they can be read
    // without a lock.
    worker.join();
    EXPECT_TRUE(work.began);
    EXPECT_EQ(work.done, 1000);
    EXPECT_FLOAT_EQ(work.Progress(), 1.f);
    EXPECT_EQ(stoppedCalls, 1);
}

TEST(LevelCreatorActionTest, AFailureStillStopsAndIsPassedOn) {
    CountTo work;
    work.fail = true;
    int stoppedCalls = 0;
    work.OnStopped = [&](LevelCreator::Action&) { ++stoppedCalls; };
    EXPECT_THROW(work.Run(), std::runtime_error);
    EXPECT_TRUE(work.Stopped());
    EXPECT_EQ(stoppedCalls, 1);
}

} // namespace
