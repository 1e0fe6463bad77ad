#pragma once
// Adds the versus match to the game: the matchmaking screen "versus" (the two account displays, the
// emblem, the play button with its cost in lives), the versus layer of the play screen "game/versus"
// (the bar with both avatars, both scores and the round clock where the header's labels stand; the
// surrender flag and the emotions panel where the boosters stand in other modes; the round intro
// overlay; the result panel), the header's match buttons, and the versus mode itself. The board, the
// wheel and the preview strip are the play screen's own, shared with the classic mode.
//
// The layer shows only while a versus level is on the board. It builds and wires its own pieces; the
// versus manager (accounts, match types, the round levels) and the bot come from the versus model.
struct SceneContext;
struct WalletParts;
class BotAI;
class VersusAnimaton;
class VersusBotMode;
class VersusBotScreenObj;
class VersusWin;
class WordNormalMode;
namespace ww {
class Node;
}

struct VersusMatchParts {
    VersusBotMode& mode;
    BotAI& bot;
    VersusBotScreenObj& screen;
    VersusAnimaton& intro;
    VersusWin& result;
    ww::Node& screenNode; // "versus"
    ww::Node& layer;      // "game/versus"
};

class VersusMatchBuilder {
public:
    // The round levels are drawn from these classic level ids: past the first chapters, whose boards
    // are too small for two players.
    static constexpr int MIN_LEVEL = 20, MAX_LEVEL = 400;
    static constexpr float BAR_Y = 865; // the versus bar's middle from the canvas centre (the header's)

    // Needs the versus accounts (VersusBuilder::AddAccounts) in the scene; places the bot on the board.
    static VersusMatchParts AddVersusMatch(SceneContext& context, const WalletParts& wallet,
                                           WordNormalMode& board);
};
