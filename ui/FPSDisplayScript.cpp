/*
 * Start decides once whether the overlay runs and builds its label; Update then counts frames and
 * rewrites the label from the last finished count. With test mode off at that moment, no label is
 * made and Update returns at once.
 */
#include "ui/FPSDisplayScript.h"

#include <string>

#include "core/GameManager.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Viewport.h"

void FPSDisplayScript::Start() {
    GameManager* game = GameManager::TryInstance();
    active = game && game->testMode;
    if (!active)
        return;
    startTime = GetScene().RealTime();
    ww::Node& n = GetNode().AddChild("fps");
    // 60 x 60, its top-left corner 10 from the left and screen height / 1.08 down from the top.
    n.Rect().SetAnchors({0, 1}, {0, 1});
    n.Rect().SetPivot({0, 1});
    n.Rect().SetSizeDelta({60, 60});
    n.Rect().SetAnchoredPosition({10, -ww::CANVAS_HEIGHT / 1.08f});
    label = &n.AddComponent<ww::Text>();
    label->fontSize = 24;
    label->wrap = false;
    label->alignment = ww::Alignment::MiddleLeft;
}

void FPSDisplayScript::Update(float dt) {
    (void)dt;
    if (!active)
        return;
    ++frames;
    const double now = GetScene().RealTime();
    // The window closes on the first frame more than one second after it opened, and the raw count
    // is kept undivided: 60 frames over 1.02 s show as 60. Until then the label reads 0.
    if (now - startTime > 1.0) {
        lastFPS = frames;
        startTime = now;
        frames = 0;
    }
    if (label) {
        std::string s = std::to_string(lastFPS);
        if (showResolution) {
            const ww::Viewport& v = GetScene().GetViewport();
            s += "_" + std::to_string(v.windowWidth) + "_" + std::to_string(v.windowHeight);
        }
        label->text = s;
    }
}
