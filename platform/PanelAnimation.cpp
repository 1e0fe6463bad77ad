/*
 * Turns panel steps into tweens on the scene's TweenEngine. MakeStep is the shared path: the
 * static one-line calls reach it through Animate and yield independent tweens, while Play gathers
 * its tweens into one sequence. That sequence is kept in playing_, which is what Stop acts on;
 * tweens from the static calls are not recorded there.
 */
#include "platform/PanelAnimation.h"

#include "platform/CanvasGroup.h"
#include "platform/Node.h"
#include "platform/Scene.h"

namespace ww {

namespace {
// Picks the tween by kind, then applies easing, delay and relative mode in one place, so single
// calls and sequences treat a step alike.
Tween MakeStep(Node& node, const PanelStep& step) {
    TweenEngine& tweens = node.GetScene().Tweens();
    Tween t;
    switch (step.kind) {
    case PanelStep::Kind::RotateZ:
        t = tweens.Rotate(node, step.value, step.duration);
        break;
    case PanelStep::Kind::MoveY:
        t = tweens.MoveY(node, step.value, step.duration);
        break;
    case PanelStep::Kind::ScaleY:
        t = tweens.ScaleY(node, step.value, step.duration);
        break;
    case PanelStep::Kind::Height:
        t = tweens.Height(node, step.value, step.duration);
        break;
    case PanelStep::Kind::Fade: {
        // A CanvasGroup added here stays on the node after the fade, and later fades find and
        // reuse it.
        auto* group = node.GetComponent<CanvasGroup>();
        if (!group)
            group = &node.AddComponent<CanvasGroup>();
        t = tweens.Fade(*group, step.value, step.duration);
        break;
    }
    }
    return t.SetEase(step.ease).SetDelay(step.delay).SetRelative(step.relative);
}
} // namespace

// An empty callback is not registered. The returned handle is the caller's only direct hold on
// this tween.
Tween PanelAnimation::Animate(Node& node, const PanelStep& step, std::function<void()> onComplete) {
    Tween t = MakeStep(node, step);
    if (onComplete)
        t.OnComplete(std::move(onComplete));
    return t;
}

Tween PanelAnimation::RotateZ(Node& node, float degrees, float duration, float delay, Ease ease,
                              std::function<void()> onComplete) {
    // The final false makes the value an absolute target; a relative move has to go through
    // Animate with its own PanelStep.
    return Animate(node, {PanelStep::Kind::RotateZ, degrees, duration, delay, ease, false},
                   std::move(onComplete));
}
Tween PanelAnimation::MoveY(Node& node, float y, float duration, float delay, Ease ease,
                            std::function<void()> onComplete) {
    return Animate(node, {PanelStep::Kind::MoveY, y, duration, delay, ease, false}, std::move(onComplete));
}
Tween PanelAnimation::ScaleY(Node& node, float scale, float duration, float delay, Ease ease,
                             std::function<void()> onComplete) {
    return Animate(node, {PanelStep::Kind::ScaleY, scale, duration, delay, ease, false},
                   std::move(onComplete));
}
Tween PanelAnimation::ChangeHeight(Node& node, float height, float duration, float delay, Ease ease,
                                   std::function<void()> onComplete) {
    return Animate(node, {PanelStep::Kind::Height, height, duration, delay, ease, false},
                   std::move(onComplete));
}
Tween PanelAnimation::Fade(Node& node, float alpha, float duration, float delay, Ease ease,
                           std::function<void()> onComplete) {
    return Animate(node, {PanelStep::Kind::Fade, alpha, duration, delay, ease, false}, std::move(onComplete));
}

void PanelAnimation::StopAll(Node& node) {
    node.GetScene().Tweens().KillTarget(node);
}

Tween PanelAnimation::Play(std::function<void()> onComplete) {
    return Play(steps, std::move(onComplete));
}

Tween PanelAnimation::Play(const std::vector<PanelStep>& animation, std::function<void()> onComplete) {
    // Without this the previous sequence would go on driving the same node against the new one. It
    // is killed without completing.
    Stop();
    Node& node = target ? *target : GetNode();
    Sequence seq = GetScene().Tweens().NewSequence();
    // Each step is inserted at time 0, so list order sets no timing, only delays do. A 0.3 s step
    // and a 0.2 s step delayed by 0.4 s end together at 0.6 s.
    for (const PanelStep& step : animation)
        seq.Insert(0, MakeStep(node, step));
    seq.SetId(&node); // StopAll of the node stops the whole animation, completion included
    if (onComplete)
        seq.OnComplete(std::move(onComplete));
    playing_ = seq;
    return seq;
}

// Play and OnDestroy call this even if nothing has played yet, when playing_ is still a default
// handle.
void PanelAnimation::Stop(bool complete) {
    playing_.Kill(complete);
}

} // namespace ww
