#pragma once
// A row of the themes screen: a small picture of one theme (its background, board cells and wheel
// tiles painted from the theme itself), the theme's name, and the row's own highlight and "selected"
// mark, shown exactly while that theme is the current one. Pressing the row chooses its theme through
// the theme manager (the frame glides to the row, then the theme applies). The row and its theme link
// each other while it is bound; it keeps no theme past Removed and chooses nothing by itself.
#include <string>
#include <vector>

#include "ui/ExpandableListItem.h"

namespace ww {
class Image;
class Node;
class Text;
} // namespace ww
struct ThemeData;

class ThemeItem : public ScrollRectFrameWork::ExpandableListItem<ThemeData*> {
public:
    static constexpr float SETUP_HIGHLIGHT_DURATION = 0.02f;
    static constexpr float CLICK_HIGHLIGHT_DURATION = 0.2f;
    static constexpr const char* SELECT_KEY = "select";
    static constexpr const char* SELECTED_KEY = "selected";

    ww::Image* themeIconImage = nullptr; // painted with the theme's icon picture
    ww::Node* highLightObj = nullptr;    // the row's own highlight
    ww::Text* themeNameText = nullptr;
    ww::Node* selectedObj = nullptr; // the "selected" mark, shown with the highlight
    ww::Node* selectObj = nullptr;   // the "select" mark, shown otherwise
    ww::Text* selectedText = nullptr;
    ww::Text* selectText = nullptr;
    // Miniatures painted from the theme: board cells (empty block), wheel tiles (normal, selected).
    std::vector<ww::Image*> previewCells;
    ww::Image* previewFoundCell = nullptr;
    ww::Text* previewFoundLetter = nullptr;
    std::vector<ww::Image*> previewTiles; // the first one selected, the others normal
    std::vector<ww::Text*> previewLetters;

    void Setup(ThemeData*& dataObject, bool isExpanded) override;
    void Removed() override;
    void OnEventThemeClicked();
    void VisibleHighLight(bool visible);
    ThemeData* GetThemeData() const { return themeData; }

private:
    void Paint(const ThemeData& theme);
    ThemeData* themeData = nullptr;
};
