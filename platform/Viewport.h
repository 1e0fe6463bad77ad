#pragma once
// Maps window pixels to the game's canvas and the canvas to world units (192 canvas pixels each). The
// canvas is the 1080 x 1920 reference canvas stretched to the window's shape, as phone game canvases
// are: on a window taller than 9:16 it keeps the reference width and grows in height, on a wider one
// it keeps the reference height and grows in width. One uniform scale maps it onto the whole window, so
// nothing is letterboxed; the reference canvas is the part around the centre. Window y grows
// downwards; canvas and world y grow upwards, with the origin at the canvas centre.
#include <algorithm>

#include "platform/Math.h"

namespace ww {

// The reference canvas: what the layout is designed on.
constexpr float CANVAS_WIDTH = 1080.f;
constexpr float CANVAS_HEIGHT = 1920.f;
constexpr float PIXELS_PER_WORLD_UNIT = 192.f;

struct Viewport {
    int windowWidth = 540, windowHeight = 960; // output pixels (window or screenshot surface)

    bool Empty() const { return windowWidth <= 0 || windowHeight <= 0; }
    // Output pixels per canvas pixel.
    float Scale() const {
        if (Empty())
            return 1.f;
        return std::min(windowWidth / CANVAS_WIDTH, windowHeight / CANVAS_HEIGHT);
    }
    // The canvas in canvas pixels: the window's shape, one side of the reference canvas kept. Worked
    // out from the side ratio rather than divided by the scale, so the reference shape gives exactly
    // 1080 x 1920.
    Vec2 CanvasSize() const {
        if (Empty())
            return {CANVAS_WIDTH, CANVAS_HEIGHT};
        const double w = windowWidth, h = windowHeight;
        if (w * CANVAS_HEIGHT >= h * CANVAS_WIDTH) // as wide as 9:16 or wider: the height is kept
            return {static_cast<float>(CANVAS_HEIGHT * w / h), CANVAS_HEIGHT};
        return {CANVAS_WIDTH, static_cast<float>(CANVAS_WIDTH * h / w)};
    }
    Vec2 WindowToCanvas(Vec2 w) const {
        const float s = Scale();
        const Vec2 c = CanvasSize();
        return {w.x / s - c.x * 0.5f, c.y * 0.5f - w.y / s};
    }
    Vec2 CanvasToWindow(Vec2 p) const {
        const float s = Scale();
        const Vec2 c = CanvasSize();
        return {(p.x + c.x * 0.5f) * s, (c.y * 0.5f - p.y) * s};
    }
    static constexpr Vec2 CanvasToWorld(Vec2 c) { return c / PIXELS_PER_WORLD_UNIT; }
    static constexpr Vec2 WorldToCanvas(Vec2 w) { return w * PIXELS_PER_WORLD_UNIT; }
    Vec2 WindowToWorld(Vec2 w) const { return CanvasToWorld(WindowToCanvas(w)); }
};

} // namespace ww
