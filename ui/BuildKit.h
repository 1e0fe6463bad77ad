#pragma once
// The few drawing steps every scene builder repeats: a named child with a centred or stretched
// rectangle, a plain or gradient Image, a sprite, a soft drop shadow and a label that fits its
// rectangle; and keeping a subscription alive with a node. Every look is spelled out by the caller (colours,
// shadow tint, whether an image takes presses, how a label shrinks), so each builder keeps its own style; the
// kit only removes the repeated wiring. It must not hold any colour, size or behaviour of one builder.
#include <string>

#include "platform/Alignment.h"
#include "platform/Event.h"
#include "platform/Image.h"
#include "platform/Math.h"

namespace ww {
class Node;
class ScrollRect;
class Text;
class VerticalLayoutGroup;
} // namespace ww

namespace kit {

// A child whose rectangle has the given size, centred on the parent's centre plus position.
ww::Node& Child(ww::Node& parent, const std::string& name, ww::Vec2 size, ww::Vec2 position = {});

// A child that fills the parent, inset by the margins (negative margins reach past its edges).
ww::Node& StretchChild(ww::Node& parent, const std::string& name, float left = 0, float bottom = 0,
                       float right = 0, float top = 0);

// Placement on a screen that may be taller than the reference canvas. A node placed at a fixed
// position from the centre of a parent designed 1920 high keeps its distance to the parent's bottom
// (PinToBottom) or top (PinToTop) edge instead, at any parent height. Its size stays.
void PinToBottom(ww::Node& node, float referenceHeight = 1920.f);
void PinToTop(ww::Node& node, float referenceHeight = 1920.f);
// A fixed-width rectangle centred at x that spans the parent's height between a top and a bottom
// inset: the part of a taller screen that grows.
void StretchVertically(ww::Node& node, float width, float x, float bottomInset, float topInset);

// A clipped view that scrolls vertically: view gets the mask and the scroll rect, and its new child
// "content" hangs from the view's top edge, as wide as the view, and grows downwards with its rows (a
// vertical layout, rows centred, spacing between them and padding at top and bottom).
struct VerticalList {
    ww::Node* content = nullptr;
    ww::VerticalLayoutGroup* layout = nullptr;
    ww::ScrollRect* scroll = nullptr;
};
VerticalList MakeVerticalList(ww::Node& view, float spacing = 0, float paddingTop = 0, float paddingBottom = 0);

// An Image in one colour. Decoration lets presses through unless the caller says it takes them.
ww::Image& AddImage(ww::Node& node, ww::Color color, ww::ImageShape shape = ww::ImageShape::Rect,
                    float radius = 0, bool takesPresses = false);

// An Image whose colour is a vertical ramp from top to bottom (over white).
ww::Image& AddGradient(ww::Node& node, ww::Color top, ww::Color bottom, ww::ImageShape shape,
                       float radius = 0, bool takesPresses = false);

// A sprite fitted inside the node's rectangle at its own aspect, tinted; it never takes presses.
ww::Image& AddSprite(ww::Node& node, const std::string& sprite, ww::Color tint = ww::Color::White());

// Keeps a subscription for as long as owner lives (the way a builder wires a button or a screen's
// event to a feature without a component of its own).
void Keep(ww::Node& owner, ww::Connection connection);

// A soft drop shadow; offset in canvas pixels (y up, so a shadow below has a negative y).
void SoftShadow(ww::Image& image, ww::Vec2 offset, float blur, ww::Color color);

// How a label is set. A bold label is drawn in the game's display face unless display is off (long
// texts keep the plain face). With fit on, the text shrinks from size down to minSize (0: half the size)
// to fit its rectangle; with fit off the engine's own shrink limits stay as they are.
struct TextStyle {
    int size = 48;
    ww::Color color = ww::Color::White();
    bool bold = true;
    bool display = true;
    bool fit = true;
    int minSize = 0;
    bool wrap = false;
    ww::Alignment alignment = ww::Alignment::MiddleCenter;
};

ww::Text& AddText(ww::Node& node, const std::string& text, const TextStyle& style);

} // namespace kit
