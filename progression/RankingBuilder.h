#pragma once
// The leaderboards as the game configures them: the classic board (the furthest level, monthly
// seasons) and the versus board (the season's wins, weekly seasons ending on Monday), their crowds,
// growth bands and reward tables; the manager under the context's managers; the popups
// "leaderboard", "rewardranking" and "rewardrankinglist"; and the main menu's leaderboard button.
// The accounts link comes from the app, which fills it from the versus accounts.
#include <vector>

#include "progression/RankingAccounts.h"
#include "progression/StatisticGameMode.h"

class LeaderBoardPopup;
class RankingManager;
struct SceneContext;

struct RankingParts {
    RankingManager* manager = nullptr;
    LeaderBoardPopup* popup = nullptr;
};

class RankingBuilder {
public:
    static std::vector<StatisticGameMode> DefaultBoards();
    static RankingParts Add(SceneContext& context, RankingAccounts accounts);
};
