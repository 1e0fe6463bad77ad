#pragma once
// Fades a canvas group to a value; when the fade ends the group blocks clicks and is interactable
// exactly when its alpha is at least 1, so a faded-out panel lets touches through. Without a group it
// warns and adds one to its own node.
#include "ui/AnimationTween.h"

namespace ww {
class CanvasGroup;
}

class FadeTween : public AnimationTween {
public:
    ww::CanvasGroup* target = nullptr;
    float value = 1.f;
    float delay = 0.f;
    float animDuration = 0.2f;

    void Play(std::function<void()> callBack) override;
    void PlayOrigin() override {}
    void SetValue(float v) override { value = v; }
    void SetDelay(float d) override { delay = d; }
    void SetAnimDuration(float d) override { animDuration = d; }
    // Sets the alpha at once, with the same click rule.
    void SetValueCanvas(float alpha);

private:
    ww::CanvasGroup& Target();
    static void ApplyClickRule(ww::CanvasGroup& group);
};
