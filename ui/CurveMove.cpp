/*
 * Steps a quadratic Bezier flight: Move stores the three points and arms isUpdate, and Update
 * advances the parameter until it reaches 1.
 */
#include "ui/CurveMove.h"

#include "platform/RectTransform.h"

ww::RectTransform& CurveMove::GetRect() {
    return rect ? *rect : MonoHandler::GetRect();
}

void CurveMove::Move(ww::Vec2 target, std::function<void()> onArrive) {
    p0 = GetRect().WorldPosition();
    // From (100, 0) to (300, 400) with addX and addY at 1, the control point is (100, 400) and
    // halfway the node is at (150, 300).
    p1 = {addX * p0.x, addY * target.y};
    p2 = target;
    elapsedTime = 0.f;
    action = std::move(onArrive);
    isUpdate = true;
}

void CurveMove::Update(float dt) {
    if (!isUpdate)
        return;
    elapsedTime += dt * speed;
    if (elapsedTime >= 1.f) {
        isUpdate = false;
        // The action runs before the final snap: it may still read where the flight ended.
        auto done = std::move(action);
        action = nullptr;
        if (done)
            done();
        GetRect().SetWorldPosition(p2);
        return;
    }
    const float t = elapsedTime, u = 1.f - t;
    GetRect().SetWorldPosition(p0 * (u * u) + p1 * (2.f * t * u) + p2 * (t * t));
}
