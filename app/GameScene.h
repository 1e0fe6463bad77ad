#pragma once
// Assembles the whole game in a scene: the managers (save store, texts, levels, play controller,
// pools, theme, popups, ads, rewards, wallet, extra words, layout notifier, screen navigator), the two
// screens ("menu" and "game"), the header bar above them and the popup layer, and wires the optional
// links between layers that the lower layers leave open. Every node is named, so scripts and tests can
// address game/board, game/wheel/letters, popups/win/buttonArea/next and the like. It holds no state of
// its own after building; the components own what they show.
#include <optional>

#include "platform/Math.h"

namespace ww {
class Node;
class Scene;
class ScreenNavigator;
} // namespace ww
class DataManager;
class ExtraWord;
class GameManager;
class GameScreenObj;
class GiftManager;
class GoldResource;
class LetterObjManager;
class LifeResource;
class LocalizationManager;
class MenuScreenObj;
class NormalGameMode;
class PiggyBankResource;
class ThemeManager;
class TopUIActive;
class WordNormalMode;
namespace PopUpFrameWork {
class PopupManager;
}

struct GameSceneOptions {
    // The language to play in (saved as the player's choice once the texts have loaded).
    std::optional<int> language;
};

struct GameSceneParts {
    DataManager* data = nullptr;
    LocalizationManager* localization = nullptr;
    GameManager* game = nullptr;
    ThemeManager* theme = nullptr;
    PopUpFrameWork::PopupManager* popups = nullptr;
    GiftManager* gifts = nullptr;
    GoldResource* gold = nullptr;
    LifeResource* lives = nullptr;
    PiggyBankResource* piggy = nullptr;
    ExtraWord* extraWord = nullptr;
    ww::ScreenNavigator* navigator = nullptr;
    MenuScreenObj* menu = nullptr;
    GameScreenObj* gameScreen = nullptr;
    TopUIActive* header = nullptr;
    NormalGameMode* classic = nullptr;
    WordNormalMode* board = nullptr;
    LetterObjManager* wheel = nullptr;
};

class GameScene {
public:
    // Where the pieces of the play screen stand (canvas pixels, origin at the centre, y up).
    static constexpr float HEADER_HEIGHT = 190;
    static constexpr float BOARD_TOP = 750, BOARD_BOTTOM = 20, BOARD_WIDTH = 1020;
    static constexpr ww::Vec2 EXTRA_WORDS_POSITION{-440, -830};

    static GameSceneParts Build(ww::Scene& scene, ww::Node& root, const GameSceneOptions& options = {});
};
