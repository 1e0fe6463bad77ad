#pragma once
// A polyline of constant width with round joins and caps, anti-aliased by feathered edges: the letter
// wheel's trail, connectors, underlines. Points are in the node's local canvas space, or in world
// units when useWorldSpace (then the node's transform is ignored). Colour is the line's colour, or one
// colour per point, or a start-to-end ramp over the length; each is multiplied by `color`. Segments and
// joints are drawn as separate pieces, so a translucent line is darker where they overlap.
#include <optional>
#include <vector>

#include "platform/Graphic.h"

namespace ww {

class LineRenderer : public Graphic {
public:
    std::vector<Vec2> points;
    bool useWorldSpace = false;
    float width = 12.f;                        // canvas pixels
    std::vector<Color> pointColors;            // used when it has one colour per point
    std::optional<Color> startColor, endColor; // ramp over the length when set
    bool roundJoins = true;
    bool roundCaps = true;

    LineRenderer() { raycastTarget = false; }
    void Draw(RenderContext& ctx) const override;
    // The colour at point i (before the group alpha).
    Color PointColor(std::size_t i) const;
};

} // namespace ww
