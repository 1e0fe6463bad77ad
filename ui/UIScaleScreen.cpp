/*
 * Registers for layout changes, then scales once directly so that the first fit does not wait for
 * a change.
 */
#include "ui/UIScaleScreen.h"

#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "ui/AdjustActionRectTransformChanged.h"
#include "ui/UIScaleUitility.h"

void UIScaleScreen::Start() {
    if (auto* notifier = AdjustActionRectTransformChanged::TryInstance())
        notifier->AddLayoutChangeObserver(*this);
    NotifyLayoutChange();
}

void UIScaleScreen::NotifyLayoutChange() {
    // The formula leaves out the current local scale, so repeated calls do not compound.
    GetRect().SetLocalScale(UIScaleUitility::AutoScalePopup(GetRect(), GetScene().GetViewport(), scaleRatio));
}
