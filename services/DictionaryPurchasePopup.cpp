/*
 * Sells the meanings of one word for gold or for a watched video. OnShowing stores the word and
 * its price, and the buttons act on those stored values. Both ways of paying end in Purchase,
 * which passes the manager a charge action, empty for the video, and then puts the meanings popup
 * in this one's place.
 */
#include "services/DictionaryPurchasePopup.h"

#include "core/TextCase.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "services/AdvertisementsManager.h"
#include "services/DictionaryPopup.h"
#include "services/DictionaryWordManager.h"
#include "services/LocalizationString.h"
#include "ui/PopupManager.h"

namespace {
// "Show +CAT+?" becomes "Show "CAT"?"; a plus sign in the translated text is changed as well.
std::string Quoted(std::string text) {
    for (char& c : text)
        if (c == '+')
            c = '"';
    return text;
}
} // namespace

DictionaryPurchasePopup::DictionaryPurchasePopup() = default;
// Defined here, where LocalizationString is a complete type, as the unique_ptr members need to
// delete it.
DictionaryPurchasePopup::~DictionaryPurchasePopup() = default;

void DictionaryPurchasePopup::OnShowing(const PopUpFrameWork::PopupOffer& offer) {
    // The three texts are created together on the first showing, so testing one is enough.
    if (!text1) {
        text1 = std::make_unique<LocalizationString>(dictionaryLocalization1);
        text2 = std::make_unique<LocalizationString>(dictionaryLocalization2);
        text3 = std::make_unique<LocalizationString>(dictionaryLocalization3);
    }
    const auto* typed = OfferAs<DictionaryOffer>(offer);
    wordData = typed ? *typed : DictionaryOffer{};
    wordShow = DictionaryPopup::Masked(wordData, true);
    // The word stands between "+" marks, which become double quotes.
    if (inforText)
        inforText->text = Quoted(text1->GetLocalizationText() + " +" + wordShow + "+?");
    if (dictionaryWatchVideoText)
        dictionaryWatchVideoText->text =
            Quoted(text2->GetLocalizationText() + " +" + wordShow + "+ " + text3->GetLocalizationText());
    // This one value is displayed, checked against the wallet and charged, so the three agree.
    goldValue = wordData.found ? GOLD_COST_SHOW_DICTIONARY_FULL : GOLD_COST_SHOW_DICTIONARY_HALF;
    if (costText)
        costText->text = std::to_string(goldValue);
}

void DictionaryPurchasePopup::OnEventBuy() {
    if (!canPurchase || !canPurchase(goldValue))
        return;
    // Copied so that the action charges the amount just checked, even if goldValue changes before
    // it runs.
    const int price = goldValue;
    Purchase([this, price] {
        if (charge)
            charge(price);
    });
}

void DictionaryPurchasePopup::OnEventWatchVideo() {
    auto* ads = AdvertisementsManager::TryInstance();
    if (!ads)
        return;
    // No second action is passed: an unfinished video leaves the popup as it was.
    ads->ShowRewardVideo([this] { PurchaseFree(); });
}

void DictionaryPurchasePopup::OnEventClose() {
    auto* popups = PopUpFrameWork::PopupManager::TryInstance();
    if (!popups)
        return;
    popups->Hide(this);
    OfferFreeMeaning();
}

void DictionaryPurchasePopup::OfferFreeMeaning() {
    auto* popups = PopUpFrameWork::PopupManager::TryInstance();
    auto* ads = AdvertisementsManager::TryInstance();
    // The offer is made only when a video is ready to pay for it and a word is known.
    if (popups && ads && ads->IsRewardVideo() && !wordData.word.empty())
        popups->Show("freemeaning");
}

void DictionaryPurchasePopup::PurchaseFree() {
    Purchase({});
}

void DictionaryPurchasePopup::Purchase(std::function<void()> chargeAction) {
    if (wordData.word.empty())
        return;
    if (auto* manager = DictionaryWordManager::TryInstance())
        manager->Purchase(wordData.word, std::move(chargeAction));
    if (auto* popups = PopUpFrameWork::PopupManager::TryInstance()) {
        // The popup may already be hidden, for example when it was closed before the video's
        // report came.
        if (GetNode().ActiveSelf())
            popups->Hide(this);
        popups->Show(DictionaryPopup::POPUP_ID, wordData);
    }
}
