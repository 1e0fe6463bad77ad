/*
 * Supplies the horizontal move: only world x is tweened, over animDuration.
 */
#include "ui/AnimationMoveXTween.h"

#include "platform/Node.h"
#include "platform/Scene.h"

ww::Tween AnimationMoveXTween::MoveAxis(ww::Node& node, float to) {
    return node.GetScene().Tweens().MoveWorldX(node, to, animDuration);
}
