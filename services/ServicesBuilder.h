#pragma once
// Adds the game's services to the scene frame: the language table (with the language a first start
// plays in), the advertising facade with the play screen's banner switch, the dictionary with its
// popups "dictionary" and "dictionarypurchase", the offer "freemeaning" (a rewarded video for the
// meaning of the word on sale), the language popup "language" (opened from the settings popup), the
// shell around play (the chapter list, the settings popup, the main menu's art and buttons:
// MenusBuilder), the house-ads strip over the popups, and the start-up line about app tracking.
#include <optional>

struct SceneContext;
class AdsLocalPopup;
class AdvertisementsManager;
class DictionaryPurchasePopup;
class DictionaryWordManager;
class LocalizationManager;

struct ServicesParts {
    LocalizationManager& localization;
    AdvertisementsManager& ads;
    AdsLocalPopup& houseAds;
    DictionaryWordManager& dictionary;
    DictionaryPurchasePopup& dictionaryPurchase; // its wallet links are the scene's to set
};

class ServicesBuilder {
public:
    // firstLanguage, when given, is the language of a first start (the command line's choice).
    static ServicesParts Add(SceneContext& context, std::optional<int> firstLanguage = {});
};
