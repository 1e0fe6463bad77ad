#pragma once
// What automation and tests read from a running scene: the tree as JSON (every node's path, active
// flags, world rectangle, group alpha and text), the text a node shows, and the point a tap on a node
// aims at. Screen points in canvas pixels (top-left origin, y down, as in a screenshot of the canvas:
// 1080 x 1920 at the reference shape) convert to canvas points here. It only reads the scene; it never
// changes it.
#include <optional>
#include <string>
#include <string_view>

#include "platform/Math.h"
#include "platform/Viewport.h"

namespace ww {

class Scene;
class Node;

class SceneDump {
public:
    // {"nodes": [{"path", "name", "active", "activeSelf", "rect": {x, y, w, h}, "alpha", "text"?}, ...]}
    // in drawing order, the root left out; rect is the world rectangle (lower-left corner, y up).
    static std::string Json(const Scene& scene);
    // The text of the node's Text component; nothing when it has none.
    static std::optional<std::string> TextOf(const Node& node);
    // Canvas centre of a node that is active in the hierarchy; nothing when missing or inactive.
    static std::optional<Vec2> TapPoint(const Scene& scene, std::string_view path);
    // A point given in canvas pixels from the canvas' top-left corner, y down (as in a screenshot
    // scaled to the canvas), in the canvas coordinates of a canvas of that size.
    static Vec2 ReferenceToCanvas(Vec2 reference, Vec2 canvasSize = {CANVAS_WIDTH, CANVAS_HEIGHT});
};

} // namespace ww
