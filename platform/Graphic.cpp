/*
 * Narrows the base hit test so that points clipped by a mask miss.
 */
#include "platform/Graphic.h"

#include "platform/Node.h"
#include "platform/RectMask.h"

namespace ww {

bool Graphic::ContainsCanvasPoint(Vec2 p) const {
    return Component::ContainsCanvasPoint(p) && !RectMask::ClipsOut(GetNode(), p);
}

} // namespace ww
