#pragma once
// One leaderboard: a fixed crowd of invented users with growing scores, kept sorted, and its seasons.
// The player's entry is never stored in it: GetUserListShow slots it in for the score it is given.
// A board with seasons keeps the end of the current season in its own date record; when that moment
// passes (also while the game was closed) the board takes a new crowd, raises its reward flag for the
// manager to hand out on the menu, and the next season starts. A board without seasons never touches
// its date or reward keys.
//
// Its keys, with P = statisticName + "_statistic_" + scoreStatisticName: P_leaderBoard (the users),
// P_dateTime (the season end), P_earnRewardSeason (a reward is still to be handed out) and
// P_rankSeason (the rank it pays, kept from the moment it is first offered until it is claimed, so that
// closing the game or the popup neither loses nor repeats it). Saved users that cannot be read are
// kept aside by the store and replaced by a new crowd, with a log line.
//
// It draws nothing but the countdown labels it is given; the manager gives it the store, the clock,
// the accounts link and the text lookup before Setup.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "progression/RandomPercentage.h"
#include "progression/RewardRankingData.h"
#include "progression/UserRanking.h"

namespace ww {
class Text;
}
class DataManager;
class DateTimeData;
struct RankingAccounts;

enum class ResetFrequencyType { None = 0, Day = 1, Week = 2, Month = 3 };
enum class AggregationMethodType { minimum_lowest_value = 0, maximum_highest_value = 1 };

class StatisticGameMode {
public:
    // Draws for invented users with distinct names: a few times the crowd, then the board makes do.
    static constexpr int DRAWS_PER_USER = 20;

    std::string statisticName;
    ResetFrequencyType resetFrequencyType = ResetFrequencyType::None;
    AggregationMethodType aggregationMethodType = AggregationMethodType::minimum_lowest_value;
    std::string scoreStatisticName;
    int totalUsersCreate = 150;
    int totalUsersShow = 100;
    int minScoreBegin = 0;
    int maxScoreBegin = 1;
    int limitScore = -1;
    int dayReward = 1; // weekly seasons end on this weekday (Sunday 0 ... Saturday 6)
    int hourEarnReward = 7, minuteEarnReward = 0, secondEarnReward = 0;
    std::string seasonRewardLocalizationName;
    std::vector<ww::Text*> seasonEndRewardText;
    std::vector<RewardRankingData> rewardRankingDatas;
    std::vector<UserRanking> users;
    RandomPercentage percentageGetAccount;
    std::vector<RandomPercentage> percentagesAddScore;
    std::string keyTemplate;
    bool resetSeasonReward = false;

    // Set by the manager before Setup.
    DataManager* data = nullptr;
    const RankingAccounts* accounts = nullptr;
    std::function<std::string(const std::string& key)> searchText;
    bool testMode = false;

    StatisticGameMode();
    ~StatisticGameMode();
    StatisticGameMode(StatisticGameMode&&) noexcept;
    StatisticGameMode& operator=(StatisticGameMode&&) noexcept;

    void Setup(const ww::DateTime& now);
    void SaveData();
    void UpdateScoreAllUser(int value);
    void RefeshRanking();
    std::vector<UserRanking> GetUserListShow(int myScore, const std::string& myName, int myAvatarIndex) const;
    int GetRewardValue(int rank) const;
    int SeachUserRank(int score) const;
    void UpdateTimeSeasonReward(const ww::DateTime& now);
    bool IsSeasonReward() const { return resetFrequencyType != ResetFrequencyType::None; }
    std::string KeyEarnRewardSeason() const { return keyTemplate + "_earnRewardSeason"; }
    std::string KeyRankSeason() const { return keyTemplate + "_rankSeason"; }
    std::string KeyLeaderBoard() const { return keyTemplate + "_leaderBoard"; }
    std::string KeyDateTime() const { return keyTemplate + "_dateTime"; }
    const std::vector<RewardRankingData>& GetRewardRankingDatas() const { return rewardRankingDatas; }
    bool IsEarnRewardSeason() const;
    // The end of the current season (the epoch for a board without seasons).
    ww::DateTime SeasonEnd() const;
    // The countdown as the labels show it: "text : 2D 5H 17M".
    std::string CountdownText(const ww::DateTime& now) const;
    // The season end a season starting now gets.
    ww::DateTime NextSeasonEnd(const ww::DateTime& now) const;

    void AddScore(UserRanking& user, int value) const;
    void Sort();

private:
    void SetDateSeasonReward(const ww::DateTime& now);
    void LoadUsers();
    void CreateUsers();
    void EndSeason(const ww::DateTime& now);

    std::unique_ptr<DateTimeData> dateSeasonReward;
    std::string shownCountdown;
};
