/*
 * Play leaves the direction to the derived class's MoveAxis, while both Play and PlayOrigin hand
 * their tween to Replace, so a move out and a move back never compete.
 */
#include "ui/AnimationMoveTween.h"

#include "platform/Node.h"
#include "platform/Scene.h"

ww::Node& AnimationMoveTween::Target() {
    return rectTarget ? *rectTarget : GetNode();
}

void AnimationMoveTween::Play(std::function<void()> callBack) {
    ww::Node& node = Target();
    if (!isTrigger) {
        startValue = node.Rect().WorldPosition();
        isTrigger = true;
    }
    ww::Tween t = MoveAxis(node, value).SetEase(easePlay);
    if (delay > 0.f)
        t.SetDelay(delay);
    if (callBack)
        t.OnComplete(std::move(callBack));
    Replace(t);
}

void AnimationMoveTween::PlayOrigin() {
    if (!isTrigger)
        return; // never played: there is no recorded start to return to
    ww::Node& node = Target();
    // Returns on both axes with MoveWorld, so one implementation serves whichever axis the derived
    // class moves along.
    ww::Tween t = node.GetScene().Tweens().MoveWorld(node, startValue, animDuration).SetEase(easeMoveOrgin);
    if (delay > 0.f)
        t.SetDelay(delay);
    Replace(t);
}
