#pragma once
// Marks a subtree as a drawing layer of its own: the subtrees of all canvases are drawn, and hit tested,
// in ascending sortingOrder (equal orders in tree order), above what lies outside any canvas (order 0).
// Popups and overlays use it to stay on top of screens built later in the tree. A canvas layer is drawn
// with the alpha of the groups above it but escapes the clipping of masks above it. The render mode
// is kept for the game's set-up code; the engine has one camera, so every mode draws the same way.
#include "platform/Component.h"
#include "platform/Node.h"

namespace ww {

class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;

    // The sorting order of the nearest enabled canvas at or above the node (0 when there is none).
    static int SortingOrderOf(const Node& node) {
        for (const Node* n = &node; n; n = n->Parent())
            if (auto* c = n->GetComponent<Canvas>(); c && c->Enabled())
                return c->sortingOrder;
        return 0;
    }
};

} // namespace ww
