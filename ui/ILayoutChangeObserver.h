#pragma once
// Anything that re-lays itself out once the screen has settled after a size or orientation change.
// An observer that goes away takes itself off the notifier's list (through the hook the notifier sets
// while it lives), so the notifier never calls a destroyed observer. Header-only and free of
// dependencies, so that any layer's components can implement it.
class ILayoutChangeObserver {
public:
    virtual void NotifyLayoutChange() = 0;

    // Set by the live notifier; called with every observer that goes away.
    static inline void (*departed)(ILayoutChangeObserver*) = nullptr;

protected:
    ILayoutChangeObserver() = default;
    ILayoutChangeObserver(const ILayoutChangeObserver&) = default;
    ILayoutChangeObserver& operator=(const ILayoutChangeObserver&) = default;
    virtual ~ILayoutChangeObserver() {
        if (departed)
            departed(this);
    }
};
