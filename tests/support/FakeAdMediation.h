#pragma once
// A scripted ad mediation service for tests: readiness flags, the result the next rewarded video
// reports (watched, skipped or failed), and counters of every call. Completions are queued and
// delivered by Pump() (the test harness pumps once per frame, before the scene runs) or at once by
// DeliverPending(); never inside the call that showed the ad. It draws nothing.
#include <functional>
#include <vector>

#include "platform/AdMediation.h"

namespace ww {

class FakeAdMediation : public AdMediation {
public:
    enum class VideoResult { Completed, Skipped, Failed };

    bool interstitialReady = true;
    bool rewardedVideoReady = true;
    VideoResult nextVideoResult = VideoResult::Completed; // applies to every video until changed

    int initializeCalls = 0;
    int interstitialsShown = 0;
    int videosShown = 0; // rewarded videos asked for, ready or not
    int bannerShowCalls = 0;
    int bannerHideCalls = 0;
    BannerPosition lastBannerPosition = BannerPosition::BOTTOM;
    BannerType lastBannerType = BannerType::Banner;

    void Initialize() override { ++initializeCalls; }
    bool IsInterstitialReady() const override { return interstitialReady; }
    void ShowInterstitial() override;
    bool IsRewardedVideoReady() const override { return rewardedVideoReady; }
    void ShowRewardedVideo(std::function<void(bool completed)> onClosed) override;
    void ShowBanner(BannerPosition position, BannerType type) override;
    void HideBanner() override;
    bool IsBannerShown() const override { return bannerShown; }

    // Delivers the completions queued before this call (those queued by them wait for the next pump).
    void Pump();
    void DeliverPending() { Pump(); }
    std::size_t PendingCount() const { return pending.size(); }

private:
    std::vector<std::function<void()>> pending;
    bool bannerShown = false;
};

} // namespace ww
