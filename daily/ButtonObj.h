#pragma once
// A button described by a ButtonAction: its label shows the action's name and a press runs the
// action. The quote lays one over every target word, with no label and an image that is all but
// transparent, so the word itself is what the player sees and taps. It knows nothing of what the
// action does.
#include <string>

#include "core/MonoHandler.h"
#include "platform/Event.h"
#include "ui/ButtonAction.h"

namespace ww {
class Button;
class Image;
class Text;
} // namespace ww

class ButtonObj : public MonoHandler {
public:
    // A hidden image is fully transparent: presses find it all the same (hit testing goes by the
    // rectangle, not the colour), and even a faint tint would show as a pale box over the quote.
    static constexpr float HIDDEN_ALPHA = 0.f;

    ww::Button* button = nullptr; // found on the same node on first use when not set
    ww::Image* buttonImage = nullptr;
    ww::Text* buttonText = nullptr;

    // The label shows buttonName (when there is a label); a press runs action (when set), replacing
    // whatever the button did before.
    void SetUp(const ButtonAction& buttonAction);
    void VisibleText(bool visible);
    void VisibleButtonImage(bool visible);
    void SetButtonImage(const std::string& sprite);

private:
    ww::Button* GetButton();
    ww::Connection clickConnection;
};
