#pragma once
// A configurable animation of one element, played in groups by screens and modes: set the delay,
// the duration and the value on each, then play each. The setters only store their argument for the
// next play. A new play replaces the element's running one of the same component.
#include <functional>

#include "core/MonoHandler.h"
#include "platform/TweenEngine.h"

class AnimationTween : public MonoHandler {
public:
    virtual void Play(std::function<void()> callBack) = 0;
    virtual void PlayOrigin() = 0;
    virtual void SetValue(float value) = 0;
    virtual void SetDelay(float delay) = 0;
    virtual void SetAnimDuration(float animationDuration) = 0;
    // Ends the running play at once at its end value; its callback runs as if it had ended by itself.
    void Finish();

protected:
    // Kills the running tween of this component, if any, and keeps the new one.
    void Replace(ww::Tween tween);

private:
    ww::Tween running;
};
