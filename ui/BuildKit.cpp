/*
 * Builds scene pieces from nodes and components. The child helpers create a node and lay out its
 * rectangle, the Add helpers attach one component to a node that already exists, and gradients and
 * sprites both go through AddImage before setting their own fields. The pin and stretch helpers
 * rewrite the anchors of a node already placed, so they come after its first placement. Nothing is
 * stored here between calls: what is made belongs to the nodes, and callers get references or
 * pointers to adjust further.
 */
#include "ui/BuildKit.h"

#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/RectMask.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "platform/VerticalLayoutGroup.h"

namespace kit {

namespace {
// The subscriptions a builder tied to a node; they end with it.
class KeptConnections : public ww::Component {
public:
    ww::Connections connections;
};
} // namespace

void Keep(ww::Node& owner, ww::Connection connection) {
    // One holder serves the whole node: the first call adds it and later calls append to it, so
    // several subscriptions on one owner end together.
    auto* kept = owner.GetComponent<KeptConnections>();
    if (!kept)
        kept = &owner.AddComponent<KeptConnections>();
    kept->connections += std::move(connection);
}

ww::Node& Child(ww::Node& parent, const std::string& name, ww::Vec2 size, ww::Vec2 position) {
    ww::Node& n = parent.AddChild(name);
    n.Rect().SetCentered(size, position);
    return n;
}

ww::Node& StretchChild(ww::Node& parent, const std::string& name, float left, float bottom, float right,
                       float top) {
    ww::Node& n = parent.AddChild(name);
    n.Rect().SetStretch(left, bottom, right, top);
    return n;
}

void PinToBottom(ww::Node& node, float referenceHeight) {
    ww::RectTransform& r = node.Rect();
    const ww::Vec2 at = r.AnchoredPosition();
    // The middle of the vertical anchors, as a fraction of the parent's height; multiplied by the
    // reference height it turns the old offset into a distance from the bottom edge.
    const float anchorY = (r.AnchorMin().y + r.AnchorMax().y) * 0.5f;
    // Read before the anchors change, because the size of a vertically stretched rectangle depends
    // on them.
    const ww::Vec2 size = r.Size();
    r.SetAnchors({r.AnchorMin().x, 0}, {r.AnchorMax().x, 0});
    // With both vertical anchors equal, the size delta's y is the height itself; x keeps its delta
    // because the horizontal anchors keep their spread.
    r.SetSizeDelta({r.SizeDelta().x, size.y});
    // For example, a centred node at y -800 with height 1920 gets -800 + 0.5 * 1920 = 160, so it
    // stays 160 above the bottom.
    r.SetAnchoredPosition({at.x, at.y + anchorY * referenceHeight});
}

void PinToTop(ww::Node& node, float referenceHeight) {
    ww::RectTransform& r = node.Rect();
    const ww::Vec2 at = r.AnchoredPosition();
    const float anchorY = (r.AnchorMin().y + r.AnchorMax().y) * 0.5f;
    const ww::Vec2 size = r.Size();
    r.SetAnchors({r.AnchorMin().x, 1}, {r.AnchorMax().x, 1});
    r.SetSizeDelta({r.SizeDelta().x, size.y});
    // The mirror case: a centred node at y 800 gets 800 - 0.5 * 1920 = -160, which is 160 below
    // the top edge.
    r.SetAnchoredPosition({at.x, at.y - (1.f - anchorY) * referenceHeight});
}

void StretchVertically(ww::Node& node, float width, float x, float bottomInset, float topInset) {
    ww::RectTransform& r = node.Rect();
    r.SetAnchors({0.5f, 0}, {0.5f, 1});
    r.SetPivot({0.5f, 0.5f});
    r.SetSizeDelta({width, -(bottomInset + topInset)});
    // Unequal insets shift the centre by half their difference: bottom 200 and top 100 give a
    // height 300 less than the parent's and a centre 50 above its middle.
    r.SetAnchoredPosition({x, (bottomInset - topInset) * 0.5f});
}

ww::Image& AddImage(ww::Node& node, ww::Color color, ww::ImageShape shape, float radius, bool takesPresses) {
    auto& img = node.AddComponent<ww::Image>();
    img.color = color;
    img.shape = shape;
    img.cornerRadius = radius;
    img.raycastTarget = takesPresses;
    return img;
}

ww::Image& AddGradient(ww::Node& node, ww::Color top, ww::Color bottom, ww::ImageShape shape, float radius,
                       bool takesPresses) {
    auto& img = AddImage(node, ww::Color::White(), shape, radius, takesPresses);
    img.gradientTop = top;
    img.gradientBottom = bottom;
    return img;
}

ww::Image& AddSprite(ww::Node& node, const std::string& sprite, ww::Color tint) {
    auto& img = AddImage(node, tint, ww::ImageShape::Sprite);
    img.sprite = sprite;
    img.preserveAspect = true;
    return img;
}

void SoftShadow(ww::Image& image, ww::Vec2 offset, float blur, ww::Color color) {
    image.shadow.enabled = true;
    image.shadow.offset = offset;
    image.shadow.blur = blur;
    image.shadow.color = color;
}

ww::Text& AddText(ww::Node& node, const std::string& text, const TextStyle& style) {
    auto& t = node.AddComponent<ww::Text>();
    t.text = text;
    t.fontSize = style.size;
    t.color = style.color;
    t.bold = style.bold;
    // The display face needs both flags, so a label that is not bold ignores the style's display
    // setting.
    t.display = style.bold && style.display;
    t.alignment = style.alignment;
    t.wrap = style.wrap;
    if (style.fit) {
        t.autoSize = true;
        // Integer division rounds the default down: size 45 gives a minimum of 22.
        t.minSize = style.minSize > 0 ? style.minSize : style.size / 2;
        t.maxSize = style.size;
    }
    return t;
}

VerticalList MakeVerticalList(ww::Node& view, float spacing, float paddingTop, float paddingBottom) {
    view.AddComponent<ww::RectMask>();
    ww::Node& content = view.AddChild("content");
    content.Rect().SetAnchors({0, 1}, {1, 1});
    // The pivot on the top edge keeps that edge in place when the fitted height changes, so added
    // rows extend the content downwards.
    content.Rect().SetPivot({0.5f, 1});
    content.Rect().SetSizeDelta({0, 0});
    content.Rect().SetAnchoredPosition({0, 0});
    auto& layout = content.AddComponent<ww::VerticalLayoutGroup>();
    layout.spacing = spacing;
    layout.padding = {0, 0, paddingTop, paddingBottom};
    layout.childAlignment = ww::Alignment::UpperCenter;
    layout.fitHeight = true;
    auto& scroll = view.AddComponentWith<ww::ScrollRect>([&](ww::ScrollRect& s) {
        s.content = &content;
        s.viewport = &view;
        s.horizontal = false;
        s.movementType = ww::ScrollRect::Movement::Elastic;
    });
    return {&content, &layout, &scroll};
}

} // namespace kit
