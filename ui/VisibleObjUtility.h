#pragma once
// Shows and hides groups of objects or canvas groups in one call. It changes only the active flags or
// the groups' alpha and input flags it is given; nullptr entries are skipped. Lists and fixed arrays
// are both accepted, as screens keep their objects in either.
#include <array>
#include <cstddef>
#include <vector>

namespace ww {
class Node;
class CanvasGroup;
} // namespace ww

class VisibleObjUtility {
public:
    static void VisibleObjs(const std::vector<ww::Node*>& objects, bool visible) {
        VisibleObjs(objects.data(), objects.size(), visible);
    }
    template <std::size_t N>
    static void VisibleObjs(const std::array<ww::Node*, N>& objects, bool visible) {
        VisibleObjs(objects.data(), N, visible);
    }
    // Alpha 1 or 0, and the group takes input exactly when visible.
    static void VisibleCanvasGroupObj(ww::CanvasGroup* group, bool visible);
    static void VisibleCanvasGroup(const std::vector<ww::CanvasGroup*>& groups, bool visible) {
        VisibleCanvasGroup(groups.data(), groups.size(), visible);
    }
    template <std::size_t N>
    static void VisibleCanvasGroup(const std::array<ww::CanvasGroup*, N>& groups, bool visible) {
        VisibleCanvasGroup(groups.data(), N, visible);
    }

private:
    static void VisibleObjs(ww::Node* const* objects, std::size_t count, bool visible);
    static void VisibleCanvasGroup(ww::CanvasGroup* const* groups, std::size_t count, bool visible);
};
