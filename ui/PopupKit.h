#pragma once
// The kit every popup builder uses so every dialog looks alike: the popup layer, a popup root (full
// screen, with its canvas group), a dimmed shade that takes the touches under the dialog, a centred
// rounded card with a title, a round close button, and primary / secondary buttons with captions; and
// the toast "message". Popups are built active and named (popups/reward/buttonBottom,
// popups/message/card/text, ...): they register on their first frame and then hide. It builds nodes
// only, in whatever text it is given: a feature that wants a label kept in the current language adds
// that itself (services/LocalizedKit.h). It holds no popup of a feature.
#include <functional>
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
class MessagePopup;
class ProgressSliderObj;

class PopupKit {
public:
    static constexpr int LAYER_SORTING_ORDER = 100; // above the screens, below the ad overlay
    static constexpr const char* LAYER_NAME = "popups";

    // The warm palette of the dialogs.
    static constexpr ww::Color INK = ww::Color::FromRgb(0x3B3355);
    static constexpr ww::Color INK_SOFT = ww::Color::FromRgb(0x7A7292);
    static constexpr ww::Color CARD_TOP = ww::Color::FromRgb(0xFFFBF4);
    static constexpr ww::Color CARD_BOTTOM = ww::Color::FromRgb(0xFBEBD6);
    static constexpr ww::Color PRIMARY_TOP = ww::Color::FromRgb(0xFFB45E);
    static constexpr ww::Color PRIMARY_BOTTOM = ww::Color::FromRgb(0xF27A3D);
    static constexpr ww::Color SECONDARY_TOP = ww::Color::FromRgb(0x5ED3B0);
    static constexpr ww::Color SECONDARY_BOTTOM = ww::Color::FromRgb(0x23A587);
    static constexpr ww::Color SHADE = {0.09f, 0.07f, 0.16f, 0.6f};
    static constexpr ww::Color SHADOW_TINT = {0.16f, 0.08f, 0.12f, 1}; // soft shadows; alpha set per use

    // The layer every popup is built in: a full-screen node "popups" on its own canvas layer.
    static ww::Node& BuildLayer(ww::Node& parent);

    // Kit. A popup root: full screen, named, with the canvas group the popup animates.
    static ww::Node& PopupRoot(ww::Node& layer, const std::string& name);
    // The dim full-screen backdrop "shade"; it takes every touch under the dialog.
    static ww::Node& Shade(ww::Node& popupRoot);
    // The rounded card "card" with a soft shadow; the natural animated container.
    static ww::Node& Card(ww::Node& popupRoot, ww::Vec2 size, ww::Vec2 position = {});
    // The card's title "title".
    static ww::Text& Title(ww::Node& card, const std::string& text);
    // A plain wrapping label.
    static ww::Text& Label(ww::Node& parent, const std::string& name, const std::string& text, int fontSize,
                           ww::Color color, ww::Vec2 size, ww::Vec2 position, bool bold = false);
    // The round close button "close" at the card's top-right corner; it closes the popup.
    static ww::Button& CloseButton(ww::Node& card, PopUpFrameWork::Popup& popup);
    // Pill buttons with a caption child "label"; an icon sprite, when given, stands before the caption.
    static ww::Button& PrimaryButton(ww::Node& parent, const std::string& name, const std::string& caption,
                                     ww::Vec2 size, ww::Vec2 position, const std::string& iconSprite = {});
    static ww::Button& SecondaryButton(ww::Node& parent, const std::string& name, const std::string& caption,
                                       ww::Vec2 size, ww::Vec2 position, const std::string& iconSprite = {});
    // A progress bar "progress": a light track, a warm fill and the "done/total" label over it.
    static ProgressSliderObj& ProgressBar(ww::Node& parent, ww::Vec2 size, ww::Vec2 position);
    // The caption of a kit button.
    static ww::Text* Caption(ww::Button& button);
    // Runs the action on every click of the button, for as long as the button lives.
    static void OnClick(ww::Button& button, std::function<void()> action);

    // The toast "message", under the layer.
    static MessagePopup& BuildMessage(ww::Node& layer);
};
