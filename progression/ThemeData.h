#pragma once
// One skin of the play screen: the tiles of the wheel, the board and the preview strip, the letters'
// fonts, the finger trail and a palette of named colours. Pictures are descriptions of the engine's
// drawn shapes (or a sprite), applied to an Image; an unset picture means "no picture". Plain data:
// it paints nothing by itself.
#include <optional>
#include <string>
#include <vector>

#include "platform/Image.h"
#include "platform/Math.h"

namespace ww {
class Node;
}
class ThemeItem;

struct ThemeImage {
    bool set = false;
    ww::ImageShape shape = ww::ImageShape::RoundedRect;
    float cornerRadius = 24;
    ww::Color color = ww::Color::White();
    std::optional<ww::Color> gradientTop, gradientBottom;
    std::string sprite; // Sprite shape only
    ww::DropShadow shadow;
    float outlineWidth = 0;
    ww::Color outlineColor = ww::Color::Black();

    bool IsSet() const { return set; }
    // Gives the image this picture (shape, colours, sprite, shadow, outline); an unset picture leaves it.
    void ApplyTo(ww::Image& image) const;
};

struct ThemeFont {
    bool bold = false;
    bool display = false; // the game's display face
};

// The trail's look: a line renderer's colour ramp and width.
struct ThemeTrail {
    ww::Color startColor = ww::Color::White();
    ww::Color endColor = ww::Color::White();
    float width = 30; // canvas pixels
};

struct ThemeColorData {
    std::string themeColorName;
    ww::Color themeColor = ww::Color::White();
};

struct ThemeData {
    std::string themeName;
    std::string themeNameKey; // the name shown on the themes screen, a text key
    bool themeOwnedFirstLoginGame = false;
    int themeID = 0;
    ThemeImage themeIcon;
    ThemeImage blockEmpty;
    ThemeImage blockNormal, blockSelected;
    ThemeImage boardSelectWord;
    float letterObjMaxFontSize = 160;
    ThemeFont fontNormal, fontSelected;
    ww::Vec2 letterOffSetMax{0, 0}, letterOffSetMin{0, 0};
    ThemeTrail trail;
    ThemeItem* themeItem = nullptr; // the row showing this theme, when on screen
    std::vector<ww::Node*> showObjs;
    std::vector<ThemeColorData> themesColorDataList;
    // The shared background under this theme, for the menu screens and for play; unset: the manager's.
    ThemeImage backGroundMenu, backGroundPlaying;
};
