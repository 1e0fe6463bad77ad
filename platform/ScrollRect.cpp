/*
 * Scrolls a content node inside a view by drag, wheel or normalized position. Rectangles are
 * compared in canvas space and the resulting moves converted to the space of the content's parent,
 * where the anchored position lives. Offset supplies the correction that brings the content back
 * within its limits, and SetContentPosition makes every write. Update runs the spring and inertia
 * between drags, estimates the speed during one, and reports movement from any source.
 */
#include "platform/ScrollRect.h"

#include <cmath>

#include "platform/Node.h"
#include "platform/Scene.h"

namespace ww {

namespace {
// Damps a pull past the edge: the result grows with the pull but stays below the view size. A pull
// of 100 in a view of 500 gives (1 - 1 / 1.11) * 500, about 49.5.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0)
        return overStretching;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.f : 1.f);
}

// A critically damped spring towards the target (the usual game-engine smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The lower bound keeps the division below from failing on a zero smooth time.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime, x = omega * dt;
    float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    // True when the step would pass the target; the value then lands on it and the speed becomes
    // zero, so the spring does not swing.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}
} // namespace

ww::Rect ScrollRect::ViewRect() const {
    return (viewport ? viewport->Rect() : Rect()).CanvasRect();
}
ww::Rect ScrollRect::ContentRect() const {
    return content ? content->Rect().CanvasRect() : ww::Rect{};
}

// Converts a distance and not a point, so the parent's translation plays no part.
Vec2 ScrollRect::ToLocal(Vec2 v) const {
    if (!content || !content->Parent())
        return v;
    return content->Parent()->Rect().LocalToCanvas().Inverse().ApplyVector(v);
}

Vec2 ScrollRect::ToCanvas(Vec2 v) const {
    if (!content || !content->Parent())
        return v;
    return content->Parent()->Rect().LocalToCanvas().ApplyVector(v);
}

// Gives the correction needed if the content moved by delta, in parent space; zero means it would
// lie within its limits. With a view from y 0 to 500, content 800 high whose top is at 400 gets
// +100, and content whose bottom is at 50 gets -50.
Vec2 ScrollRect::Offset(Vec2 delta) const {
    if (!content || movementType == Movement::Unrestricted)
        return {};
    ww::Rect v = ViewRect(), c = ContentRect();
    Vec2 d = ToCanvas(delta);
    c.x += d.x;
    c.y += d.y;
    Vec2 off{};
    if (horizontal) {
        if (c.w <= v.w || c.x > v.x)
            off.x = v.x - c.x; // short content stays at the left end
        else if (c.XMax() < v.XMax())
            off.x = v.XMax() - c.XMax();
    }
    if (vertical) {
        if (c.h <= v.h || c.YMax() < v.YMax())
            off.y = v.YMax() - c.YMax(); // short content stays at the top
        else if (c.y > v.y)
            off.y = v.y - c.y;
    }
    return ToLocal(off);
}

Vec2 ScrollRect::ContentPosition() const {
    return content ? content->Rect().AnchoredPosition() : Vec2{};
}

void ScrollRect::SetContentPosition(Vec2 p) {
    if (!content)
        return;
    Vec2 cur = content->Rect().AnchoredPosition();
    // A disabled axis keeps its present value, whatever the caller computed.
    if (!horizontal)
        p.x = cur.x;
    if (!vertical)
        p.y = cur.y;
    if (p != cur)
        content->Rect().SetAnchoredPosition(p);
}

// Zero is the left or bottom end, one the right or top. With a view of 500 at y 0 and content of
// 800 whose bottom is at -300, y is 300 / 300 = 1. Content that fits has no range to divide by and
// gives 0 or 1.
Vec2 ScrollRect::NormalizedPosition() const {
    if (!content)
        return {};
    ww::Rect v = ViewRect(), c = ContentRect();
    auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize) {
        if (contentSize <= viewSize)
            return viewMin > contentMin ? 1.f : 0.f;
        return (viewMin - contentMin) / (contentSize - viewSize);
    };
    return {axis(v.x, v.w, c.x, c.w), axis(v.y, v.h, c.y, c.h)};
}

void ScrollRect::SetNormalizedPosition(Vec2 value) {
    if (!content)
        return;
    ww::Rect v = ViewRect(), c = ContentRect();
    Vec2 move{};
    // The inverse of NormalizedPosition; an axis whose content fits the view does not move.
    if (horizontal && c.w > v.w)
        move.x = (v.x - value.x * (c.w - v.w)) - c.x;
    if (vertical && c.h > v.h)
        move.y = (v.y - value.y * (c.h - v.h)) - c.y;
    SetContentPosition(ContentPosition() + ToLocal(move));
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition({NormalizedPosition().x, value});
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition({value, NormalizedPosition().y});
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    if (!content)
        return;
    dragging_ = true;
    pointerStart_ = e.pressPosition; // the content follows the finger from where it went down
    contentStart_ = ContentPosition();
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!dragging_ || !content)
        return;
    // Computed from the start of the drag and not from the last position, so damping does not
    // build up from event to event.
    Vec2 position = contentStart_ + ToLocal(e.position - pointerStart_);
    if (!horizontal)
        position.x = contentStart_.x;
    if (!vertical)
        position.y = contentStart_.y;
    Vec2 offset = Offset(position - ContentPosition());
    // Adding the offset puts the content exactly on its limit. Elastic movement then gives back
    // the damped part: a pull 100 past the edge of a 500 view shows about 49.5.
    position += offset;
    if (movementType == Movement::Elastic) {
        Vec2 view{ViewRect().w, ViewRect().h};
        view = ToLocal(view);
        if (offset.x != 0)
            position.x -= RubberDelta(offset.x, std::fabs(view.x));
        if (offset.y != 0)
            position.y -= RubberDelta(offset.y, std::fabs(view.y));
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    // velocity_ is kept, so Update can carry the movement on.
    dragging_ = false;
}

void ScrollRect::OnEnable() {
    wheel_ = GetScene().GetInput().Wheel.Subscribe([this](Vec2 notches) { OnWheel(notches); });
}

void ScrollRect::OnDisable() {
    wheel_.Disconnect();
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::OnWheel(Vec2 notches) {
    if (!content || dragging_ || !ViewRect().Contains(GetScene().GetInput().Position()))
        return;
    // In a view that only scrolls sideways a plain wheel works too: d = (0, 40) gives a move of
    // (-40, 0).
    Vec2 d = notches * (WHEEL_PIXELS * scrollSensitivity);
    // Turning the wheel away from the user shows what lies above: the content moves down.
    Vec2 move = vertical ? Vec2{horizontal ? d.x : 0.f, -d.y} : Vec2{d.x != 0 ? d.x : -d.y, 0.f};
    Vec2 position = ContentPosition() + ToLocal(move);
    // Elastic content is held at its limits here as well; the wheel never stretches it.
    if (movementType != Movement::Unrestricted)
        position += Offset(position - ContentPosition());
    // Stops any inertia, which would otherwise add to the wheel step.
    velocity_ = {};
    SetContentPosition(position);
}

void ScrollRect::Update(float dt) {
    if (!content)
        return;
    Vec2 position = ContentPosition();
    if (!dragging_ && dt > 0) {
        Vec2 offset = Offset({});
        // Content at rest within its limits is left alone.
        if (offset != Vec2{} || velocity_ != Vec2{}) {
            float* pos[2] = {&position.x, &position.y};
            float* vel[2] = {&velocity_.x, &velocity_.y};
            float off[2] = {offset.x, offset.y};
            bool on[2] = {horizontal, vertical};
            for (int a = 0; a < 2; ++a) {
                if (!on[a]) {
                    *vel[a] = 0;
                    continue;
                }
                if (movementType == Movement::Elastic && off[a] != 0 && std::fabs(off[a]) < SNAP_DISTANCE) {
                    *pos[a] += off[a]; // the spring only approaches its end: land on it
                    *vel[a] = 0;
                } else if (movementType == Movement::Elastic && off[a] != 0) {
                    *pos[a] = SmoothDamp(*pos[a], *pos[a] + off[a], *vel[a], elasticity, dt);
                    if (std::fabs(*vel[a]) < STOP_SPEED)
                        *vel[a] = 0;
                } else if (inertia) {
                    *vel[a] *= std::pow(decelerationRate, dt);
                    // The rate is the share of speed kept after one second, so the slowdown does
                    // not depend on the frame rate: a rate of 0.25 halves the speed in 0.5 s. The
                    // cut-off ends a decay that would never reach zero.
                    if (std::fabs(*vel[a]) < STOP_SPEED)
                        *vel[a] = 0;
                    *pos[a] += *vel[a] * dt;
                } else {
                    *vel[a] = 0;
                }
            }
            if (movementType == Movement::Clamped) {
                // Clamped content that ran past a limit is put back on it and loses its speed on
                // that axis.
                Vec2 back = Offset(position - ContentPosition());
                position += back;
                if (back.x != 0)
                    velocity_.x = 0;
                if (back.y != 0)
                    velocity_.y = 0;
            }
            SetContentPosition(position);
            // Read back, because SetContentPosition may have kept a disabled axis.
            position = ContentPosition();
        }
    }
    if (dragging_ && inertia && dt > 0 && hasPrevious_) {
        Vec2 now = (position - previous_) / dt;
        // Blends towards the latest speed, so one jerky frame does not decide the throw: at dt
        // 0.02 the new value weighs 0.2, and from 0.1 upwards it replaces the old one.
        velocity_ = Vec2::Lerp(velocity_, now, std::min(1.f, dt * 10));
    }
    if (!hasPrevious_ || position != previous_) {
        // The first Update only records the position; there is no earlier one to have changed
        // from.
        bool report = hasPrevious_;
        previous_ = position;
        hasPrevious_ = true;
        if (report)
            onValueChanged.Invoke(NormalizedPosition());
    }
}

} // namespace ww
