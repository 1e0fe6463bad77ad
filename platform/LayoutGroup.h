#pragma once
// Base of the layout groups: places the active children of its node inside the node's rectangle less
// the padding, and can size the node to its content (fitWidth / fitHeight: a scroll view's content that
// grows with its rows). The layout is rebuilt in the component's Update whenever it is marked dirty or
// the children changed (added, removed, activated, resized), so it settles before the frame is drawn;
// LayoutNow() does it at once for code that needs the positions now. Inactive children are skipped and
// keep their place. It only writes the children's positions (and sizes where a group controls them):
// children must not be anchored to stretch along an axis the group places.
#include <cstddef>
#include <vector>

#include "platform/Alignment.h"
#include "platform/Component.h"

namespace ww {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    Padding padding;
    Alignment childAlignment = Alignment::UpperLeft;
    bool fitWidth = false;
    bool fitHeight = false;

    void MarkDirty() { dirty_ = true; }
    void LayoutNow();

protected:
    void OnEnable() override { dirty_ = true; }
    void Update(float dt) override;

    // The size the children need, padding included.
    virtual Vec2 ContentSize(const std::vector<Node*>& children) const = 0;
    // Places the children inside `inner`, a rectangle in the node's local space (y up).
    virtual void Arrange(const std::vector<Node*>& children, ww::Rect inner) = 0;

    float AlignX() const; // 0 left, 0.5 centre, 1 right
    float AlignY() const; // 0 top, 0.5 middle, 1 bottom: the share of free space above the children
    // Puts a child's (scaled) rectangle at `r` (the node's local space), optionally resizing it.
    static void Place(Node& child, ww::Rect r, bool setWidth, bool setHeight, Vec2 scale);

private:
    std::size_t Signature() const;
    std::vector<Node*> children_;
    std::size_t signature_ = 0;
    bool dirty_ = true;
};

} // namespace ww
