#pragma once
// Moves its element's world y to the value, and back to where the first play found it.
#include "ui/AnimationMoveTween.h"

class AnimationMoveYTween : public AnimationMoveTween {
protected:
    ww::Tween MoveAxis(ww::Node& node, float to) override;
};
