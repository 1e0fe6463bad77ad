#pragma once
// Adds the versus accounts to the game: MultiplayerManager with its bot names (the packaged
// "botnames.json"), its experience table, its avatar catalogue (thirteen faces drawn as the sprites
// "avatar_00" to "avatar_12": the first four free, then five for gold and four for a video) and its
// match types (one, two and three rounds), under the managers node. The displays, the emotions panel
// and the avatar rows link themselves through MultiplayerManager::displayCalls where they are built.
// AddBot places the opponent on a play screen, playing on the given board. RankingLink hands the
// leaderboards the accounts: invented users, the player's name and the rename.
#include <vector>

#include "progression/RankingAccounts.h"

namespace ww {
class Node;
}
struct AvatarData;
struct MultiplayerMode;
struct SceneContext;
class BotAI;
class Emotions;
class MultiplayerManager;
class WordNormalMode;

class VersusBuilder {
public:
    static MultiplayerManager& AddAccounts(SceneContext& context);
    static BotAI& AddBot(ww::Node& parent, WordNormalMode& board, Emotions* emotions);
    // Invented users (a name of the language and an avatar other than the first), the player's name
    // and avatar, and the rename. The avatar pictures and the account display are left to the parts
    // that draw avatars.
    static RankingAccounts RankingLink(MultiplayerManager& accounts);

    static std::vector<AvatarData> AvatarCatalogue();
    static std::vector<MultiplayerMode> MatchTypes();
};
