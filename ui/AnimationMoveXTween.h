#pragma once
// Moves its element's world x to the value, and back to where the first play found it.
#include "ui/AnimationMoveTween.h"

class AnimationMoveXTween : public AnimationMoveTween {
protected:
    ww::Tween MoveAxis(ww::Node& node, float to) override;
};
