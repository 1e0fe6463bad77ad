#pragma once
// An element of the scene tree: a name, an active flag, a RectTransform, components and children in
// sibling order (drawing order: earlier siblings are drawn first, later ones on top). A node owns its
// children and components. Destroy() only marks the node; the scene removes it at the end of the frame,
// so callbacks may destroy nodes (their own included) safely. Paths are names joined by '/', relative
// to the node asked (Find) or from the scene root (Path).
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/RectTransform.h"

namespace ww {

class Scene;

class Node {
public:
    Node(Scene& scene, std::string name, Node* parent);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene& GetScene() const { return scene_; }
    Node* Parent() const { return parent_; }
    RectTransform& Rect() { return rect_; }
    const RectTransform& Rect() const { return rect_; }

    // Free-form tag (used by trigger areas and tests).
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    Node& AddChild(std::string name);
    std::size_t ChildCount() const { return children_.size(); }
    Node& Child(std::size_t i) const { return *children_.at(i); }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    // Finds a descendant by relative path ("board/cell_3"); an empty path is this node.
    Node* Find(std::string_view path) const;
    // Path from the scene root, without the root's own name ("popups/win/next").
    std::string Path() const;
    bool IsDescendantOf(const Node& other) const;

    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Moves the node under another parent, last in its children. keepCanvasPosition keeps where it
    // stands on the canvas (its anchored position is recomputed).
    void SetParent(Node& newParent, bool keepCanvasPosition = false);

    // Marks the node and its subtree for removal at the end of the frame; it is deactivated at once.
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }

    template <class T, class... A>
    T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    // Adds a component whose fields are set by configure before its OnCreated runs, the way a scene
    // file sets a component's configuration before it wakes.
    template <class T, class F>
    T& AddComponentWith(F&& configure) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>();
        T& ref = *c;
        configure(ref);
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto p = dynamic_cast<T*>(c.get()); p && !c->destroyed_)
                return p;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto p = n->GetComponent<T>())
                return p;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !active_)
            return;
        for (auto& c : components_)
            if (auto p = dynamic_cast<T*>(c.get()); p && !c->destroyed_)
                out.push_back(p);
        for (auto& ch : children_)
            ch->GetComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Removes a component at the end of the frame.
    void RemoveComponent(Component& c);

private:
    friend class Scene;
    friend class RectTransform;
    void Attach(std::unique_ptr<Component> c);
    void PropagateActive(bool nowActive);
    void MarkTransformDirty();
    void DestroyNow(); // scene only: runs OnDestroy of the subtree

    Scene& scene_;
    std::string name_;
    std::string tag_;
    Node* parent_;
    RectTransform rect_;
    bool active_ = true;
    bool destroyed_ = false;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace ww
