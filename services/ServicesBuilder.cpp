#include "services/ServicesBuilder.h"

#include "platform/Node.h"
#include "services/AdsLocalBuilder.h"
#include "services/AdvertisementsManager.h"
#include "services/AppTrackingPermission.h"
#include "services/LanguageBuilder.h"
#include "services/LocalizationManager.h"
#include "services/LocalizedKit.h"
#include "services/MenusBuilder.h"
#include "ui/GameScreenObj.h"
#include "ui/Popup.h"
#include "ui/PopupKit.h"
#include "ui/PopupManager.h"
#include "ui/SceneContext.h"

namespace {
// "freemeaning": a rewarded video for one word's meaning. The dictionary that shows the meaning
// comes later; until then a watched video only closes the offer.
void BuildFreeMeaning(ww::Node& layer, AdvertisementsManager& ads, PopUpFrameWork::PopupManager& popups) {
    auto p = LocalizedKit::BuildPlainPopup(
        layer, {"freemeaning", "freemeaning", "dictionary_video", "watch", "", ""});
    PopUpFrameWork::Popup* popup = p.popup;
    PopupKit::OnClick(*p.primary, [popup, &ads, &popups] {
        popup->Hide();
        ads.ShowRewardVideo([&popups] {
            if (popups.FindPopup("dictionary"))
                popups.Show("dictionary");
        });
    });
}
} // namespace

ServicesParts ServicesBuilder::Add(SceneContext& context, std::optional<int> firstLanguage) {
    auto& localization = context.managers.AddChild("localization")
                             .AddComponentWith<LocalizationManager>([&](LocalizationManager& l) {
                                 if (firstLanguage)
                                     l.languageFirstOpenApp = *firstLanguage;
                             });
    auto& ads = context.managers.AddChild("advertisements").AddComponent<AdvertisementsManager>();
    context.gameScreen.visibleBanner = [&ads](bool visible) { ads.VisibleBanner(visible); };
    context.managers.AddChild("tracking").AddComponent<AppTrackingPermission>();
    BuildFreeMeaning(context.popupLayer, ads, context.popups);
    LanguageBuilder::BuildLanguagePopup(context.popupLayer);
    MenusBuilder::Add(context);
    AdsLocalPopup& houseAds = AdsLocalBuilder::Add(context);
    return {localization, ads, houseAds};
}
