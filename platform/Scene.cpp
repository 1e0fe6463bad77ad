/*
 * Drives component life cycles, input dispatch and deferred destruction for one node tree. The
 * flags created_, enabledCalled_, started_ and destroyed_ decide which callbacks a component may
 * receive: ActivateComponent and DeactivateComponent switch the first two, and Tick sets started_.
 * Input, Start calls and destruction go through queues that Tick drains in a fixed order, so
 * callbacks may add to them in mid-frame. The press, drag and focus pointers own nothing, so
 * OnComponentGone and OnNodeGone clear them when their object goes.
 */
#include "platform/Scene.h"

#include <algorithm>
#include <exception>

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Log.h"
#include "platform/TriggerWorld.h"
#include "platform/TweenEngine.h"

namespace ww {

namespace {
// Runs one component callback; an exception is logged and never leaves the frame.
template <class F>
void Guard(Component& c, const char* what, F&& f) {
    // The life-cycle callers set their flag before coming here, so a callback that throws counts
    // as done and is not retried.
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " of " + c.GetNode().Path() + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " of " + c.GetNode().Path() + " failed with an unknown exception");
    }
}

PointerHandler* AsHandler(Component* c) { return c ? dynamic_cast<PointerHandler*>(c) : nullptr; }
} // namespace

Scene::Scene(Services services)
    : services_(services), triggers_(std::make_unique<TriggerWorld>()),
      root_(std::make_unique<Node>(*this, "root", nullptr)),
      tweens_(std::make_unique<TweenEngine>()) {
    root_->Rect().SetCentered(viewport_.CanvasSize());
}

Scene::~Scene() {
    // Set first, so that ActivateComponent ignores anything attached or enabled by the OnDisable
    // and OnDestroy callbacks below.
    tearingDown_ = true;
    root_->DestroyNow();
    tweens_->KillAll();
    routines_.Clear();
    scheduler_.Clear();
    // Freed by hand because tweens_ is declared after root_: left to member order, the tween
    // engine would go before the nodes.
    root_.reset();
}

void Scene::OnComponentAttached(Component& c) {
    if (c.node_->ActiveInHierarchy())
        ActivateComponent(c);
}

void Scene::ActivateComponent(Component& c) {
    if (c.destroyed_ || tearingDown_)
        return;
    // Comes before the enabled check, so a disabled component on an active node still gets
    // OnCreated, once.
    if (!c.created_) {
        c.created_ = true;
        Guard(c, "OnCreated", [&] { c.OnCreated(); });
    }
    // Tested after OnCreated, which may itself have disabled the component or deactivated its
    // node.
    if (!c.enabled_ || c.enabledCalled_ || !c.node_->ActiveInHierarchy())
        return;
    c.enabledCalled_ = true;
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
    // A component disabled and enabled again before its Start is still in the queue; the search
    // keeps it from entering twice.
    if (!c.started_ && std::find(startQueue_.begin(), startQueue_.end(), &c) == startQueue_.end())
        startQueue_.push_back(&c);
}

void Scene::DeactivateComponent(Component& c) {
    // Pairs the callbacks: OnDisable runs only after a matching OnEnable.
    if (!c.enabledCalled_)
        return;
    c.enabledCalled_ = false;
    scheduler_.StopAll(c);
    routines_.StopAll(c);
    if (pressed_ == &c)
        pressed_ = nullptr;
    if (dragging_ == &c)
        dragging_ = nullptr;
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
}

void Scene::OnComponentGone(Component& c) {
    if (c.enabledCalled_)
        DeactivateComponent(c);
    c.destroyed_ = true;
    // Needed even after DeactivateComponent: that call is skipped for a component that was not
    // enabled, and OnDisable may have started new tasks.
    scheduler_.StopAll(c);
    routines_.StopAll(c);
    std::erase(startQueue_, &c);
    if (pressed_ == &c)
        pressed_ = nullptr;
    if (dragging_ == &c)
        dragging_ = nullptr;
    // The cast gives the component's handler address, which can differ from its Component address,
    // so the two pointers are compared as the same type. OnFocusLost is not called here.
    if (focus_ && dynamic_cast<KeyboardFocusHandler*>(&c) == focus_)
        focus_ = nullptr;
    tweens_->KillTarget(c); // a graphic's colour or a group's alpha tween must not outlive it
    if (c.created_)
        Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
}

void Scene::OnNodeGone(Node& n) {
    if (pressNode_ == &n)
        pressNode_ = nullptr;
    // Entries are nulled, not erased, because FlushDestroyed may be walking this queue by index.
    std::replace(destroyQueue_.begin(), destroyQueue_.end(), &n, static_cast<Node*>(nullptr));
    tweens_->KillTarget(n);
}

void Scene::CollectActive(Node& n, std::vector<Component*>& out) {
    // Returning here prunes the whole subtree, so an active child of an inactive node is not
    // collected.
    if (!n.active_ || n.destroyed_)
        return;
    for (auto& c : n.components_)
        if (c->enabledCalled_ && c->started_ && !c->destroyed_)
            out.push_back(c.get());
    for (auto& ch : n.children_)
        CollectActive(*ch, out);
}

void Scene::Tick(float dt, float realDt) {
    ++frame_;
    realTime_ += realDt;
    // Reset before the input is dispatched, so each flag lasts until the next Tick. A tap whose
    // press and release arrive together sets both in one frame.
    input_.pressedThisFrame_ = input_.releasedThisFrame_ = false;
    // While paused, frame_ and realTime_ still advance, but queued input, Start calls, routines
    // and destruction wait for the first Tick after resuming.
    if (paused_) {
        deltaTime_ = 0;
        return;
    }
    deltaTime_ = dt;
    gameTime_ += dt;
    // Must precede all callbacks: a routine wait records this number as the frame on which it
    // began.
    Routine::SetCurrentFrame(frame_);
    scheduler_.BeginFrame(gameTime_, realTime_, frame_);

    // Taken out of the member first, so input queued by a handler is dispatched on the next Tick
    // and cannot disturb this loop.
    auto input = std::move(pendingInput_);
    pendingInput_.clear();
    for (auto& e : input)
        DispatchInput(e);

    // Start runs before the first Update; components started by others' Start run in the same pass.
    while (!startQueue_.empty()) {
        auto queue = std::move(startQueue_);
        startQueue_.clear();
        for (Component* c : queue) {
            // A component that is inactive now is dropped, not lost: started_ stays false, so
            // ActivateComponent queues it again when it is next enabled.
            if (c->destroyed_ || c->started_ || !c->IsActiveAndEnabled())
                continue;
            c->started_ = true;
            Guard(*c, "Start", [&] { c->Start(); });
        }
    }

    std::vector<Component*> active;
    CollectActive(*root_, active);
    // The list is a snapshot, so the flags are checked again: an earlier Update may have disabled
    // or destroyed a later component.
    for (Component* c : active)
        if (!c->destroyed_ && c->enabledCalled_)
            Guard(*c, "Update", [&] { c->Update(dt); });

    scheduler_.Update(gameTime_, realTime_, frame_);
    routines_.Step(dt, realDt, frame_);
    try {
        tweens_->Update(dt, realDt);
    } catch (const std::exception& e) {
        Log::Error(std::string("tween update failed: ") + e.what());
    }
    try {
        triggers_->Step();
    } catch (const std::exception& e) {
        Log::Error(std::string("trigger step failed: ") + e.what());
    }
    FlushDestroyed();
}

void Scene::FlushDestroyed() {
    // Loops until both queues are empty, since OnDestroy callbacks may queue further nodes or
    // components.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (Component* c : comps) {
            Node* owner = c->node_;
            c->destroyed_ = false; // let OnComponentGone run its full course
            c->enabledCalled_ = false;
            OnComponentGone(*c);
            auto& v = owner->components_;
            v.erase(std::remove_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; }), v.end());
        }
        // Indexed, with the size read each time round, because DestroyNow can run callbacks that
        // append to the queue and would invalidate iterators.
        for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
            Node* n = destroyQueue_[i];
            if (!n)
                continue;
            destroyQueue_[i] = nullptr;
            n->DestroyNow();
            // n stays allocated until the erase below. It must not be the root, which has no
            // parent.
            Node* parent = n->parent_;
            auto& v = parent->children_;
            v.erase(std::remove_if(v.begin(), v.end(), [n](auto& p) { return p.get() == n; }), v.end());
        }
        destroyQueue_.clear();
    }
}

void Scene::SetPaused(bool paused) {
    if (paused_ == paused)
        return;
    paused_ = paused;
    std::vector<Component*> active;
    CollectActive(*root_, active);
    for (Component* c : active)
        Guard(*c, "OnPause", [&] { c->OnPause(paused); });
}

void Scene::Quit() {
    if (quitRequested_)
        return;
    // Covers only components that are enabled, started and on active nodes; quitRequested_ is
    // still false while they run.
    std::vector<Component*> active;
    CollectActive(*root_, active);
    for (Component* c : active)
        Guard(*c, "OnQuit", [&] { c->OnQuit(); });
    quitRequested_ = true;
    QuitAction.Invoke();
}

void Scene::PointerDown(Vec2 canvas) { pendingInput_.push_back({PendingInput::Down, canvas, Key::Unknown, {}}); }
void Scene::PointerMove(Vec2 canvas) { pendingInput_.push_back({PendingInput::Move, canvas, Key::Unknown, {}}); }
void Scene::PointerUp(Vec2 canvas) { pendingInput_.push_back({PendingInput::Up, canvas, Key::Unknown, {}}); }
void Scene::KeyPress(Key key) { pendingInput_.push_back({PendingInput::KeyDown, {}, key, {}}); }
void Scene::TextInput(const std::string& utf8) { pendingInput_.push_back({PendingInput::Text, {}, Key::Unknown, utf8}); }

void Scene::SetKeyboardFocus(KeyboardFocusHandler* handler) {
    if (focus_ == handler)
        return;
    auto* old = focus_;
    // Switched before OnFocusLost, so the old handler already sees the new focus. The new handler
    // gets no call, and null just clears the focus.
    focus_ = handler;
    if (old)
        old->OnFocusLost();
}

namespace {
// Walks in drawing order, so among equal sorting orders the last hit is the topmost; a Canvas subtree
// with a higher sorting order lies above everything of a lower one. A canvas group that does not block
// raycasts makes its subtree transparent (a nested group that ignores its parents can make it solid).
struct Hit {
    const Node* node = nullptr;
    int order = 0;
};

void HitTestNode(const Node& n, Vec2 p, bool transparent, int order, Hit& best) {
    if (!n.ActiveSelf() || n.IsDestroyed())
        return;
    // A nested canvas replaces the inherited order; it does not add to it.
    if (auto* c = n.GetComponent<Canvas>(); c && c->Enabled())
        order = c->sortingOrder;
    // Under a non-blocking group, a nested blocking group stays transparent (true || false) unless
    // it ignores its parents, which gives false and makes it solid.
    if (auto* g = n.GetComponent<CanvasGroup>(); g && g->Enabled())
        transparent = g->ignoreParentGroups ? !g->blocksRaycasts : (transparent || !g->blocksRaycasts);
    // With a hit at order 5, a later node at order 0 fails 0 >= 5, while a later one at order 5
    // replaces it.
    if (!transparent && (!best.node || order >= best.order))
        for (auto& c : n.Components())
            if (c->Enabled() && c->IsRaycastTarget() && c->ContainsCanvasPoint(p)) {
                best = {&n, order};
                break;
            }
    for (auto& ch : n.Children())
        HitTestNode(*ch, p, transparent, order, best);
}
} // namespace

Node* Scene::HitTest(Vec2 canvas) const {
    Hit best;
    HitTestNode(*root_, canvas, false, 0, best);
    return const_cast<Node*>(best.node);
}

void Scene::DispatchInput(const PendingInput& e) {
    switch (e.kind) {
    case PendingInput::Down: {
        if (pointerDown_)
            return; // multi-touch is off
        pointerDown_ = true;
        input_.down_ = true;
        input_.pressedThisFrame_ = true;
        input_.position_ = pressPos_ = lastPos_ = e.pos;
        pressed_ = dragging_ = nullptr;
        pressNode_ = HitTest(e.pos);
        // pressNode_ is kept even when it is not interactable, so nothing is pressed but a later
        // move can still start a drag from it.
        if (!pressNode_ || !CanvasGroup::IsInteractable(*pressNode_))
            return;
        // Bubbles up from the hit node: the nearest active handler takes the press, so a label
        // inside a button presses the button.
        for (Node* n = pressNode_; n && !pressed_; n = n->Parent())
            for (auto& c : n->Components())
                if (AsHandler(c.get()) && c->IsActiveAndEnabled()) {
                    pressed_ = c.get();
                    break;
                }
        if (auto* h = AsHandler(pressed_))
            h->OnPointerDown({e.pos, pressPos_, {}});
        return;
    }
    case PendingInput::Move: {
        Vec2 delta = e.pos - lastPos_;
        input_.position_ = lastPos_ = e.pos;
        if (!pointerDown_)
            return;
        PointerEventData data{e.pos, pressPos_, delta};
        if (dragging_) {
            AsHandler(dragging_)->OnDrag(data);
            return;
        }
        // Measured from the press point, not the last move, so many small moves add up to a drag.
        if (Vec2::Distance(e.pos, pressPos_) < Input::DRAG_THRESHOLD || !pressNode_)
            return;
        for (Node* n = pressNode_; n && !dragging_; n = n->Parent())
            for (auto& c : n->Components())
                if (auto* h = AsHandler(c.get()); h && h->WantsDrag() && c->IsActiveAndEnabled()) {
                    dragging_ = c.get();
                    break;
                }
        if (!dragging_)
            return;
        if (pressed_ && pressed_ != dragging_) {
            AsHandler(pressed_)->OnPointerUp(data); // the scroll view takes over: no click
            pressed_ = nullptr;
        }
        AsHandler(dragging_)->OnBeginDrag(data);
        // OnBeginDrag may disable its own component, and DeactivateComponent then clears
        // dragging_.
        if (dragging_)
            AsHandler(dragging_)->OnDrag(data);
        return;
    }
    case PendingInput::Up: {
        if (!pointerDown_)
            return;
        pointerDown_ = false;
        input_.down_ = false;
        input_.releasedThisFrame_ = true;
        input_.position_ = e.pos;
        PointerEventData data{e.pos, pressPos_, e.pos - lastPos_};
        // Read before dragging_ is cleared; a handler that is both pressed and dragged gets
        // OnPointerUp but no click.
        bool dragged = dragging_ != nullptr;
        if (dragging_) {
            Component* d = dragging_;
            dragging_ = nullptr;
            AsHandler(d)->OnEndDrag(data);
        }
        if (Component* p = pressed_) {
            pressed_ = nullptr;
            AsHandler(p)->OnPointerUp(data);
            // Checked after OnPointerUp, which may have disabled or destroyed the component.
            if (!dragged && !p->destroyed_ && p->IsActiveAndEnabled()) {
                Node* hit = HitTest(e.pos);
                // The release may land on any descendant of the pressed node, not just on the node
                // first hit.
                bool over = hit && (hit == &p->GetNode() || hit->IsDescendantOf(p->GetNode()));
                if (over && CanvasGroup::IsInteractable(*hit))
                    AsHandler(p)->OnPointerClick(data);
            }
        }
        pressNode_ = nullptr;
        return;
    }
    case PendingInput::KeyDown:
        input_.KeyDown.Invoke(e.key);
        // Read after the event, so a listener that moves the focus sends this same key to the new
        // handler.
        if (focus_)
            focus_->OnKey(e.key);
        return;
    case PendingInput::Text:
        input_.Text.Invoke(e.text);
        if (focus_)
            focus_->OnTextInput(e.text);
        return;
    }
}

void Scene::SetViewport(const Viewport& v) {
    bool changed = v.windowWidth != viewport_.windowWidth || v.windowHeight != viewport_.windowHeight;
    viewport_ = v;
    // Resized before the event is raised, so listeners lay out against the new canvas size.
    root_->Rect().SetCentered(viewport_.CanvasSize());
    if (changed)
        ScreenSizeChanged.Invoke();
}

std::size_t Scene::NodeCount() const {
    std::size_t count = 0;
    // Counts the root, inactive nodes and nodes still awaiting destruction, so a scene with no
    // other nodes gives 1.
    std::vector<const Node*> todo{root_.get()};
    while (!todo.empty()) {
        const Node* n = todo.back();
        todo.pop_back();
        ++count;
        for (auto& ch : n->Children())
            todo.push_back(ch.get());
    }
    return count;
}

} // namespace ww
