#pragma once
// Builds the classic result layer (dimmed backdrop, glow, crown, "level / chapter complete" ribbons,
// the chapter bar of ten numbered steps, the key, the treasure chest, light and reward sparkles and the
// crown's three waypoints) and the "win" popup (chapter caption, next button with its shine and pulse,
// confetti), with the animation clips they play. It only builds and wires its own pieces; the game
// scene links what it returns into the classic mode and the popup layer.
#include <string>

namespace ww {
class Node;
class RectTransform;
class Scene;
} // namespace ww
class NormalModeAnimation;
class ProgressItem;
class WinPopup;

struct ResultLayer {
    ww::Node* resultObj = nullptr; // "result", built active
    NormalModeAnimation* normalModeAnimation = nullptr;
    ProgressItem* progressItemWin = nullptr;      // its steps are already made
    ww::RectTransform* pointEarnReward = nullptr; // where the chapter reward's coins start
    std::string goldRewardIcon = "coin";          // sprite of the chapter reward
};

class ResultBuilder {
public:
    static constexpr int CHAPTER_STEPS = 10;

    // The result layer as a full-screen node "result" under parent.
    static ResultLayer Build(ww::Scene& scene, ww::Node& parent);
    // The popup "win" as a full-screen node "win" under the popup layer.
    static WinPopup& BuildWinPopup(ww::Scene& scene, ww::Node& popupParent);
};
