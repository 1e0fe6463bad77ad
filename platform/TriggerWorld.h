#pragma once
// The scene's overlap checks between trigger colliders. The scene steps it once per frame after the
// tweens, so shapes are tested where this frame's updates and tweens left them. Every pair of
// registered colliders is compared (the scenes hold a few dozen at most); a pair that starts to
// overlap gets one enter call on each side, one that stops gets one exit call on each side. A callback
// may switch colliders on or off or destroy them: a collider unregistered during a step receives no
// further calls of that step, and its pairs are forgotten without exit calls.
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace ww {

class Collider2D;

class TriggerWorld {
public:
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    bool Contains(const Collider2D& collider) const;
    std::size_t Count() const;
    // Tests every pair and runs the enter and exit calls.
    void Step();
    // True when the two are registered and were overlapping at the last step.
    bool Touching(const Collider2D& a, const Collider2D& b) const;

private:
    struct Entry {
        Collider2D* collider;
        std::uint64_t id; // registration number: a collider registered again is a new entry
    };
    using Pair = std::pair<std::uint64_t, std::uint64_t>; // lower id first
    Collider2D* Find(std::uint64_t id) const;
    std::uint64_t IdOf(const Collider2D& c) const;

    std::vector<Entry> entries;
    std::set<Pair> touching;
    std::uint64_t nextId = 1;
};

} // namespace ww
