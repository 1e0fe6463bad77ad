/*
 * Keeps a list of registered colliders and the set of id pairs that overlapped at the last step,
 * and turns the difference between two successive sets into callbacks. Contacts are held by id, so
 * each call looks its colliders up again and stops when one has gone. The entries hold bare
 * pointers, so a collider must be removed before it is destroyed.
 */
#include "platform/TriggerWorld.h"

#include <algorithm>

#include "platform/Collider2D.h"

namespace ww {

void TriggerWorld::Add(Collider2D& collider) {
    if (Contains(collider))
        return;
    // Ids start at 1, which leaves 0 free as the "not registered" answer of IdOf.
    entries.push_back({&collider, nextId++});
}

void TriggerWorld::Remove(Collider2D& collider) {
    // Read before the entry is erased: the pairs below are matched by id.
    const std::uint64_t id = IdOf(collider);
    if (!id)
        return;
    std::erase_if(entries, [&](const Entry& e) { return e.collider == &collider; });
    std::erase_if(touching, [id](const Pair& p) { return p.first == id || p.second == id; });
}

bool TriggerWorld::Contains(const Collider2D& collider) const {
    return IdOf(collider) != 0;
}

std::size_t TriggerWorld::Count() const {
    return entries.size();
}

Collider2D* TriggerWorld::Find(std::uint64_t id) const {
    for (const Entry& e : entries)
        if (e.id == id)
            return e.collider;
    return nullptr;
}

std::uint64_t TriggerWorld::IdOf(const Collider2D& c) const {
    for (const Entry& e : entries)
        if (e.collider == &c)
            return e.id;
    return 0;
}

bool TriggerWorld::Touching(const Collider2D& a, const Collider2D& b) const {
    const std::uint64_t ia = IdOf(a), ib = IdOf(b);
    if (!ia || !ib)
        return false;
    return touching.contains({std::min(ia, ib), std::max(ia, ib)});
}

void TriggerWorld::Step() {
    const std::vector<Entry> snapshot = entries;
    std::set<Pair> now;
    for (std::size_t i = 0; i < snapshot.size(); ++i)
        for (std::size_t j = i + 1; j < snapshot.size(); ++j)
            if (Collider2D::Overlaps(*snapshot[i].collider, *snapshot[j].collider))
                now.insert(
                    {std::min(snapshot[i].id, snapshot[j].id), std::max(snapshot[i].id, snapshot[j].id)});

    std::vector<Pair> exits, enters;
    // Both sets are sorted, as set_difference requires. With touching {(1,2), (1,3)} and now
    // {(1,3), (2,3)}, (1,2) exits, (2,3) enters and (1,3) gets no call.
    std::set_difference(touching.begin(), touching.end(), now.begin(), now.end(), std::back_inserter(exits));
    std::set_difference(now.begin(), now.end(), touching.begin(), touching.end(), std::back_inserter(enters));
    // Stored before any callback runs, so Touching already answers for this step and Remove edits
    // the set that the enter loop checks.
    touching = std::move(now);

    // Each call checks that both sides are still registered: an earlier call may have removed one.
    auto call = [this](const Pair& p, bool enter) {
        for (int side = 0; side < 2; ++side) {
            Collider2D* self = Find(side == 0 ? p.first : p.second);
            Collider2D* other = Find(side == 0 ? p.second : p.first);
            if (!self || !other)
                return;
            // A copy, so the callable survives a call that destroys self or replaces its callback.
            auto callback = enter ? self->onTriggerEnter : self->onTriggerExit;
            if (callback)
                callback(*other);
        }
    };
    for (const Pair& p : exits)
        call(p, false);
    for (const Pair& p : enters)
        if (touching.contains(p)) // still a contact: no earlier call removed either side
            call(p, true);
}

} // namespace ww
