#pragma once
// Builds the dictionary into the scene frame: the manager (under "managers/dictionary"), the popup
// "dictionary" (popups/dictionary/card/word, .../meanings, .../nomeaning, .../loading) and the popup
// "dictionarypurchase" (popups/dictionarypurchase/card/infor, .../buy, .../videoText, .../watch). The
// wallet is not here: the scene links the purchase popup's canPurchase and charge to it.
#include <vector>

namespace ww {
class Node;
}
namespace PopUpFrameWork {
class PopupManager;
}
class AdvertisementsManager;
class DictionaryPopup;
class DictionaryPurchasePopup;
class DictionaryWordManager;
class WordData;

struct DictionaryParts {
    DictionaryWordManager& manager;
    DictionaryPopup& popup;
    DictionaryPurchasePopup& purchase;
};

class DictionaryBuilder {
public:
    static DictionaryParts Add(ww::Node& managers, ww::Node& popupLayer);
    // A board cell's words were pressed: each is looked up ahead; the first one not bought yet is
    // offered for sale, or, when all are bought, the first one's meanings open.
    static void OpenForWords(const std::vector<WordData*>& words);
};
