/*
 * Copies the target's position at once on each notification and then every frame until the follow
 * time runs out; a new notification restarts that time.
 */
#include "ui/AdjustPosition.h"

#include "platform/RectTransform.h"
#include "ui/AdjustActionRectTransformChanged.h"

void AdjustPosition::Start() {
    if (!registered)
        if (auto* notifier = AdjustActionRectTransformChanged::TryInstance()) {
            notifier->AddLayoutChangeObserver(*this);
            registered = true;
        }
    NotifyLayoutChange();
}

void AdjustPosition::NotifyLayoutChange() {
    // Update disables the component once its time is up, so a later notification has to enable it
    // again.
    SetEnabled(true);
    if (target)
        GetRect().SetWorldPosition(target->WorldPosition());
    elapsedTime = 0.f;
}

void AdjustPosition::Update(float dt) {
    elapsedTime += dt;
    if (elapsedTime > FOLLOW_SECONDS) {
        SetEnabled(false);
        return;
    }
    if (target)
        GetRect().SetWorldPosition(target->WorldPosition());
}
