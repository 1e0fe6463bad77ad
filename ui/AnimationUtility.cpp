/*
 * Wraps the scene's tween engine in one-call helpers. Each finds the engine through the object it
 * animates, creates the tween there and passes it through Finish, which adds the optional delay
 * and callback in one place. Node motions target the node, while fades, fills and colours target a
 * component, and ClearAnimation has to cover both kinds.
 */
#include "ui/AnimationUtility.h"

#include "platform/CanvasGroup.h"
#include "platform/Graphic.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Viewport.h"

namespace {
// Two overloads, because some helpers receive a component and others a node; both lead to the
// tween engine of the scene that the object is in.
ww::TweenEngine& Engine(const ww::Component& c) {
    return c.GetScene().Tweens();
}
ww::TweenEngine& Engine(ww::Node& n) {
    return n.GetScene().Tweens();
}
} // namespace

// A delay of zero or less leaves the tween without one, and an empty callback is not attached, so
// callers can pass their defaults straight through.
ww::Tween AnimationUtility::Finish(ww::Tween tween, float delay, Callback callBack) {
    if (delay > 0.f)
        tween.SetDelay(delay);
    if (callBack)
        tween.OnComplete(std::move(callBack));
    return tween;
}

// Killing by node alone would miss tweens whose target is a component, such as a Fade on a
// CanvasGroup or a ProgressSlider on an Image, so each component is cleared as well.
void AnimationUtility::ClearAnimation(ww::Node& obj) {
    ww::TweenEngine& engine = Engine(obj);
    engine.KillTarget(obj);
    for (const auto& c : obj.Components())
        engine.KillTarget(*c);
}

// durationScale is the time of each half, not of the whole: from 1.2, to 1 and 0.1 seconds scales
// to 1.2 in 0.1 seconds and back to 1 in another 0.1, so 0.2 seconds in all after the delay.
ww::Tween AnimationUtility::StretchAnimation(ww::Node& obj, float from, float to, float durationScale,
                                             float delay, Callback finishAction) {
    ww::TweenEngine& engine = Engine(obj);
    ww::Sequence seq = engine.NewSequence()
                           .Append(engine.Scale(obj, from, durationScale))
                           .Append(engine.Scale(obj, to, durationScale));
    // The id ties the sequence as a whole to the node, besides the two scale steps that target it.
    seq.SetId(&obj);
    // Finish gets the sequence and not its steps, so the delay comes once before the first scale
    // and the callback once after the second.
    return Finish(seq, delay, std::move(finishAction));
}

ww::Tween AnimationUtility::Scale(ww::Node& obj, float scale, float animDuration, float delay,
                                  Callback callBack) {
    return Finish(Engine(obj).Scale(obj, scale, animDuration), delay, std::move(callBack));
}

ww::Tween AnimationUtility::Move(ww::Node& obj, ww::Vec2 target, float animDuration, float delay,
                                 Callback callBack) {
    return Finish(Engine(obj).MoveWorld(obj, target, animDuration), delay, std::move(callBack));
}

ww::Tween AnimationUtility::MoveXRectTransform(ww::Node& rect, float value, float animDuration, float delay,
                                               Callback callBack) {
    return Finish(Engine(rect).MoveWorldX(rect, value, animDuration), delay, std::move(callBack));
}

ww::Tween AnimationUtility::MoveRectTransform(ww::Node& rect, ww::Vec2 value, float animDuration, float delay,
                                              Callback callBack) {
    return Finish(Engine(rect).MoveWorld(rect, value, animDuration), delay, std::move(callBack));
}

// Tweens the image's fill towards the given amount; the target is the Image, not its node.
ww::Tween AnimationUtility::ProgressSlider(ww::Image& image, float to, float delay, float animationDuration,
                                           Callback callBack) {
    return Finish(Engine(image).Fill(image, to, animationDuration), delay, std::move(callBack));
}

ww::Tween AnimationUtility::Rotation(ww::Node& transform, float toDegrees, float delay,
                                     float animationDuration, Callback callBack) {
    return Finish(Engine(transform).Rotate(transform, toDegrees, animationDuration), delay,
                  std::move(callBack));
}

// Makes the same engine call as Rotation, since turning on the flat canvas is about z in either
// case.
ww::Tween AnimationUtility::RotationZ(ww::Node& rect, float toDegrees, float delay, float animationDuration,
                                      Callback callBack) {
    return Finish(Engine(rect).Rotate(rect, toDegrees, animationDuration), delay, std::move(callBack));
}

ww::Tween AnimationUtility::Position(ww::Node& transform, ww::Vec2 to, float delay, float durationScale,
                                     Callback finishAction) {
    return Finish(Engine(transform).MoveWorld(transform, to, durationScale), delay, std::move(finishAction));
}

ww::Tween AnimationUtility::ShakeRotation(ww::Node& target, float duration, float strength, int vibrato,
                                          float randomness, float delay, Callback callBack) {
    return Finish(Engine(target).ShakeRotation(target, duration, strength, static_cast<float>(vibrato),
                                               randomness, true),
                  delay, std::move(callBack));
}

// The engine call takes canvas pixels while callers give world units, so the strength is converted
// first. ShakeRotation needs no such step, as its strength is in degrees.
ww::Tween AnimationUtility::ShakePosition(ww::Node& target, float duration, ww::Vec2 strength, int vibrato,
                                          float randomness, float delay, Callback callBack) {
    const ww::Vec2 pixels = ww::Viewport::WorldToCanvas(strength);
    return Finish(
        Engine(target).ShakePosition(target, duration, pixels, static_cast<float>(vibrato), randomness, true),
        delay, std::move(callBack));
}

// The tween targets the CanvasGroup itself, so killing the node's own tweens does not reach it.
ww::Tween AnimationUtility::Fade(ww::CanvasGroup& group, float value, float animDuration, float delay,
                                 Callback callBack) {
    return Finish(Engine(group).Fade(group, value, animDuration), delay, std::move(callBack));
}

ww::Tween AnimationUtility::Color(ww::Graphic& graphic, ww::Color colorTo, float animDuration, float delay,
                                  Callback finishAction) {
    return Finish(Engine(graphic).Colour(graphic, colorTo, animDuration), delay, std::move(finishAction));
}
