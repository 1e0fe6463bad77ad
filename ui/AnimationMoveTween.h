#pragma once
// The shared part of the move-along-one-axis tweens: the first play records where the element stood,
// and PlayOrigin always returns there (never to where a later play started). Before the first play
// there is nowhere to return to, so PlayOrigin leaves the element where it is.
#include "platform/Math.h"
#include "platform/TweenEngine.h"
#include "ui/AnimationTween.h"

class AnimationMoveTween : public AnimationTween {
public:
    ww::Node* rectTarget = nullptr; // its own node when not set
    float value = 0.f;              // the target world coordinate
    float delay = 0.f;
    float animDuration = 0.3f;
    ww::Vec2 startValue;
    ww::Ease easePlay = ww::TweenEngine::DEFAULT_EASE;
    ww::Ease easeMoveOrgin = ww::TweenEngine::DEFAULT_EASE;
    bool isTrigger = false;

    void Play(std::function<void()> callBack) override;
    void PlayOrigin() override;
    void SetValue(float v) override { value = v; }
    void SetDelay(float d) override { delay = d; }
    void SetAnimDuration(float d) override { animDuration = d; }

protected:
    virtual ww::Tween MoveAxis(ww::Node& node, float to) = 0;

private:
    ww::Node& Target();
};
