#pragma once
// A pressable control: onPressDown when a press lands on it, onClick when the press is released over
// it without having turned into a scroll drag. While pressed it shows a transition: a short scale dip
// (to PRESSED_SCALE of its resting scale and back) or a colour tint of its target graphic. It plays its
// click sound, when one is named, through the scene's sound player.
//
// The button only receives presses on points where its node (or a child) has a raycast target, so put
// an Image (or another Graphic) on the same node. It ignores presses while not interactable; an
// enclosing CanvasGroup that is not interactable already keeps them from it.
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Input.h"
#include "platform/TweenEngine.h"

namespace ww {

class Graphic;

class Button : public Component, public PointerHandler {
public:
    static constexpr float PRESSED_SCALE = 0.95f;
    static constexpr float PRESS_SECONDS = 0.06f;
    static constexpr float RELEASE_SECONDS = 0.1f;

    enum class Transition { None, Scale, ColorTint };

    bool interactable = true;
    Transition transition = Transition::Scale;
    Graphic* targetGraphic = nullptr; // for ColorTint; the first graphic of the node when unset
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::string clickSound; // a sound name; empty for none

    Event<> onPressDown;
    Event<> onClick;

    bool IsPressed() const { return pressed_; }
    // Sets interactable and, for ColorTint, shows the disabled colour.
    void SetInteractable(bool value);

    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnPointerClick(const PointerEventData&) override;

protected:
    void OnDisable() override;

private:
    Graphic* Target() const;
    void Show(bool pressed);

    bool pressed_ = false;
    Vec2 restScale_{1, 1};
    Tween transitionTween_;
};

} // namespace ww
