#pragma once
// The popup "dictionarypurchase": sells one word's meaning, for gold (GOLD_COST_SHOW_DICTIONARY_FULL
// for a word already found, GOLD_COST_SHOW_DICTIONARY_HALF for one not found yet, which is shown
// masked) or for a rewarded video watched to the end. Buying opens "dictionary" with the word; closing
// offers the video once more through "freemeaning" when one is ready. The wallet sits above this
// layer, so the scene links it in: canPurchase asks whether the gold suffices (and bounces the gold
// counter when not), charge takes the price and saves it. The dictionary manager decides whether the
// charge runs (never for a lookup without a meaning).
#include <functional>
#include <memory>
#include <string>

#include "services/DictionaryOffer.h"
#include "ui/Popup.h"

namespace ww {
class Text;
}
class LocalizationString;

class DictionaryPurchasePopup : public PopUpFrameWork::Popup {
public:
    static constexpr const char* POPUP_ID = "dictionarypurchase";

    int GOLD_COST_SHOW_DICTIONARY_FULL = 20;
    int GOLD_COST_SHOW_DICTIONARY_HALF = 120;
    ww::Text* inforText = nullptr;
    ww::Text* costText = nullptr;
    ww::Text* dictionaryWatchVideoText = nullptr;
    std::string dictionaryLocalization1 = "dictionary_ask";
    std::string dictionaryLocalization2 = "dictionary_video";
    std::string dictionaryLocalization3 = "dictionary_free";
    std::function<bool(int)> canPurchase;
    std::function<void(int)> charge;

    DictionaryPurchasePopup();
    ~DictionaryPurchasePopup() override;

    void OnShowing(const PopUpFrameWork::PopupOffer& offer) override;
    void OnEventBuy();
    void OnEventWatchVideo();
    void OnEventClose();
    // Opens "freemeaning" when a rewarded video is ready (what closing the popup leads to).
    void OfferFreeMeaning();
    // The word bought without a charge (a video watched here or in "freemeaning").
    void PurchaseFree();
    int GoldValue() const { return goldValue; }
    const DictionaryOffer& WordShown() const { return wordData; }

private:
    void Purchase(std::function<void()> chargeAction);

    std::unique_ptr<LocalizationString> text1, text2, text3;
    int goldValue = 0;
    DictionaryOffer wordData;
    std::string wordShow;
};
