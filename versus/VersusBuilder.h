#pragma once
// Adds the versus accounts to the game: MultiplayerManager with its bot names (the packaged
// "botnames.json"), its experience table, its avatar catalogue (thirteen faces drawn as the sprites
// "avatar_00" to "avatar_12": the first four free, then five for gold and four for a video) and its
// match types (one, two and three rounds), under the managers node. The displays, the emotions panel
// and the avatar rows link themselves through MultiplayerManager::displayCalls where they are built.
// AddBot places the opponent on a play screen, playing on the given board.
#include <vector>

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

    static std::vector<AvatarData> AvatarCatalogue();
    static std::vector<MultiplayerMode> MatchTypes();
};
