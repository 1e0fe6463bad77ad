/*
 * Binds one list row to one theme and keeps a two-way link between them: the row holds the theme's
 * pointer, and the theme's themeItem points back at the row. Setup makes the link, Paint draws the
 * miniatures from the theme, and Removed breaks the link. A press goes to ThemeManager, which
 * later calls back into VisibleHighLight once its frame arrives.
 */
#include "progression/ThemeItem.h"

#include "core/TextCase.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "progression/ThemeData.h"
#include "progression/ThemeManager.h"
#include "services/LocalizationManager.h"

namespace {

// An empty key or an absent LocalizationManager gives the fallback, so the row still shows
// readable words.
std::string SearchText(const std::string& key, const std::string& fallback) {
    auto* texts = LocalizationManager::TryInstance();
    return texts && !key.empty() ? texts->SearchLocalization(key) : fallback;
}

// The first match wins, ignoring letter case. Paint passes the element's present colour as the
// fallback, so a name missing from the palette changes nothing.
ww::Color Named(const ThemeData& theme, const std::string& name, ww::Color fallback) {
    for (const auto& c : theme.themesColorDataList)
        if (TextCase::EqualsIgnoreCase(c.themeColorName, name))
            return c.themeColor;
    return fallback;
}

} // namespace

void ThemeItem::Setup(ThemeData*& dataObject, bool isExpanded) {
    (void)isExpanded;
    // Clears the old theme's link only if it still points here, because another row may have been
    // bound to that theme since.
    if (themeData && themeData->themeItem == this)
        themeData->themeItem = nullptr;
    themeData = dataObject;
    if (!themeData)
        return;
    // Must come before SetThemeHighLightPosition, which finds the current theme's row through this
    // link.
    themeData->themeItem = this;
    auto* themes = ThemeManager::TryInstance();
    const bool current = themes && themes->GetCurrentTheme() == themeData->themeID;
    VisibleHighLight(current);
    if (current)
        themes->SetThemeHighLightPosition(themeData->themeID, &GetNode(), this, SETUP_HIGHLIGHT_DURATION);
    Paint(*themeData);
}

void ThemeItem::Paint(const ThemeData& theme) {
    if (themeIconImage)
        theme.themeIcon.ApplyTo(*themeIconImage);
    if (themeNameText)
        themeNameText->text = SearchText(theme.themeNameKey, theme.themeName);
    if (selectedText)
        selectedText->text = SearchText(SELECTED_KEY, "Selected");
    if (selectText)
        selectText->text = SearchText(SELECT_KEY, "Select");
    for (ww::Image* cell : previewCells)
        if (cell)
            theme.blockEmpty.ApplyTo(*cell);
    if (previewFoundCell)
        previewFoundCell->color = Named(theme, "cell_found", previewFoundCell->color);
    if (previewFoundLetter)
        previewFoundLetter->color = Named(theme, "cell_letter", previewFoundLetter->color);
    // Tile 0 takes the selected look and the later tiles the normal one; a letter beyond the
    // shorter list is skipped.
    for (std::size_t i = 0; i < previewTiles.size(); ++i) {
        const bool taken = i == 0;
        if (previewTiles[i])
            (taken ? theme.blockSelected : theme.blockNormal).ApplyTo(*previewTiles[i]);
        if (i < previewLetters.size() && previewLetters[i])
            previewLetters[i]->color =
                Named(theme, taken ? "letter_selected" : "letter_normal", previewLetters[i]->color);
    }
}

void ThemeItem::Removed() {
    if (themeData && themeData->themeItem == this)
        themeData->themeItem = nullptr;
    themeData = nullptr;
}

void ThemeItem::OnEventThemeClicked() {
    auto* themes = ThemeManager::TryInstance();
    // The manager changes its current theme as soon as a press is accepted, so pressing the same
    // row again during the glide stops here.
    if (!themes || !themeData || themes->GetCurrentTheme() == themeData->themeID)
        return;
    // Records the player's choice apart from the current theme, so the choice survives while
    // another screen shows a different one.
    themes->SetPrevThemeIndex(themeData->themeID);
    VisibleHighLight(false);
    themes->SetThemeHighLightPosition(themeData->themeID, &GetNode(), this, CLICK_HIGHLIGHT_DURATION);
}

void ThemeItem::VisibleHighLight(bool visible) {
    if (highLightObj)
        highLightObj->SetActive(visible);
    if (selectedObj)
        selectedObj->SetActive(visible);
    if (selectObj)
        selectObj->SetActive(!visible);
}
