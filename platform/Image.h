#pragma once
// A drawn rectangle of the UI: a plain, rounded or circular shape (anti-aliased edges, optional
// vertical gradient, soft drop shadow and outline) or a sprite from the SpriteLibrary tinted by the
// colour. fillAmount cuts the shape or sprite horizontally, vertically or radially (progress bars,
// timers). The shape fills the node's rectangle; a circle is the ellipse inscribed in it. It keeps no
// textures of its own and draws nothing when fillAmount is 0.
#include <optional>
#include <string>
#include <vector>

#include "platform/Graphic.h"
#include "platform/RenderContext.h"

namespace ww {

enum class ImageShape { Rect, RoundedRect, Circle, Sprite };
enum class FillMethod { Horizontal, Vertical, Radial360 };

struct DropShadow {
    bool enabled = false;
    Vec2 offset{0, -8}; // canvas pixels (y up: negative is below)
    float blur = 18;    // width of the soft edge, canvas pixels
    Color color{0.f, 0.f, 0.f, 0.25f};
};

class Image : public Graphic {
public:
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    enum Origin { ORIGIN_LEFT_OR_BOTTOM = 0, ORIGIN_RIGHT_OR_TOP = 1 };

    ImageShape shape = ImageShape::Rect;
    float cornerRadius = 0;                           // canvas pixels, RoundedRect only
    std::optional<Color> gradientTop, gradientBottom; // either set: a vertical ramp, multiplied by colour
    std::string sprite;                               // name in the SpriteLibrary, Sprite only
    bool preserveAspect = false;                      // fit the sprite inside the rectangle
    float fillAmount = 1.f;                           // [0, 1]
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true; // Radial360
    DropShadow shadow;
    float outlineWidth = 0; // canvas pixels, drawn inside the edge
    Color outlineColor = Color::Black();

    void Draw(RenderContext& ctx) const override;
    // A sprite of at least WARM_MIN_PIXELS on its longest side is prepared at its size now, both as it
    // is copied at rest and as the raster that serves while its size animates.
    static constexpr int WARM_MIN_PIXELS = 256;
    // A sprite counts as animating until its size has held for SPRITE_SETTLE_FRAMES frames: a tween
    // that overshoots (an OutBack scale) holds its largest size for a frame or two, which is no rest
    // worth an exact raster of its own (a thousand-pixel glow took 35 ms there).
    static constexpr int SPRITE_SETTLE_FRAMES = 3;
    void Warm(RenderContext& ctx) const override;
    // An opaque, unrotated, uncut rectangle of one colour over the whole output.
    bool CoversOutput(const RenderContext& ctx, float alpha) const override;
    // A sprite's first raster, or a shape's and its shadow's, as Draw will ask for them, started on a
    // worker thread.
    void Prefetch(RenderContext& ctx) const override;

    // The local-space outline of the (uncut) shape at an output scale, counter-clockwise (y up).
    void BuildOutline(float outputScale, std::vector<Vec2>& out) const;
    // The local rectangle the shape covers (a sprite with preserveAspect is fitted inside the node's).
    ww::Rect ShapeRect() const;

private:
    // The textured shapes of this image at output scales ax (x) and ay (y) and mean scale: its body with
    // the tint to draw it in, and its shadow when it casts one.
    struct ShapeSpecs {
        RenderContext::ShapeSpec body, shadow;
        Color bodyTint, shadowTint;
        bool hasShadow = false;
    };
    ShapeSpecs SpecsAt(float ax, float ay, float scale) const;
    // Whether a draw at transform m takes its shape from the context's shape textures.
    bool FromShapeTexture(const Affine2& m, float fill, bool resized, bool fromRest) const;
    // The sprite raster a draw at transform m asks for: its size in output pixels, and the exact output
    // rectangle of an unrotated, uncut copy (0 x 0 otherwise), as DrawTexture rounds it.
    struct SpriteRequest {
        int w = 0, h = 0, copyW = 0, copyH = 0;
    };
    SpriteRequest SpriteRequestAt(const Affine2& m, float scale, bool whole) const;
    // The sprite's own size, looked up once per sprite name, for a fitted sprite.
    void LookUpNativeSize(RenderContext& ctx) const;
    mutable Vec2 nativeSize_{}; // sprite's own size, looked up once per sprite name
    mutable std::string nativeFor_;
    mutable Vec2 drawnSize_{-1, -1}; // output size last drawn from a cached texture, to tell a size tween
    mutable Vec2 restSize_{-1, -1};  // its size at the canvas scale last drawn, to tell a tween of the rectangle
    mutable int settling_ = 0;       // frames until a sprite whose size changed counts as at rest
};

} // namespace ww
