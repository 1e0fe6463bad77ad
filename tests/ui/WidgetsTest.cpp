// Switch, CurveMove, AdjustPosition, TimeActivityFeature and DestroyByTime in a running scene.
#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "platform/ManualDateTimeSource.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "support/GameHarness.h"
#include "ui/AdjustPosition.h"
#include "ui/CurveMove.h"
#include "ui/DestroyByTime.h"
#include "ui/Switch.h"
#include "ui/TimeActivityFeature.h"

namespace {

// The first argument of Setup is the state and the second says whether taps may change it. Setup
// itself reports nothing; a tap that flips the switch reports the new state once.
TEST(SwitchTest, SetupIsSilentTapsFlipUnlessForbidden) {
    ww::Scene scene;
    ww::Node& n = scene.Root().AddChild("switch");
    auto& sw = n.AddComponent<Switch>();
    sw.onObj = &n.AddChild("on");
    sw.offObj = &n.AddChild("off");
    std::vector<bool> reported;
    auto c = sw.UpdateSwitch.Subscribe([&](bool on) { reported.push_back(on); });
    sw.Setup(true, false);
    EXPECT_TRUE(sw.onObj->ActiveSelf());
    EXPECT_FALSE(sw.offObj->ActiveSelf());
    // Taps are forbidden here, so the state stays on and no subscriber is called.
    sw.OnEventClicked();
    EXPECT_TRUE(sw.isSwitchOn);
    EXPECT_TRUE(reported.empty());
    sw.Setup(true, true);
    sw.OnEventClicked();
    EXPECT_FALSE(sw.isSwitchOn);
    EXPECT_TRUE(sw.offObj->ActiveSelf());
    EXPECT_FALSE(sw.onObj->ActiveSelf());
    EXPECT_EQ(reported, std::vector<bool>{false});
}

// The journey takes 1 / speed seconds, so speed 2 arrives after 0.5 s. The action runs before the
// final snap, and code in it therefore reads a position that is close to the target but not on it.
TEST(CurveMoveTest, ArrivesAfterOneOverSpeedAndRunsTheActionBeforeTheSnap) {
    CurveMove* move = nullptr;
    GameHarnessOptions o;
    o.build = [&](ww::Scene&, ww::Node& root) { move = &root.AddChild("flyer").AddComponent<CurveMove>(); };
    GameHarness game(o);
    move->speed = 2.f;
    move->GetRect().SetWorldPosition({0, 0});
    // A position the curve never reaches. It differs from the target too, so the arrival count is
    // what proves that the action ran.
    ww::Vec2 atAction{-99, -99};
    int arrived = 0;
    move->Move({2, 4}, [&] {
        ++arrived;
        atAction = move->GetRect().WorldPosition();
    });
    EXPECT_EQ(move->p1, (ww::Vec2{0, 4})); // the start's x, the target's y
    game.Advance(0.25f);
    EXPECT_EQ(arrived, 0);
    const ww::Vec2 half = move->GetRect().WorldPosition();
    EXPECT_GT(half.y, half.x); // it leaves upwards before bending towards the target
    // Brings the total to 0.52 s, just past the 0.5 s the move needs.
    game.Advance(0.27f);
    EXPECT_EQ(arrived, 1);
    EXPECT_NE(atAction, (ww::Vec2{2, 4})); // the action saw the last curve step...
    const ww::Vec2 end = move->GetRect().WorldPosition();
    EXPECT_NEAR(end.x, 2.f, 1e-4f); // ...then the node was put exactly on the target
    EXPECT_NEAR(end.y, 4.f, 1e-4f);
    EXPECT_FALSE(move->isUpdate);
}

// Following costs work each frame, so the component switches itself off once three seconds pass
// without a change, and a layout notice wakes it again.
TEST(AdjustPositionTest, FollowsTheTargetForThreeSecondsAfterEachChange) {
    AdjustPosition* follower = nullptr;
    ww::Node* target = nullptr;
    GameHarnessOptions o;
    o.build = [&](ww::Scene&, ww::Node& root) {
        target = &root.AddChild("target");
        follower = &root.AddChild("follower").AddComponent<AdjustPosition>();
        follower->target = &target->Rect();
    };
    GameHarness game(o);
    game.Frames(1);
    target->Rect().SetWorldPosition({1, 1});
    game.Advance(1.f);
    EXPECT_EQ(follower->GetRect().WorldPosition(), (ww::Vec2{1, 1}));
    // 1 + 2.5 = 3.5 s have now passed, beyond the three seconds of following.
    game.Advance(2.5f);
    EXPECT_FALSE(follower->Enabled());
    target->Rect().SetWorldPosition({2, 2});
    game.Advance(0.5f);
    EXPECT_EQ(follower->GetRect().WorldPosition(), (ww::Vec2{1, 1})); // stopped: no per-frame work
    // The notice places the follower at once, as no frame runs between this call and the checks.
    follower->NotifyLayoutChange();
    EXPECT_TRUE(follower->Enabled());
    EXPECT_EQ(follower->GetRect().WorldPosition(), (ww::Vec2{2, 2}));
}

// The moment is 09:30 on 15 March 2026. A start at 10:00 is past it and fires in the first frames,
// a start at 08:00 is 90 minutes early, and a feature with an empty key never fires.
TEST(TimeActivityFeatureTest, AppliesOnceWhenItsMomentHasCome) {
    struct Case {
        const char* now;
        const char* key;
        bool firesAtStart;
    } cases[] = {{"2026-03-15T10:00:00", "featureA", true},
                 {"2026-03-15T08:00:00", "featureB", false},
                 {"2026-03-15T10:00:00", "", false}};
    for (const auto& c : cases) {
        TimeActivityFeature* feature = nullptr;
        GameHarnessOptions o;
        o.now = c.now;
        o.build = [&](ww::Scene&, ww::Node& root) {
            root.AddChild("data").AddComponent<DataManager>();
            feature = &root.AddChild("feature").AddComponent<TimeActivityFeature>();
            feature->dataNameActiveFeature = c.key;
            feature->activeFeature = true;
            feature->yearActiveFeature = 2026;
            feature->monthActiveFeature = 3;
            feature->dayActiveFeature = 15;
            feature->hourActiveFeature = 9;
            feature->minuteActiveFeature = 30;
        };
        GameHarness game(o);
        int raised = 0;
        // Subscribed before any frame is run by the test, so the early event is counted. A true
        // adds 1 and a false adds 100, which makes a wrong value show up in the total.
        auto sub = feature->ActiveFeatureAction.Subscribe([&](bool v) { raised += v ? 1 : 100; });
        game.Frames(2);
        EXPECT_EQ(raised, c.firesAtStart ? 1 : 0) << c.now << c.key;
        if (c.firesAtStart) {
            // Firing also stores a flag under the key.
            EXPECT_TRUE(DataManager::Instance()->GetBool(c.key, false));
        }
        if (std::string(c.key).empty()) {
            EXPECT_FALSE(feature->Enabled()); // switched off without a key too
        }
        // Two hours take the 08:00 case to 10:00, past its moment, so it fires now. The case that
        // has already fired must stay at 1.
        game.Clock().Advance(2 * 3600.0);
        game.Frames(3);
        EXPECT_EQ(raised, std::string(c.key).empty() ? 0 : 1) << c.now << c.key; // once per run
    }
}

// The node is deactivated and not deleted, which is why the pointer can still be read after the
// time is up.
TEST(DestroyByTimeTest, HidesItsNodeAfterTheConfiguredTime) {
    DestroyByTime* effect = nullptr;
    GameHarnessOptions o;
    o.build = [&](ww::Scene&, ww::Node& root) {
        effect = &root.AddChild("effect").AddComponent<DestroyByTime>();
        effect->timeDestroy = 0.5f;
    };
    GameHarness game(o);
    game.Advance(0.4f);
    EXPECT_TRUE(effect->GetNode().ActiveSelf());
    // 0.4 + 0.2 = 0.6 s, past the configured 0.5 s.
    game.Advance(0.2f);
    EXPECT_FALSE(effect->GetNode().ActiveSelf());
}

} // namespace
