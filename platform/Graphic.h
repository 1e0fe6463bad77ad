#pragma once
// Base of every component that draws: a colour, whether it takes pointer hits, and a Draw that the
// Renderer calls in drawing order (pre-order, sibling order) for each enabled graphic of an active node.
// A graphic only emits geometry through the RenderContext; it never touches SDL state (clip, blend,
// target) itself and keeps no SDL resources, so a scene can be drawn by any renderer.
#include "platform/Component.h"
#include "platform/Math.h"

namespace ww {

class RenderContext;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    virtual void Draw(RenderContext& ctx) const { (void)ctx; }
    // Called instead of Draw for a hidden subtree under a WarmUp: starts making, off the frame, what
    // Draw will need when the subtree is shown (the rasters of large sprites).
    virtual void Warm(RenderContext& ctx) const { (void)ctx; }
    // Called before the renderer's first frame for each graphic that frame draws: starts making, on
    // worker threads, what its Draw will ask for, so the first frame's rasters are made side by side
    // (the start-up's first frame rasterised every sprite of the menu one after another).
    virtual void Prefetch(RenderContext& ctx) const { (void)ctx; }

    bool IsRaycastTarget() const override { return raycastTarget; }
    // Inside the node's rectangle and inside every enclosing RectMask.
    bool ContainsCanvasPoint(Vec2 p) const override;
};

// On a node that is hidden now and shown later in one go (the result over a won board, a reward
// popup): while it is inactive, the Renderer lets its graphics prepare their large rasters on a worker
// thread, a few nodes a frame, so the frame that shows it does not rasterise them all at once.
class WarmUp : public Component {};

} // namespace ww
