#pragma once
// The flight of a won word's letters onto its board cells, the same for both sides of a match. Each
// letter tile starts at 0.8 and grows to 1.4 x the cells' fit scale while it moves to its cell's centre
// (0.3 s); the cell plays its found-letter animation, the tile settles to the fit scale (0.075 s), is
// put under the cell, and the round is checked for its end. Letter i starts 0.04 x i s after letter
// i - 1. The owner runs every routine (stopping or destroying it cancels them) and keeps the list of the
// tiles still flying, so that a round left early can take them back.
#include <functional>
#include <vector>

#include "platform/Math.h"
#include "platform/Routine.h"

namespace ww {
class Component;
class Node;
} // namespace ww
class LetterSuggestNormalModeObj;

class WordClaimFlight {
public:
    static constexpr float FLY_SECONDS = 0.3f, FLY_GROW = 1.4f, FLY_START_SCALE = 0.8f, FLY_FIT = 1.05f;
    static constexpr float LAND_SECONDS = FLY_SECONDS / 4.f, LETTER_STEP = 0.04f;

    // Flies a tile onto each cell, in order. starts[i] is where letter i starts (its own cell when there
    // is no such entry); dress, when set, dresses each tile before it flies. A cell without a free tile
    // is revealed at once.
    static ww::Routine Fly(ww::Component& owner, std::vector<LetterSuggestNormalModeObj*> cells,
                           std::vector<ww::Vec2> starts, std::function<void(ww::Node&)> dress,
                           std::vector<ww::Node*>& inFlight);

private:
    static ww::Routine Land(LetterSuggestNormalModeObj& cell, ww::Node& tile, ww::Vec2 start, float scale,
                            std::vector<ww::Node*>& inFlight);
};
