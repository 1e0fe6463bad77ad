#pragma once
// Reports the screen resolution and the size of the game's view in it (the canvas, which covers the
// whole screen), for layout code that must tell tall phones from tablets. Read-only.
#include "core/MonoHandler.h"
#include "platform/Math.h"

class RatioResolution : public MonoHandler {
public:
    // Output pixels of the window or screen.
    ww::Vec2 ScreenResolution() const;
    // Pixels that the game's canvas covers inside it (all of them).
    ww::Vec2 GameViewSize() const;
    // Height over width of the screen.
    float AspectRatio() const;
};
