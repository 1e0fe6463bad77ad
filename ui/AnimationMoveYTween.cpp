/*
 * Supplies the vertical move: only world y is tweened, over animDuration.
 */
#include "ui/AnimationMoveYTween.h"

#include "platform/Node.h"
#include "platform/Scene.h"

ww::Tween AnimationMoveYTween::MoveAxis(ww::Node& node, float to) {
    return node.GetScene().Tweens().MoveWorldY(node, to, animDuration);
}
