#pragma once
// The line that follows the wheel selection: a line renderer in world space whose colours and width
// come from the current theme's trail and are renewed whenever the theme changes. It draws exactly the
// points it is given and decides nothing about where they lie.
#include <vector>

#include "core/MonoHandler.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace ww {
class LineRenderer;
}

class Trail : public MonoHandler {
public:
    ww::LineRenderer* lineRenderer = nullptr; // the one on its node (added when missing) when not set

    // The line becomes exactly these world points (none: nothing drawn).
    void SetPoints(const std::vector<ww::Vec2>& points);
    const std::vector<ww::Vec2>& GetPoints() const;
    // Paints the line with the current theme's trail.
    void ApplyTheme();

protected:
    void OnCreated() override;
    void Start() override;

private:
    ww::LineRenderer& Line();
    ww::Connections connections;
    bool subscribed = false;
};
