#pragma once
// One statistic of the player: its name (by which the rest of the game changes it), the title key and
// the look of its row, and its value, which lives in the float slot of its own key of the save store
// (the name followed by "_statsversus"). It knows how its value is written on a row; it shows nothing
// itself and never saves the record to disk (the store's next save does).
#include <string>

#include "platform/Math.h"

enum class StatsTextShowType { None = 0, statsPerCent = 1, statsTime = 2 };

struct StatsData {
    static constexpr const char* KEY_SUFFIX = "_statsversus";

    std::string nameStats;
    std::string statsLocalization;
    float stats = 0.f;
    StatsTextShowType statsTextShowType = StatsTextShowType::None;
    ww::Color colorStats = ww::Color::White();
    std::string keySaveStats;

    StatsData() = default;
    explicit StatsData(std::string name, std::string localizationKey = {},
                       StatsTextShowType showType = StatsTextShowType::None,
                       ww::Color color = ww::Color::White());

    // Reloads the value from the store (0 when the key is missing or there is no store).
    void SetUp();
    // Sets (isEqual) or adds the value; writes it into the store when saveData.
    void UpdateStats(bool isEqual, float value, bool saveData);

    // The value as its row writes it: the number in its shortest form ("12", "2.5"), the same followed
    // by "%", or minutes and seconds of at least two digits each ("03:07" for 187).
    std::string ValueText() const { return FormatValue(stats, statsTextShowType); }
    static std::string FormatValue(float value, StatsTextShowType showType);
};
