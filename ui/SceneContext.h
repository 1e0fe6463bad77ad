#pragma once
// What every feature of the game builds into and cannot work without: the scene, its named layers and
// the managers of the lower layers that live for the run. The app makes it once (SceneFrameBuilder)
// and hands it by reference to each feature's assembly step, which adds its own screens, popups and
// managers and returns what later features need of it. Optional collaborators are not in here: a
// feature reaches those through its own optional links.
namespace ww {
class Image;
class Node;
class Scene;
class ScreenNavigator;
} // namespace ww
namespace PopUpFrameWork {
class PopupManager;
}
class DataManager;
class GameManager;
class GameScreenObj;
class LevelDataManager;
class LevelsScreenObj;
class MenuScreenObj;
class PoolsManager;
class TopUIActive;

struct SceneContext {
    ww::Scene& scene;
    ww::Node& root;
    ww::Node& managers;    // "managers": components that live for the run, never hidden
    ww::Node& menuNode;    // "menu": the main screen
    ww::Node& gameNode;    // "game": the play screen
    ww::Node& levelsNode;  // "levels": the chapter list
    ww::Node& header;      // "header": the bar above the screens (local y 0 is its middle)
    ww::Node& effects;     // "effects": pooled effects, over the screens and under the popups
    ww::Node& popupLayer;  // "popups"
    ww::Image& background; // the shared background behind every screen

    DataManager& data;
    LevelDataManager& levels;
    GameManager& game;
    ww::ScreenNavigator& navigator;
    PopUpFrameWork::PopupManager& popups;
    PoolsManager& pools;
    TopUIActive& topBar;
    MenuScreenObj& menu;
    GameScreenObj& gameScreen;
    LevelsScreenObj& levelsScreen;
};
