#pragma once
// One flight path of the round intro: the flying item is placed on startPoint, moves to centerAPoint,
// lingers on to centerBPoint and leaves for endPoint. Only the rectangles' world positions are used.
namespace ww {
class RectTransform;
}

struct VersusAnimationStartGameData {
    float animDurationMove = 0.3f;       // the first and the last leg
    float animDurationMoveCenter = 0.3f; // the middle leg
    ww::RectTransform* centerAPoint = nullptr;
    ww::RectTransform* centerBPoint = nullptr;
    ww::RectTransform* startPoint = nullptr;
    ww::RectTransform* endPoint = nullptr;

    // The three legs together.
    float Duration() const { return 2 * animDurationMove + animDurationMoveCenter; }
};
