#pragma once
// Assembles the whole game in a scene: the core managers, the frame every feature stands in (screens,
// header bar, effects and popup layers), then each feature in a fixed order, each adding its own
// managers, screens and popups. Every node is named, so scripts and tests can address game/board,
// game/wheel/letters, popups/win/buttonArea/next and the like. It holds no feature logic and no state
// of its own after building; the components own what they show.
#include <optional>
#include <string>

namespace ww {
class Node;
class Scene;
class ScreenNavigator;
} // namespace ww
class BoosterManager;
class CalendarManager;
class CalendarScreenObj;
class DailyGiftPopup;
class DataManager;
class DictionaryWordManager;
class ExtraWord;
class GameManager;
class GameScreenObj;
class GiftManager;
class GoldResource;
class LeaderBoardPopup;
class LetterObjManager;
class LifeResource;
class LocalizationManager;
class MenuScreenObj;
class NormalGameMode;
class PiggyBankResource;
class QuoteGameMode;
class RankingManager;
class StatsManager;
class ThemeManager;
class TopUIActive;
class WordNormalMode;
namespace PopUpFrameWork {
class PopupManager;
}

struct GameSceneOptions {
    // The language to play in (saved as the player's choice once the texts have loaded).
    std::optional<int> language;
    // The online dictionary's address and key (both empty: meanings come from the packaged file).
    std::string dictionaryUrl;
    std::string dictionaryKey;
    // The daily lucky wheel opens by itself shortly after start-up when its day has come. The game sets
    // it; automation runs and tests leave it off so that their pictures and taps stay as they were.
    bool dailyGiftOnStart = false;
};

// What tests and the app reach of the assembled game.
struct GameSceneParts {
    DataManager* data = nullptr;
    LocalizationManager* localization = nullptr;
    GameManager* game = nullptr;
    ThemeManager* theme = nullptr;
    StatsManager* stats = nullptr;
    PopUpFrameWork::PopupManager* popups = nullptr;
    GiftManager* gifts = nullptr;
    GoldResource* gold = nullptr;
    LifeResource* lives = nullptr;
    PiggyBankResource* piggy = nullptr;
    ExtraWord* extraWord = nullptr;
    DictionaryWordManager* dictionary = nullptr;
    ww::ScreenNavigator* navigator = nullptr;
    MenuScreenObj* menu = nullptr;
    GameScreenObj* gameScreen = nullptr;
    TopUIActive* header = nullptr;
    NormalGameMode* classic = nullptr;
    WordNormalMode* board = nullptr;
    LetterObjManager* wheel = nullptr;
    BoosterManager* boosters = nullptr;
    CalendarManager* calendar = nullptr;
    CalendarScreenObj* calendarScreen = nullptr;
    QuoteGameMode* quote = nullptr;
    RankingManager* ranking = nullptr;
    LeaderBoardPopup* leaderBoard = nullptr;
    DailyGiftPopup* dailyGift = nullptr;
};

class GameScene {
public:
    static GameSceneParts Build(ww::Scene& scene, ww::Node& root, const GameSceneOptions& options = {});
};
