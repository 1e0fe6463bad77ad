// The fader between screens: a screen that comes up fades in, a fade-out runs its follow-up once the
// screen is out of sight, and a follow-up whose screen was left first never runs.
#include "ui/ScreenFader.h"

#include <gtest/gtest.h>

#include "platform/CanvasGroup.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ScreenBase.h"
#include "platform/ScreenNavigator.h"
#include "support/GameHarness.h"

namespace {

// The id is set before the caller registers the screen, as the navigator looks screens up by it.
ww::ScreenBase& AddScreen(ww::Node& node, const char* id) {
    auto& screen = node.AddComponent<ww::ScreenBase>();
    screen.screenId = id;
    return screen;
}

struct Frame {
    ww::ScreenNavigator* navigator = nullptr;
    ScreenFader* fader = nullptr;
    ww::CanvasGroup* a = nullptr;
    ww::CanvasGroup* b = nullptr;
    // Must stay below the pointers. Members are initialised in order of declaration, so if this
    // stood first, their null initialisers would run afterwards and wipe out what the build
    // callback had stored.
    GameHarness h;
    Frame()
        : h([this] {
              GameHarnessOptions o;
              o.build = [this](ww::Scene&, ww::Node& root) {
                  navigator = &root.AddChild("navigator").AddComponent<ww::ScreenNavigator>();
                  ww::Node& nodeA = root.AddChild("a");
                  ww::Node& nodeB = root.AddChild("b");
                  navigator->Register(AddScreen(nodeA, "a"));
                  navigator->Register(AddScreen(nodeB, "b"));
                  a = &nodeA.AddComponent<ww::CanvasGroup>();
                  b = &nodeB.AddComponent<ww::CanvasGroup>();
                  // The fader gets its navigator during creation and is then told which canvas
                  // group belongs to which screen id; without the second step it would have no
                  // alpha to change.
                  fader = &root.AddChild("fader").AddComponentWith<ScreenFader>(
                      [this](ScreenFader& f) { f.navigator = navigator; });
                  fader->AddScreen("a", *a);
                  fader->AddScreen("b", *b);
              };
              return o;
          }()) {
        h.Frames(1);
    }
};

} // namespace

TEST(ScreenFader, AScreenThatComesUpFadesIn) {
    Frame f;
    ASSERT_TRUE(f.navigator->Show("a"));
    // Checked before a frame has run: the screen must start invisible and not flash at full alpha
    // first.
    EXPECT_FLOAT_EQ(f.a->alpha, 0.f);
    f.h.Advance(ScreenFader::FADE_IN_SECONDS / 2);
    EXPECT_GT(f.a->alpha, 0.f);
    EXPECT_LT(f.a->alpha, 1.f);
    // The extra 0.02 s covers frame steps that do not add up exactly to the fade time.
    f.h.Advance(ScreenFader::FADE_IN_SECONDS / 2 + 0.02f);
    EXPECT_FLOAT_EQ(f.a->alpha, 1.f);
}

TEST(ScreenFader, AFadeOutRunsItsFollowUpOnceTheScreenIsOutOfSight) {
    Frame f;
    ASSERT_TRUE(f.navigator->Show("a"));
    f.h.Advance(0.3f);
    int ran = 0;
    ASSERT_TRUE(f.fader->FadeOut([&] {
        ++ran;
        // Tested inside the follow-up, because the promise is about that very moment: the screen
        // is already invisible when the next step begins.
        EXPECT_FLOAT_EQ(f.a->alpha, 0.f);
    }));
    // Stops 0.05 s before the end of the fade; the next advance goes 0.05 s past it, so the
    // follow-up is pinned to the end within that margin.
    f.h.Advance(ScreenFader::FADE_OUT_SECONDS - 0.05f);
    EXPECT_EQ(ran, 0);
    f.h.Advance(0.1f);
    EXPECT_EQ(ran, 1);
}

TEST(ScreenFader, AFollowUpWhoseScreenWasLeftFirstNeverRuns) {
    Frame f;
    ASSERT_TRUE(f.navigator->Show("a"));
    f.h.Advance(0.3f);
    int ran = 0;
    ASSERT_TRUE(f.fader->FadeOut([&] { ++ran; }));
    f.h.Advance(0.1f);
    // Another screen comes up while the fade-out is under way. This drops the follow-up, which
    // would otherwise act for a screen the player has already left.
    ASSERT_TRUE(f.navigator->Show("b"));
    f.h.Advance(1.f);
    EXPECT_EQ(ran, 0);
    EXPECT_FLOAT_EQ(f.b->alpha, 1.f);
    EXPECT_FLOAT_EQ(f.a->alpha, 1.f) << "the screen left is whole again for its next showing";
}

TEST(ScreenFader, WithoutACurrentScreenTheCallerGoesOnAtOnce) {
    Frame f;
    // A false result means the follow-up was not taken and will not be called, so the caller has
    // to carry out its next step itself.
    EXPECT_FALSE(f.fader->FadeOut([] { FAIL() << "nothing was faded"; }));
}
