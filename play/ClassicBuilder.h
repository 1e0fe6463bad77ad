#pragma once
// Adds classic play to the scene frame: the play screen's board, wheel, preview strip, flying-letter
// layer and result layer; the classic mode with its links to the wallet; the popups "win" and
// "rateus"; and the main screen's play button, which shows the level it starts. The piggy bank's
// counter stays out of the way during a level and shows while a win fills it.
#include "platform/Math.h"

struct SceneContext;
struct WalletParts;
class LetterObjManager;
class NormalGameMode;
class WordNormalMode;

struct ClassicParts {
    NormalGameMode& mode;
    WordNormalMode& board;
    LetterObjManager& wheel;
};

class ClassicBuilder {
public:
    // Where the board stands on the play screen of the reference height (canvas pixels, origin at the
    // centre, y up). On a taller screen it keeps its distances to the top and bottom edges and grows.
    static constexpr float BOARD_TOP = 750, BOARD_BOTTOM = 20, BOARD_WIDTH = 1020;

    static ClassicParts AddClassicMode(SceneContext& context, const WalletParts& wallet);
};
