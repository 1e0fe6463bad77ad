/*
 * Tests whether two trigger shapes touch in canvas space, and keeps each collider registered with
 * its scene's TriggerWorld while it is enabled. Overlaps picks a test by the pair of shapes:
 * centre distance for two circles, edge distance for a circle and a box, separating axes for two
 * boxes. Shapes are recomputed from the node's current transform on each call, so nothing here
 * caches a position.
 */
#include "platform/Collider2D.h"

#include <cmath>

#include "platform/Node.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/TriggerWorld.h"

namespace ww {

namespace {

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// The clamp keeps the nearest point on the segment: for a (0,0), b (10,0) and p (13,4), t falls
// from 1.3 to 1 and the distance is 5. A zero-length segment measures to a.
float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = Dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    return Vec2::Distance(p, a + ab * t);
}

// Accepts either winding, since a mirroring transform reverses the corners; a point on an edge
// counts as inside.
bool InsideQuad(Vec2 p, const Vec2 (&q)[4]) {
    bool anyPositive = false, anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        const float c = Cross(q[(i + 1) % 4] - q[i], p - q[i]);
        anyPositive |= c > 0;
        anyNegative |= c < 0;
    }
    return !(anyPositive && anyNegative);
}

bool CircleQuad(Vec2 centre, float radius, const Vec2 (&q)[4]) {
    // A small circle deep inside the box reaches no edge, so the edge distances alone would miss
    // it.
    if (InsideQuad(centre, q))
        return true;
    for (int i = 0; i < 4; ++i)
        if (DistanceToSegment(centre, q[i], q[(i + 1) % 4]) <= radius)
            return true;
    return false;
}

// Separating axes: the edge normals of both boxes.
bool QuadQuad(const Vec2 (&a)[4], const Vec2 (&b)[4]) {
    for (const Vec2(*q)[4] : {&a, &b}) {
        for (int i = 0; i < 4; ++i) {
            const Vec2 edge = (*q)[(i + 1) % 4] - (*q)[i];
            // Left unnormalised: both boxes' projections scale alike, so comparing them still
            // holds.
            const Vec2 axis{-edge.y, edge.x};
            if (Dot(axis, axis) <= 0)
                continue;
            float minA = Dot(axis, a[0]), maxA = minA, minB = Dot(axis, b[0]), maxB = minB;
            for (int k = 1; k < 4; ++k) {
                minA = std::min(minA, Dot(axis, a[k]));
                maxA = std::max(maxA, Dot(axis, a[k]));
                minB = std::min(minB, Dot(axis, b[k]));
                maxB = std::max(maxB, Dot(axis, b[k]));
            }
            if (maxA < minB || maxB < minA)
                return false;
        }
    }
    return true;
}

} // namespace

Vec2 Collider2D::CanvasCenter() const {
    const ww::Rect r = Rect().LocalRect();
    return Rect().LocalToCanvas().Apply(r.Center() + offset);
}

float Collider2D::CanvasRadius() const {
    // Uneven scaling still yields a circle, of equal area: scales 2 and 8 turn radius 10 into 40.
    return radius * std::sqrt(std::fabs(Rect().LocalToCanvas().Determinant()));
}

void Collider2D::CanvasCorners(Vec2 (&corners)[4]) const {
    const ww::Rect r = Rect().LocalRect();
    const Affine2& m = Rect().LocalToCanvas();
    const float x0 = r.x - inset + offset.x, y0 = r.y - inset + offset.y;
    const float x1 = r.XMax() + inset + offset.x, y1 = r.YMax() + inset + offset.y;
    // Corners must run around the perimeter, because the tests join consecutive ones as edges.
    corners[0] = m.Apply({x0, y0});
    corners[1] = m.Apply({x1, y0});
    corners[2] = m.Apply({x1, y1});
    corners[3] = m.Apply({x0, y1});
}

bool Collider2D::Overlaps(const Collider2D& a, const Collider2D& b) {
    if (a.shape == Shape::Circle && b.shape == Shape::Circle)
        return Vec2::Distance(a.CanvasCenter(), b.CanvasCenter()) <= a.CanvasRadius() + b.CanvasRadius();
    if (a.shape == Shape::Circle || b.shape == Shape::Circle) {
        const Collider2D& circle = a.shape == Shape::Circle ? a : b;
        const Collider2D& box = a.shape == Shape::Circle ? b : a;
        Vec2 q[4];
        box.CanvasCorners(q);
        return CircleQuad(circle.CanvasCenter(), circle.CanvasRadius(), q);
    }
    Vec2 qa[4], qb[4];
    a.CanvasCorners(qa);
    b.CanvasCorners(qb);
    return QuadQuad(qa, qb);
}

void Collider2D::OnEnable() {
    GetScene().Triggers().Add(*this);
}

void Collider2D::OnDisable() {
    GetScene().Triggers().Remove(*this);
}

void Collider2D::OnDestroy() {
    // May follow the removal in OnDisable, so Remove has to accept a collider already taken out.
    GetScene().Triggers().Remove(*this);
}

} // namespace ww
