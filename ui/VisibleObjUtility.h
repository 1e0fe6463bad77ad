#pragma once
// Shows and hides groups of objects or canvas groups in one call. It changes only the active flags or
// the groups' alpha and input flags it is given; nullptr entries are skipped.
#include <vector>

namespace ww {
class Node;
class CanvasGroup;
} // namespace ww

class VisibleObjUtility {
public:
    static void VisibleObjs(const std::vector<ww::Node*>& objects, bool visible);
    // Alpha 1 or 0, and the group takes input exactly when visible.
    static void VisibleCanvasGroupObj(ww::CanvasGroup* group, bool visible);
    static void VisibleCanvasGroup(const std::vector<ww::CanvasGroup*>& groups, bool visible);
};
