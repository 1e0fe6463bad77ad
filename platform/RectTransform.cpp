/*
 * Turns a node's anchors, pivot, offsets, scale and rotation into sizes, positions and matrices,
 * and works backwards from a wanted size or position to the stored fields. Sizes are worked out
 * afresh on each call, climbing through the parents to the fixed canvas size, while the matrix to
 * canvas space is cached until marked dirty. Canvas, world and hit-test queries all go through
 * that matrix, so a change to a placement field has to be followed by MarkDirty.
 */
#include "platform/RectTransform.h"

#include <cmath>

#include "platform/Node.h"
#include "platform/Viewport.h"

namespace ww {

namespace {
Vec2 ParentSize(const Node& n) {
    if (auto p = n.Parent())
        return p->Rect().Size();
    return {CANVAS_WIDTH, CANVAS_HEIGHT};
}
Vec2 ParentPivot(const Node& n) {
    if (auto p = n.Parent())
        return p->Rect().Pivot();
    // A root is placed relative to the canvas centre, so canvas coordinates run from minus half to
    // plus half of the canvas size.
    return {0.5f, 0.5f};
}
} // namespace

void RectTransform::MarkDirty() { owner_.MarkTransformDirty(); }

void RectTransform::SetAnchorMin(Vec2 v) { anchorMin_ = v; MarkDirty(); }
void RectTransform::SetAnchorMax(Vec2 v) { anchorMax_ = v; MarkDirty(); }
void RectTransform::SetAnchors(Vec2 min, Vec2 max) { anchorMin_ = min; anchorMax_ = max; MarkDirty(); }
// The anchored position is kept, so the rectangle shifts around its pivot: with point anchors and
// a width of 100, going from pivot x 0.5 to 0 moves the left edge 50 to the right.
void RectTransform::SetPivot(Vec2 v) { pivot_ = v; MarkDirty(); }
void RectTransform::SetAnchoredPosition(Vec2 v) { anchoredPosition_ = v; MarkDirty(); }
void RectTransform::SetSizeDelta(Vec2 v) { sizeDelta_ = v; MarkDirty(); }
void RectTransform::SetLocalScale(Vec2 v) { localScale_ = v; MarkDirty(); }
void RectTransform::SetLocalRotation(float degrees) { rotation_ = degrees; MarkDirty(); }

void RectTransform::SetCentered(Vec2 size, Vec2 position) {
    anchorMin_ = anchorMax_ = pivot_ = {0.5f, 0.5f};
    sizeDelta_ = size;
    anchoredPosition_ = position;
    MarkDirty();
}

void RectTransform::SetStretch(float left, float bottom, float right, float top) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    pivot_ = {0.5f, 0.5f};
    // With left 10 and right 30 in a parent 100 wide, the delta is -40 (width 60) and the centre
    // sits at -10, spanning -40 to 20.
    sizeDelta_ = {-(left + right), -(bottom + top)};
    anchoredPosition_ = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    MarkDirty();
}

Vec2 RectTransform::Size() const {
    Vec2 ps = ParentSize(owner_);
    return {ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x, ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

void RectTransform::SetSize(Vec2 size) {
    Vec2 ps = ParentSize(owner_);
    sizeDelta_ = {size.x - ps.x * (anchorMax_.x - anchorMin_.x), size.y - ps.y * (anchorMax_.y - anchorMin_.y)};
    MarkDirty();
}

Rect RectTransform::LocalRect() const {
    Vec2 s = Size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::LocalPosition() const {
    // The anchor reference point inside the parent rectangle, relative to the parent's pivot.
    Vec2 ps = ParentSize(owner_), pp = ParentPivot(owner_);
    // With anchors 0 and 1 and pivot 0.25, the reference is 0.25; in a parent 200 wide with pivot
    // 0.5 that lies at -50.
    Vec2 anchor{ww::Lerp(anchorMin_.x, anchorMax_.x, pivot_.x), ww::Lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
    return {(anchor.x - pp.x) * ps.x + anchoredPosition_.x, (anchor.y - pp.y) * ps.y + anchoredPosition_.y};
}

void RectTransform::SetLocalPosition(Vec2 p) {
    Vec2 current = LocalPosition();
    // The anchor's share of the position doesn't depend on the offset, so adding the difference
    // lands on p.
    anchoredPosition_ += p - current;
    MarkDirty();
}

const Affine2& RectTransform::LocalToCanvas() const {
    // Only this node's own flag is tested, so a change higher up must have marked the descendants
    // too.
    if (dirty_) {
        Affine2 local = Affine2::Translation(LocalPosition()) * Affine2::Rotation(rotation_) *
                        Affine2::Scale(localScale_);
        cache_ = owner_.Parent() ? owner_.Parent()->Rect().LocalToCanvas() * local : local;
        dirty_ = false;
    }
    return cache_;
}

void RectTransform::SetCanvasPosition(Vec2 p) {
    Vec2 local = p;
    if (auto parent = owner_.Parent())
        local = parent->Rect().LocalToCanvas().Inverse().Apply(p);
    SetLocalPosition(local);
}

Vec2 RectTransform::WorldPosition() const { return Viewport::CanvasToWorld(CanvasPosition()); }
void RectTransform::SetWorldPosition(Vec2 world) { SetCanvasPosition(Viewport::WorldToCanvas(world)); }

Rect RectTransform::CanvasRect() const {
    Rect r = LocalRect();
    const Affine2& m = LocalToCanvas();
    // Rotation can make any corner the outermost, so all four are compared.
    Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.XMax(), r.y}), m.Apply({r.x, r.YMax()}),
                       m.Apply({r.XMax(), r.YMax()})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (auto& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect RectTransform::WorldRect() const {
    Rect r = CanvasRect();
    return {r.x / PIXELS_PER_WORLD_UNIT, r.y / PIXELS_PER_WORLD_UNIT, r.w / PIXELS_PER_WORLD_UNIT,
            r.h / PIXELS_PER_WORLD_UNIT};
}

Vec2 RectTransform::CanvasToLocal(Vec2 canvasPoint) const { return LocalToCanvas().Inverse().Apply(canvasPoint); }

bool RectTransform::ContainsCanvasPoint(Vec2 p) const {
    // A rectangle scaled down to nothing covers no point (its inverse would map every point onto it).
    if (std::fabs(LocalToCanvas().Determinant()) < 1e-12f)
        return false;
    // Testing in local space keeps a rotated rectangle's hits exact, where CanvasRect would
    // include the empty corners of its bounds.
    return LocalRect().Contains(CanvasToLocal(p));
}

} // namespace ww
