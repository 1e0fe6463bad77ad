#pragma once
// A letter tile: one letter of the preview strip above the wheel, and the tile that flies from there
// onto a board cell (and the hint tile). It paints itself from the current theme when set up; where it
// stands and how it moves is its user's business.
#include <string>

#include "core/LetterTextBase.h"

namespace ww {
class Image;
}
struct ThemeImage;

class LetterShowObj : public LetterTextBase {
public:
    ww::Image* blockImage = nullptr; // the tile's picture
    // The theme colour of the label; it stands on the theme's selected tile.
    std::string colorTextName = "letter_selected";

    // The letter, the theme's selected tile, its normal font and its letter margins.
    void Setup(const std::string& letter);
    void VisibleBlockImage(bool visible);
    void SetBlockImage(const ThemeImage& image);
};
