#pragma once
// Sets up the canvas on its own object when it is created: its render mode and its sorting order
// (canvasLayer), so that a screen or popup layer sorts where the scene wants it. Configure it with
// Node::AddComponentWith, since it acts at creation. It changes nothing else; the engine has a single
// camera, so a camera-space canvas needs no camera assigned.
#include "core/MonoHandler.h"
#include "platform/Canvas.h"

class UICanvasRenderModePlaying : public MonoHandler {
public:
    ww::Canvas::RenderMode renderMode = ww::Canvas::RenderMode::ScreenSpaceOverlay;
    int canvasLayer = 1;
    ww::Canvas* canvas = nullptr;

protected:
    void OnCreated() override;
};
