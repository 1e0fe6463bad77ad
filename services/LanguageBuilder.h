#pragma once
// Builds the language choice: the popup "language" with its list of languages, and the main screen's
// button that opens it (it names the current language in that language). The settings popup will
// open the same popup; until it exists this button is the way in.
namespace ww {
class Node;
}
namespace PopUpFrameWork {
class PopupManager;
}
class LocalizationItem;
class LocalizationPopup;

class LanguageBuilder {
public:
    static constexpr float ROW_WIDTH = 780, ROW_HEIGHT = 150, ROW_SPACING = 16;

    static LocalizationPopup& BuildLanguagePopup(ww::Node& layer);
    // One row widget of the list under the parent (the list's row template).
    static LocalizationItem& BuildLanguageItem(ww::Node& parent);
    static ww::Node& BuildLanguageButton(ww::Node& menuNode, PopUpFrameWork::PopupManager& popups);
};
