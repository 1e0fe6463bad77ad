#pragma once
// Builds the extra words' pieces of the scene: the tracker on the play controller, the extra-words
// button of the play screen with its indicator (a press opens "extraword"), and the popup "extraword"
// with the scrolling list of the words collected. The claims pay into the wallet's gold.
#include "platform/Math.h"

namespace ww {
class Node;
class Scene;
class Text;
} // namespace ww
struct SceneContext;
struct WalletParts;
class ExtraWord;
class ExtraWordPopup;

struct ExtraWordButtonParts {
    ww::Node* button = nullptr;    // "extraWords": the flying letters' target
    ww::Node* indicator = nullptr; // "extraWords/indicator": wheelExtraWord
};

class ExtraWordBuilder {
public:
    // Bottom left of the play screen, beside the wheel (canvas pixels from the screen's centre).
    static constexpr ww::Vec2 BUTTON_POSITION{-440, -830};

    // The tracker, its button on the play screen and its popup, in the scene frame.
    static ExtraWord& AddExtraWords(SceneContext& context, const WalletParts& wallet);

    // The extra-words button under parent at position; wires the tracker's point and indicator.
    static ExtraWordButtonParts BuildExtraWordButton(ww::Scene& scene, ww::Node& parent, ExtraWord& tracker,
                                                     ww::Vec2 position);
    // The popup under the popup layer, listing the tracker's words.
    static ExtraWordPopup& BuildExtraWordPopup(ww::Scene& scene, ww::Node& layer, ExtraWord& tracker);
    // One entry of the extra-words list under parent.
    static ww::Text& BuildExtraWordItem(ww::Node& parent);
};
