#pragma once
// Flies its node along a quadratic curve from where it stands to a target, frame by frame: the
// control point takes the start's x and the target's y (scaled by addX, addY), so the flight bends
// from a vertical departure into the target. On arrival it runs the action, then snaps exactly onto
// the target and stops. Positions are world positions (2D; the game's canvas has no depth).
#include <functional>

#include "core/MonoHandler.h"
#include "platform/Math.h"

class CurveMove : public MonoHandler {
public:
    ww::RectTransform* rect = nullptr; // its own rectangle when not set
    float speed = 1.f;                 // curve parameter gained per second
    float addX = 1.f;
    float addY = 1.f;
    float elapsedTime = 0.f;
    bool isUpdate = false;
    ww::Vec2 p0, p1, p2;
    int value = 0; // a free tag
    std::function<void()> action;

    void Move(ww::Vec2 target, std::function<void()> onArrive);
    ww::RectTransform& GetRect();

protected:
    void Update(float dt) override;
};
