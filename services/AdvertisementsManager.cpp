/*
 * Forwards ad requests to a mediation service that is looked up afresh on each call, so callers
 * need not know whether one exists. Start initializes the service first, then hands over the card
 * texts, and only then may show the start banner. The text hand-over runs again whenever the
 * language changes, through the subscription kept in localizationChanged.
 */
#include "services/AdvertisementsManager.h"

#include <memory>

#include "platform/AdMediation.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "services/LocalizationManager.h"

// A service set on this component wins over the scene's. The result can be null, so callers test
// it before use.
ww::AdMediation* AdvertisementsManager::Mediation() const {
    return mediation ? mediation : GetServices().ads;
}

void AdvertisementsManager::Start() {
    ww::AdMediation* ads = Mediation();
    if (!ads) {
        ww::Log::Warn("[AdvertisementsManager] No ad mediation service: no ads will show");
        return;
    }
    ads->Initialize();
    localizationChanged =
        LocalizationManagerBase::ChangeLocalizationAction.Subscribe([this] { HandCardTexts(); });
    // The subscription reports only later changes, so the current language is handed over here.
    HandCardTexts();
    if (showBannerStartGame)
        ads->ShowBanner(ww::BannerPosition::BOTTOM, ww::BannerType::Banner);
}

bool AdvertisementsManager::IsRewardVideo() const {
    ww::AdMediation* ads = Mediation();
    return ads && ads->IsRewardedVideoReady();
}

void AdvertisementsManager::ShowRewardVideo(std::function<void()> completeAction,
                                            std::function<void()> notCompleted) {
    ww::AdMediation* ads = Mediation();
    if (!ads) {
        // Nothing plays, so nothing is earned.
        if (notCompleted)
            notCompleted();
        return;
    }
    // The service promises one report per video; the flag keeps a second one from paying twice.
    auto reported = std::make_shared<bool>(false);
    // The callback may be copied inside std::function; the shared pointer lets all copies see the
    // same flag.
    ads->ShowRewardedVideo([completeAction = std::move(completeAction),
                            notCompleted = std::move(notCompleted), reported](bool completed) {
        if (*reported)
            return;
        *reported = true;
        // The flag is already set here, so a second report arriving while the action runs is
        // ignored too.
        const auto& action = completed ? completeAction : notCompleted;
        if (action)
            action();
    });
}

// When no interstitial is ready the call does nothing, and the caller is not told.
void AdvertisementsManager::ShowInterstitial() {
    ww::AdMediation* ads = Mediation();
    if (ads && ads->IsInterstitialReady())
        ads->ShowInterstitial();
}

void AdvertisementsManager::VisibleBanner(bool visible) {
    ww::AdMediation* ads = Mediation();
    if (!ads)
        return;
    // The service is asked for the banner's real state, so repeating a call with the same value
    // requests nothing new.
    bool shown = ads->IsBannerShown();
    if (visible && !shown)
        ads->ShowBanner(ww::BannerPosition::BOTTOM, ww::BannerType::Banner);
    else if (!visible && shown)
        ads->HideBanner();
}

void AdvertisementsManager::HandCardTexts() {
    ww::AdMediation* ads = Mediation();
    LocalizationManager* localization = LocalizationManager::TryInstance();
    if (!ads || !localization || !localization->GetCurrentLocalizationGroup())
        return; // no table yet: the card keeps the words it has
    // Starting from fresh defaults means a key missing in the new language falls back to the
    // default word, not to the previous language's.
    ww::AdCardTexts texts;
    // A key the table lacks keeps the card's English word rather than leaving a blank.
    auto take = [localization](std::string& field, const char* key) {
        std::string text = localization->SearchLocalization(key);
        if (!text.empty())
            field = std::move(text);
    };
    take(texts.badge, "ad_badge");
    take(texts.banner, "ad_banner");
    take(texts.title, "ad_title");
    take(texts.headline, "ad_headline");
    take(texts.body, "ad_body");
    take(texts.videoKind, "ad_videokind");
    take(texts.interstitialKind, "ad_interstitialkind");
    take(texts.watchToEarn, "ad_watchtoearn");
    take(texts.rewardEarned, "ad_rewardearned");
    take(texts.skip, "ad_skip");
    take(texts.close, "close");
    ads->SetCardTexts(texts);
}
