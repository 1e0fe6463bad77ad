/*
 * Drives coroutines started through a component of a scene and checks, tick by tick, when they
 * resume and when they are dropped. Each test builds a Scene with an Owner component, starts a
 * routine that writes to variables of the test, then advances time with Tick in steps of one
 * sixtieth of a second. The routines hold those variables by reference, so a test's locals must
 * outlive the routines that use them. Expected results are counted in frames, which makes the
 * number and order of Tick calls part of what is asserted.
 */
#include "platform/Routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Completion.h"
#include "platform/Scene.h"

using namespace ww;

namespace {
class Owner : public Component {};

constexpr float DT = 1.f / 60.f;

// The part before the first co_await runs inside StartRoutine. NextFrame resumes on the following
// tick, and the 0.05 s are counted from that tick, not from the start: "next" is logged on tick 1
// and "waited" on tick 4.
Routine Steps(std::vector<std::string>& log, std::uint64_t& frameSeen, Scene& s) {
    log.push_back("start");
    co_await NextFrame();
    frameSeen = s.FrameCount();
    log.push_back("next");
    co_await Wait(0.05f);
    log.push_back("waited");
}

Routine Child(std::vector<std::string>& log) {
    log.push_back("child");
    co_await Wait(0.02f);
    log.push_back("child done");
}

// The co_await holds the parent back until the child has run to its end, so the parent's entry has
// to come after both of the child's.
Routine Parent(std::vector<std::string>& log) {
    co_await Child(log);
    log.push_back("parent after child");
}
} // namespace

TEST(RoutineTest, RunsToTheFirstWaitAtOnceAndAZeroWaitLastsOneFrame) {
    Scene scene;
    auto& owner = scene.Root().AddChild("o").AddComponent<Owner>();
    std::vector<std::string> log;
    std::uint64_t frameSeen = 0;
    scene.Tick(DT);
    owner.StartRoutine(Steps(log, frameSeen, scene));
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    std::uint64_t startFrame = scene.FrameCount();
    scene.Tick(DT);
    EXPECT_EQ(frameSeen, startFrame + 1);
    // 0.05 s at 60 Hz: resumed on the third frame after the wait began (0.0167 * 3 >= 0.05).
    scene.Tick(DT);
    scene.Tick(DT);
    EXPECT_EQ(log.size(), 2u);
    scene.Tick(DT);
    EXPECT_EQ(log.back(), "waited");
    // A routine that ran to its end drops out of the scene's count without a stop call.
    EXPECT_EQ(scene.Routines().Count(), 0u);
}

TEST(RoutineTest, AwaitingARoutineRunsItAsAChild) {
    Scene scene;
    auto& owner = scene.Root().AddChild("o").AddComponent<Owner>();
    std::vector<std::string> log;
    owner.StartRoutine(Parent(log));
    EXPECT_EQ(log, std::vector<std::string>{"child"});
    // The child's 0.02 s are 1.2 frames, so its wait is over on the second tick; the third is
    // spare.
    for (int i = 0; i < 3; ++i)
        scene.Tick(DT);
    EXPECT_EQ(log, (std::vector<std::string>{"child", "child done", "parent after child"}));
}

TEST(RoutineTest, DeactivatingTheOwnerDestroysItsRoutines) {
    Scene scene;
    auto& node = scene.Root().AddChild("o");
    auto& owner = node.AddComponent<Owner>();
    std::vector<std::string> log;
    std::uint64_t frameSeen = 0;
    owner.StartRoutine(Steps(log, frameSeen, scene));
    node.SetActive(false);
    EXPECT_EQ(scene.Routines().Count(), 0u);
    // Reactivating the node must not revive the routine. It needs four ticks to finish, so ten
    // would show any entry it still had to write.
    node.SetActive(true);
    for (int i = 0; i < 10; ++i)
        scene.Tick(DT);
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    // An inactive owner starts nothing.
    node.SetActive(false);
    // Calling Steps only creates the routine. The log stays at one entry, so not even the part
    // before the first co_await has run.
    owner.StartRoutine(Steps(log, frameSeen, scene));
    EXPECT_EQ(log.size(), 1u);
}

TEST(RoutineTest, ARoutineMayStopItsOwnerFromInside) {
    Scene scene;
    auto& owner = scene.Root().AddChild("o").AddComponent<Owner>();
    int after = 0;
    // The lambda captures nothing and takes references as parameters. Parameters are kept in the
    // coroutine's frame, while captures would stay in the lambda object and have to outlive every
    // resume.
    auto selfStop = [](Owner& o, int& after) -> Routine {
        co_await NextFrame();
        // This stops the routine that is making the call. The body still runs on to its next
        // co_await, and from there it must not be resumed.
        o.StopAllTasks();
        co_await NextFrame();
        ++after;
    };
    owner.StartRoutine(selfStop(owner, after));
    // Without the stop, the increment would happen on the second tick.
    for (int i = 0; i < 4; ++i)
        scene.Tick(DT);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(scene.Routines().Count(), 0u);
}

TEST(RoutineTest, StoppingTheRoutinesLeavesTheDelayedTasks) {
    Scene scene;
    auto& owner = scene.Root().AddChild("o").AddComponent<Owner>();
    std::vector<std::string> log;
    std::uint64_t frameSeen = 0;
    bool delayed = false;
    owner.Delay(0.05f, [&] { delayed = true; });
    owner.StartRoutine(Steps(log, frameSeen, scene));
    owner.StopRoutines();
    EXPECT_EQ(scene.Routines().CountFor(owner), 0u);
    // The delay is due on the third tick, and the routine would have logged "next" on the first,
    // so six ticks reveal both a lost task and a surviving routine.
    for (int i = 0; i < 6; ++i)
        scene.Tick(DT);
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    EXPECT_TRUE(delayed);
}

namespace {
// Waits for a step that reports through a callback, then logs what it reported.
Routine AwaitReport(Completion<int>& report, std::vector<std::string>& log) {
    log.push_back("asked");
    // If the report is already in, the routine goes straight on, without waiting for a tick.
    const int value = co_await report;
    log.push_back("got " + std::to_string(value));
}
} // namespace

TEST(RoutineTest, AwaitingACompletionResumesAfterItsCallbackWithTheFirstValue) {
    Scene scene;
    auto& owner = scene.Root().AddChild("o").AddComponent<Owner>();
    struct Case {
        const char* name;
        bool settledBefore; // the callback came before the routine awaited it
    };
    for (Case c : {Case{"later", false}, Case{"before", true}}) {
        Completion<int> report;
        std::vector<std::string> log;
        auto callback = report.Callback();
        if (c.settledBefore)
            callback(7);
        owner.StartRoutine(AwaitReport(report, log));
        if (!c.settledBefore) {
            scene.Tick(DT);
            EXPECT_EQ(log, std::vector<std::string>{"asked"}) << c.name;
            // The task holds its own copy of the callback, so a copy has to settle the same
            // completion as the one it was made from.
            owner.Delay(0.f, [callback] {
                callback(7);
                callback(8); // only the first report counts
            });
            scene.Tick(DT); // the task runs before the routines step: resumed on this frame
        }
        // In the "before" case no tick has run in this round: both entries were written inside
        // StartRoutine.
        EXPECT_EQ(log, (std::vector<std::string>{"asked", "got 7"})) << c.name;
        EXPECT_TRUE(report.Done()) << c.name;
        EXPECT_EQ(scene.Routines().Count(), 0u) << c.name;
    }
}

TEST(RoutineTest, ACallbackThatComesAfterItsRoutineWasStoppedDoesNothing) {
    Scene scene;
    auto& owner = scene.Root().AddChild("o").AddComponent<Owner>();
    std::vector<std::string> log;
    Completion<>::CallbackType late;
    auto waiting = [](Completion<>::CallbackType& handOut, std::vector<std::string>& log) -> Routine {
        Completion<> done; // lives in the routine's frame
        // Handed out before the co_await, so the test has the callback as soon as StartRoutine
        // returns.
        handOut = done.Callback();
        co_await done;
        log.push_back("resumed");
    };
    owner.StartRoutine(waiting(late, log));
    scene.Tick(DT);
    owner.StopRoutines(); // the frame and its completion are gone
    ASSERT_TRUE(late);
    late();
    for (int i = 0; i < 3; ++i)
        scene.Tick(DT);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(scene.Routines().Count(), 0u);
}

namespace {
Routine Hurried(int& resumedAt, Scene& s, const bool& hurry) {
    // The condition reads the flag through a reference, so a change made between two ticks is
    // seen. A copy would keep the value from the start.
    co_await WaitUnless(0.5f, [&hurry] { return hurry; });
    resumedAt = static_cast<int>(s.FrameCount());
}
} // namespace

TEST(RoutineTest, AWaitUnlessLastsItsTimeOrEndsOnTheFirstFrameItsConditionHolds) {
    struct Case {
        const char* name;
        int hurryAfter; // frames after the start; -1: never, 0: already before the wait
        int resumesAfter;
    };
    // 0.5 s at 60 Hz is 30 frames, as with Wait.
    const std::vector<Case> cases = {{"never", -1, 30}, {"at frame 10", 10, 10}, {"before it began", 0, 0}};
    for (const Case& c : cases) {
        Scene scene;
        auto& owner = scene.Root().AddChild("o").AddComponent<Owner>();
        scene.Tick(DT);
        bool hurry = c.hurryAfter == 0;
        int resumedAt = -1;
        const int start = static_cast<int>(scene.FrameCount());
        owner.StartRoutine(Hurried(resumedAt, scene, hurry));
        // Resuming ends the loop early. For "before it began" the routine has already finished, so
        // no tick runs and the difference is 0. The limit of 40 leaves ten frames beyond the
        // longest case.
        for (int frame = 1; frame <= 40 && resumedAt < 0; ++frame) {
            // The flag is set before the tick, so frame 10 itself is the one that sees it.
            if (frame == c.hurryAfter)
                hurry = true;
            scene.Tick(DT);
        }
        EXPECT_EQ(resumedAt - start, c.resumesAfter) << c.name;
    }
}
