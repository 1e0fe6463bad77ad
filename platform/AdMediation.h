#pragma once
// The ad mediation service the game talks to: interstitials, rewarded videos that report whether they
// were watched to the end, and a banner. The app uses a simulated provider that shows its own cards;
// tests use a scripted fake. Completions always arrive on a later frame, never inside the call.
#include <functional>
#include <string>

namespace ww {

enum class BannerPosition { TOP = 0, BOTTOM = 1 };
enum class BannerType { Banner = 0, SmartBanner = 1, Adaptive = 2 };

// The words of an advertisement card that the provider draws itself (the simulated one), given in the
// player's language by the game; a provider whose network shows its own creatives ignores them.
struct AdCardTexts {
    std::string badge = "TEST AD";
    std::string banner = "Banner advertisement";
    std::string title = "Advertisement";
    std::string headline = "Sample advertisement";
    std::string body = "A stand-in for a real ad network while the game runs on the desktop.";
    std::string videoKind = "Rewarded video - test ad";
    std::string interstitialKind = "Interstitial - test ad";
    std::string watchToEarn = "Watch to the end to earn the reward";
    std::string rewardEarned = "Reward earned!";
    std::string skip = "Skip";
    std::string close = "Close";
};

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
    // The card's words from now on, also on a card already showing.
    virtual void SetCardTexts(const AdCardTexts& texts) { (void)texts; }
};

} // namespace ww
