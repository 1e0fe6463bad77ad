#pragma once
// The popup kit's pieces kept in the current language: a label or a title that follows its text key
// (showing the fallback until the texts have loaded), a kit button's caption, and the plain popup
// that most offers are (a card with a title, an optional icon, a line of text, a primary button and
// an optional secondary one). It only adds the language to what the kit builds; the look stays the
// kit's, and the caller wires what the buttons do.
#include <string>

#include "platform/Math.h"

namespace ww {
class Button;
class Node;
class Text;
} // namespace ww
namespace PopUpFrameWork {
class Popup;
}

class LocalizedKit {
public:
    // Keeps the label in the current language by its key; returns the label.
    static ww::Text& Localize(ww::Text& label, const std::string& key);
    // Keeps a kit button's caption in the current language.
    static void Caption(ww::Button& button, const std::string& key);
    // The kit's title and label, kept in the current language by key (fallback until it loads).
    static ww::Text& Title(ww::Node& card, const std::string& key, const std::string& fallback);
    static ww::Text& Label(ww::Node& parent, const std::string& name, const std::string& fallback,
                           int fontSize, ww::Color color, ww::Vec2 size, ww::Vec2 position, bool bold,
                           const std::string& key);

    // A plain popup: the popup with its card, the primary button and (when its caption key is
    // given) the secondary one. Every text is a key; the popup closes with the back key.
    struct PlainPopupText {
        std::string id, titleKey, textKey, primaryKey, secondaryKey, iconSprite;
    };
    struct PlainPopup {
        PopUpFrameWork::Popup* popup = nullptr;
        ww::Button* primary = nullptr;
        ww::Button* secondary = nullptr;
    };
    static PlainPopup BuildPlainPopup(ww::Node& layer, const PlainPopupText& text);
};
