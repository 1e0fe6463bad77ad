// The desktop stand-in ad network, driven through its card like a player would.
#include <gtest/gtest.h>

#include <optional>

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/SimulatedAdMediation.h"
#include "support/GameHarness.h"

using ww::SimulatedAdMediation;

namespace {

// The press counter and its connection stand before the harness because the build callback made in
// Options writes to them through this; declared later, their own initialisers could overwrite what
// it stored. The ads come after the harness, so they are destroyed while the scene still exists.
struct AdScene {
    int screenPresses = 0;
    ww::Connection pressed;
    GameHarness h{Options()};
    SimulatedAdMediation ads;

    GameHarnessOptions Options() {
        GameHarnessOptions o;
        o.build = [this](ww::Scene&, ww::Node& root) {
            // A full-screen button standing for the game under the ad.
            ww::Node& screen = root.AddChild("screen");
            screen.Rect().SetStretch();
            screen.AddComponent<ww::Image>();
            pressed = screen.AddComponent<ww::Button>().onClick.Subscribe([this] { ++screenPresses; });
        };
        return o;
    }
    AdScene() {
        ads.Attach(h.GetScene());
        ads.Initialize();
        h.Frames(1);
    }
};

TEST(SimulatedAdMediation, SkippingAVideoReportsItUnwatchedOnALaterFrame) {
    AdScene s;
    EXPECT_TRUE(s.ads.IsRewardedVideoReady());
    // An optional tells three cases apart: no report yet, reported unwatched, reported watched.
    std::optional<bool> result;
    s.ads.ShowRewardedVideo([&](bool completed) { result = completed; });
    s.h.Frames(1);
    EXPECT_TRUE(s.h.Find("ads/card")->ActiveInHierarchy());
    EXPECT_FALSE(s.ads.IsRewardedVideoReady());
    EXPECT_FALSE(s.h.Find("ads/card/close")->ActiveSelf());

    ASSERT_TRUE(s.h.Tap("screen")); // the card takes every touch
    // The tap is aimed at the game's button, so a count of zero shows the card swallowed it.
    EXPECT_EQ(s.screenPresses, 0);

    ASSERT_TRUE(s.h.Tap("ads/card/skip"));
    EXPECT_FALSE(s.h.Find("ads/card")->ActiveInHierarchy());
    EXPECT_FALSE(result.has_value()); // the release frame closed it; the result follows
    s.h.Frames(1);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
    // Not ready while the card was up, ready again once the result has been delivered.
    EXPECT_TRUE(s.ads.IsRewardedVideoReady());
}

TEST(SimulatedAdMediation, TheBackKeySkipsAVideoAndClosesAnInterstitialOnlyOnceOffered) {
    AdScene s;
    std::optional<bool> result;
    s.ads.ShowRewardedVideo([&](bool completed) { result = completed; });
    s.h.Frames(1);
    // The card needs the focus to hear the back key, and must hand it back or the game under it
    // would stay without keys.
    EXPECT_NE(s.h.GetScene().KeyboardFocus(), nullptr) << "the card holds the keyboard";
    s.h.Key(ww::Key::Escape);
    s.h.Frames(1);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
    EXPECT_EQ(s.h.GetScene().KeyboardFocus(), nullptr) << "and lets it go when it closes";

    s.ads.ShowInterstitial();
    s.h.Frames(1);
    // Unlike a video, an interstitial has no early way out: the key does nothing until the close
    // button is due.
    s.h.Key(ww::Key::Escape);
    EXPECT_TRUE(s.ads.IsShowingAd()) << "no close offered yet";
    s.h.Advance(SimulatedAdMediation::INTERSTITIAL_CLOSE_SECONDS);
    s.h.Key(ww::Key::Escape);
    EXPECT_FALSE(s.ads.IsShowingAd());
}

TEST(SimulatedAdMediation, WatchingTheCountdownOutAndClosingReportsItWatched) {
    AdScene s;
    int reports = 0;
    bool watched = false;
    s.ads.ShowRewardedVideo([&](bool completed) {
        ++reports;
        watched = completed;
    });
    // Stops half a second short of the end; the 0.6 s below then passes it by 0.1 s, so both sides
    // of the moment when skip gives way to close are checked.
    s.h.Advance(SimulatedAdMediation::VIDEO_SECONDS - 0.5f);
    EXPECT_FALSE(s.h.Find("ads/card/close")->ActiveSelf());
    EXPECT_GT(s.ads.SecondsLeft(), 0.f);
    s.h.Advance(0.6f);
    EXPECT_TRUE(s.h.Find("ads/card/close")->ActiveSelf());
    EXPECT_FALSE(s.h.Find("ads/card/skip")->ActiveSelf());
    ASSERT_TRUE(s.h.Tap("ads/card/close"));
    s.h.Frames(2);
    // Two frames have run since the tap, so a result delivered a second time would show up here.
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(watched);
}

TEST(SimulatedAdMediation, InterstitialsOfferTheirCloseAfterTwoSecondsAndABusyCardRefusesVideos) {
    AdScene s;
    s.ads.ShowInterstitial();
    std::optional<bool> result;
    // A refused video still calls back with false, so a caller waiting for the result is not left
    // hanging. The interstitial stays up.
    s.ads.ShowRewardedVideo([&](bool completed) { result = completed; }); // the card is busy
    s.h.Frames(2);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
    EXPECT_FALSE(s.h.Find("ads/card/skip")->ActiveSelf());
    s.h.Advance(SimulatedAdMediation::INTERSTITIAL_CLOSE_SECONDS);
    ASSERT_TRUE(s.h.Tap("ads/card/close"));
    EXPECT_FALSE(s.h.Find("ads/card")->ActiveInHierarchy());
    EXPECT_TRUE(s.ads.IsInterstitialReady());
}

TEST(SimulatedAdMediation, TheBannerIsABottomStripUntilHidden) {
    AdScene s;
    EXPECT_FALSE(s.h.Find("ads/banner")->ActiveSelf());
    s.ads.ShowBanner(ww::BannerPosition::BOTTOM, ww::BannerType::Banner);
    s.h.Frames(1);
    ww::Node& banner = *s.h.Find("ads/banner");
    EXPECT_TRUE(s.ads.IsBannerShown());
    EXPECT_TRUE(banner.ActiveInHierarchy());
    // Canvas coordinates start at the centre, so -960 is the bottom edge of the 1920 high canvas
    // and 1080 its full width.
    ww::Rect r = banner.Rect().CanvasRect();
    EXPECT_NEAR(r.y, -960.f, 0.5f);
    EXPECT_NEAR(r.h, SimulatedAdMediation::BANNER_HEIGHT, 0.5f);
    EXPECT_NEAR(r.w, 1080.f, 0.5f);
    s.ads.HideBanner();
    // Hiding switches the node off and keeps it in the tree, so the reference taken above remains
    // usable.
    EXPECT_FALSE(banner.ActiveSelf());
    EXPECT_FALSE(s.ads.IsBannerShown());
}

TEST(SimulatedAdMediation, NothingIsReadyBeforeItIsAttached) {
    // On its own, without Attach or Initialize, which AdScene calls in that order.
    SimulatedAdMediation ads;
    EXPECT_FALSE(ads.IsRewardedVideoReady());
    EXPECT_FALSE(ads.IsInterstitialReady());
    ads.ShowInterstitial(); // no scene: nothing to draw, no crash
}

} // namespace
