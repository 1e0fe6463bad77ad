/*
 * Keeps a map from a statistic's name to its place in the configured list and hands changes on to
 * the entry found there, which does the storing. StartUp fills the map after a short wait; until
 * then lookups find nothing, so changes are dropped and reads give 0. The win rate is itself an
 * entry of the list, worked out from the played and won counts and written back through the same
 * UpdateStats path.
 */
#include "progression/StatsManager.h"

#include <cmath>

#include "core/ConstValue.h"
#include "platform/Log.h"
#include "services/LocalizationManager.h"

void StatsManager::Start() {
    StartRoutine(StartUp());
}

ww::Routine StatsManager::StartUp() {
    co_await ww::Wait(START_DELAY);
    statsDataDictionary.clear();
    for (std::size_t i = 0; i < statsDatas.size(); ++i) {
        StatsData& s = statsDatas[i];
        s.SetUp();
        // The map holds list positions, so reordering or shortening statsDatas after this loop
        // would lead names to the wrong entry or past the end.
        if (!statsDataDictionary.emplace(s.nameStats, i).second)
            ww::Log::Warn("[StatsManager] The statistic \"" + s.nameStats +
                          "\" is configured twice; only the first is changed by name.");
        // Written back so that every key is in the store from the first run on.
        s.UpdateStats(true, s.stats, true);
    }
    started = true;
}

StatsData* StatsManager::Find(const std::string& nameStats) {
    auto it = statsDataDictionary.find(nameStats);
    return it == statsDataDictionary.end() ? nullptr : &statsDatas[it->second];
}

const StatsData* StatsManager::Find(const std::string& nameStats) const {
    auto it = statsDataDictionary.find(nameStats);
    return it == statsDataDictionary.end() ? nullptr : &statsDatas[it->second];
}

void StatsManager::UpdateStats(const std::string& nameStats, float value, bool isEqualStats, bool winRate) {
    StatsData* s = Find(nameStats);
    if (!s)
        return;
    s->UpdateStats(isEqualStats, value, true);
    // Comes after the new value is in place, because UpdateWinRate reads the counts back from the
    // entries.
    if (winRate)
        UpdateWinRate();
}

float StatsManager::GetStatsValue(const std::string& nameStats) const {
    const StatsData* s = Find(nameStats);
    return s ? s->stats : 0.f;
}

void StatsManager::UpdateWinRate() {
    // With nothing played the rate is 0, which avoids a division by zero; 2 wins of 3 give 66.67,
    // floored to 66.
    const float played = GetStatsValue(std::string(ConstValue::StatsVersusName::played));
    const float win = GetStatsValue(std::string(ConstValue::StatsVersusName::win));
    // Multiplied before dividing: 29 wins of 100 are 29 %, where 29 / 100 * 100 lands just below 29.
    const double rate = played > 0.f ? std::floor(static_cast<double>(win) * 100.0 / played) : 0.0;
    // The last argument must stay false: true would call UpdateWinRate again from inside itself
    // without end.
    UpdateStats(std::string(ConstValue::StatsVersusName::winrate), static_cast<float>(rate), true, false);
}

void StatsManager::ResetMainScoreRanking(const std::string& scoreStatisticName, int valueBegin) {
    if (scoreStatisticName != ConstValue::RankingScoreName::winVersus)
        return;
    ww::Log::Info("Reset Score ");
    UpdateStats(std::string(ConstValue::StatsVersusName::winSeason), static_cast<float>(valueBegin), true,
                false);
}

std::vector<StatsRow> StatsManager::GetStatsRows() const {
    const LocalizationManager* texts = LocalizationManager::TryInstance();
    std::vector<StatsRow> rows;
    rows.reserve(statsDatas.size());
    for (const StatsData& s : statsDatas)
        rows.push_back(
            {(texts ? texts->SearchLocalization(s.statsLocalization) : s.statsLocalization) + " : ",
             s.ValueText(), s.colorStats});
    return rows;
}
