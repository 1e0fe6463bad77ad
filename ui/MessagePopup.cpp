/*
 * Fills in the notice text when shown and, from Update, asks to close once the period has run out
 * on the game clock.
 */
#include "ui/MessagePopup.h"

#include <string>

#include "platform/Scene.h"
#include "platform/Text.h"

MessagePopup::MessagePopup() {
    popupName = POPUP_ID;
    closePopupType = PopUpFrameWork::ClosePopupType::Escapebutton;
}

void MessagePopup::OnShowing(const PopUpFrameWork::PopupOffer& offer) {
    const MessageOffer* message = OfferAs<MessageOffer>(offer);
    if (messageText)
        messageText->text = message ? message->text : std::string();
    timeShow = GetScene().Time();
}

void MessagePopup::Update(float dt) {
    Popup::Update(dt);
    double now = GetScene().Time();
    if (now - timeShow >= durationPopup) {
        Hide();
        // Restarting the period keeps Hide from being called again on every following frame.
        timeShow = now;
    }
}
