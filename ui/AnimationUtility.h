#pragma once
// The game's one-call motion helpers on the scene's tween engine: each starts its tween(s) at once,
// after the given delay, and runs the callback (when given) after the last one completes. Positions
// are world positions; rotations are about z (the game's canvas is flat); shake strengths are world
// units for positions and degrees for rotations. Note the parameter order: ProgressSlider, Rotation,
// RotationZ, Position and the shakes take the delay before the duration. Helpers return the tween's
// handle; they keep nothing themselves.
#include <functional>

#include "platform/Math.h"
#include "platform/TweenEngine.h"

namespace ww {
class Node;
class CanvasGroup;
class Graphic;
class Image;
} // namespace ww

class AnimationUtility {
public:
    using Callback = std::function<void()>;

    // Kills every running tween of the object and of its components.
    static void ClearAnimation(ww::Node& obj);
    // After delay: scale to `from` over durationScale, then to `to` over durationScale.
    static ww::Tween StretchAnimation(ww::Node& obj, float from, float to, float durationScale, float delay,
                                      Callback finishAction = {});
    static ww::Tween Scale(ww::Node& obj, float scale, float animDuration, float delay,
                           Callback callBack = {});
    static ww::Tween Move(ww::Node& obj, ww::Vec2 target, float animDuration, float delay,
                          Callback callBack = {});
    static ww::Tween MoveXRectTransform(ww::Node& rect, float value, float animDuration, float delay,
                                        Callback callBack = {});
    // World position to the value; the canvas has no depth, so the rectangle always ends flat.
    static ww::Tween MoveRectTransform(ww::Node& rect, ww::Vec2 value, float animDuration, float delay,
                                       Callback callBack = {});
    static ww::Tween ProgressSlider(ww::Image& image, float to, float delay, float animationDuration,
                                    Callback callBack = {});
    static ww::Tween Rotation(ww::Node& transform, float toDegrees, float delay, float animationDuration,
                              Callback callBack = {});
    static ww::Tween RotationZ(ww::Node& rect, float toDegrees, float delay, float animationDuration,
                               Callback callBack = {});
    static ww::Tween Position(ww::Node& transform, ww::Vec2 to, float delay, float durationScale,
                              Callback finishAction = {});
    // Rotation shake fading out towards the end; strength in degrees.
    static ww::Tween ShakeRotation(ww::Node& target, float duration, float strength, int vibrato,
                                   float randomness, float delay, Callback callBack = {});
    // Position shake fading out towards the end; strength in world units per axis.
    static ww::Tween ShakePosition(ww::Node& target, float duration, ww::Vec2 strength, int vibrato,
                                   float randomness, float delay, Callback callBack = {});
    static ww::Tween Fade(ww::CanvasGroup& group, float value, float animDuration, float delay,
                          Callback callBack = {});
    static ww::Tween Color(ww::Graphic& graphic, ww::Color colorTo, float animDuration, float delay,
                           Callback finishAction = {});

private:
    static ww::Tween Finish(ww::Tween tween, float delay, Callback callBack);
};
