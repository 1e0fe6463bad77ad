/*
 * Decides when the children need placing again and does the steps shared by all arrangements.
 * Update compares a hash of the children with the one kept from the last layout; LayoutNow gathers
 * the active children, may resize the node, and hands the inner rectangle to the subclass's
 * Arrange. The hash is taken last, so sizes written by the layout itself do not trigger another
 * one.
 */
#include "platform/LayoutGroup.h"

#include <bit>
#include <cstdint>
#include <functional>

#include "platform/Node.h"

namespace ww {

namespace {
void Mix(std::size_t& h, std::size_t v) {
    // The shifts make the result depend on order, so two children of different sizes that swap
    // places change the hash.
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}
void Mix(std::size_t& h, float v) {
    // The bits are hashed because a plain conversion would drop the fraction: 10.2 and 10.7 would
    // look the same.
    Mix(h, static_cast<std::size_t>(std::bit_cast<std::uint32_t>(v)));
}
void Mix(std::size_t& h, Vec2 v) {
    Mix(h, v.x);
    Mix(h, v.y);
}
} // namespace

float LayoutGroup::AlignX() const {
    switch (childAlignment) {
    case Alignment::UpperCenter:
    case Alignment::MiddleCenter:
    case Alignment::LowerCenter:
        return 0.5f;
    case Alignment::UpperRight:
    case Alignment::MiddleRight:
    case Alignment::LowerRight:
        return 1.f;
    default:
        return 0.f;
    }
}

float LayoutGroup::AlignY() const {
    switch (childAlignment) {
    case Alignment::MiddleLeft:
    case Alignment::MiddleCenter:
    case Alignment::MiddleRight:
        return 0.5f;
    case Alignment::LowerLeft:
    case Alignment::LowerCenter:
    case Alignment::LowerRight:
        return 1.f;
    default:
        return 0.f;
    }
}

void LayoutGroup::Place(Node& child, ww::Rect r, bool setWidth, bool setHeight, Vec2 scale) {
    RectTransform& rt = child.Rect();
    Vec2 size = rt.Size();
    if (setWidth || setHeight) {
        // r is the size after scaling, so the child's own size is r divided by its scale: a slot
        // 200 wide at scale 0.5 needs a width of 400.
        if (setWidth)
            size.x = scale.x != 0 ? r.w / scale.x : r.w;
        if (setHeight)
            size.y = scale.y != 0 ? r.h / scale.y : r.h;
        rt.SetSize(size);
    }
    // A node is positioned by its pivot: with pivot 0.5, a rectangle at x 10 and 100 wide puts it
    // at 60.
    Vec2 p = rt.Pivot();
    rt.SetLocalPosition({r.x + p.x * r.w, r.y + p.y * r.h});
}

// Covers only sizes, scales and active states. After a change to padding, alignment or a
// subclass's settings, call MarkDirty.
std::size_t LayoutGroup::Signature() const {
    std::size_t h = GetNode().ChildCount();
    Mix(h, Rect().Size());
    for (auto& ch : GetNode().Children()) {
        Mix(h, static_cast<std::size_t>(ch->ActiveSelf() && !ch->IsDestroyed()));
        Mix(h, ch->Rect().Size());
        Mix(h, ch->Rect().LocalScale());
    }
    return h;
}

void LayoutGroup::LayoutNow() {
    children_.clear();
    for (auto& ch : GetNode().Children())
        if (ch->ActiveSelf() && !ch->IsDestroyed())
            children_.push_back(ch.get());
    if (fitWidth || fitHeight) {
        // The resize must come before LocalRect is read below, or the children would be arranged
        // in the old rectangle.
        Vec2 content = ContentSize(children_), size = Rect().Size();
        if (fitWidth)
            size.x = content.x;
        if (fitHeight)
            size.y = content.y;
        Rect().SetSize(size);
    }
    ww::Rect local = Rect().LocalRect();
    ww::Rect inner{local.x + padding.left, local.y + padding.bottom, local.w - padding.left - padding.right,
                   local.h - padding.top - padding.bottom};
    Arrange(children_, inner);
    dirty_ = false;
    signature_ = Signature();
}

void LayoutGroup::Update(float) {
    if (dirty_ || Signature() != signature_)
        LayoutNow();
}

} // namespace ww
