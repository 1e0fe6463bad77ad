#pragma once
// Group opacity and interactivity for a subtree: alpha multiplies the drawing of every descendant;
// interactable false keeps pointer events from the subtree's handlers (the subtree still blocks what
// lies under it); blocksRaycasts false makes the subtree transparent to hit testing.
#include "platform/Component.h"

namespace ww {

class CanvasGroup : public Component {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The product of this group's alpha and of the enclosing groups' (up to one that ignores parents).
    static float EffectiveAlpha(const Node& node);
    static bool IsInteractable(const Node& node);
    static bool BlocksRaycasts(const Node& node);
};

} // namespace ww
