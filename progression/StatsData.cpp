#include "progression/StatsData.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/DataManager.h"

StatsData::StatsData(std::string name, std::string localizationKey, StatsTextShowType showType,
                     ww::Color color)
    : nameStats(std::move(name)), statsLocalization(std::move(localizationKey)), statsTextShowType(showType),
      colorStats(color), keySaveStats(nameStats + KEY_SUFFIX) {}

void StatsData::SetUp() {
    auto* store = DataManager::Instance();
    stats = store ? store->GetFloat(keySaveStats, 0.f) : 0.f;
}

void StatsData::UpdateStats(bool isEqual, float value, bool saveData) {
    stats = isEqual ? value : stats + value;
    if (saveData)
        if (auto* store = DataManager::Instance())
            store->SetFloat(keySaveStats, stats);
}

namespace {

// The shortest decimal that reads back as the float, never in exponent form (a count of ten million
// reads 10000000, not 1e+07).
std::string Shortest(float value) {
    if (!std::isfinite(value))
        value = 0.f;
    if (value == 0.f)
        value = 0.f; // no "-0"
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return std::string(buf, res.ptr);
}

std::string TwoDigits(double part) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02.0f", part);
    return buf;
}

} // namespace

std::string StatsData::FormatValue(float value, StatsTextShowType showType) {
    switch (showType) {
    case StatsTextShowType::statsPerCent:
        return Shortest(value) + "%";
    case StatsTextShowType::statsTime: {
        // A time is never below zero; a damaged value reads as 00:00 rather than "-1:-5".
        const double seconds = std::isfinite(value) && value > 0.f ? static_cast<double>(value) : 0.0;
        return TwoDigits(std::floor(seconds / 60.0)) + ":" + TwoDigits(std::floor(std::fmod(seconds, 60.0)));
    }
    case StatsTextShowType::None:
        break;
    }
    return Shortest(value);
}
