/*
 * Lays out a row or a column with the same code by working on a main and a cross axis, which
 * vertical_ maps to height and width or the reverse. The base class asks ContentSize for the size
 * when the node fits its children, then calls Arrange; both measure a child as its size times
 * ScaleOf. Arrange adds up the block first, since its start depends on the free space, then moves
 * a cursor from child to child.
 */
#include "platform/LinearLayoutGroup.h"

#include <algorithm>

#include "platform/Node.h"

namespace ww {

// An axis whose scale is not counted yields 1, so the child is measured unscaled there and Place
// divides by 1.
Vec2 LinearLayoutGroup::ScaleOf(const Node& child) const {
    Vec2 s = child.Rect().LocalScale();
    return {childScaleWidth ? s.x : 1.f, childScaleHeight ? s.y : 1.f};
}

Vec2 LinearLayoutGroup::ContentSize(const std::vector<Node*>& children) const {
    float main = 0, cross = 0;
    for (Node* c : children) {
        Vec2 s = c->Rect().Size(), k = ScaleOf(*c);
        Vec2 scaled{s.x * k.x, s.y * k.y};
        main += vertical_ ? scaled.y : scaled.x;
        cross = std::max(cross, vertical_ ? scaled.x : scaled.y);
    }
    // The check matters: with no children, size() - 1 would wrap round to a huge unsigned number.
    if (!children.empty())
        main += spacing * static_cast<float>(children.size() - 1);
    float padMain = vertical_ ? padding.top + padding.bottom : padding.left + padding.right;
    float padCross = vertical_ ? padding.left + padding.right : padding.top + padding.bottom;
    return vertical_ ? Vec2{cross + padCross, main + padMain} : Vec2{main + padMain, cross + padCross};
}

void LinearLayoutGroup::Arrange(const std::vector<Node*>& children, ww::Rect inner) {
    if (children.empty())
        return;
    const bool controlMain = vertical_ ? controlChildHeight : controlChildWidth;
    const bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    const bool controlCross = vertical_ ? controlChildWidth : controlChildHeight;
    const bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
    const float innerMain = vertical_ ? inner.h : inner.w, innerCross = vertical_ ? inner.w : inner.h;

    // Children sized by the group along the main axis share the inner length equally; others keep
    // their own size.
    const float gaps = spacing * static_cast<float>(children.size() - 1);
    // Both flags are needed; with only one of them the children keep their own length.
    const bool share = controlMain && expandMain;
    // With an inner length of 320, three children and spacing 10, each gets (320 - 20) / 3 = 100.
    // Gaps wider than the inner length give 0 rather than a negative size.
    const float shared = std::max(0.f, (innerMain - gaps) / static_cast<float>(children.size()));
    float total = gaps;
    for (Node* c : children) {
        Vec2 s = c->Rect().Size(), k = ScaleOf(*c);
        total += share ? shared : (vertical_ ? s.y * k.y : s.x * k.x);
    }
    // Along the main axis the block starts at the top (vertical) or the left (horizontal), shifted by
    // the alignment's share of the free space.
    float shift = std::max(innerMain - total, 0.f) * (vertical_ ? AlignY() : AlignX());
    // An inner height of 300 and a block of 200 aligned to the middle start 50 below the top. A
    // block that is too long gets no shift and runs over the far edge.
    float cursor = vertical_ ? inner.YMax() - shift : inner.x + shift;
    for (Node* c : children) {
        Vec2 s = c->Rect().Size(), k = ScaleOf(*c);
        float mainSize = share ? shared : (vertical_ ? s.y * k.y : s.x * k.x);
        float crossSize = vertical_ ? s.x * k.x : s.y * k.y;
        bool setCross = controlCross && expandCross;
        if (setCross)
            crossSize = innerCross;
        ww::Rect r;
        if (vertical_) {
            // The free space may be negative: a child 140 wide in an inner width of 100, centred,
            // starts 20 left of the inner edge and overhangs both sides equally.
            float x = inner.x + (innerCross - crossSize) * AlignX();
            // The cursor is the child's top edge while a Rect starts at its lower corner, hence
            // the subtraction.
            r = {x, cursor - mainSize, crossSize, mainSize};
            cursor -= mainSize + spacing;
        } else {
            // AlignY counts from the top; y grows upwards.
            float y = inner.YMax() - crossSize - (innerCross - crossSize) * AlignY();
            r = {cursor, y, mainSize, crossSize};
            cursor += mainSize + spacing;
        }
        // Place takes its flags as width and height, so main and cross are mapped back here.
        Place(*c, r, vertical_ ? setCross : share, vertical_ ? share : setCross, k);
    }
}

} // namespace ww
