/*
 * Subscribes at start when the node has an animator; every clip event then fires the callback,
 * whatever the clip event's name.
 */
#include "ui/AnimationFinishEvent.h"

#include "platform/Animator.h"
#include "platform/Node.h"

void AnimationFinishEvent::Start() {
    if (auto* animator = GetNode().GetComponent<ww::Animator>())
        connections += animator->onClipEvent.Subscribe(
            [this](const std::string&, int index) { AnimationFinish(index); });
}

void AnimationFinishEvent::AnimationFinish(int index) {
    (void)index;
    if (eventFinishAnimation)
        eventFinishAnimation();
}
