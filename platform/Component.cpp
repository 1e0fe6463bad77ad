/*
 * Connects a component to its node's scene, forwarding timed tasks and routines with the component
 * as their owner. That ownership lets them be stopped together.
 */
#include "platform/Component.h"

#include "platform/Node.h"
#include "platform/Scene.h"

namespace ww {

Scene& Component::GetScene() const { return node_->GetScene(); }
RectTransform& Component::Rect() const { return node_->Rect(); }
Services& Component::GetServices() const { return node_->GetScene().GetServices(); }

// The node pointer is tested first because the last test goes through it.
bool Component::IsActiveAndEnabled() const {
    return node_ && enabled_ && !destroyed_ && node_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    // The flag is stored even while the node is inactive; the scene is told only when the
    // component's effective state changes.
    enabled_ = enabled;
    if (!node_ || !node_->ActiveInHierarchy() || destroyed_)
        return;
    if (enabled)
        GetScene().ActivateComponent(*this);
    else
        GetScene().DeactivateComponent(*this);
}

TaskId Component::Delay(float seconds, std::function<void()> task, bool realTime) {
    return GetScene().Scheduler().Schedule(*this, seconds, std::move(task), realTime);
}

void Component::StartRoutine(Routine routine) {
    // On an inactive or disabled component the routine is dropped, not queued for later.
    if (!IsActiveAndEnabled())
        return;
    Routine::SetCurrentFrame(GetScene().FrameCount()); // waits begun now count from the next frame
    GetScene().Routines().Start(*this, std::move(routine));
}

void Component::StopAllTasks() {
    GetScene().Scheduler().StopAll(*this);
    GetScene().Routines().StopAll(*this);
}

// Unlike StopAllTasks, this leaves tasks scheduled through Delay pending.
void Component::StopRoutines() {
    GetScene().Routines().StopAll(*this);
}

bool Component::ContainsCanvasPoint(Vec2 p) const { return node_->Rect().ContainsCanvasPoint(p); }

} // namespace ww
