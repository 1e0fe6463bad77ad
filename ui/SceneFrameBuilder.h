#pragma once
// Builds the frame every feature of the game stands in: the popup manager, the layout notifier, the
// screen navigator and the shared pools under the managers; the background, the three screens ("menu"
// with the game's title over a decorative wheel, "game", and the chapter list "levels", which the
// menus feature fills), the header bar with its back and settings buttons and information label, the effects layer and the popup layer with the toast "message"; and the play
// controller's optional links that belong to this layer (closing popups, returning flying tiles,
// layout changes for the modes, fades). It builds no feature: each one adds itself to the frame.
// The background, the effects and the popups cover the whole window; the screens and the header stand
// in a portrait column of the reference width, centred, as high as the window's canvas.
#include "platform/Math.h"

namespace ww {
class Node;
class Scene;
} // namespace ww
struct CoreManagers;
struct SceneContext;

class SceneFrameBuilder {
public:
    static constexpr float HEADER_HEIGHT = 190;
    // The width of the portrait column the screens and the header stand in (the reference width).
    static constexpr float COLUMN_WIDTH = 1080;

    // Builds the frame under root; managers is the node the core managers stand under.
    static SceneContext Add(ww::Scene& scene, ww::Node& root, ww::Node& managers, const CoreManagers& core);
};
