/*
 * Measures how long a clip lasts; no key order is assumed, so every key is checked.
 */
#include "platform/AnimationClip.h"

#include <algorithm>

namespace ww {

float AnimationClip::Length() const {
    float end = length;
    for (auto& t : tracks)
        for (auto& k : t.keys)
            end = std::max(end, k.time);
    for (auto& e : events)
        end = std::max(end, e.time);
    return end;
}

} // namespace ww
