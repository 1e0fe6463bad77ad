/*
 * Turns the list of points into filled polygons: a rectangle for each segment first, then discs
 * over the ends and joints. PointColor supplies the colours of both, so a disc matches the segment
 * ends that meet in it. The geometry is built anew on each Draw.
 */
#include "platform/LineRenderer.h"

#include "platform/Node.h"
#include "platform/RenderContext.h"
#include "platform/Viewport.h"

namespace ww {
namespace {
Color Mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
} // namespace

Color LineRenderer::PointColor(std::size_t i) const {
    // Point colours win over the ramp, but only when their count matches the points; otherwise
    // they are ignored as a whole.
    if (pointColors.size() == points.size() && i < pointColors.size())
        return Mul(pointColors[i], color);
    if ((startColor || endColor) && points.size() > 1) {
        float total = 0, upTo = 0;
        // Measures the whole line and the part up to point i: for points at x 0, 30 and 100, point
        // 1 gets t = 0.3. Each call walks all points, so a ramp on a long line costs Draw
        // quadratic time.
        for (std::size_t k = 1; k < points.size(); ++k) {
            float d = Vec2::Distance(points[k - 1], points[k]);
            total += d;
            if (k <= i)
                upTo += d;
        }
        float t = total > 0 ? upTo / total : 0.f;
        // An end of the ramp that is not set counts as white, which leaves `color` unchanged
        // there.
        return Mul(Color::Lerp(startColor.value_or(Color::White()), endColor.value_or(Color::White()), t),
                   color);
    }
    return color;
}

void LineRenderer::Draw(RenderContext& ctx) const {
    if (points.empty() || width <= 0 || color.a <= 0)
        return;
    const Affine2 m =
        useWorldSpace ? ctx.CanvasToOutput() * Affine2::Scale({PIXELS_PER_WORLD_UNIT, PIXELS_PER_WORLD_UNIT})
                      : ctx.NodeToOutput(GetNode());
    // The width is in canvas pixels even when the points are in world units, so it is divided here
    // by the factor that m multiplies in.
    const float unit = useWorldSpace ? 1.f / PIXELS_PER_WORLD_UNIT : 1.f; // local units per canvas pixel
    const float half = width * 0.5f * unit;
    const float scale = RenderContext::ScaleOf(m);
    // Static to keep their capacity from one call to the next. Segments and discs share poly, so
    // each refills it before use.
    static thread_local std::vector<Vec2> poly, disc;
    // One unit circle, reused for every joint.
    const int n = std::clamp(static_cast<int>(std::ceil(std::sqrt(half * scale) * 6.f)), 8, 64);
    // The corner count follows the square root of the scaled radius: a radius of 25 gives 30
    // corners, and tiny or huge discs stay within 8 to 64.
    disc.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        disc[static_cast<std::size_t>(i)] = {std::cos(2 * PI * i / n), std::sin(2 * PI * i / n)};
    auto drawDisc = [&](Vec2 c, Color col) {
        poly.clear();
        for (Vec2 d : disc)
            poly.push_back(c + d * half);
        ctx.FillPolygon(m, poly, c, Gradient::Solid(col));
    };
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        Vec2 a = points[i], b = points[i + 1];
        Vec2 d = b - a;
        float len = d.Length();
        // Coinciding points give no direction, and dividing by len would fail.
        if (len <= 1e-6f)
            continue;
        Vec2 dir = d / len, nrm{-dir.y, dir.x};
        // A frame whose x axis is across the segment and y axis along it, so the vertical ramp of a
        // gradient runs from point a to point b.
        Affine2 frame{nrm.x, nrm.y, dir.x, dir.y, a.x, a.y};
        poly.assign({{-half, 0}, {half, 0}, {half, len}, {-half, len}});
        ctx.FillPolygon(m * frame, poly, {0, len * 0.5f}, {PointColor(i), PointColor(i + 1), 0, len});
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        bool end = i == 0 || i + 1 == points.size();
        // A single point is drawn as a dot even with caps and joins switched off.
        if ((end && roundCaps) || (!end && roundJoins) || points.size() == 1)
            drawDisc(points[i], PointColor(i));
    }
}

} // namespace ww
