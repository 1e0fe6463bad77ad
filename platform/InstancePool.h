#pragma once
// A pool of instances of one template under a parent node. An inactive instance is free: Get() reuses
// the first inactive one (activating it) or creates a new one with the factory; ReturnAll() deactivates
// every instance. Instances are never destroyed during a run; the parent's subtree owns them. Tweens on
// an instance may still finish after it went back to the pool.
#include <functional>
#include <vector>

#include "platform/Node.h"

namespace ww {

template <class T>
class InstancePool {
public:
    // The factory builds one instance under the given parent and returns its component.
    using Factory = std::function<T&(Node& parent)>;

    InstancePool() = default;
    InstancePool(Node& parent, Factory factory, int initialCount = 0) { Init(parent, std::move(factory), initialCount); }

    void Init(Node& parent, Factory factory, int initialCount = 0) {
        parent_ = &parent;
        factory_ = std::move(factory);
        for (int i = 0; i < initialCount; ++i) {
            T& t = factory_(*parent_);
            t.GetNode().SetActive(false);
            items_.push_back(&t);
        }
    }
    bool Initialized() const { return parent_ != nullptr; }

    T& Get() {
        for (T* t : items_)
            if (!t->GetNode().ActiveSelf()) {
                t->GetNode().SetActive(true);
                return *t;
            }
        T& t = factory_(*parent_);
        t.GetNode().SetActive(true);
        items_.push_back(&t);
        return t;
    }
    void Return(T& t) { t.GetNode().SetActive(false); }
    void ReturnAll() {
        for (T* t : items_)
            t->GetNode().SetActive(false);
    }
    const std::vector<T*>& Instances() const { return items_; }
    std::size_t ActiveCount() const {
        std::size_t n = 0;
        for (T* t : items_)
            n += t->GetNode().ActiveSelf() ? 1 : 0;
        return n;
    }
    Node* Parent() const { return parent_; }

private:
    Node* parent_ = nullptr;
    Factory factory_;
    std::vector<T*> items_;
};

} // namespace ww
