#pragma once
// Where frames come from and go to: a real window (SdlBackend) or an off-screen surface with fixed
// 1/60 s steps (HeadlessBackend). The frame loop asks the backend for the platform's events, the
// length of the next frame, to draw the scene and to show it; both backends draw through the same
// Renderer, so a screenshot of either looks the same. A backend feeds the scene but never runs it.
#include <string>

#include "platform/Math.h"
#include "platform/Viewport.h"

namespace ww {

class Scene;

class Backend {
public:
    static constexpr float FIXED_STEP = 1.f / 60.f;

    virtual ~Backend() = default;

    virtual const char* Name() const = 0;
    virtual bool IsHeadless() const = 0;
    // Hands pending input, window and life-cycle events to the scene (quit, pause, resize).
    virtual void PollEvents(Scene& scene) = 0;
    // Seconds of game time the coming frame advances.
    virtual float NextFrameTime() = 0;
    // Draws the scene into the back buffer (not yet shown).
    virtual void Render(const Scene& scene) = 0;
    // Shows the frame, waiting for vsync or the frame cap where there is one.
    virtual void Present() = 0;
    // Draws the scene now and writes it as a PNG; false with a message on failure.
    virtual bool Screenshot(const Scene& scene, const std::string& pngPath, std::string* error) = 0;
    // Output size in pixels (the scene's viewport follows it).
    virtual Viewport OutputViewport() const = 0;
    // Asks for another output size (the window's, or the off-screen surface's); false when this
    // backend cannot change it.
    virtual bool SetOutputSize(int width, int height) {
        (void)width;
        (void)height;
        return false;
    }

    Color clearColor = Color::FromRgb(0x1B2236);
};

} // namespace ww
