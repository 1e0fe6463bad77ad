/*
 * Drives the tween engine through a scene, the way a game would: a test starts tweens, advances
 * the scene in fixed frames and compares the node's state with the expected motion. Finished
 * motions are mostly compared exactly, since a tween must land on its end value and not merely
 * near it, while values caught in mid-flight get a tolerance. Tween handles may outlive the tween
 * they refer to, so many tests also check that a handle goes inactive after completion, a kill or
 * the loss of its target.
 */
#include "platform/TweenEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "platform/Scene.h"

using namespace ww;

namespace {
constexpr float DT = 1.f / 60.f;

class TweenTest : public ::testing::Test {
protected:
    // Must stay the first member: node and tweens are references into it and are initialised in
    // declaration order.
    Scene scene;
    Node& node = scene.Root().AddChild("box");
    TweenEngine& tweens = scene.Tweens();

    // Rounds to whole frames, so 0.25 s is 15 ticks and 0.05 s is 3. Adding up 1/60 is inexact, so
    // tests run a little past an end before they expect completion.
    void Run(float seconds) {
        int frames = static_cast<int>(std::lround(seconds / DT));
        for (int i = 0; i < frames; ++i)
            scene.Tick(DT);
    }
};

// Kept by hand: a new curve is only covered by the end point test once it is added here.
const Ease ALL_EASES[] = {
    Ease::Linear,       Ease::InSine,   Ease::OutSine,   Ease::InOutSine,   Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,    Ease::InCubic,  Ease::OutCubic,  Ease::InOutCubic,  Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart,   Ease::InExpo,   Ease::OutExpo,   Ease::InOutExpo,   Ease::InCirc,    Ease::OutCirc,
    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,   Ease::InOutBack,   Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBounce, Ease::OutBounce, Ease::InOutBounce,
};
} // namespace

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e : ALL_EASES) {
        // Exact at both ends, because any error here would show as a tween that starts with a jump
        // or stops short of its target.
        EXPECT_EQ(EaseValue(e, 0.f), 0.f) << static_cast<int>(e);
        EXPECT_EQ(EaseValue(e, 1.f), 1.f) << static_cast<int>(e);
        // Close to the ends the curve must still be near 0 or 1, which catches one that is only
        // right because the end points are special cases.
        EXPECT_NEAR(EaseValue(e, 0.001f), 0.f, 0.05f) << static_cast<int>(e);
        EXPECT_NEAR(EaseValue(e, 0.999f), 1.f, 0.05f) << static_cast<int>(e);
    }
}

TEST(EaseTest, PlainCurvesRiseMonotonicallyAndBackOvershoots) {
    // Back, elastic and bounce curves are absent because they reverse direction on their way.
    const Ease monotonic[] = {Ease::Linear,   Ease::InSine,     Ease::OutSine,   Ease::InOutSine,
                              Ease::InQuad,   Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,
                              Ease::OutCubic, Ease::InOutCubic, Ease::InExpo,    Ease::OutExpo,
                              Ease::InCirc,   Ease::OutCirc};
    for (Ease e : monotonic) {
        float last = 0;
        for (int i = 1; i <= 100; ++i) {
            float v = EaseValue(e, i / 100.f);
            // The small allowance covers float rounding between neighbouring samples.
            EXPECT_GE(v, last - 1e-6f) << static_cast<int>(e) << " at " << i;
            last = v;
        }
    }
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.f);
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.f);
    // An in curve lags at the midpoint and an out curve leads: the quadratic ones give 0.25 and
    // 0.75.
    EXPECT_LT(EaseValue(Ease::InQuad, 0.5f), 0.5f);
    EXPECT_GT(EaseValue(Ease::OutQuad, 0.5f), 0.5f);
}

TEST_F(TweenTest, MoveLandsExactlyOnItsEndAfterItsDelayAndCompletesOnce) {
    // Values such as 0.1 and 100.7 have no exact float form, so start plus difference could miss
    // the end by a rounding error; the exact comparison below demands the end value itself.
    node.Rect().SetAnchoredPosition({0.1f, 0.3f});
    int completed = 0, killed = 0;
    Tween t = tweens.Move(node, {100.7f, -33.3f}, 0.5f)
                  .SetEase(Ease::OutBack)
                  .SetDelay(0.25f)
                  .OnComplete([&] { ++completed; })
                  .OnKill([&] { ++killed; });
    // The delay ends at 0.25 s and the move at 0.75 s. The three checks fall at 0.2 s, 0.5 s and
    // 0.8 s: before, during and after the motion.
    Run(0.2f);
    EXPECT_EQ(node.Rect().AnchoredPosition(), (Vec2{0.1f, 0.3f})) << "still waiting for its delay";
    Run(0.3f);
    EXPECT_NE(node.Rect().AnchoredPosition(), (Vec2{0.1f, 0.3f}));
    EXPECT_TRUE(t.IsActive());
    Run(0.3f);
    EXPECT_EQ(node.Rect().AnchoredPosition(), (Vec2{100.7f, -33.3f}));
    EXPECT_EQ(completed, 1);
    // OnKill also runs when a tween finishes by itself, not only when it is stopped early.
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(t.IsActive());
    Run(0.5f);
    EXPECT_EQ(completed, 1);
    t.SetDelay(3).Kill(true); // a stale handle is harmless
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, TheStartValueIsTakenWhenTheDelayEnds) {
    tweens.MoveX(node, 100, 0.2f).SetDelay(0.1f).SetEase(Ease::Linear);
    // Moved after the tween was created but before its delay is over. Halfway from 50 to 100 is
    // 75; a start value taken at creation would give 50.
    node.Rect().SetAnchoredPosition({50, 7});
    Run(0.1f + 0.1f);
    EXPECT_NEAR(node.Rect().AnchoredPosition().x, 75, 3);
    EXPECT_EQ(node.Rect().AnchoredPosition().y, 7) << "an x move leaves y alone";
}

TEST_F(TweenTest, EveryKindReachesItsEndValue) {
    auto& group = node.AddComponent<CanvasGroup>();
    auto& image = scene.Root().AddChild("image").AddComponent<Image>();
    Node& other = scene.Root().AddChild("other");
    other.Rect().SetCentered({100, 100}, {10, 10});
    float value = 0;
    Vec2 vec{};
    Color colour{};
    // Several tweens drive the same node at once; they don't disturb each other because each one
    // changes a different property.
    tweens.Scale(node, 2.5f, 0.2f);
    tweens.Rotate(node, 360, 0.2f);
    tweens.Size(node, {300, 40}, 0.2f);
    tweens.Fade(group, 0.25f, 0.2f);
    tweens.Colour(image, Color{1, 0, 0, 0.5f}, 0.2f);
    tweens.Fill(image, 0.3f, 0.2f);
    tweens.MoveWorld(other, {1, -2}, 0.2f);
    // The getter and setter refer to local variables, so these tweens must be finished before the
    // test returns; the run below lasts longer than each of them.
    tweens.To([&] { return value; }, [&](float v) { value = v; }, 9.f, 0.2f);
    tweens.To([&] { return vec; }, [&](Vec2 v) { vec = v; }, Vec2{3, 4}, 0.2f);
    tweens.To([&] { return colour; }, [&](Color c) { colour = c; }, Color{0, 1, 0, 1}, 0.2f);
    Run(0.3f);
    EXPECT_EQ(node.Rect().LocalScale(), (Vec2{2.5f, 2.5f}));
    // The angle stays at 360 and is not wrapped to 0, which lets a tween describe a full turn.
    EXPECT_EQ(node.Rect().LocalRotation(), 360.f);
    EXPECT_EQ(node.Rect().Size(), (Vec2{300, 40}));
    EXPECT_EQ(group.alpha, 0.25f);
    EXPECT_EQ(image.color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(image.fillAmount, 0.3f);
    EXPECT_NEAR(other.Rect().WorldPosition().x, 1, 1e-4f);
    EXPECT_NEAR(other.Rect().WorldPosition().y, -2, 1e-4f);
    EXPECT_EQ(value, 9.f);
    EXPECT_EQ(vec, (Vec2{3, 4}));
    EXPECT_EQ(colour, (Color{0, 1, 0, 1}));
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheGameClock) {
    Tween game = tweens.MoveX(node, 100, 0.5f);
    Node& other = scene.Root().AddChild("other");
    Tween real = tweens.MoveX(other, 100, 0.5f).SetUpdateRealtime();
    // The first argument is game time, the second real time. Forty frames are about 0.67 s, enough
    // for the real-time tween of 0.5 s to finish.
    for (int i = 0; i < 40; ++i)
        scene.Tick(0, DT); // game time stands still (a slowed or stopped game clock)
    EXPECT_TRUE(game.IsActive());
    EXPECT_EQ(node.Rect().AnchoredPosition().x, 0);
    EXPECT_FALSE(real.IsActive());
    EXPECT_EQ(other.Rect().AnchoredPosition().x, 100);
}

TEST_F(TweenTest, KillTargetStopsEveryTweenOfTheNodeWithOrWithoutCompleting) {
    for (bool complete : {false, true}) {
        // Position and scale are reset because the second pass reuses the node that the first one
        // moved.
        node.Rect().SetAnchoredPosition({0, 0});
        node.Rect().SetLocalScale(1);
        int completed = 0;
        Tween a = tweens.Move(node, {100, 0}, 1).OnComplete([&] { ++completed; });
        // Still in its delay when the kill comes at 0.1 s, so completing must also jump a tween
        // that has not begun to its end.
        Tween b = tweens.Scale(node, 3, 1).SetDelay(0.5f);
        // A delayed call has no node of its own; the id ties it to this one, and KillTarget
        // matches that id too.
        Tween c = tweens.Call(0.2f, [&] { ++completed; }).SetId(&node);
        Node& bystander = scene.Root().AddChild("bystander");
        Tween d = tweens.Scale(bystander, 2, 1);
        Run(0.1f);
        tweens.KillTarget(node, complete);
        EXPECT_FALSE(a.IsActive());
        EXPECT_FALSE(b.IsActive());
        EXPECT_FALSE(c.IsActive());
        EXPECT_TRUE(d.IsActive());
        // Two completions: the move's callback and the delayed call, which runs early when it is
        // completed.
        EXPECT_EQ(completed, complete ? 2 : 0);
        Vec2 at = node.Rect().AnchoredPosition();
        EXPECT_EQ(at.x, complete ? 100.f : at.x);
        EXPECT_EQ(node.Rect().LocalScale().x, complete ? 3.f : 1.f);
        Run(1.2f);
        EXPECT_EQ(node.Rect().AnchoredPosition(), at) << "nothing moves it any more";
        EXPECT_EQ(completed, complete ? 2 : 0);
        bystander.Destroy();
    }
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweensDuringAnUpdate) {
    Node& other = scene.Root().AddChild("other");
    Tween victim = tweens.MoveX(other, 100, 1);
    // Declared ahead of the callbacks that use them: the lambda captures these handles by
    // reference and assigns or reads them only when it runs.
    Tween follow;
    int updates = 0;
    Tween self;
    self = tweens.MoveY(node, 100, 1).OnUpdate([&] {
        // The run lasts six frames, so a count that stays at 3 proves that killing itself took
        // effect at once.
        if (++updates == 3) {
            victim.Kill();
            self.Kill(); // itself, from inside its own callback
            follow = tweens.Scale(node, 2, 0.1f);
        }
    });
    Run(0.1f);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(victim.IsActive());
    Run(0.2f);
    EXPECT_EQ(node.Rect().LocalScale().x, 2.f);

    // A completion that starts the next step, and a killer that kills everything.
    std::vector<std::string> log;
    // The call comes at 0.05 s and the first move ends at 0.1 s. The second move is started from
    // that completion and ends about 0.1 s later, which gives the order in the log.
    tweens.MoveX(node, 10, 0.1f).OnComplete([&] {
        log.push_back("first");
        tweens.MoveX(node, 20, 0.1f).OnComplete([&] { log.push_back("second"); });
    });
    tweens.Call(0.05f, [&] { log.push_back("call"); });
    Run(0.4f);
    EXPECT_EQ(log, (std::vector<std::string>{"call", "first", "second"}));
    EXPECT_EQ(node.Rect().AnchoredPosition().x, 20);
    // Clears everything on its first update, including the tween whose callback is running and the
    // one started after it.
    tweens.MoveX(node, 50, 1).OnUpdate([&] { tweens.KillAll(); });
    tweens.MoveY(node, 50, 1);
    Run(0.1f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, AShakeFadesOutAndReturnsExactlyToItsStart) {
    node.Rect().SetAnchoredPosition({40, -20});
    node.Rect().SetLocalRotation(5);
    Tween shake = tweens.ShakePosition(node, 1.f, {30, 10}, 30, 15, true);
    tweens.ShakeRotation(node, 1.f, 50, 30, 15, true);
    float early = 0, late = 0, earlyRot = 0;
    // Sixty frames cover the full second. The first and last quarter are measured apart so that
    // the fading can be seen.
    for (int i = 0; i < 60; ++i) {
        scene.Tick(DT);
        Vec2 off = node.Rect().AnchoredPosition() - Vec2{40, -20};
        float rot = std::fabs(node.Rect().LocalRotation() - 5);
        if (i < 15) {
            early = std::max(early, off.Length());
            earlyRot = std::max(earlyRot, rot);
        } else if (i >= 45) {
            late = std::max(late, off.Length());
        }
        // The strength bounds the offset on each axis separately, 30 for x and 10 for y, and 50
        // degrees for the rotation; the extra 0.01 is for rounding.
        EXPECT_LE(std::fabs(off.x), 30.01f);
        EXPECT_LE(std::fabs(off.y), 10.01f);
        EXPECT_LE(rot, 50.01f);
    }
    EXPECT_GT(early, 10.f);
    EXPECT_GT(earlyRot, 20.f);
    EXPECT_LT(late, early * 0.5f);
    // A few frames more, so that both shakes have ended even if the sixty steps add up to slightly
    // less than a second.
    Run(0.1f);
    EXPECT_FALSE(shake.IsActive());
    EXPECT_EQ(node.Rect().AnchoredPosition(), (Vec2{40, -20}));
    EXPECT_EQ(node.Rect().LocalRotation(), 5.f);

    // Killing a shake with completion puts the node back too.
    tweens.ShakePosition(node, 1.f, {30, 30}, 20, 90, false);
    Run(0.2f);
    // For a shake the end value is the place it started from, so completing it undoes the current
    // offset.
    tweens.KillTarget(node, true);
    EXPECT_EQ(node.Rect().AnchoredPosition(), (Vec2{40, -20}));
}

TEST(TweenShakeTest, TheSceneRandomMakesShakesRepeatable) {
    // Each call builds its own generator and scene, so the seed is the only thing that differs
    // between two paths. The generator is declared before the scene that points to it and so
    // outlives it.
    auto path = [](std::uint64_t seed) {
        Random rng(seed);
        Services services;
        services.random = &rng;
        Scene scene(services);
        Node& n = scene.Root().AddChild("n");
        scene.Tweens().ShakePosition(n, 0.5f, {20, 20}, 20, 90);
        std::vector<float> xs;
        // Twenty frames are a third of a second, so the samples are all taken while the 0.5 s
        // shake is still moving.
        for (int i = 0; i < 20; ++i) {
            scene.Tick(DT);
            xs.push_back(n.Rect().AnchoredPosition().x);
        }
        return xs;
    };
    EXPECT_EQ(path(7), path(7));
    EXPECT_NE(path(7), path(8));
}

TEST_F(TweenTest, PunchScaleSwingsAndSettlesOnTheStartScale) {
    node.Rect().SetLocalScale(1);
    tweens.PunchScale(node, {0.3f, 0.3f}, 0.5f, 10, 1);
    float peak = 1;
    // Thirty frames span the whole 0.5 s. The peak has to be caught along the way because the
    // scale is back at 1 by the end.
    for (int i = 0; i < 30; ++i) {
        scene.Tick(DT);
        peak = std::max(peak, node.Rect().LocalScale().x);
    }
    EXPECT_GT(peak, 1.1f);
    Run(0.1f);
    EXPECT_EQ(node.Rect().LocalScale(), (Vec2{1, 1}));
}

TEST_F(TweenTest, YoyoLoopsGoThereAndBack) {
    int completed = 0;
    // Two loops of 0.5 s make one trip out and one back, so the tween ends at 0 after 1 s and
    // completes once, not once per loop.
    tweens.MoveX(node, 100, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
        ++completed;
    });
    Run(0.5f);
    // One frame moves the node by 100 / 30, about 3.3, so a tolerance of 4 allows for being a
    // frame off.
    EXPECT_NEAR(node.Rect().AnchoredPosition().x, 100, 4);
    Run(0.25f);
    EXPECT_NEAR(node.Rect().AnchoredPosition().x, 50, 4);
    Run(0.35f);
    EXPECT_EQ(node.Rect().AnchoredPosition().x, 0);
    EXPECT_EQ(completed, 1);

    Tween forever = tweens.MoveX(node, 100, 0.2f).SetLoops(-1, LoopType::Restart);
    Run(3);
    EXPECT_TRUE(forever.IsActive());
    // An endless tween has no last pass; completing it still puts the node on the end value.
    forever.Complete();
    EXPECT_EQ(node.Rect().AnchoredPosition().x, 100);
}

TEST_F(TweenTest, SequencesPlaceTweensOnOneTimeLine) {
    Node& other = scene.Root().AddChild("other");
    std::vector<std::string> log;
    // Rounding to twentieths hides a late frame: 0.15 s gives 3, and one frame later, 0.167 s, is
    // 3.33 and still 3.
    auto stamp = [&](const char* what) {
        log.push_back(what + std::string("@") + std::to_string(int(std::lround(scene.Time() * 20))));
    };
    // Scale up runs from 0 to 0.15 s and scale down from 0.15 to 0.3 s. Join starts the move
    // together with the scale down, the interval extends the line to 0.4 s, and the callback sits
    // there. Insert uses an absolute time, 0.05 to 0.15 s, and so does not lengthen the sequence.
    Sequence seq = tweens.NewSequence()
                       .Append(tweens.Scale(node, 1.2f, 0.15f).OnComplete([&] { stamp("up"); }))
                       .Append(tweens.Scale(node, 1.f, 0.15f).OnComplete([&] { stamp("down"); }))
                       .Join(tweens.MoveX(other, 100, 0.15f))
                       .AppendInterval(0.1f)
                       .AppendCallback([&] { stamp("call"); })
                       .Insert(0.05f, tweens.Rotate(other, 90, 0.1f));
    seq.OnComplete([&] { stamp("done"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 0.4f);
    Run(0.1f);
    EXPECT_GT(node.Rect().LocalScale().x, 1.05f);
    EXPECT_EQ(other.Rect().AnchoredPosition().x, 0) << "the joined move waits for the second step";
    Run(0.45f);
    EXPECT_EQ(node.Rect().LocalScale(), (Vec2{1, 1}));
    EXPECT_EQ(other.Rect().AnchoredPosition().x, 100);
    EXPECT_EQ(other.Rect().LocalRotation(), 90);
    // Time stamps in twentieths of a second: up at 0.15, down at 0.3, the callback and the end at 0.4.
    EXPECT_EQ(log, (std::vector<std::string>{"up@3", "down@6", "call@8", "done@8"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, KillingASequenceStopsItsChildren) {
    Tween child = tweens.MoveX(node, 100, 1);
    // The id is only a key for the kill below; the address of the scene serves because nothing
    // else here uses it.
    Tween seq = tweens.NewSequence().Append(child).SetId(&scene);
    Run(0.2f);
    float x = node.Rect().AnchoredPosition().x;
    EXPECT_GT(x, 0);
    tweens.Kill(&scene);
    EXPECT_FALSE(seq.IsActive());
    // The child's own handle goes inactive too, although only the sequence was given the id.
    EXPECT_FALSE(child.IsActive());
    Run(0.2f);
    EXPECT_EQ(node.Rect().AnchoredPosition().x, x);
}

TEST_F(TweenTest, ATweenOnAPooledNodeKeepsRunningButADestroyedNodesTweensStop) {
    int completed = 0;
    tweens.MoveX(node, 100, 0.3f).OnComplete([&] { ++completed; });
    Run(0.1f);
    // Switching a node off does not stop its tweens: the remaining 0.2 s still run and the
    // completion callback is still called.
    node.SetActive(false); // back to its pool
    Run(0.3f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(node.Rect().AnchoredPosition().x, 100);

    Node& doomed = scene.Root().AddChild("doomed");
    auto& group = doomed.AddComponent<CanvasGroup>();
    Tween move = tweens.MoveX(doomed, 100, 1).OnComplete([&] { ++completed; });
    Tween fade = tweens.Fade(group, 0, 1);
    // No handle is kept, so the only way this child can stop is through the loss of its node.
    tweens.NewSequence().Append(tweens.Scale(doomed, 3, 1));
    Run(0.1f);
    doomed.Destroy();
    Run(0.1f); // the node is gone at the end of this frame
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    Run(1.2f); // the sequence's child would touch freed memory (ASan) if it still ran
    // The count is still the 1 from the first move: a tween stopped by the loss of its node does
    // not report completion.
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, RemovingAComponentKillsTheTweensThatDriveIt) {
    auto& image = node.AddComponent<Image>();
    // The fade drives the image and the move drives the node, so removing the image must end the
    // first and leave the second alone.
    Tween fade = tweens.Fade(image, 0, 1);
    Tween move = tweens.MoveX(node, 10, 1);
    Run(0.1f);
    node.RemoveComponent(image);
    Run(0.1f);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(move.IsActive());
    // Runs past the end of both tweens, so a fade that was still alive would have to write to the
    // removed image.
    Run(1);
}

TEST_F(TweenTest, PausedTweensWaitAndCustomCurvesShapeTheMotion) {
    // A step curve: it holds the start value for the first half, then jumps to the end. At 0.05 of
    // 0.2 s the fraction is 0.25, so the node has not moved.
    Tween t = tweens.MoveX(node, 100, 0.2f).SetEase([](float f) { return f < 0.5f ? 0.f : 1.f; });
    Run(0.05f);
    EXPECT_EQ(node.Rect().AnchoredPosition().x, 0);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    // Longer than the whole tween, so a pause that let time run on would have finished it.
    Run(1);
    EXPECT_TRUE(t.IsActive());
    t.Play();
    // The tween resumes at 0.05 s and reaches 0.15 s. That is a fraction of 0.75, where the curve
    // already gives 1, so x is 100 before the tween ends.
    Run(0.1f);
    EXPECT_EQ(node.Rect().AnchoredPosition().x, 100);
}

TEST_F(TweenTest, RelativeTweensAddToTheStartAndSlotsAreReused) {
    node.Rect().SetLocalRotation(30);
    // The end value is an amount to add: 30 + 360 gives 390.
    tweens.Rotate(node, 360, 0.1f).SetRelative();
    Run(0.2f);
    EXPECT_EQ(node.Rect().LocalRotation(), 390);
    Tween old = tweens.MoveX(node, 1, 0.05f);
    Run(0.1f);
    // Started after the old tween has finished, so the engine may give it the same slot; the ids
    // must differ for the old handle to stay inactive.
    Tween fresh = tweens.MoveX(node, 2, 0.05f);
    EXPECT_FALSE(old.IsActive()) << "a reused slot does not revive an old handle";
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_NE(old.Id(), fresh.Id());
}

TEST_F(TweenTest, ALoopingSequenceRunsEveryCallbackOfEveryPassEvenWithLongFrames) {
    int calls = 0;
    Tween seq = tweens.NewSequence()
                    .Append(tweens.MoveX(node, 100, 0.2f))
                    .AppendCallback([&] { ++calls; })
                    .SetLoops(-1);
    // Passes end in the middle of a frame and the rest carries over: the second frame goes from
    // 0.15 to 0.3 s, crosses the end at 0.2 s, runs the callback and leaves the second pass 0.1 s
    // in.
    for (int i = 0; i < 5; ++i)
        scene.Tick(0.15f); // 0.75 s: passes end at 0.2, 0.4 and 0.6
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(seq.IsActive());
    EXPECT_LT(node.Rect().AnchoredPosition().x, 100) << "the fourth pass has begun again from the start";
}
