#include "platform/Button.h"

#include "platform/Graphic.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/SoundPlayer.h"

namespace ww {

Graphic* Button::Target() const {
    return targetGraphic ? targetGraphic : GetNode().GetComponent<Graphic>();
}

void Button::SetInteractable(bool value) {
    interactable = value;
    if (!value && pressed_)
        Show(false);
    if (transition == Transition::ColorTint)
        if (Graphic* g = Target())
            g->color = value ? normalColor : disabledColor;
}

void Button::Show(bool pressed) {
    pressed_ = pressed;
    switch (transition) {
    case Transition::None:
        break;
    case Transition::Scale: {
        // The resting scale is taken when a press starts from rest, so a button that the game scaled
        // (a pulse, a layout fit) comes back to that scale, not to 1.
        bool wasIdle = !transitionTween_.IsActive();
        if (pressed && wasIdle)
            restScale_ = Rect().LocalScale();
        transitionTween_.Kill();
        transitionTween_ =
            pressed ? GetScene().Tweens().Scale(GetNode(), restScale_ * PRESSED_SCALE, PRESS_SECONDS)
                    : GetScene().Tweens().Scale(GetNode(), restScale_, RELEASE_SECONDS);
        transitionTween_.SetEase(Ease::OutQuad).SetUpdateRealtime();
        break;
    }
    case Transition::ColorTint:
        if (Graphic* g = Target())
            g->color = pressed ? pressedColor : (interactable ? normalColor : disabledColor);
        break;
    }
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!interactable)
        return;
    Show(true);
    onPressDown.Invoke();
}

void Button::OnPointerUp(const PointerEventData&) {
    if (pressed_)
        Show(false);
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!interactable)
        return;
    if (!clickSound.empty())
        if (SoundPlayer* sound = GetServices().sound)
            sound->Play(clickSound);
    onClick.Invoke();
}

void Button::OnDisable() {
    // A button hidden mid-press (its popup closed) must not stay shrunk.
    if (pressed_ && transition == Transition::Scale) {
        transitionTween_.Kill();
        Rect().SetLocalScale(restScale_);
    }
    pressed_ = false;
}

} // namespace ww
