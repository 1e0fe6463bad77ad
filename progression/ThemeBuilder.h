#pragma once
// The game's themes: the skins of the play screen (wheel tiles, board cells, the preview strip, the
// finger trail, the backgrounds and the named colours), the theme manager that carries them, repainting
// the shared background as the main screen or the play screen shows, the themes screen with its rows
// and the menu's button to it. Sunset (the first) is the game's own warm look; Meadow, Ocean, Lavender
// and Blossom follow, and the last, Arena, is kept for versus and never offered on the themes screen.
// It only describes looks; painting is left to the pieces that read the theme.
#include <vector>

#include "progression/ThemeData.h"

namespace ww {
class Image;
class Node;
class Scene;
} // namespace ww
class ThemeManager;
struct SceneContext;

class ThemeBuilder {
public:
    // Named colours of the theme.
    static constexpr const char* LETTER_NORMAL = "letter_normal";
    static constexpr const char* LETTER_SELECTED = "letter_selected";
    static constexpr const char* WHEEL_DISC = "wheel_disc";   // the wheel's translucent disc (its tint)
    static constexpr const char* CELL_FOUND = "cell_found";   // a filled board cell
    static constexpr const char* CELL_LETTER = "cell_letter"; // its letter
    static constexpr const char* BOKEH = "bokeh";             // the backdrop's soft lights
    // The theme of versus: the last one.
    static constexpr int VERSUS_THEME = 5;
    // The menu re-applies the player's theme with this duration (which has no visible effect).
    static constexpr float MENU_THEME_DURATION = 0.02f;

    static ThemeData DefaultTheme();
    // Every theme in its place: the player's five, then the versus theme.
    static std::vector<ThemeData> AllThemes();
    static ThemeImage MenuBackground();
    static ThemeImage PlayingBackground();
    // The theme manager under parent ("themeManager") with the game's theme; background, when given, is
    // the shared background image the manager repaints for the menu and the play screen.
    static ThemeManager& Build(ww::Scene& scene, ww::Node& parent, ww::Image* background = nullptr);
    // The theme of the game under the context's managers, painting its background for each screen.
    static ThemeManager& Add(SceneContext& context);
};
