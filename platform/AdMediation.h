#pragma once
// The ad mediation service the game talks to: interstitials, rewarded videos that report whether they
// were watched to the end, and a banner. The app uses a simulated provider that shows its own cards;
// tests use a scripted fake. Completions always arrive on a later frame, never inside the call.
#include <functional>

namespace ww {

enum class BannerPosition { TOP = 0, BOTTOM = 1 };
enum class BannerType { Banner = 0, SmartBanner = 1, Adaptive = 2 };

class AdMediation {
public:
    virtual ~AdMediation() = default;

    virtual void Initialize() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsRewardedVideoReady() const = 0;
    // onClosed runs exactly once when the video closes: true only when it was watched to the end
    // (false when skipped, failed or not available).
    virtual void ShowRewardedVideo(std::function<void(bool completed)> onClosed) = 0;
    virtual void ShowBanner(BannerPosition position, BannerType type) = 0;
    virtual void HideBanner() = 0;
    virtual bool IsBannerShown() const = 0;
};

} // namespace ww
