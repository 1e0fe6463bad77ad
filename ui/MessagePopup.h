#pragma once
// The short notice "message": a card with one line of text that closes itself after durationPopup
// seconds. Showing it again while it is open replaces the text and starts the period over. It asks
// its close through the manager once per period and never decides what the text says.
#include <string>

#include "ui/Popup.h"

namespace ww {
class Text;
}

// What the popup "message" is shown with.
struct MessageOffer {
    std::string text;
};

class MessagePopup : public PopUpFrameWork::Popup {
public:
    static constexpr const char* POPUP_ID = "message";

    ww::Text* messageText = nullptr;
    float durationPopup = 3.f;

    MessagePopup();

    void OnShowing(const PopUpFrameWork::PopupOffer& offer) override;
    double TimeShow() const { return timeShow; }

protected:
    void Update(float dt) override;

private:
    double timeShow = 0; // game-clock time of the last showing
};
