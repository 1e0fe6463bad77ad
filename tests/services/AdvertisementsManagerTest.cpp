// The advertising facade over the scripted mediation service, and the video button guard.
#include <gtest/gtest.h>

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "services/AdvertisementsManager.h"
#include "services/ButtonWatchAds.h"
#include "support/FakeAdMediation.h"
#include "support/GameHarness.h"

using Result = ww::FakeAdMediation::VideoResult;

namespace {

// Drives the advertising facade against the harness's scripted mediation and counts what reaches
// it. The helper builds a scene holding just the facade and runs one frame so that it has started;
// tests then reach it through Instance() and set readiness or results on h->Ads(). Video outcomes
// arrive through callbacks in later frames, so frames must run between asking and checking. The
// button test builds its own scene without a facade and watches a button follow the same scripted
// readiness.
std::unique_ptr<GameHarness> WithFacade(bool bannerAtStart = false) {
    GameHarnessOptions o;
    o.build = [bannerAtStart](ww::Scene&, ww::Node& root) {
        root.AddChild("ads").AddComponentWith<AdvertisementsManager>(
            [&](AdvertisementsManager& m) { m.showBannerStartGame = bannerAtStart; });
    };
    auto h = std::make_unique<GameHarness>(o);
    h->Frames(1);
    return h;
}

TEST(AdvertisementsManager, StartInitialisesTheServiceAndShowsTheBannerWhenConfigured) {
    // Each pass creates its own harness, so the initialise count starts again from zero.
    for (bool banner : {false, true}) {
        auto h = WithFacade(banner);
        EXPECT_EQ(h->Ads().initializeCalls, 1);
        EXPECT_EQ(h->Ads().IsBannerShown(), banner);
        if (banner) {
            EXPECT_EQ(h->Ads().lastBannerPosition, ww::BannerPosition::BOTTOM);
            EXPECT_EQ(h->Ads().lastBannerType, ww::BannerType::Banner);
        }
    }
}

TEST(AdvertisementsManager, ARewardedVideoPaysOnceAndOnlyWhenWatchedToTheEnd) {
    struct Case {
        bool ready;
        Result result;
        // Expected numbers of calls to the reward callback and to the missed callback; in each row
        // they add up to one.
        int paid, missed;
    };
    // The last row scripts Completed but has no video ready: readiness wins, so the player is told
    // of a miss and is not paid.
    for (Case c : {Case{true, Result::Completed, 1, 0}, Case{true, Result::Skipped, 0, 1},
                   Case{true, Result::Failed, 0, 1}, Case{false, Result::Completed, 0, 1}}) {
        auto h = WithFacade();
        // The script is set after the facade has started and before the video is asked for, so it
        // governs just this one request.
        h->Ads().rewardedVideoReady = c.ready;
        h->Ads().nextVideoResult = c.result;
        EXPECT_EQ(AdvertisementsManager::Instance()->IsRewardVideo(), c.ready);
        int paid = 0, missed = 0;
        AdvertisementsManager::Instance()->ShowRewardVideo([&] { ++paid; }, [&] { ++missed; });
        EXPECT_EQ(paid + missed, 0);        // never inside the call
        EXPECT_EQ(h->Ads().videosShown, 1); // asked even when no video is ready
        h->Frames(3);
        EXPECT_EQ(paid, c.paid);
        EXPECT_EQ(missed, c.missed);
    }
}

TEST(AdvertisementsManager, WithoutAServiceNothingPlaysAndNothingIsPaid) {
    GameHarnessOptions o;
    o.build = [](ww::Scene& scene, ww::Node& root) {
        // The service is removed before the facade is added, so the facade finds none from its
        // first moment.
        scene.GetServices().ads = nullptr;
        root.AddChild("ads").AddComponent<AdvertisementsManager>();
    };
    GameHarness h(o);
    h.Frames(1);
    auto& ads = *AdvertisementsManager::Instance();
    int paid = 0, missed = 0;
    ads.ShowRewardVideo([&] { ++paid; }, [&] { ++missed; });
    EXPECT_EQ(missed, 1); // told at once: no video will come
    ads.ShowInterstitial();
    ads.VisibleBanner(true);
    h.Frames(3);
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(ads.IsRewardVideo());
    // The fake still exists in the harness although the scene no longer points to it; its zero
    // counters prove that no call got through.
    EXPECT_EQ(h.Ads().videosShown + h.Ads().interstitialsShown + h.Ads().bannerShowCalls, 0);
}

TEST(AdvertisementsManager, TheBannerIsAskedForOnlyWhenItsStateChanges) {
    auto h = WithFacade();
    auto& ads = *AdvertisementsManager::Instance();
    // The banner is off after WithFacade(), so the first call is a real change and the second,
    // asking for the same state, is swallowed.
    ads.VisibleBanner(true);
    ads.VisibleBanner(true);
    EXPECT_EQ(h->Ads().bannerShowCalls, 1);
    EXPECT_TRUE(h->Ads().IsBannerShown());
    ads.VisibleBanner(false);
    ads.VisibleBanner(false);
    EXPECT_EQ(h->Ads().bannerHideCalls, 1);
    EXPECT_FALSE(h->Ads().IsBannerShown());
}

TEST(AdvertisementsManager, InterstitialsPlayOnlyWhenReady) {
    auto h = WithFacade();
    AdvertisementsManager::Instance()->ShowInterstitial();
    // The first request played while the fake was ready. This one is dropped by the facade, so the
    // count stays at 1.
    h->Ads().interstitialReady = false;
    AdvertisementsManager::Instance()->ShowInterstitial();
    EXPECT_EQ(h->Ads().interstitialsShown, 1);
}

TEST(ButtonWatchAds, FollowsReadinessAndLocksForHalfASecondAfterAPress) {
    GameHarnessOptions o;
    ww::Button* button = nullptr;
    int presses = 0;
    // Declared outside the build callback so that the subscription handle lives as long as the
    // test.
    ww::Connection pressed;
    o.build = [&](ww::Scene&, ww::Node& root) {
        ww::Node& n = root.AddChild("video");
        n.Rect().SetCentered({400, 140});
        n.AddComponent<ww::Image>();
        button = &n.AddComponent<ww::Button>();
        pressed = button->onClick.Subscribe([&] { ++presses; });
        n.AddComponent<ButtonWatchAds>();
        EXPECT_FALSE(button->interactable); // locked from the start
    };
    GameHarness h(o);
    h.Ads().rewardedVideoReady = false;
    h.Frames(2);
    EXPECT_FALSE(button->interactable);
    h.Ads().rewardedVideoReady = true;
    // A single frame is enough for the button to pick up a change in readiness.
    h.Frames(1);
    EXPECT_TRUE(button->interactable);

    ASSERT_TRUE(h.Tap("video"));
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(button->interactable);
    // 0.4 s is still inside the half-second lock; the further 0.2 s below brings the total to 0.6
    // s and past it.
    h.Advance(0.4f);
    EXPECT_FALSE(button->interactable); // even though a video is ready
    // The tap finds its target, but a button that is not interactable does not raise onClick, so
    // presses stays at 1.
    ASSERT_TRUE(h.Tap("video"));
    EXPECT_EQ(presses, 1);
    h.Advance(0.2f);
    EXPECT_TRUE(button->interactable);
}

} // namespace
