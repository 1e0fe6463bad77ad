#pragma once
// Builds the shell around play in the scene frame, in the current language: the chapter list's view
// on the screen "levels" (a recycling list of chapter rows, each unfolding into its level buttons),
// the popup "settings" with its switches and ways out, and the main menu's own art and motion with its
// daily and versus buttons (hidden until the game has their screens). It builds and wires nodes only:
// what the screens and the popup do is theirs (ui/).
namespace ww {
class Node;
}
struct SceneContext;
class LevelItem;
class PackItem;
class SettingPopup;

class MenusBuilder {
public:
    static constexpr float ROW_WIDTH = 1000, ROW_HEIGHT = 220;
    static constexpr float LIST_TOP = 200, LIST_BOTTOM = 40; // insets of the list on its screen

    static void Add(SceneContext& context);

    // One chapter row, one level button and the settings popup, as the game builds them.
    static PackItem& BuildPackItem(ww::Node& parent);
    static LevelItem& BuildLevelItem(ww::Node& parent);
    static SettingPopup& BuildSettingPopup(ww::Node& layer);
};
