/*
 * Plays two clips on a small node tree and checks the poses and signals they produce. The fixture
 * puts the Animator on a parent node with one child, and adds a finite clip with an event and a
 * looping one. Tests start a clip, step the scene in fixed ticks and read scale, rotation and
 * alpha from the nodes. Clip events and ends go into one shared log, which therefore also proves
 * their order.
 */
#include "platform/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Image.h"
#include "platform/Scene.h"

using namespace ww;

namespace {
constexpr float DT = 1.f / 60.f;

class AnimatorTest : public ::testing::Test {
protected:
    // Each of these members is built from the ones above it, so the declaration order matters.
    Scene scene;
    Node& root = scene.Root().AddChild("fx");
    Node& star = root.AddChild("star");
    Animator& animator = root.AddComponent<Animator>();
    std::vector<std::string> log;
    Connection ended, events;

    AnimatorTest() {
        star.AddComponent<Image>();
        // The length is given as 0, and ClipLength then reports 0.4, the time of the latest key.
        AnimationClip pop{"pop", false, 0, {}, {}};
        pop.tracks.push_back({"star",
                              ClipProperty::Scale,
                              {ClipKey::Of(0, Vec2{0, 0}), ClipKey::Of(0.2f, Vec2{1.5f, 1.5f}),
                               ClipKey::Of(0.4f, Vec2{1, 1})}});
        pop.tracks.push_back({"star", ClipProperty::Alpha, {ClipKey::Of(0.1f, 1.f), ClipKey::Of(0.3f, 0.f)}});
        // No node has this name; the clip must still play its other tracks and end normally.
        pop.tracks.push_back(
            {"missing", ClipProperty::Rotation, {ClipKey::Of(0, 0.f), ClipKey::Of(0.3f, 90.f)}});
        pop.events.push_back({0.25f, 7});
        animator.AddClip(pop);
        AnimationClip spin{"spin", true, 0.5f, {}, {}};
        // The empty path addresses the animator's own node, which is why the test reads the
        // rotation from root.
        spin.tracks.push_back({"", ClipProperty::Rotation, {ClipKey::Of(0, 0.f), ClipKey::Of(0.5f, 180.f)}});
        animator.AddClip(spin);
        ended = animator.onClipEnd.Subscribe([this](const std::string& n) { log.push_back("end " + n); });
        events = animator.onClipEvent.Subscribe(
            [this](const std::string& n, int i) { log.push_back("event " + n + " " + std::to_string(i)); });
    }
    void Run(float seconds) {
        // Rounding keeps float error from dropping a tick: 0.15 s gives 9 ticks.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / DT)); i < n; ++i)
            scene.Tick(DT);
    }
};
} // namespace

TEST_F(AnimatorTest, AClipPlaysItsKeysAndEventsAndReportsItsEnd) {
    EXPECT_FLOAT_EQ(animator.ClipLength("pop"), 0.4f);
    ASSERT_TRUE(animator.Play("pop"));
    EXPECT_TRUE(animator.IsPlaying("pop"));
    Run(0.05f);
    EXPECT_LT(star.Rect().LocalScale().x, 0.5f);
    Run(0.15f);
    EXPECT_NEAR(star.Rect().LocalScale().x, 1.5f, 0.05f);
    Run(0.1f);
    // At 0.3 s the event at 0.25 has passed, but the end at 0.4 has not.
    EXPECT_EQ(log, (std::vector<std::string>{"event pop 7"}));
    Run(0.15f);
    EXPECT_EQ(star.Rect().LocalScale(), (Vec2{1, 1}));
    EXPECT_EQ(star.GetComponent<Image>()->color.a, 0.f);
    EXPECT_EQ(log, (std::vector<std::string>{"event pop 7", "end pop"}));
    EXPECT_FALSE(animator.IsPlaying());
}

TEST_F(AnimatorTest, ALoopingClipRunsUntilStoppedAndUnknownNamesAreRefused) {
    EXPECT_FALSE(animator.Play("nope"));
    animator.Play("spin");
    Run(1.25f);
    EXPECT_TRUE(animator.IsPlaying("spin"));
    // 1.25 s is two and a half loops, so the rotation is halfway to 180. One tick turns 6 degrees,
    // more than the tolerance.
    EXPECT_NEAR(root.Rect().LocalRotation(), 90, 5);
    animator.Stop();
    float r = root.Rect().LocalRotation();
    Run(0.5f);
    EXPECT_EQ(root.Rect().LocalRotation(), r);
    EXPECT_TRUE(log.empty());

    animator.Play("pop");
    animator.Play("spin"); // replaces the running clip without ending it
    Run(0.5f);
    // Had pop kept running, its event at 0.25 s and its end at 0.4 s would both be logged by now.
    EXPECT_TRUE(log.empty());
}
