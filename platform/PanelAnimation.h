#pragma once
// Configurable panel animations: a list of steps (rotate about z, move in y, scale in y, change
// height, fade), each with its own duration, delay and easing, that all start when the animation
// plays; the completion callback runs when the last one ends. The static calls animate any node in
// one line (RotateZ, MoveY, ScaleY, ChangeHeight, Fade) and StopAll stops every animation of a node.
// Moves are in the node's anchored position (canvas pixels); a fade drives the node's CanvasGroup,
// adding one when the node has none. It never changes anything but its target node.
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/TweenEngine.h"

namespace ww {

struct PanelStep {
    enum class Kind { RotateZ, MoveY, ScaleY, Height, Fade };
    Kind kind = Kind::ScaleY;
    float value = 1; // degrees, anchored y, scale, height or alpha
    float duration = 0.3f;
    float delay = 0;
    Ease ease = TweenEngine::DEFAULT_EASE;
    bool relative = false; // value is added to where the node stands when the step starts
};

class PanelAnimation : public Component {
public:
    std::vector<PanelStep> steps;
    Node* target = nullptr; // the own node when unset

    // Plays the configured steps (stopping what this component was playing).
    Tween Play(std::function<void()> onComplete = {});
    Tween Play(const std::vector<PanelStep>& animation, std::function<void()> onComplete = {});
    void Stop(bool complete = false);
    bool IsPlaying() const { return playing_.IsActive(); }

    static Tween Animate(Node& node, const PanelStep& step, std::function<void()> onComplete = {});
    static Tween RotateZ(Node& node, float degrees, float duration, float delay = 0,
                         Ease ease = TweenEngine::DEFAULT_EASE, std::function<void()> onComplete = {});
    static Tween MoveY(Node& node, float y, float duration, float delay = 0,
                       Ease ease = TweenEngine::DEFAULT_EASE, std::function<void()> onComplete = {});
    static Tween ScaleY(Node& node, float scale, float duration, float delay = 0,
                        Ease ease = TweenEngine::DEFAULT_EASE, std::function<void()> onComplete = {});
    static Tween ChangeHeight(Node& node, float height, float duration, float delay = 0,
                              Ease ease = TweenEngine::DEFAULT_EASE, std::function<void()> onComplete = {});
    static Tween Fade(Node& node, float alpha, float duration, float delay = 0,
                      Ease ease = TweenEngine::DEFAULT_EASE, std::function<void()> onComplete = {});
    // Stops every animation of the node (its tweens of any kind), leaving it where it stands.
    static void StopAll(Node& node);

protected:
    void OnDestroy() override { Stop(); }

private:
    Tween playing_;
};

} // namespace ww
