#pragma once
// A trigger shape on a node: a circle or a box in canvas space that follows the node's transform
// (position, rotation and scale of the node and its parents). Colliders do not push anything; the
// scene's TriggerWorld tells each one when another collider starts and stops overlapping it. Only
// colliders that are enabled on an active node take part: switching one off (the component, or its
// node or a parent) ends its contacts at once without exit calls, and switching it on again lets the
// overlaps it finds enter afresh. Callbacks may enable, disable or destroy any collider, this one too.
#include <functional>

#include "platform/Component.h"
#include "platform/Math.h"

namespace ww {

class Collider2D : public Component {
public:
    enum class Shape { Circle, Box };

    Shape shape = Shape::Box;
    // Circle: radius in the node's local pixels around its rectangle's centre plus offset.
    float radius = 0;
    // Box: the node's rectangle, grown (or shrunk, when negative) by inset on every side.
    float inset = 0;
    Vec2 offset{};

    // Called once when another collider starts overlapping this one, and once when it stops.
    std::function<void(Collider2D& other)> onTriggerEnter;
    std::function<void(Collider2D& other)> onTriggerExit;

    // The circle in canvas space (centre, radius) and the box's corners in canvas space.
    Vec2 CanvasCenter() const;
    float CanvasRadius() const;
    void CanvasCorners(Vec2 (&corners)[4]) const;
    // True when the two shapes touch or overlap, as they stand now.
    static bool Overlaps(const Collider2D& a, const Collider2D& b);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

} // namespace ww
