/*
 * Runs panel animations frame by frame and checks the values they leave and when they call back. A
 * PanelAnimation component plays a list of steps side by side, while the static calls animate a
 * single property of a node directly. Run turns seconds into fixed frames, so time moves only when
 * a test asks for it.
 */
#include "platform/PanelAnimation.h"

#include <gtest/gtest.h>

#include "platform/CanvasGroup.h"
#include "platform/Scene.h"

using namespace ww;

namespace {
constexpr float DT = 1.f / 60.f;

class PanelTest : public ::testing::Test {
protected:
    Scene scene;
    Node& panel = scene.Root().AddChild("panel");
    void Run(float seconds) {
        // Rounding matters: 0.1 s has to be 6 frames even if the float division lands just below
        // 6.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / DT)); i < n; ++i)
            scene.Tick(DT);
    }
};
} // namespace

TEST_F(PanelTest, AConfiguredAnimationRunsItsStepsTogetherAndReportsTheEnd) {
    panel.Rect().SetCentered({300, 100});
    auto& anim = panel.AddComponent<PanelAnimation>();
    anim.steps = {{PanelStep::Kind::RotateZ, 360, 0.3f, 0, Ease::Linear, true},
                  {PanelStep::Kind::MoveY, 50, 0.2f, 0.1f},
                  {PanelStep::Kind::ScaleY, 0.5f, 0.2f},
                  {PanelStep::Kind::Height, 240, 0.2f},
                  {PanelStep::Kind::Fade, 0.f, 0.4f}};
    int done = 0;
    anim.Play([&] { ++done; });
    Run(0.1f);
    EXPECT_EQ(panel.Rect().AnchoredPosition().y, 0) << "the move waits for its delay";
    EXPECT_TRUE(anim.IsPlaying());
    // Now at 0.35 s. The move ended at 0.1 + 0.2 = 0.3 s, but the fade lasts 0.4 s, so the end is
    // not reported until the next run reaches 0.45 s.
    Run(0.25f);
    EXPECT_EQ(done, 0);
    Run(0.1f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(panel.Rect().LocalRotation(), 360);
    EXPECT_EQ(panel.Rect().AnchoredPosition().y, 50);
    EXPECT_EQ(panel.Rect().LocalScale(), (Vec2{1, 0.5f}));
    EXPECT_EQ(panel.Rect().Size(), (Vec2{300, 240}));
    // The test never adds this component; the fade step has to supply it.
    ASSERT_NE(panel.GetComponent<CanvasGroup>(), nullptr);
    EXPECT_EQ(panel.GetComponent<CanvasGroup>()->alpha, 0);
    EXPECT_FALSE(anim.IsPlaying());
}

TEST_F(PanelTest, StopAllStopsEveryAnimationOfTheNodeWithoutCompleting) {
    auto& anim = panel.AddComponent<PanelAnimation>();
    anim.steps = {{PanelStep::Kind::ScaleY, 0, 1}};
    int done = 0;
    anim.Play([&] { ++done; });
    PanelAnimation::RotateZ(panel, 90, 1, 0, Ease::Linear, [&] { ++done; });
    Run(0.2f);
    PanelAnimation::StopAll(panel);
    // Read after the stop, so the checks ask that values stay where they were, not that they jump
    // to a start or target.
    float scale = panel.Rect().LocalScale().y, rotation = panel.Rect().LocalRotation();
    // Long enough for both one-second animations to finish, had they gone on.
    Run(1.5f);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(panel.Rect().LocalScale().y, scale);
    EXPECT_EQ(panel.Rect().LocalRotation(), rotation);
    EXPECT_FALSE(anim.IsPlaying());
}

TEST_F(PanelTest, TheOneLineCallsEaseToTheirTargetAndCallBack) {
    int done = 0;
    PanelAnimation::ChangeHeight(panel, 400, 0.02f, 0, Ease::OutQuad, [&] { ++done; });
    PanelAnimation::ScaleY(panel, 0, 0.2f, 0.1f);
    Run(0.05f);
    EXPECT_EQ(done, 1) << "a 0.02 s change is over after a couple of frames";
    EXPECT_EQ(panel.Rect().Size().y, 400);
    // The total is 0.35 s, past the 0.1 s delay plus 0.2 s of scaling.
    Run(0.3f);
    EXPECT_EQ(panel.Rect().LocalScale().y, 0);
}
