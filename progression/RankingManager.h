#pragma once
// Owns the leaderboards: sets them up 0.04 s after start, grows their crowds after every won level and
// by the time the game was closed, runs their season clocks every frame, writes them on every save and
// hands out a season's rank reward on the main menu. The classic board is board 0, the versus board
// board 1.
//
// A season reward is paid exactly once: the rank is fixed (and the season score reset) the first time
// the reward is offered and kept with the reward flag until the claim, which clears both and pays in
// the same save; a game closed or killed with the offer open offers the same rank again at the next
// menu, and a second press of the claim pays nothing. Ranks past LEADER_BOARD_SHOW_COUNT, and ranks
// that the reward table leaves without a row, clear the flag without a reward.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/SingletonComponent.h"
#include "platform/DateTime.h"
#include "platform/Event.h"
#include "platform/Routine.h"
#include "progression/RankingAccounts.h"
#include "progression/StatisticGameMode.h"

namespace ww {
class Random;
class ScreenNavigator;
} // namespace ww
class DateTimeData;

// What the popup "rewardranking" is shown with.
struct RewardRankingOffer {
    int rank = 0;
    int reward = 0;
    std::function<void()> claim;
};

class RankingManager : public SingletonComponent<RankingManager> {
public:
    static constexpr std::uint64_t RANDOM_STREAM = 0x6c6561646572626fULL;
    static constexpr float START_DELAY = 0.04f;
    static constexpr const char* USER_LOGIN_KEY = "userLoginGame";
    static constexpr const char* REWARD_POPUP = "rewardranking";
    static constexpr const char* REWARD_LIST_POPUP = "rewardrankinglist";
    static constexpr int CLASSIC_BOARD = 0, VERSUS_BOARD = 1;

    struct IntPair {
        int x = 0, y = 0;
    };
    IntPair divisionAutoRankingAddScore{120, 60}; // minutes per point of the start-up growth
    std::vector<StatisticGameMode> rankingGameModes;
    RankingAccounts accounts;
    std::function<std::string(const std::string& key)> searchText;
    ww::ScreenNavigator* navigator = nullptr; // found in the scene when not set

    RankingManager();
    ~RankingManager() override;

    StatisticGameMode* GetCurrentStatisticMode(int index);
    int GetMyScore(const std::string& scoreStatisticName) const;
    void OnEventRewardListPopup(int rankingMode);
    // The board's rows as the popup shows them, the player slotted in with their name and avatar.
    std::vector<UserRanking> GetUserListShow(int index) const;
    std::string MyName() const;
    int MyAvatarIndex() const;
    bool IsStarted() const { return isUpdate; }
    ww::DateTime Now() const;

protected:
    void Start() override;
    void Update(float dt) override;

private:
    ww::Routine StartUp();
    void StartUpGrowth();
    void CheckSeasonReward(StatisticGameMode& board);
    void Claim(int index, int reward);
    void ClearReward(StatisticGameMode& board);

    // The crowd's own draws: seeded from the game's generator without drawing from it, so that a fixed
    // seed replays the boards and the rest of the game draws as it would without them.
    std::unique_ptr<ww::Random> random;
    std::unique_ptr<DateTimeData> dateTimeUserLoginGame;
    bool isUpdate = false;
    std::map<int, StatisticGameMode*> statisticModesDictionary;
    ww::Connections connections;
};
