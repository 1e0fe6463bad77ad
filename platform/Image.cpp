#include "platform/Image.h"

#include "platform/Node.h"
#include "platform/RenderContext.h"
#include "platform/SpriteLibrary.h"

namespace ww {
namespace {

// Compared with width times height in output pixels: 400 by 400 (160000) is still small, 600 by
// 300 (180000) is large.
constexpr float SMALL_SHAPE_MAX_AREA = 420.f * 420.f;

// A chord strays from its arc by about r * angle² / 8, so a count growing with the square root of
// the radius holds the error near 0.12 pixels. Radius 100 gives 10 * 1.6 = 16 segments; the cap of
// 24 is reached at radius 225.
int SegmentsPerQuarter(float outputRadius) {
    return std::clamp(static_cast<int>(std::ceil(std::sqrt(std::max(outputRadius, 0.f)) * 1.6f)), 2, 24);
}

// Keeps the part of a convex polygon where dot(p, n) <= limit.
void ClipHalfPlane(std::vector<Vec2>& poly, Vec2 n, float limit, std::vector<Vec2>& scratch) {
    scratch.clear();
    const std::size_t count = poly.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The modulo closes the polygon, pairing the last vertex with the first.
        Vec2 a = poly[i], b = poly[(i + 1) % count];
        float da = a.x * n.x + a.y * n.y - limit, db = b.x * n.x + b.y * n.y - limit;
        if (da <= 0)
            scratch.push_back(a);
        // Both tests are strict, so a vertex exactly on the line is kept once by the test above
        // and adds no second point here. With da = -3 and db = 1 the crossing lies at -3 / -4 =
        // 0.75 of the way to b.
        if ((da < 0 && db > 0) || (da > 0 && db < 0))
            scratch.push_back(Vec2::Lerp(a, b, da / (da - db)));
    }
    poly.swap(scratch);
}

// Farthest point of a convex polygon around c along the ray at `degrees`.
Vec2 RayHit(const std::vector<Vec2>& poly, Vec2 c, float degrees) {
    // Solves c + t * d = poly[i] + u * e for each edge by cross products and keeps the largest t.
    // If no edge is hit, t stays 0 and c itself comes back.
    float r = degrees * PI / 180.f;
    Vec2 d{std::cos(r), std::sin(r)};
    float best = 0;
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 a = poly[i] - c, e = poly[(i + 1) % n] - poly[i];
        float den = d.x * e.y - d.y * e.x;
        // An edge parallel to the ray would divide by almost zero; its end points are still found
        // through the neighbouring edges.
        if (std::fabs(den) < 1e-9f)
            continue;
        float t = (a.x * e.y - a.y * e.x) / den, u = (a.x * d.y - a.y * d.x) / den;
        // The small tolerance on u lets a ray through a corner hit at least one of the two edges
        // despite rounding.
        if (u >= -1e-4f && u <= 1 + 1e-4f && t > best)
            best = t;
    }
    return c + d * best;
}

// The sector of a convex polygon swept from the origin angle over fill * 360 degrees.
void RadialCut(std::vector<Vec2>& poly, Vec2 c, float fill, int origin, bool clockwise,
               std::vector<Vec2>& scratch) {
    // Start angles for bottom, right, top and left with y up; the clamp keeps an out-of-range
    // origin inside the table.
    static const float START[4] = {-90.f, 0.f, 90.f, 180.f};
    const float start = START[std::clamp(origin, 0, 3)];
    const float sweep = fill * 360.f;
    struct At {
        float t;
        Vec2 p;
    };
    static thread_local std::vector<At> pts;
    pts.clear();
    for (Vec2 p : poly) {
        float phi = std::atan2(p.y - c.y, p.x - c.x) * 180.f / PI;
        float t = clockwise ? start - phi : phi - start;
        // t becomes the angle travelled from the start in the sweep direction, in [0, 360). fmod
        // keeps the sign, hence the added turn and second fmod: from the bottom, a corner at 135
        // degrees gives 225 counter-clockwise, and clockwise -225 becomes 135.
        t = std::fmod(std::fmod(t, 360.f) + 360.f, 360.f);
        // Corners lying on either cutting ray are left out, because RayHit supplies those points
        // below.
        if (t > 0 && t < sweep)
            pts.push_back({t, p});
    }
    std::sort(pts.begin(), pts.end(), [](const At& a, const At& b) { return a.t < b.t; });
    scratch.clear();
    // The sector runs from the centre to the start ray, through the swept corners in order, to the
    // end ray. A quarter of a square from the bottom gives four points: centre, edge middle,
    // corner, edge middle. poly must stay uncut until both RayHit calls are done.
    scratch.push_back(c);
    scratch.push_back(RayHit(poly, c, start));
    for (auto& a : pts)
        scratch.push_back(a.p);
    scratch.push_back(RayHit(poly, c, clockwise ? start - sweep : start + sweep));
    poly.swap(scratch);
    if (!clockwise)
        return;
    std::reverse(poly.begin(), poly.end()); // keep counter-clockwise order
}

} // namespace

ww::Rect Image::ShapeRect() const {
    ww::Rect r = Rect().LocalRect();
    if (shape != ImageShape::Sprite || !preserveAspect || nativeSize_.x <= 0 || nativeSize_.y <= 0)
        return r;
    // The smaller ratio makes both sides fit: a 200 by 100 sprite in a 300 by 300 rectangle gets s
    // = 1.5, becomes 300 by 150 and moves up by 75. While the native size is unknown the whole
    // rectangle is used, so callers look it up first.
    float s = std::min(r.w / nativeSize_.x, r.h / nativeSize_.y);
    float w = nativeSize_.x * s, h = nativeSize_.y * s;
    return {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
}

void Image::BuildOutline(float outputScale, std::vector<Vec2>& out) const {
    out.clear();
    const ww::Rect r = ShapeRect();
    if (r.w <= 0 || r.h <= 0)
        return;
    if (shape == ImageShape::Circle) {
        // A multiple of four puts points on the ends of both axes, so the ellipse touches all four
        // sides of the rectangle.
        const int n = 4 * SegmentsPerQuarter(std::max(r.w, r.h) * 0.5f * outputScale);
        Vec2 c = r.Center();
        for (int i = 0; i < n; ++i) {
            float a = 2 * PI * i / n;
            out.push_back({c.x + std::cos(a) * r.w * 0.5f, c.y + std::sin(a) * r.h * 0.5f});
        }
        return;
    }
    // Capped at half of each side so that opposite corners cannot overlap: radius 30 on a 100 by
    // 40 rectangle becomes 20.
    const float radius =
        shape == ImageShape::RoundedRect ? std::min({cornerRadius, r.w * 0.5f, r.h * 0.5f}) : 0.f;
    if (radius <= 0.01f) {
        out.insert(out.end(), {{r.x, r.y}, {r.XMax(), r.y}, {r.XMax(), r.YMax()}, {r.x, r.YMax()}});
        return;
    }
    const int segs = SegmentsPerQuarter(radius * outputScale);
    // The order, starting at the lower right, must match the start angles below (-90, 0, 90, 180
    // degrees) to keep the outline counter-clockwise.
    const Vec2 centres[4] = {{r.XMax() - radius, r.y + radius},
                             {r.XMax() - radius, r.YMax() - radius},
                             {r.x + radius, r.YMax() - radius},
                             {r.x + radius, r.y + radius}};
    for (int q = 0; q < 4; ++q) {
        float a0 = -PI * 0.5f + q * PI * 0.5f;
        // Both ends of each arc are included, since the straight sides are simply the steps from
        // one arc to the next.
        for (int i = 0; i <= segs; ++i) {
            float a = a0 + (PI * 0.5f) * i / segs;
            out.push_back({centres[q].x + std::cos(a) * radius, centres[q].y + std::sin(a) * radius});
        }
    }
}

Image::ShapeSpecs Image::SpecsAt(float ax, float ay, float scale) const {
    const ww::Rect r = ShapeRect();
    ShapeSpecs out;
    RenderContext::ShapeSpec& spec = out.body;
    spec.ellipse = shape == ImageShape::Circle;
    spec.width = ax * r.w;
    spec.height = ay * r.h;
    spec.radius =
        shape == ImageShape::RoundedRect ? std::min({cornerRadius, r.w * 0.5f, r.h * 0.5f}) * std::min(ax, ay) : 0.f;
    if (shadow.enabled && shadow.color.a > 0) {
        out.hasShadow = true;
        out.shadow = spec;
        out.shadow.soft = std::max(shadow.blur * scale, RenderContext::FEATHER);
        out.shadowTint = shadow.color.WithAlpha(shadow.color.a * color.a);
    }
    const bool outlined = outlineWidth > 0 && outlineColor.a > 0;
    if (gradientTop || gradientBottom || outlined) {
        auto tint = [&](Color k) { return Color{k.r * color.r, k.g * color.g, k.b * color.b, k.a * color.a}; };
        spec.baked = true;
        spec.top = tint(gradientTop.value_or(Color::White()));
        spec.bottom = tint(gradientBottom.value_or(Color::White()));
        spec.outline = outlined ? outlineWidth * scale : 0.f;
        spec.outlineColor = outlineColor.WithAlpha(outlineColor.a * color.a);
        out.bodyTint = Color::White();
    } else {
        out.bodyTint = color;
    }
    return out;
}

void Image::Warm(RenderContext& ctx) const {
    if (shape != ImageShape::Sprite && fillAmount >= 1.f) {
        // The shapes at rest: what its first frames draw from while a scale opens it.
        const float s = RenderContext::ScaleOf(ctx.CanvasToOutput());
        const ww::Rect r = ShapeRect();
        const float area = r.w * r.h * s * s;
        if (area < WARM_MIN_PIXELS * WARM_MIN_PIXELS || area > RenderContext::SHAPE_TEXTURE_MAX_AREA)
            return;
        const ShapeSpecs specs = SpecsAt(s, s, s);
        if (specs.hasShadow)
            ctx.WarmShape(specs.shadow, specs.shadowTint);
        ctx.WarmShape(specs.body, specs.bodyTint);
        // Shown first at another size (scaling open), its first frame then counts as animating and is
        // drawn from the raster at rest.
        if (drawnSize_.x < 0)
            drawnSize_ = restSize_ = {r.w * s, r.h * s};
        return;
    }
    if (shape != ImageShape::Sprite || sprite.empty() || fillAmount < 1.f)
        return;
    const Affine2 m = ctx.NodeToOutput(GetNode());
    const float scale = RenderContext::ScaleOf(m);
    if (scale <= 0.f)
        return;
    LookUpNativeSize(ctx);
    const SpriteRequest q = SpriteRequestAt(m, scale, true);
    if (std::max(q.w, q.h) < WARM_MIN_PIXELS)
        return;
    SpriteLibrary& sprites = ctx.Sprites();
    sprites.Prepare(ctx.Sdl(), sprite, q.w, q.h, true);
    sprites.Prepare(ctx.Sdl(), sprite, q.w, q.h, false, q.copyW, q.copyH);
    // Shown first at another size, its first frame then counts as animating and takes the raster
    // prepared for that, instead of rasterising its first size at rest.
    if (drawnSize_.x < 0)
        drawnSize_ = {float(q.w), float(q.h)};
}

void Image::LookUpNativeSize(RenderContext& ctx) const {
    if (preserveAspect && nativeFor_ != sprite) {
        nativeFor_ = sprite;
        nativeSize_ = ctx.Sprites().NativeSize(sprite);
    }
}

Image::SpriteRequest Image::SpriteRequestAt(const Affine2& m, float scale, bool whole) const {
    const ww::Rect r = ShapeRect();
    SpriteRequest q;
    q.w = static_cast<int>(std::ceil(r.w * scale));
    q.h = static_cast<int>(std::ceil(r.h * scale));
    if (whole && std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f && m.a > 0 && m.d < 0) {
        const Vec2 p0 = m.Apply({r.x, r.y}), p1 = m.Apply({r.XMax(), r.y}), p3 = m.Apply({r.x, r.YMax()});
        q.copyW = static_cast<int>(std::round(p1.x - p0.x));
        q.copyH = static_cast<int>(std::round(p0.y - p3.y));
    }
    return q;
}

bool Image::CoversOutput(const RenderContext& ctx, float alpha) const {
    auto opaque = [](const std::optional<Color>& c) { return !c || c->a >= 1.f; };
    if (shape != ImageShape::Rect || fillAmount < 1.f || color.a * alpha < 1.f || !opaque(gradientTop) ||
        !opaque(gradientBottom) || (outlineWidth > 0 && outlineColor.a > 0))
        return false;
    const Affine2 m = ctx.NodeToOutput(GetNode());
    if (std::fabs(m.b) > 1e-4f || std::fabs(m.c) > 1e-4f || m.a <= 0 || m.d >= 0)
        return false;
    // The solid inside of the feathered edge reaches half a pixel in from the outline; a pixel of margin.
    const ww::Rect r = Rect().LocalRect();
    const Vec2 low = m.Apply({r.x, r.YMax()}), high = m.Apply({r.XMax(), r.y});
    const Viewport& vp = ctx.GetViewport();
    return low.x <= -1.f && low.y <= -1.f && high.x >= float(vp.windowWidth) + 1.f &&
           high.y >= float(vp.windowHeight) + 1.f;
}

bool Image::FromShapeTexture(const Affine2& m, float fill, bool resized, bool fromRest) const {
    // Small unrotated shapes come from the context's shape textures: exact coverage, and far cheaper for
    // the software renderer than the same shape in triangles.
    // Large rectangles stay rectangle fills (an opaque one is a plain fill, the cheapest of all), and a
    // large shape whose size animates stays geometry: rasterising it at every step would cost more.
    const ww::Rect r = ShapeRect();
    const bool axisAligned = std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f && m.a > 0 && m.d < 0;
    const float outW = m.a * r.w, outH = -m.d * r.h;
    const bool large = outW * outH > SMALL_SHAPE_MAX_AREA;
    const bool plainRect =
        shape == ImageShape::Rect && !shadow.enabled && !(outlineWidth > 0 && outlineColor.a > 0);
    return axisAligned && fill >= 1.f && shape != ImageShape::Sprite &&
           outW * outH <= RenderContext::SHAPE_TEXTURE_MAX_AREA && !(large && (plainRect || (resized && !fromRest)));
}

void Image::Prefetch(RenderContext& ctx) const {
    const float fill = Clamp01(fillAmount);
    if (fill <= 0.f || drawnSize_.x >= 0 || !(color.a > 0.f))
        return; // drawn before: Draw asks for what it has
    const Affine2 m = ctx.NodeToOutput(GetNode());
    const float scale = RenderContext::ScaleOf(m);
    if (scale <= 0.f)
        return;
    if (shape != ImageShape::Sprite) {
        // Its shape and shadow as the first Draw makes them (at rest: nothing has been drawn yet).
        const ww::Rect r = ShapeRect();
        if (r.w <= 0 || r.h <= 0 || !FromShapeTexture(m, fill, false, false))
            return;
        const ShapeSpecs specs = SpecsAt(m.a, -m.d, scale);
        if (specs.hasShadow)
            ctx.PrepareShape(specs.shadow, specs.shadowTint);
        ctx.PrepareShape(specs.body, specs.bodyTint);
        return;
    }
    if (sprite.empty())
        return;
    LookUpNativeSize(ctx);
    // The request Draw makes on its first frame (not animating yet).
    const SpriteRequest q = SpriteRequestAt(m, scale, fill >= 1.f);
    ctx.Sprites().Prepare(ctx.Sdl(), sprite, q.w, q.h, false, q.copyW, q.copyH, true);
}

void Image::Draw(RenderContext& ctx) const {
    const float fill = Clamp01(fillAmount);
    // Fully transparent: nothing shows, and nothing is rasterised for it (the reward rays wait at alpha
    // 0, at a size they never show at).
    if (fill <= 0.f || !(color.a * ctx.Alpha() > 0.f))
        return;
    const Affine2 m = ctx.NodeToOutput(GetNode());
    const float scale = RenderContext::ScaleOf(m);
    if (scale <= 0.f)
        return;
    // The sprite's own size only matters for fitting it (finding it decodes the whole picture).
    if (shape == ImageShape::Sprite)
        LookUpNativeSize(ctx);
    static thread_local std::vector<Vec2> poly, scratch;
    BuildOutline(scale, poly);
    if (poly.size() < 3)
        return;
    const ww::Rect r = ShapeRect();
    if (fill < 1.f) {
        const bool far = fillOrigin == ORIGIN_RIGHT_OR_TOP;
        switch (fillMethod) {
        case FillMethod::Horizontal:
            if (far)
                ClipHalfPlane(poly, {-1, 0}, -(r.XMax() - r.w * fill), scratch);
            else
                ClipHalfPlane(poly, {1, 0}, r.x + r.w * fill, scratch);
            break;
        case FillMethod::Vertical:
            if (far)
                ClipHalfPlane(poly, {0, -1}, -(r.YMax() - r.h * fill), scratch);
            else
                ClipHalfPlane(poly, {0, 1}, r.y + r.h * fill, scratch);
            break;
        case FillMethod::Radial360:
            RadialCut(poly, r.Center(), fill, fillOrigin, fillClockwise, scratch);
            break;
        }
        if (poly.size() < 3)
            return;
    }
    Vec2 centre{};
    for (Vec2 p : poly)
        centre += p;
    centre = centre / static_cast<float>(poly.size());
    if (fill < 1.f && fillMethod == FillMethod::Radial360)
        centre = r.Center();

    if (shape == ImageShape::Sprite) {
        const SpriteRequest q = SpriteRequestAt(m, scale, fill >= 1.f);
        const bool resized = drawnSize_.x >= 0 && (drawnSize_.x != float(q.w) || drawnSize_.y != float(q.h));
        settling_ = resized ? SPRITE_SETTLE_FRAMES : std::max(0, settling_ - 1);
        const bool animating = resized || settling_ > 0;
        drawnSize_ = {float(q.w), float(q.h)};
        if (SDL_Texture* tex = ctx.Sprites().Get(ctx.Sdl(), sprite, q.w, q.h, animating, q.copyW, q.copyH)) {
            if (fill >= 1.f)
                ctx.DrawTexture(tex, m, r, color); // a plain copy when unrotated
            else
                ctx.FillPolygonTextured(m, poly, centre, tex, r, color);
        } else {
            // A missing sprite shows as a loud box with a cross, so it is noticed and never crashes.
            ctx.FillPolygon(m, poly, centre, Gradient::Solid({1.f, 0.f, 1.f, 0.5f * color.a}));
            ctx.StrokePolygon(m, poly, 2.f, {0.3f, 0.f, 0.3f, color.a});
        }
        return;
    }

    const float outW = m.a * r.w, outH = -m.d * r.h;
    const bool resized = drawnSize_.x >= 0 &&
                         (std::fabs(outW - drawnSize_.x) > 0.01f || std::fabs(outH - drawnSize_.y) > 0.01f);
    drawnSize_ = {outW, outH};
    // Its size without the scale of any node above: while only a scale animates (a popup opening), that
    // stays and every frame is drawn scaled from the one raster at rest.
    const float canvasScale = RenderContext::ScaleOf(ctx.CanvasToOutput());
    const Vec2 rest{r.w * canvasScale, r.h * canvasScale};
    const bool restHolds = restSize_.x >= 0 && std::fabs(rest.x - restSize_.x) <= 0.01f &&
                           std::fabs(rest.y - restSize_.y) <= 0.01f;
    restSize_ = rest;
    // Large shapes only: a small one is cheap to rasterise at the quantised sizes, which look closer.
    const bool fromRest = resized && restHolds && rest.x * rest.y >= float(WARM_MIN_PIXELS * WARM_MIN_PIXELS) &&
                          rest.x * rest.y <= RenderContext::SHAPE_TEXTURE_MAX_AREA;
    if (FromShapeTexture(m, fill, resized, fromRest)) {
        ShapeSpecs specs = SpecsAt(m.a, -m.d, scale);
        // A size that changed since the last frame is animating: drawn scaled from its raster at rest, or
        // from a cached nearby size.
        specs.body.animating = specs.shadow.animating = resized;
        const ShapeSpecs atRest = fromRest ? SpecsAt(canvasScale, canvasScale, canvasScale) : ShapeSpecs{};
        const Vec2 c = m.Apply(r.Center());
        if (specs.hasShadow)
            ctx.DrawShape(specs.shadow, c + m.ApplyVector(shadow.offset), specs.shadowTint,
                          fromRest ? &atRest.shadow : nullptr);
        ctx.DrawShape(specs.body, c, specs.bodyTint, fromRest ? &atRest.body : nullptr);
        return;
    }

    if (shadow.enabled && shadow.color.a > 0) {
        Affine2 sm = m * Affine2::Translation(shadow.offset);
        ctx.FillPolygon(sm, poly, centre, Gradient::Solid(shadow.color.WithAlpha(shadow.color.a * color.a)),
                        std::max(shadow.blur * scale, RenderContext::FEATHER));
    }
    Gradient g = Gradient::Solid(color);
    if (gradientTop || gradientBottom) {
        auto tint = [&](Color c) {
            return Color{c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a};
        };
        g = {tint(gradientBottom.value_or(Color::White())), tint(gradientTop.value_or(Color::White())), r.y,
             r.YMax()};
    }
    // An outline wider than the shape would turn the inner edge inside out; it fills the shape instead.
    const float widest = std::max(std::min(r.w, r.h) * 0.5f * scale - RenderContext::FEATHER, 0.f);
    ctx.FillPolygon(m, poly, centre, g, RenderContext::FEATHER, std::min(outlineWidth * scale, widest),
                    outlineColor.WithAlpha(outlineColor.a * color.a));
}

} // namespace ww
