/*
 * Hit test for masks: climbs from the node's parent and stops at the first enabled mask excluding
 * the point.
 */
#include "platform/RectMask.h"

#include "platform/Node.h"

namespace ww {

bool RectMask::ClipsOut(const Node& node, Vec2 canvasPoint) {
    for (const Node* n = node.Parent(); n; n = n->Parent()) {
        auto* mask = n->GetComponent<RectMask>();
        if (mask && mask->Enabled() && !n->Rect().CanvasRect().Contains(canvasPoint))
            return true;
    }
    return false;
}

} // namespace ww
