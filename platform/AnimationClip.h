#pragma once
// A named animation: tracks that each drive one property of a node below the animator (by relative
// path; empty for the animator's own node) through keyframes, plus events at given times. Between two
// keys the value moves with the later key's easing; before the first key the track holds still. The
// clip lasts until its last key or event, or `length` when that is longer. Clips are plain data: an
// Animator plays them with tweens.
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/TweenEngine.h"

namespace ww {

enum class ClipProperty { AnchoredPosition, Scale, Rotation, Alpha, Color, FillAmount, Size, Active };

struct ClipKey {
    float time = 0;
    float value[4] = {}; // x, y for positions/sizes/scales; r, g, b, a for colours; the first one otherwise
    Ease ease = Ease::Linear;

    static ClipKey Of(float time, float v, Ease ease = Ease::Linear) { return {time, {v, 0, 0, 0}, ease}; }
    static ClipKey Of(float time, Vec2 v, Ease ease = Ease::Linear) { return {time, {v.x, v.y, 0, 0}, ease}; }
    static ClipKey Of(float time, ww::Color c, Ease ease = Ease::Linear) {
        return {time, {c.r, c.g, c.b, c.a}, ease};
    }
};

struct ClipTrack {
    std::string path;
    ClipProperty property = ClipProperty::Scale;
    std::vector<ClipKey> keys; // in time order
};

struct ClipEvent {
    float time = 0;
    int index = 0; // passed to the animator's onClipEvent
};

struct AnimationClip {
    std::string name;
    bool loop = false;
    float length = 0;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;

    float Length() const;
};

} // namespace ww
