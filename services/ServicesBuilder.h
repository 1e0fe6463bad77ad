#pragma once
// Adds the game's services to the scene frame: the language table (with the language a first start
// plays in), the advertising facade with the play screen's banner switch, the offer "freemeaning"
// (a rewarded video for one word's meaning; it opens "dictionary" once that popup exists), the
// language popup "language" (opened from the settings popup), the shell around play (the chapter
// list, the settings popup, the main menu's art and buttons: MenusBuilder), the house-ads strip over
// the popups, and the start-up line about app tracking.
#include <optional>

struct SceneContext;
class AdsLocalPopup;
class AdvertisementsManager;
class LocalizationManager;

struct ServicesParts {
    LocalizationManager& localization;
    AdvertisementsManager& ads;
    AdsLocalPopup& houseAds;
};

class ServicesBuilder {
public:
    // firstLanguage, when given, is the language of a first start (the command line's choice).
    static ServicesParts Add(SceneContext& context, std::optional<int> firstLanguage = {});
};
