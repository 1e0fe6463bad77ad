#pragma once
// The game's theme: the one warm skin of the play screen (wheel tiles, board cells, the preview strip,
// the finger trail, the backgrounds and the named colours) and the theme manager that carries it,
// repainting the shared background as the main screen or the play screen shows. It only describes
// looks; painting is left to the pieces that read the theme.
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

    static ThemeData DefaultTheme();
    static ThemeImage MenuBackground();
    static ThemeImage PlayingBackground();
    // The theme manager under parent ("themeManager") with the game's theme; background, when given, is
    // the shared background image the manager repaints for the menu and the play screen.
    static ThemeManager& Build(ww::Scene& scene, ww::Node& parent, ww::Image* background = nullptr);
    // The theme of the game under the context's managers, painting its background for each screen.
    static ThemeManager& Add(SceneContext& context);
};
