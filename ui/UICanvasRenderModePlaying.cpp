/*
 * Writes the configured values once, at creation; later changes to renderMode or canvasLayer do
 * not reach the canvas from here.
 */
#include "ui/UICanvasRenderModePlaying.h"

#include "platform/Log.h"
#include "platform/Node.h"

void UICanvasRenderModePlaying::OnCreated() {
    MonoHandler::OnCreated();
    canvas = GetNode().GetComponent<ww::Canvas>();
    if (!canvas) {
        ww::Log::Warn("UICanvasRenderModePlaying: no canvas on " + GetNode().Path());
        return;
    }
    canvas->renderMode = renderMode;
    canvas->sortingOrder = canvasLayer;
}
