#pragma once
// Maps window pixels to the 1080 x 1920 reference canvas (one uniform scale, letterboxed) and the canvas
// to world units (10 world units high, 192 canvas pixels each). Window y grows downwards; canvas and
// world y grow upwards, with the origin at the canvas centre.
#include "platform/Math.h"

namespace ww {

constexpr float CANVAS_WIDTH = 1080.f;
constexpr float CANVAS_HEIGHT = 1920.f;
constexpr float PIXELS_PER_WORLD_UNIT = 192.f;

struct Viewport {
    int windowWidth = 540, windowHeight = 960; // output pixels (window or screenshot surface)

    float Scale() const { return std::min(windowWidth / CANVAS_WIDTH, windowHeight / CANVAS_HEIGHT); }
    Vec2 Offset() const { // window position of the canvas' top-left corner
        float s = Scale();
        return {(windowWidth - CANVAS_WIDTH * s) * 0.5f, (windowHeight - CANVAS_HEIGHT * s) * 0.5f};
    }
    Vec2 WindowToCanvas(Vec2 w) const {
        float s = Scale();
        Vec2 o = Offset();
        return {(w.x - o.x) / s - CANVAS_WIDTH * 0.5f, CANVAS_HEIGHT * 0.5f - (w.y - o.y) / s};
    }
    Vec2 CanvasToWindow(Vec2 c) const {
        float s = Scale();
        Vec2 o = Offset();
        return {o.x + (c.x + CANVAS_WIDTH * 0.5f) * s, o.y + (CANVAS_HEIGHT * 0.5f - c.y) * s};
    }
    static constexpr Vec2 CanvasToWorld(Vec2 c) { return c / PIXELS_PER_WORLD_UNIT; }
    static constexpr Vec2 WorldToCanvas(Vec2 w) { return w * PIXELS_PER_WORLD_UNIT; }
    Vec2 WindowToWorld(Vec2 w) const { return CanvasToWorld(WindowToCanvas(w)); }
};

} // namespace ww
