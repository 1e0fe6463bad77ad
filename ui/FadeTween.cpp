/*
 * Fades a canvas group over time or sets its alpha at once. Both paths take the group from Target
 * and end in the same click rule, so touch handling follows the alpha reached.
 */
#include "ui/FadeTween.h"

#include "platform/CanvasGroup.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "ui/AnimationUtility.h"

ww::CanvasGroup& FadeTween::Target() {
    // The fallback is stored in target, so the warning comes once and later calls reuse the group.
    if (!target) {
        ww::Log::Warn("Fade Tween Target is Null");
        target = GetNode().GetComponent<ww::CanvasGroup>();
        if (!target)
            target = &GetNode().AddComponent<ww::CanvasGroup>();
    }
    return *target;
}

void FadeTween::ApplyClickRule(ww::CanvasGroup& group) {
    const bool opaque = group.alpha >= 1.f;
    group.blocksRaycasts = opaque;
    group.interactable = opaque;
}

void FadeTween::Play(std::function<void()> callBack) {
    ww::CanvasGroup& group = Target();
    Replace(
        AnimationUtility::Fade(group, value, animDuration, delay, [&group, callBack = std::move(callBack)] {
            // The callback runs before the rule, so an alpha it changes is the one the rule reads.
            if (callBack)
                callBack();
            ApplyClickRule(group);
        }));
}

void FadeTween::SetValueCanvas(float alpha) {
    ww::CanvasGroup& group = Target();
    group.alpha = alpha;
    ApplyClickRule(group);
}
