/*
 * Works out the combined effect of canvas groups by walking from a node up through its ancestors.
 * Disabled groups are skipped, and a group that ignores its parents ends the walk. With no enabled
 * group the answers are 1 and true.
 */
#include "platform/CanvasGroup.h"

#include "platform/Node.h"

namespace ww {

float CanvasGroup::EffectiveAlpha(const Node& node) {
    float alpha = 1.f;
    for (const Node* n = &node; n; n = n->Parent()) {
        for (auto& c : n->Components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->Enabled())
                continue;
            // An alpha of 0.5 under a parent's 0.8 gives 0.4, or 0.5 if the inner group ignores
            // its parents.
            alpha *= g->alpha;
            if (g->ignoreParentGroups)
                return alpha;
        }
    }
    return alpha;
}

bool CanvasGroup::IsInteractable(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent())
        for (auto& c : n->Components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->Enabled())
                continue;
            // Tested before ignoreParentGroups, so a group's own refusal still counts when it
            // ignores its parents.
            if (!g->interactable)
                return false;
            if (g->ignoreParentGroups)
                return true;
        }
    return true;
}

bool CanvasGroup::BlocksRaycasts(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent())
        for (auto& c : n->Components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->Enabled())
                continue;
            if (!g->blocksRaycasts)
                return false;
            if (g->ignoreParentGroups)
                return true;
        }
    return true;
}

} // namespace ww
