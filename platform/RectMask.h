#pragma once
// Clips the drawing of its node's descendants to the node's canvas rectangle (axis-aligned bounds),
// intersected with any enclosing mask, and makes graphics outside it unhittable. It draws nothing and
// does not clip the node's own graphics.
#include "platform/Component.h"

namespace ww {

class RectMask : public Component {
public:
    // True when an enabled RectMask on a strict ancestor of the node leaves the point outside.
    static bool ClipsOut(const Node& node, Vec2 canvasPoint);
};

} // namespace ww
