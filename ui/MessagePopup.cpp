#include "ui/MessagePopup.h"

#include <string>

#include "platform/Scene.h"
#include "platform/Text.h"

using PopUpFrameWork::PopupData;
using PopUpFrameWork::PopupDataAt;

MessagePopup::MessagePopup() {
    popupName = POPUP_ID;
    closePopupType = PopUpFrameWork::ClosePopupType::Escapebutton;
}

void MessagePopup::OnShowing(const PopupData& inData) {
    if (messageText) {
        if (auto* text = PopupDataAt<std::string>(inData, 0))
            messageText->text = *text;
        else if (auto* literal = PopupDataAt<const char*>(inData, 0); literal && *literal)
            messageText->text = *literal;
        else
            messageText->text.clear();
    }
    timeShow = GetScene().Time();
}

void MessagePopup::Update(float dt) {
    Popup::Update(dt);
    double now = GetScene().Time();
    if (now - timeShow >= durationPopup) {
        Hide();
        timeShow = now;
    }
}
