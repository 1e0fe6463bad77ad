/*
 * Waits out the delay in a routine before registering, so a layout change that settles during the
 * wait is covered by the copy made right after it. Without a reference the size stays as it is.
 */
#include "ui/AdjustSizeDelta.h"

#include "platform/RectTransform.h"
#include "ui/AdjustActionRectTransformChanged.h"

void AdjustSizeDelta::Start() {
    StartRoutine(StartUp());
}

ww::Routine AdjustSizeDelta::StartUp() {
    co_await ww::Wait(delayStart);
    if (auto* notifier = AdjustActionRectTransformChanged::TryInstance())
        notifier->AddLayoutChangeObserver(*this);
    NotifyLayoutChange();
}

void AdjustSizeDelta::NotifyLayoutChange() {
    if (rectReference)
        GetRect().SetSizeDelta(rectReference->SizeDelta());
}
