/*
 * Holds one tween handle per component and checks that it is active before ending it.
 */
#include "ui/AnimationTween.h"

void AnimationTween::Replace(ww::Tween tween) {
    if (running.IsActive())
        running.Kill();
    running = tween;
}

void AnimationTween::Finish() {
    if (running.IsActive())
        running.Complete();
}
