#pragma once
// Keeps the player's statistics: the configured list of named numbers (versus matches played, won,
// drawn and lost, the win rate, the season's wins, the furthest classic level, the daily puzzles
// solved), each in its own key of the save store. The rest of the game changes them by name; every
// change is written into the store at once and the win rate is recomputed when the caller asks. It
// builds the name map 0.02 s after start, when the record has long been loaded; a change before that,
// or to a name not in the list, changes nothing. It draws nothing: the rows are read by the list that
// shows them.
#include <string>
#include <unordered_map>
#include <vector>

#include "core/SingletonComponent.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "progression/StatsData.h"

// One row of the statistics list as the player reads it.
struct StatsRow {
    std::string title; // the statistic's title in the current language, followed by " : "
    std::string value;
    ww::Color color = ww::Color::White();
};

class StatsManager : public SingletonComponent<StatsManager> {
public:
    static constexpr float START_DELAY = 0.02f;

    std::vector<StatsData> statsDatas; // configured before start-up, in display order

    // Sets (isEqualStats) or adds the value, stores it, then recomputes the win rate when winRate.
    void UpdateStats(const std::string& nameStats, float value, bool isEqualStats, bool winRate);
    // The value, 0 for a name not in the list.
    float GetStatsValue(const std::string& nameStats) const;
    // At the end of a leaderboard season: the versus score ("winVersus") sets "win_season" to
    // valueBegin; any other score changes nothing.
    void ResetMainScoreRanking(const std::string& scoreStatisticName, int valueBegin);
    const std::vector<StatsData>& GetStatsDatas() const { return statsDatas; }
    // The rows of the statistics list, in list order.
    std::vector<StatsRow> GetStatsRows() const;
    bool IsStarted() const { return started; }

protected:
    void Start() override;

private:
    ww::Routine StartUp();
    StatsData* Find(const std::string& nameStats);
    const StatsData* Find(const std::string& nameStats) const;
    void UpdateWinRate();

    std::unordered_map<std::string, std::size_t> statsDataDictionary; // name -> index in statsDatas
    bool started = false;
};
