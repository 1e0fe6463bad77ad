#pragma once
// Builds the letter wheel and the word preview strip of the play screen, and gives the shared pools
// their templates for wheel letters, flying letter tiles, the magnifier's trail effects and the win
// burst. It only builds and wires its own pieces; the game scene decides where they stand (the
// layout below) and links them to the rest of the game.
#include "platform/Math.h"
#include "play/LetterShowObj.h" // its users handle the tiles the pools make

namespace ww {
class Node;
class Scene;
} // namespace ww
class LetterObj;
class LetterObjManager;
class LettersSelected;
class PoolsManager;
class Trail;

// Where the pieces stand, in the parent's local space (canvas pixels, y up, from the parent's pivot).
struct WheelLayout {
    ww::Vec2 wheelPosition{0, -560};
    float discDiameter = 740;
    float radius = 1.4f;  // world units: the circle the letters stand on
    float tileSize = 136; // a wheel letter's tile
    ww::Vec2 previewPosition{0, -110};
    ww::Vec2 previewSize{900, 132};
    float previewTileSize = 104;
    // The short message over the strip ("Already found", "Extra word!"), from the strip's centre.
    ww::Vec2 messagePosition{0, 114};
    ww::Vec2 messageSize{560, 76};
    float flyingTileSize = 150; // the flying letter tile; also the found-word animations' reference size
};

struct WheelParts {
    ww::Node* wheel = nullptr; // "wheel": the wheel area (touches land here)
    LetterObjManager* manager = nullptr;
    Trail* trail = nullptr;                // "wheel/trail"
    ww::Node* letters = nullptr;           // "wheel/letters": the wheel letters' container
    ww::Node* touchPoint = nullptr;        // "wheel/touchPoint"
    ww::Node* preview = nullptr;           // "preview": the strip
    ww::Node* previewBackground = nullptr; // "preview/background"
    ww::Node* previewContainer = nullptr;  // "preview/container"
    ww::Node* previewMessage = nullptr;    // "preview/message"
    LettersSelected* lettersSelected = nullptr;
};

class WheelBuilder {
public:
    // The wheel and the strip under parent; the pools' templates are set on pools (the scene's pools
    // manager when null; none set when there is none).
    static WheelParts Build(ww::Scene& scene, ww::Node& parent, const WheelLayout& layout = {},
                            PoolsManager* pools = nullptr);
    static void SetPoolTemplates(PoolsManager& pools, const WheelLayout& layout = {});

    // One wheel letter under parent, as the letter pool makes them.
    static LetterObj& BuildLetter(ww::Node& parent, float tileSize);
    // One letter tile under parent: strip tiles and flying tiles.
    static LetterShowObj& BuildLetterShow(ww::Node& parent, float size);
    // The magnifier's flying spark and the burst a vanishing letter leaves.
    static ww::Node& BuildTrailEffect(ww::Node& parent);
    static ww::Node& BuildWinBurst(ww::Node& parent);
};
