#pragma once
// Builds the crossword board of the play screen: the board area "board" with its WordNormalMode, the
// grid layout "grid" that holds the layout slots, the layer "cells" that holds the letter cells, and
// the templates of a slot and of a cell (a rounded empty tile, a small gold coin marker, a label and a
// found marker). It only builds and wires its own pieces; the game scene links the board into the
// classic mode and places the flying-letter layer above it.
#include "platform/Math.h"

namespace ww {
class GridLayoutGroup;
class Node;
class Scene;
} // namespace ww
class LetterSuggestNormalModeObj;
class WordNormalMode;

struct BoardParts {
    ww::Node* board = nullptr; // "board": the board area (letterSuggetRect)
    WordNormalMode* wordNormalMode = nullptr;
    ww::GridLayoutGroup* grid = nullptr; // "board/grid"
    ww::Node* cells = nullptr;           // "board/cells": letterSuggetContainer
};

class BoardBuilder {
public:
    // The side of the cell template; cells are scaled from it to the computed cell size.
    static constexpr float CELL_SIZE = 150.f;
    // The largest cell side: a small board grows its cells into the space a tall screen gives it, up to
    // about a tenth of the reference height, where a tile still reads as a tile and not as a panel.
    static constexpr float MAX_CELL_SIZE = 200.f;

    // The board under parent; area is the board's rectangle in the parent's local space (canvas
    // pixels, lower-left corner, y up, relative to the parent's pivot).
    static BoardParts Build(ww::Scene& scene, ww::Node& parent, ww::Rect area);
    // One letter cell under parent, as the cell pool makes them.
    static LetterSuggestNormalModeObj& BuildCell(ww::Node& parent);
    // One invisible layout slot under parent.
    static ww::Node& BuildSlot(ww::Node& parent);
    // The sparkle a cell gives when it is revealed, for the shared pools' effectFoundLetter template;
    // it hides itself when its particles are gone, so the pool can reuse it.
    static ww::Node& BuildFoundLetterEffect(ww::Node& parent);
};
