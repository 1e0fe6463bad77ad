/*
 * Turns a stream of screen-size updates into one notification per settled width. Start hooks the
 * two watcher events; a start event or a changed width resets the count, and each update with an
 * unchanged width raises it. Observers are held as raw pointers, so the static departed hook, set
 * while a notifier lives, lets a dying observer be struck off the list.
 */
#include "ui/AdjustActionRectTransformChanged.h"

#include <algorithm>

#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ScreenSizeWatcher.h"

void AdjustActionRectTransformChanged::AddLayoutChangeObserver(ILayoutChangeObserver& observer) {
    layoutChangeObservers.push_back(&observer);
}

void AdjustActionRectTransformChanged::RemoveLayoutChangeObserver(ILayoutChangeObserver& observer) {
    auto it = std::find(layoutChangeObservers.begin(), layoutChangeObservers.end(), &observer);
    if (it == layoutChangeObservers.end())
        return;
    // While a round of notifications runs the list must keep its positions (an observer may take
    // itself off while being told); the gap is closed when the round ends.
    if (notifying)
        *it = nullptr;
    else
        layoutChangeObservers.erase(it);
}

// Overwrites entries with null instead of erasing them, so positions hold even in the middle of a
// round. Null entries are skipped and then dropped when a round ends.
void AdjustActionRectTransformChanged::ForgetObserver(ILayoutChangeObserver* observer) {
    if (auto* self = TryInstance())
        std::replace(self->layoutChangeObservers.begin(), self->layoutChangeObservers.end(), observer,
                     static_cast<ILayoutChangeObserver*>(nullptr));
}

float AdjustActionRectTransformChanged::CurrentWidth() const {
    return static_cast<float>(GetScene().GetViewport().windowWidth);
}

void AdjustActionRectTransformChanged::OnCreated() {
    SingletonComponent::OnCreated();
    ILayoutChangeObserver::departed = &AdjustActionRectTransformChanged::ForgetObserver;
}

void AdjustActionRectTransformChanged::OnDestroy() {
    SingletonComponent::OnDestroy();
    // The hook is cleared only when no instance remains after the base class has let go of this
    // one, so another live notifier keeps it.
    if (!TryInstance())
        ILayoutChangeObserver::departed = nullptr;
}

void AdjustActionRectTransformChanged::Start() {
    originWidth = CurrentWidth();
    if (!watcher)
        watcher = GetNode().GetComponent<ww::ScreenSizeWatcher>();
    if (!watcher)
        watcher = &GetNode().AddComponent<ww::ScreenSizeWatcher>();
    connections += watcher->OnStartChange.Subscribe([this] { OnScreenSizeChangeStarted(); });
    connections += watcher->OnUpdateChange.Subscribe([this] { OnScreenSizeUpdate(); });
}

void AdjustActionRectTransformChanged::OnScreenSizeChangeStarted() {
    frameCount = 0;
}

void AdjustActionRectTransformChanged::OnScreenSizeUpdate() {
    const float width = CurrentWidth();
    if (width != originWidth) {
        // The test is for equality, so the count running on past the limit does not notify again.
        // For example, a width going from 1080 to 1200 sets the count to 0, and the tenth
        // following update at 1200 starts the round.
        frameCount = 0;
    } else if (++frameCount == SETTLE_UPDATES) {
        // Index loop: an observer may register another one while being told.
        notifying = true;
        // The size is read again on each pass, so an observer added during the round is told in
        // that same round.
        for (std::size_t i = 0; i < layoutChangeObservers.size(); ++i)
            if (ILayoutChangeObserver* o = layoutChangeObservers[i])
                o->NotifyLayoutChange();
        notifying = false;
        layoutChangeObservers.erase(
            std::remove(layoutChangeObservers.begin(), layoutChangeObservers.end(), nullptr),
            layoutChangeObservers.end());
    }
    // Stored on every update, so the comparison is with the previous update and not with the width
    // at the start of the change.
    originWidth = width;
}
