/*
 * Shows or hides nodes by activation, and canvas groups by opacity and input flags while their
 * nodes stay active.
 */
#include "ui/VisibleObjUtility.h"

#include "platform/CanvasGroup.h"
#include "platform/Node.h"

void VisibleObjUtility::VisibleObjs(ww::Node* const* objects, std::size_t count, bool visible) {
    for (std::size_t i = 0; i < count; ++i)
        if (ww::Node* n = objects[i])
            n->SetActive(visible);
}

void VisibleObjUtility::VisibleCanvasGroupObj(ww::CanvasGroup* group, bool visible) {
    if (!group)
        return;
    group->alpha = visible ? 1.f : 0.f;
    group->interactable = visible;
    // Cleared along with alpha, since an invisible group that still blocked raycasts would catch
    // taps meant for what lies beneath.
    group->blocksRaycasts = visible;
}

// The array must hold at least count entries; null entries are skipped by VisibleCanvasGroupObj.
void VisibleObjUtility::VisibleCanvasGroup(ww::CanvasGroup* const* groups, std::size_t count, bool visible) {
    for (std::size_t i = 0; i < count; ++i)
        VisibleCanvasGroupObj(groups[i], visible);
}
