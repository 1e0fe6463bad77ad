/*
 * Draws a world-space line in the current theme's colours and width; its setters reach the
 * renderer through Line(), which finds or adds it on first use, so points can be set before any
 * other call.
 */
#include "play/Trail.h"

#include "platform/LineRenderer.h"
#include "platform/Node.h"
#include "progression/ThemeManager.h"

ww::LineRenderer& Trail::Line() {
    if (!lineRenderer) {
        lineRenderer = GetNode().GetComponent<ww::LineRenderer>();
        if (!lineRenderer)
            lineRenderer = &GetNode().AddComponent<ww::LineRenderer>();
    }
    return *lineRenderer;
}

void Trail::OnCreated() {
    Line().useWorldSpace = true;
    ApplyTheme();
}

void Trail::Start() {
    // The flag keeps this to one subscription. A theme that changed between creation and this
    // point is picked up by the ApplyTheme below.
    if (auto* themes = ThemeManager::TryInstance(); themes && !subscribed) {
        subscribed = true;
        connections += themes->UpdateTheme.Subscribe([this](int) { ApplyTheme(); });
    }
    ApplyTheme();
}

void Trail::ApplyTheme() {
    ww::LineRenderer& line = Line();
    // Without a theme manager the built-in theme supplies the trail, so the line always has a
    // style.
    const ThemeTrail& trail = ThemeManager::TryInstance()
                                  ? ThemeManager::TryInstance()->GetCurrentThemeData().trail
                                  : ThemeManager::BuiltInTheme().trail;
    line.startColor = trail.startColor;
    line.endColor = trail.endColor;
    line.width = trail.width;
}

void Trail::SetPoints(const std::vector<ww::Vec2>& points) {
    ww::LineRenderer& line = Line();
    line.useWorldSpace = true;
    line.points = points;
}

const std::vector<ww::Vec2>& Trail::GetPoints() const {
    static const std::vector<ww::Vec2> none;
    return lineRenderer ? lineRenderer->points : none;
}
