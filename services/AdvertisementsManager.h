#pragma once
// The one door to advertising: rewarded videos whose completion action runs only when the player
// watched to the end, interstitials without completion, and the bottom banner. It reaches the ad
// mediation service through the scene's services (or the one set here) and grants nothing itself.
#include <functional>

#include "core/SingletonComponent.h"

namespace ww {
class AdMediation;
}

class AdvertisementsManager : public SingletonComponent<AdvertisementsManager> {
public:
    bool showBannerStartGame = false;
    ww::AdMediation* mediation = nullptr; // the scene services' ads when not set

    bool IsRewardVideo() const;
    void ShowRewardVideo(std::function<void()> completeAction);
    void ShowInterstitial();
    void VisibleBanner(bool visible);

protected:
    void Start() override;

private:
    ww::AdMediation* Mediation() const;
};
