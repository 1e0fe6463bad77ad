/*
 * Paints a letter tile from the current theme, or from the built-in one when there is no theme
 * manager. The picture and the label are both optional, and the steps for a missing one are
 * skipped.
 */
#include "play/LetterShowObj.h"

#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "progression/ThemeManager.h"

void LetterShowObj::Setup(const std::string& letter) {
    auto* themes = ThemeManager::TryInstance();
    const ThemeData& theme = themes ? themes->GetCurrentThemeData() : ThemeManager::BuiltInTheme();
    SetLetter(letter);
    SetBlockImage(theme.blockSelected);
    // A theme without a selected tile switches the picture off, and a later Setup under a theme
    // that has one switches it back on.
    VisibleBlockImage(theme.blockSelected.IsSet());
    if (letterText) {
        letterText->bold = theme.fontNormal.bold;
        letterText->display = theme.fontNormal.display;
        // Without a manager there is no colour to look up, so the label keeps the one it has.
        if (themes)
            letterText->color = themes->SearchThemeColorData(colorTextName);
        // The margins are the label's corner offsets: the lower-left one inwards, the upper-right one
        // outwards (so a negative upper-right offset is an inset).
        letterText->GetNode().Rect().SetStretch(theme.letterOffSetMin.x, theme.letterOffSetMin.y,
                                                -theme.letterOffSetMax.x, -theme.letterOffSetMax.y);
    }
}

void LetterShowObj::VisibleBlockImage(bool visible) {
    if (blockImage)
        blockImage->SetEnabled(visible);
}

void LetterShowObj::SetBlockImage(const ThemeImage& image) {
    if (blockImage)
        image.ApplyTo(*blockImage);
}
