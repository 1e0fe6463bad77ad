/*
 * Keeps the scene tree in order: each parent owns its children through unique_ptr, and parent_ is
 * a plain back pointer. SetActive and SetParent work out whether the effective active state
 * changed and pass it to PropagateActive, which tells the scene component by component. Destroy
 * and RemoveComponent deactivate, mark and queue; DestroyNow later reports the subtree to the
 * scene.
 */
#include "platform/Node.h"

#include <algorithm>

#include "platform/Scene.h"

namespace ww {

Node::Node(Scene& scene, std::string name, Node* parent)
    : scene_(scene), name_(std::move(name)), parent_(parent), rect_(*this) {}

Node::~Node() = default;

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_)
            return false;
    return true;
}

void Node::SetActive(bool active) {
    // A destroyed node may still be switched off but not on again.
    if (active_ == active || (active && destroyed_))
        return;
    // Under an inactive parent only the flag is stored: the effective state stays off, so no
    // component is told.
    bool parentActive = !parent_ || parent_->ActiveInHierarchy();
    active_ = active;
    if (parentActive)
        PropagateActive(active);
}

void Node::PropagateActive(bool nowActive) {
    // Components of this node first, then the children that are active themselves.
    std::vector<Component*> comps;
    // Raw pointers are copied first, so a component added during the calls below cannot invalidate
    // the loop.
    for (auto& c : components_)
        comps.push_back(c.get());
    for (auto* c : comps) {
        if (c->destroyed_)
            continue;
        if (nowActive)
            scene_.ActivateComponent(*c);
        else
            scene_.DeactivateComponent(*c);
    }
    std::vector<Node*> kids;
    for (auto& ch : children_)
        kids.push_back(ch.get());
    // Both conditions are read at the visit, so a child switched off or moved away by an earlier
    // call is left out.
    for (auto* ch : kids)
        if (ch->active_ && ch->parent_ == this)
            ch->PropagateActive(nowActive);
}

Node& Node::AddChild(std::string name) {
    children_.push_back(std::make_unique<Node>(scene_, std::move(name), this));
    return *children_.back();
}

Node* Node::Find(std::string_view path) const {
    const Node* n = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "board//cell_3" and "/board/cell_3" resolve like
        // "board/cell_3".
        if (part.empty())
            continue;
        const Node* next = nullptr;
        for (auto& ch : n->children_)
            if (!ch->destroyed_ && ch->name_ == part) {
                next = ch.get();
                break;
            }
        if (!next)
            return nullptr;
        n = next;
    }
    return const_cast<Node*>(n);
}

std::string Node::Path() const {
    if (!parent_)
        return "";
    std::string up = parent_->Path();
    return up.empty() ? name_ : up + "/" + name_;
}

bool Node::IsDescendantOf(const Node& other) const {
    for (const Node* n = parent_; n; n = n->parent_)
        if (n == &other)
            return true;
    return false;
}

int Node::SiblingIndex() const {
    if (!parent_)
        return 0;
    auto& v = parent_->children_;
    for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i].get() == this)
            return static_cast<int>(i);
    return -1;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_)
        return;
    auto& v = parent_->children_;
    int from = SiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(v.size()) - 1);
    if (from < 0 || from == to)
        return;
    // Ownership leaves the slot before erase, which would otherwise delete this node. The index
    // counts after removal: moving A to 2 in [A, B, C] gives [B, C], then [B, C, A].
    auto self = std::move(v[from]);
    v.erase(v.begin() + from);
    v.insert(v.begin() + to, std::move(self));
}

// The huge index is clamped to the last position.
void Node::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

void Node::SetParent(Node& newParent, bool keepCanvasPosition) {
    // The root cannot move, and a parent inside the own subtree would form a cycle.
    if (!parent_ || &newParent == parent_ || &newParent == this || newParent.IsDescendantOf(*this))
        return;
    // Position and active state must be read before parent_ changes, as both depend on the old
    // ancestors.
    Vec2 canvasPos = rect_.CanvasPosition();
    bool wasActive = ActiveInHierarchy();
    auto& v = parent_->children_;
    auto it = std::find_if(v.begin(), v.end(), [this](auto& p) { return p.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    v.erase(it);
    parent_ = &newParent;
    newParent.children_.push_back(std::move(self));
    MarkTransformDirty();
    if (keepCanvasPosition)
        rect_.SetCanvasPosition(canvasPos);
    bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive)
        PropagateActive(nowActive);
}

void Node::Destroy() {
    if (destroyed_ || !parent_)
        return;
    SetActive(false);
    destroyed_ = true;
    // The node stays in its parent's list for now, so it still counts in SiblingIndex while Find
    // passes over it.
    scene_.destroyQueue_.push_back(this);
}

void Node::RemoveComponent(Component& c) {
    if (c.destroyed_ || c.node_ != this)
        return;
    if (ActiveInHierarchy())
        scene_.DeactivateComponent(c);
    c.destroyed_ = true;
    scene_.componentDestroyQueue_.push_back(&c);
}

void Node::Attach(std::unique_ptr<Component> c) {
    // The component needs its node before the scene hears of it.
    c->node_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    scene_.OnComponentAttached(ref);
}

// The early stop relies on no node becoming clean beneath a dirty ancestor.
void Node::MarkTransformDirty() {
    if (rect_.dirty_)
        return; // descendants are stale already
    rect_.dirty_ = true;
    for (auto& ch : children_)
        ch->MarkTransformDirty();
}

// Children go before their parent's components, and the node itself is reported last.
void Node::DestroyNow() {
    for (auto& ch : children_)
        ch->DestroyNow();
    for (auto& c : components_)
        scene_.OnComponentGone(*c);
    scene_.OnNodeGone(*this);
}

} // namespace ww
