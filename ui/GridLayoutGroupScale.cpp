/*
 * Fits a layout's children to a reference rectangle. Start launches a routine that waits, finds
 * the layout group, registers for layout changes and runs the first pass itself; later passes come
 * from the notifier through NotifyLayoutChange.
 */
#include "ui/GridLayoutGroupScale.h"

#include <algorithm>

#include "platform/LinearLayoutGroup.h"
#include "platform/Node.h"
#include "ui/AdjustActionRectTransformChanged.h"
#include "ui/UIScaleUitility.h"

void GridLayoutGroupScale::Start() {
    StartRoutine(StartUp());
}

ww::Routine GridLayoutGroupScale::StartUp() {
    co_await ww::Wait(waitTimeStartGame);
    if (!hovLayout)
        hovLayout = GetNode().GetComponent<ww::LinearLayoutGroup>();
    if (auto* notifier = AdjustActionRectTransformChanged::TryInstance())
        notifier->AddLayoutChangeObserver(*this);
    NotifyLayoutChange();
}

void GridLayoutGroupScale::NotifyLayoutChange() {
    if (rectOrigin) {
        const float scale = scaleOnlyWidth
                                ? UIScaleUitility::ScaleRectWidthOnly(*rectOrigin, GetRect(), scaleRatio)
                                : UIScaleUitility::ScaleRect(*rectOrigin, GetRect(), scaleRatio);
        ww::Node& node = GetNode();
        // A negative childStart is raised to 0 before the cast, since as an unsigned index it
        // would become huge and skip every child. With childStart 2 and five children, children 2
        // to 4 are scaled.
        for (std::size_t i = static_cast<std::size_t>(std::max(childStart, 0)); i < node.ChildCount(); ++i)
            node.Child(i).Rect().SetLocalScale(scale);
    }
    if (hovLayout) {
        // Switching the scale option off and on again makes the group lay the children out anew.
        hovLayout->childScaleHeight = false;
        hovLayout->MarkDirty();
        // The group is tested again because hovLayout may have been cleared during the delay.
        Delay(RELAYOUT_DELAY, [this] {
            if (hovLayout) {
                hovLayout->childScaleHeight = true;
                hovLayout->MarkDirty();
            }
        });
    }
}
