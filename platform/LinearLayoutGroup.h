#pragma once
// The shared body of VerticalLayoutGroup and HorizontalLayoutGroup: children one after the other along
// the main axis (top to bottom, or left to right) with `spacing` between them, aligned as a block by
// childAlignment. controlChildWidth/Height with childForceExpand sets the children's size: across the
// group, to the inner size; along it, to equal shares of the inner length. Without childForceExpand
// children keep their own size. childScaleWidth/Height count the children's local scale in their size.
#include "platform/LayoutGroup.h"

namespace ww {

class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool childScaleWidth = false;
    bool childScaleHeight = false;

protected:
    explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}
    Vec2 ContentSize(const std::vector<Node*>& children) const override;
    void Arrange(const std::vector<Node*>& children, ww::Rect inner) override;

private:
    Vec2 ScaleOf(const Node& child) const;
    bool vertical_;
};

} // namespace ww
