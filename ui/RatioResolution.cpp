/*
 * Reads the window and canvas sizes from the scene's viewport on each call and keeps no copy.
 */
#include "ui/RatioResolution.h"

#include "platform/Scene.h"

ww::Vec2 RatioResolution::ScreenResolution() const {
    const ww::Viewport& v = GetScene().GetViewport();
    return {static_cast<float>(v.windowWidth), static_cast<float>(v.windowHeight)};
}

ww::Vec2 RatioResolution::GameViewSize() const {
    const ww::Viewport& v = GetScene().GetViewport();
    return v.CanvasSize() * v.Scale();
}

float RatioResolution::AspectRatio() const {
    const ww::Vec2 r = ScreenResolution();
    // A 1080 by 2160 screen gives 2; a zero width gives 0.
    return r.x > 0 ? r.y / r.x : 0.f;
}
