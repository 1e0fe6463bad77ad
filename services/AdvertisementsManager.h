#pragma once
// The one door to advertising: rewarded videos whose completion action runs only when the player
// watched to the end, interstitials without completion, and the bottom banner. A caller that must
// know about a video that was skipped, failed or could not play at all (to offer its reward again)
// passes a second action for that case. It reaches the ad mediation service through the scene's
// services (or the one set here) and grants nothing itself. It also hands the service the words of the
// cards that it draws itself, from the language table, at start and after every language change.
#include <functional>

#include "core/SingletonComponent.h"
#include "platform/Event.h"

namespace ww {
class AdMediation;
}

class AdvertisementsManager : public SingletonComponent<AdvertisementsManager> {
public:
    bool showBannerStartGame = false;
    ww::AdMediation* mediation = nullptr; // the scene services' ads when not set

    bool IsRewardVideo() const;
    // completeAction runs once when the video was watched to the end; notCompleted, when given, runs
    // once instead when it was not (skipped, failed, or no service to play it).
    void ShowRewardVideo(std::function<void()> completeAction, std::function<void()> notCompleted = {});
    void ShowInterstitial();
    void VisibleBanner(bool visible);

protected:
    void Start() override;

private:
    ww::AdMediation* Mediation() const;
    void HandCardTexts();

    ww::Connection localizationChanged;
};
