/*
 * Drives the UI animations through a game harness and checks their state at chosen moments of
 * simulated time. A test adds nodes under the harness root, starts an animation, advances the
 * clock and reads back position, scale, alpha or fill. Time is usually advanced a little past the
 * nominal end, and completion callbacks are counted to show that they ran once and not early.
 */
#include "ui/AnimationUtility.h"

#include <gtest/gtest.h>

#include "platform/Animator.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "support/GameHarness.h"
#include "ui/AnimationFinishEvent.h"
#include "ui/AnimationMoveXTween.h"
#include "ui/AnimationMoveYTween.h"
#include "ui/FadeTween.h"
#include "ui/ProgressSliderObj.h"

namespace {

// gtest builds a new fixture for each test, so no node or running animation carries over to the
// next.
struct Animations : ::testing::Test {
    GameHarness game;
    ww::Node& Add(const std::string& name) { return game.Root().AddChild(name); }
};

TEST_F(Animations, StretchTakesTwiceItsDurationUpThenBack) {
    ww::Node& obj = Add("obj");
    int done = 0;
    // The 0.15 s is the length of one half: up to 1.2 at 0.15 s, back to 1 at 0.30 s, and only
    // then the callback. The two advances stop at 0.15 s and 0.32 s.
    AnimationUtility::StretchAnimation(obj, 1.2f, 1.f, 0.15f, 0.f, [&] { ++done; });
    game.Advance(0.15f);
    EXPECT_NEAR(obj.Rect().LocalScale().x, 1.2f, 0.02f);
    EXPECT_EQ(done, 0);
    game.Advance(0.17f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(obj.Rect().LocalScale().x, 1.f);
}

TEST_F(Animations, HelpersWaitForTheirDelayAndCallBackAtTheEnd) {
    ww::Node& obj = Add("obj");
    auto& group = obj.AddComponent<ww::CanvasGroup>();
    auto& image = obj.AddComponent<ww::Image>();
    image.fillAmount = 0.f;
    std::vector<std::string> done;
    // Duration comes before delay. All four end at 0.3 s, as 0.1 + 0.2 or 0.2 + 0.1, so the check
    // at 0.08 s falls inside every delay and the one at 0.33 s after every end.
    AnimationUtility::Move(obj, {1, 2}, 0.2f, 0.1f, [&] { done.push_back("move"); });
    AnimationUtility::Fade(group, 0.f, 0.2f, 0.1f, [&] { done.push_back("fade"); });
    AnimationUtility::ProgressSlider(image, 0.5f, 0.1f, 0.2f, [&] { done.push_back("fill"); });
    AnimationUtility::RotationZ(obj, 90.f, 0.1f, 0.2f, [&] { done.push_back("rotate"); });
    game.Advance(0.08f);
    EXPECT_EQ(obj.Rect().WorldPosition(), (ww::Vec2{0, 0})); // still waiting
    EXPECT_FLOAT_EQ(group.alpha, 1.f);
    game.Advance(0.25f);
    // Counts the callbacks without fixing their order, because all four animations end at the same
    // moment.
    EXPECT_EQ(done.size(), 4u);
    EXPECT_NEAR(obj.Rect().WorldPosition().x, 1.f, 1e-4f);
    EXPECT_NEAR(obj.Rect().WorldPosition().y, 2.f, 1e-4f);
    EXPECT_FLOAT_EQ(group.alpha, 0.f);
    EXPECT_FLOAT_EQ(image.fillAmount, 0.5f);
    EXPECT_FLOAT_EQ(obj.Rect().LocalRotation(), 90.f);
}

TEST_F(Animations, ShakesEndWhereTheyStartedAndClearStopsEverything) {
    ww::Node& obj = Add("obj");
    obj.Rect().SetWorldPosition({0.5f, 0.5f});
    int done = 0;
    AnimationUtility::ShakePosition(obj, 0.3f, {0.2f, 0.2f}, 10, 90, 0.f, [&] { ++done; });
    game.Advance(0.1f);
    EXPECT_NE(obj.Rect().WorldPosition(), (ww::Vec2{0.5f, 0.5f}));
    game.Advance(0.25f);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(obj.Rect().WorldPosition().x, 0.5f, 1e-4f);
    AnimationUtility::Scale(obj, 3.f, 1.f, 0.f, [&] { ++done; });
    // Stops a one-second scaling after 0.2 s. ClearAnimation has to freeze the scale where it is
    // and drop the callback, so done stays at the 1 from the shake; the extra second would expose
    // a tween still running.
    game.Advance(0.2f);
    AnimationUtility::ClearAnimation(obj);
    const float stopped = obj.Rect().LocalScale().x;
    game.Advance(1.f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(obj.Rect().LocalScale().x, stopped);
}

TEST_F(Animations, FadeTweenLetsClicksThroughOnlyWhenTransparent) {
    ww::Node& panel = Add("panel");
    auto& fade = panel.AddComponent<FadeTween>();
    fade.target = &panel.AddComponent<ww::CanvasGroup>();
    // Of these values only full opacity turns clicks on; 0.5 lets them through just as 0 does. The
    // order 0, 1, 0.5 makes the flags switch on and then off again.
    const std::pair<float, bool> cases[] = {{0.f, false}, {1.f, true}, {0.5f, false}};
    for (auto [value, blocks] : cases) {
        int done = 0;
        fade.SetValue(value);
        fade.SetAnimDuration(0.1f);
        fade.Play([&] { ++done; });
        game.Advance(0.15f);
        EXPECT_EQ(done, 1) << value;
        EXPECT_EQ(fade.target->blocksRaycasts, blocks) << value;
        EXPECT_EQ(fade.target->interactable, blocks) << value;
    }
    // Takes effect at once, with no Play and no frame in between, and updates the click flags as
    // well.
    fade.SetValueCanvas(1.f);
    EXPECT_TRUE(fade.target->blocksRaycasts);
}

TEST_F(Animations, FadeTweenWithoutAGroupAddsOne) {
    ww::Node& panel = Add("panel");
    auto& fade = panel.AddComponent<FadeTween>();
    // target is left unset, so the tween has to put a CanvasGroup on its own node before it can
    // apply the value.
    fade.SetValueCanvas(0.f);
    ASSERT_NE(panel.GetComponent<ww::CanvasGroup>(), nullptr);
    EXPECT_FALSE(panel.GetComponent<ww::CanvasGroup>()->blocksRaycasts);
}

TEST_F(Animations, MoveTweensReturnToWhereTheFirstPlayStarted) {
    ww::Node& x = Add("x");
    ww::Node& y = Add("y");
    auto& moveX = x.AddComponent<AnimationMoveXTween>();
    auto& moveY = y.AddComponent<AnimationMoveYTween>();
    x.Rect().SetWorldPosition({0, 1});
    y.Rect().SetWorldPosition({1, 0});
    moveX.PlayOrigin(); // never played: nowhere recorded to return to, so it stays
    game.Advance(0.4f);
    EXPECT_EQ(x.Rect().WorldPosition(), (ww::Vec2{0, 1}));
    // Each tween moves along its own axis only, so the same value of 2 sends x to (2, 1) and y to
    // (1, 2). The empty {} stands for no callback.
    for (AnimationMoveTween* m :
         {static_cast<AnimationMoveTween*>(&moveX), static_cast<AnimationMoveTween*>(&moveY)}) {
        m->SetAnimDuration(0.1f);
        m->SetValue(2.f);
        m->Play({});
    }
    game.Advance(0.15f);
    EXPECT_NEAR(x.Rect().WorldPosition().x, 2.f, 1e-4f);
    EXPECT_NEAR(y.Rect().WorldPosition().y, 2.f, 1e-4f);
    moveX.SetValue(3.f);
    moveX.Play({}); // a second play from elsewhere does not move the recorded start
    game.Advance(0.15f);
    moveX.PlayOrigin();
    moveY.PlayOrigin();
    game.Advance(0.15f);
    // Back at 0, where the first Play began, and not at 2, where the second one did.
    EXPECT_NEAR(x.Rect().WorldPosition().x, 0.f, 1e-4f);
    EXPECT_NEAR(x.Rect().WorldPosition().y, 1.f, 1e-4f);
    EXPECT_NEAR(y.Rect().WorldPosition().y, 0.f, 1e-4f);
}

TEST_F(Animations, ProgressSliderFillsThenPulsesTheLabelThenCounts) {
    ww::Node& bar = Add("bar");
    auto& slider = bar.AddComponent<ProgressSliderObj>();
    slider.progressImage = &bar.AddChild("fill").AddComponent<ww::Image>();
    slider.progressText = &bar.AddChild("label").AddComponent<ww::Text>();
    // The total comes first, then the current value: 80 of 100 fills the bar to 0.8.
    slider.SetUp(100, 80);
    EXPECT_EQ(slider.progressText->text, "80/100");
    EXPECT_FLOAT_EQ(slider.progressImage->fillAmount, 0.8f);
    int done = 0;
    // The 0.1 s is not the length of the whole run. At 0.32 s the bar is full to 0.9 but the text
    // is still old; by 0.74 s the text has changed, its scale is back at 1 and the callback has
    // run.
    slider.UpdateProgress(90, 0.1f, [&] { ++done; });
    game.Advance(0.32f);
    EXPECT_FLOAT_EQ(slider.progressImage->fillAmount, 0.9f);
    EXPECT_EQ(slider.progressText->text, "80/100"); // the label is still pulsing
    game.Advance(0.42f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(slider.progressText->text, "90/100");
    EXPECT_FLOAT_EQ(slider.progressText->GetNode().Rect().LocalScale().x, 1.f);
    slider.SetUp(0, 3); // no total: an empty bar, no division by zero
    EXPECT_FLOAT_EQ(slider.progressImage->fillAmount, 0.f);
}

TEST_F(Animations, AClipEventReachesTheFinishRelay) {
    ww::Node& n = Add("button");
    auto& animator = n.AddComponent<ww::Animator>();
    ww::AnimationClip clip;
    clip.name = "btn_next_effect";
    // The event lies 0.2 s into the clip, so advancing 0.3 s passes it once. The relay is a
    // separate component on the animator's node.
    clip.events.push_back({0.2f, 3});
    animator.AddClip(clip);
    int finished = 0;
    n.AddComponent<AnimationFinishEvent>().eventFinishAnimation = [&] { ++finished; };
    game.Frames(1);
    animator.Play("btn_next_effect");
    game.Advance(0.3f);
    EXPECT_EQ(finished, 1);
}

} // namespace
