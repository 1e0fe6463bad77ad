/*
 * Creates the service components under the managers node and their popups on the popup layer, then
 * returns references to the parts that later wiring needs. The order matters where one part uses
 * another: the advertisements manager and the dictionary's purchase popup must exist before the
 * free meaning offer can link them.
 */
#include "services/ServicesBuilder.h"

#include "platform/Node.h"
#include "services/AdsLocalBuilder.h"
#include "services/AdvertisementsManager.h"
#include "services/AppTrackingPermission.h"
#include "services/LanguageBuilder.h"
#include "services/DictionaryBuilder.h"
#include "services/DictionaryPurchasePopup.h"
#include "services/LocalizationManager.h"
#include "services/LocalizedKit.h"
#include "services/MenusBuilder.h"
#include "ui/GameScreenObj.h"
#include "ui/Popup.h"
#include "ui/PopupKit.h"
#include "ui/PopupManager.h"
#include "ui/SceneContext.h"

namespace {
// "freemeaning": a rewarded video for the meaning of the word the purchase popup offered; watched to
// the end, it buys the word without a charge and opens its meanings.
void BuildFreeMeaning(ww::Node& layer, AdvertisementsManager& ads, DictionaryPurchasePopup& purchase) {
    auto p = LocalizedKit::BuildPlainPopup(
        layer, {"freemeaning", "freemeaning", "dictionary_video", "watch", "", ""});
    PopUpFrameWork::Popup* popup = p.popup;
    // The popup pointer is copied because p ends with this function; ads and purchase are held by
    // reference and must outlive the button.
    PopupKit::OnClick(*p.primary, [popup, &ads, &purchase] {
        popup->Hide();
        // The purchase sits in the callback handed to the video, so pressing the button does not
        // itself open the word.
        ads.ShowRewardVideo([&purchase] { purchase.PurchaseFree(); });
    });
}
} // namespace

ServicesParts ServicesBuilder::Add(SceneContext& context, std::optional<int> firstLanguage) {
    auto& localization = context.managers.AddChild("localization")
                             .AddComponentWith<LocalizationManager>([&](LocalizationManager& l) {
                                 // Without a given language the field keeps the component's own
                                 // default.
                                 if (firstLanguage)
                                     l.languageFirstOpenApp = *firstLanguage;
                             });
    auto& ads = context.managers.AddChild("advertisements").AddComponent<AdvertisementsManager>();
    // The play screen reaches the banner only through this hook, which holds a reference to ads.
    context.gameScreen.visibleBanner = [&ads](bool visible) { ads.VisibleBanner(visible); };
    context.managers.AddChild("tracking").AddComponent<AppTrackingPermission>();
    DictionaryParts dictionary = DictionaryBuilder::Add(context.managers, context.popupLayer);
    BuildFreeMeaning(context.popupLayer, ads, dictionary.purchase);
    LanguageBuilder::BuildLanguagePopup(context.popupLayer);
    MenusBuilder::Add(context);
    AdsLocalPopup& houseAds = AdsLocalBuilder::Add(context);
    return {localization, ads, houseAds, dictionary.manager, dictionary.purchase};
}
