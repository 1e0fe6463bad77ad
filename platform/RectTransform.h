#pragma once
// The placement of a node inside its parent's rectangle: anchors (fractions of the parent rectangle),
// pivot (fraction of the own rectangle), anchored position (pivot offset from the anchor point),
// size delta (size beyond the anchor span), local scale and rotation about z. All in reference-canvas
// pixels. It owns no children; the node does. Every setter marks the node's cached world transform as
// stale, for itself and its descendants.
#include "platform/Math.h"

namespace ww {

class Node;

class RectTransform {
public:
    explicit RectTransform(Node& owner) : owner_(owner) {}

    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 AnchoredPosition() const { return anchoredPosition_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    Vec2 LocalScale() const { return localScale_; }
    float LocalRotation() const { return rotation_; } // degrees, counter-clockwise

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetLocalScale(Vec2 v);
    void SetLocalScale(float s) { SetLocalScale({s, s}); }
    void SetLocalRotation(float degrees);

    // Convenience: fixed-size rectangle centred on the parent's centre (anchors and pivot at 0.5).
    void SetCentered(Vec2 size, Vec2 position = {});
    // Stretch over the whole parent rectangle, with insets (left, bottom, right, top).
    void SetStretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The rectangle's size in its own (unscaled) space.
    Vec2 Size() const;
    void SetSize(Vec2 size); // changes the size delta so that Size() == size
    // The own rectangle in local space (relative to the pivot).
    Rect LocalRect() const;
    // Pivot position in the parent's local space (relative to the parent's pivot).
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 p); // changes the anchored position

    // Transform from this node's local space to canvas space (root's local space).
    const Affine2& LocalToCanvas() const;
    Vec2 CanvasPosition() const { return LocalToCanvas().Apply({0, 0}); }
    void SetCanvasPosition(Vec2 p);
    // World position: the pivot in world units (192 canvas pixels each).
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 world);
    // Axis-aligned bounds of the rectangle in canvas space.
    Rect CanvasRect() const;
    Rect WorldRect() const;
    bool ContainsCanvasPoint(Vec2 p) const;
    Vec2 CanvasToLocal(Vec2 canvasPoint) const;

    void MarkDirty();

private:
    friend class Node;
    Node& owner_;
    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{}, sizeDelta_{100, 100}, localScale_{1, 1};
    float rotation_ = 0;
    mutable Affine2 cache_{};
    mutable bool dirty_ = true;
};

} // namespace ww
