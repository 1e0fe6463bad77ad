#pragma once
// Base of every behaviour attached to a node. The scene calls the hooks in this order: OnCreated once
// (when the node is first active), OnEnable, Start once before the first Update, Update every frame
// while the node is active in the hierarchy and the component enabled, OnDisable, and OnDestroy.
// OnPause and OnQuit report the app being suspended/resumed and closed. Disabling a component or
// deactivating its node cancels its delayed tasks and routines. A component never deletes itself or
// other nodes directly: Node::Destroy defers that to a safe point of the frame.
#include <string>

#include "platform/Math.h"
#include "platform/Routine.h"

namespace ww {

class Node;
class Scene;
class RectTransform;
struct Services;
using TaskId = unsigned long long;

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node& GetNode() const { return *node_; }
    Scene& GetScene() const;
    RectTransform& Rect() const;
    Services& GetServices() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and the node active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Delayed task on this component (see DelayScheduler); ignored while the component is inactive.
    TaskId Delay(float seconds, std::function<void()> task, bool realTime = false);
    // Starts a routine owned by this component; it runs at once up to its first wait.
    void StartRoutine(Routine routine);
    // Cancels every delayed task and routine of this component.
    void StopAllTasks();
    // Cancels the routines of this component only; its delayed tasks stay.
    void StopRoutines();

    // Hit testing: a raycast target receives pointer events for points inside it.
    virtual bool IsRaycastTarget() const { return false; }
    virtual bool ContainsCanvasPoint(Vec2 p) const;

protected:
    Component() = default;

    virtual void OnCreated() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update(float dt) { (void)dt; }
    virtual void OnDisable() {}
    virtual void OnPause(bool paused) { (void)paused; }
    virtual void OnQuit() {}
    virtual void OnDestroy() {}

private:
    friend class Node;
    friend class Scene;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // OnEnable ran without a matching OnDisable
    bool destroyed_ = false;
};

} // namespace ww
