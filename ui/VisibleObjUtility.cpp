#include "ui/VisibleObjUtility.h"

#include "platform/CanvasGroup.h"
#include "platform/Node.h"

void VisibleObjUtility::VisibleObjs(const std::vector<ww::Node*>& objects, bool visible) {
    for (ww::Node* n : objects)
        if (n)
            n->SetActive(visible);
}

void VisibleObjUtility::VisibleCanvasGroupObj(ww::CanvasGroup* group, bool visible) {
    if (!group)
        return;
    group->alpha = visible ? 1.f : 0.f;
    group->interactable = visible;
    group->blocksRaycasts = visible;
}

void VisibleObjUtility::VisibleCanvasGroup(const std::vector<ww::CanvasGroup*>& groups, bool visible) {
    for (ww::CanvasGroup* g : groups)
        VisibleCanvasGroupObj(g, visible);
}
