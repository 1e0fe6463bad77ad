#pragma once
// A scroll view: drags (and mouse-wheel turns over it) move its content inside its viewport, along the
// axes allowed. Past the content's edges the drag stretches elastically and springs back when let go
// (Elastic), stops at the edge (Clamped) or goes on (Unrestricted); a released drag keeps moving with
// inertia, slowed by decelerationRate (the share of speed left after one second). The content is a
// child node (usually of the viewport, which carries a RectMask to clip it); the viewport is the
// node itself unless set. onValueChanged reports the normalized position once per frame in which the
// content moved, whatever moved it (drag, inertia, wheel, code or a tween).
//
// The node takes pointer hits over its own rectangle, so empty parts of the view can be dragged; a press
// on a button inside stays a click until the finger travels beyond the scene's drag threshold, when the
// scroll view takes the gesture. Disable the component to stop scrolling. Content positions are the
// content's anchored position; assumes the view is not rotated.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Input.h"

namespace ww {

class ScrollRect : public Component, public PointerHandler {
public:
    enum class Movement { Unrestricted, Elastic, Clamped };
    static constexpr float WHEEL_PIXELS = 120.f;  // content travel per wheel notch
    static constexpr float STOP_SPEED = 1.f;      // slower than this (pixels per second) counts as stopped
    static constexpr float SNAP_DISTANCE = 0.05f; // a spring back this close to the edge lands on it

    Node* content = nullptr;
    Node* viewport = nullptr;
    bool horizontal = false;
    bool vertical = true;
    Movement movementType = Movement::Elastic;
    float elasticity = 0.1f; // seconds the spring back takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.f;

    Event<Vec2> onValueChanged;

    // 0 to 1 per axis: x 0 is the left end, y 0 the bottom end (1 the top).
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 value);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);

    Vec2 ContentPosition() const;
    void SetContentPosition(Vec2 anchored);
    Vec2 Velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    bool IsRaycastTarget() const override { return true; }
    bool WantsDrag() const override { return horizontal || vertical; }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;

private:
    ww::Rect ViewRect() const;
    ww::Rect ContentRect() const;
    Vec2 ToLocal(Vec2 canvasVector) const; // canvas vector -> content's anchored-position units
    Vec2 ToCanvas(Vec2 localVector) const;
    // What moving the content by `delta` (anchored units) would leave it out of bounds by, as the
    // correction in anchored units that puts it back.
    Vec2 Offset(Vec2 delta) const;
    void OnWheel(Vec2 notches);

    Vec2 velocity_{};
    Vec2 pointerStart_{}, contentStart_{};
    Vec2 previous_{};
    bool hasPrevious_ = false;
    bool dragging_ = false;
    Connection wheel_;
};

} // namespace ww
