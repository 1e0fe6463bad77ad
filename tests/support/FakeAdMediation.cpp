/*
 * Counts ad calls and queues each rewarded video's outcome as a closure that Pump() later runs.
 */
#include "support/FakeAdMediation.h"

namespace ww {

void FakeAdMediation::ShowInterstitial() {
    if (interstitialReady)
        ++interstitialsShown;
}

void FakeAdMediation::ShowRewardedVideo(std::function<void(bool completed)> onClosed) {
    ++videosShown;
    // The outcome is fixed now, so changing the flags before Pump() does not alter it.
    bool completed = rewardedVideoReady && nextVideoResult == VideoResult::Completed;
    pending.push_back([onClosed = std::move(onClosed), completed] {
        if (onClosed)
            onClosed(completed);
    });
}

void FakeAdMediation::ShowBanner(BannerPosition position, BannerType type) {
    ++bannerShowCalls;
    lastBannerPosition = position;
    lastBannerType = type;
    bannerShown = true;
}

void FakeAdMediation::HideBanner() {
    ++bannerHideCalls;
    bannerShown = false;
}

void FakeAdMediation::Pump() {
    // Emptying the queue first lets a callback show another video, which then waits for the next
    // pump.
    auto due = std::move(pending);
    pending.clear();
    for (auto& deliver : due)
        deliver();
}

} // namespace ww
