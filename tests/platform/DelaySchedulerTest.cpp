/*
 * Checks delayed tasks that a component schedules and that Scene::Tick runs. Time moves only
 * through the Tick calls, so each test knows on which frame a task falls due. The tests cover
 * order, cancelling, scheduling from inside a task, and game time against real time.
 */
#include "platform/DelayScheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Scene.h"

using namespace ww;

namespace {
class Owner : public Component {};
constexpr float DT = 1.f / 60.f;
} // namespace

TEST(DelaySchedulerTest, RunsTasksInDueOrderAndAZeroDelayOnTheNextFrame) {
    Scene scene;
    auto& owner = scene.Root().AddChild("o").AddComponent<Owner>();
    std::vector<std::string> log;
    owner.Delay(0.04f, [&] { log.push_back("0.04"); });
    // One frame ends at 0.017 s and the second at 0.033 s, so both 0.02 s tasks fall due together
    // and run in the order they were scheduled.
    owner.Delay(0.02f, [&] { log.push_back("0.02a"); });
    owner.Delay(0.02f, [&] { log.push_back("0.02b"); });
    owner.Delay(0.f, [&] { log.push_back("0"); });
    EXPECT_TRUE(log.empty());
    scene.Tick(DT);
    EXPECT_EQ(log, std::vector<std::string>{"0"});
    scene.Tick(DT); // t = 0.033
    EXPECT_EQ(log, (std::vector<std::string>{"0", "0.02a", "0.02b"}));
    scene.Tick(DT); // t = 0.05
    EXPECT_EQ(log.back(), "0.04");
}

TEST(DelaySchedulerTest, InactiveOwnersScheduleNothingAndDeactivationCancels) {
    Scene scene;
    auto& node = scene.Root().AddChild("o");
    auto& owner = node.AddComponent<Owner>();
    int runs = 0;
    owner.Delay(0.1f, [&] { ++runs; });
    node.SetActive(false);
    EXPECT_EQ(owner.Delay(0.1f, [&] { ++runs; }), 0u);
    // Becoming active again does not revive the cancelled task: 20 frames last 0.33 s, well past
    // its 0.1 s.
    node.SetActive(true);
    for (int i = 0; i < 20; ++i)
        scene.Tick(DT);
    EXPECT_EQ(runs, 0);
}

TEST(DelaySchedulerTest, ATaskMayScheduleAndCancelOthers) {
    Scene scene;
    auto& owner = scene.Root().AddChild("o").AddComponent<Owner>();
    std::vector<std::string> log;
    // The first task captures this by reference, so it sees the id that is assigned only after
    // that task was scheduled.
    TaskId second = 0;
    owner.Delay(0.f, [&] {
        log.push_back("first");
        scene.Scheduler().Cancel(second);
        owner.Delay(0.f, [&] { log.push_back("chained"); });
    });
    second = owner.Delay(0.f, [&] { log.push_back("second"); });
    scene.Tick(DT);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    scene.Tick(DT);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "chained"}));
}

TEST(DelaySchedulerTest, RealTimeTasksRunWhileGameTimeStands) {
    Scene scene;
    auto& owner = scene.Root().AddChild("o").AddComponent<Owner>();
    int game = 0, real = 0;
    owner.Delay(0.05f, [&] { ++game; });
    owner.Delay(0.05f, [&] { ++real; }, true);
    // Five real frames add up to 0.083 s, past the 0.05 s delay.
    for (int i = 0; i < 5; ++i)
        scene.Tick(0.f, DT); // game time frozen, real time runs
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
}
