/*
 * Wraps a platform button, its image and its label behind null checks, so a part that is not set
 * is skipped. SetUp swaps the press handler: it drops the old subscription before it looks for the
 * button, so a button that can't be found also ends up without the former action.
 */
#include "daily/ButtonObj.h"

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Text.h"

ww::Button* ButtonObj::GetButton() {
    if (!button)
        button = GetNode().GetComponent<ww::Button>();
    return button;
}

void ButtonObj::SetUp(const ButtonAction& buttonAction) {
    if (buttonText)
        buttonText->text = buttonAction.buttonName;
    clickConnection.Disconnect();
    ww::Button* b = GetButton();
    if (!b)
        return;
    if (buttonAction.action)
        clickConnection = b->onClick.Subscribe(buttonAction.action);
}

void ButtonObj::VisibleText(bool visible) {
    if (buttonText)
        buttonText->GetNode().SetActive(visible);
}

void ButtonObj::VisibleButtonImage(bool visible) {
    if (buttonImage)
        buttonImage->color = buttonImage->color.WithAlpha(visible ? 1.f : HIDDEN_ALPHA);
}

void ButtonObj::SetButtonImage(const std::string& sprite) {
    if (buttonImage)
        buttonImage->sprite = sprite;
}
