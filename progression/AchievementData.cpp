/*
 * Turns achievement records into JSON text and back. Encode writes each record with its stage
 * nested inside it; Decode parses the text under limits, then passes each element to ReadRecord,
 * which checks the members in turn and stops at the first that fails. A bad element costs only
 * itself: it becomes a line in `problems` and the others are still returned. Nothing is kept
 * between calls, but member names are spelled separately for writing and reading, so both sides
 * must change together.
 */
#include "progression/AchievementData.h"

#include <nlohmann/json.hpp>

#include "core/JsonArray.h"

using nlohmann::ordered_json;

namespace {

// Indexed by the enum's number, so the order must follow AchievementsType. A new type also needs
// the bound 15 raised in ReadRecord and IsAchievementsType, and a larger `seen` in Decode.
const char* const TYPE_NAMES[] = {
    "NONE",           "USE_HINT",          "USE_MAGIC_WAND",   "USE_MAGNIFIER",
    "EARN_COIN",      "WIN_GAME",          "WIN_DAILY_GAME",   "PLAYED",
    "OPEN_LUCKY_BOX", "EXTRA_WORD",        "GOOD_COMBOS",      "GREAT_COMBOS",
    "PERFECT_COMBOS", "IMPRESSIVE_COMBOS", "BRILLIANT_COMBOS", "MARVELOUS_COMBOS"};

constexpr ww::JsonLimits LIMITS{
    .maxBytes = AchievementRecords::MAX_TEXT_BYTES, .maxValues = 20'000, .maxMembers = 16};

// An int member within [low, high]; false when missing, of another kind or outside.
bool IntIn(const ordered_json& record, const char* name, int low, int high, int& out) {
    const auto it = record.find(name);
    if (it == record.end() || !it->is_number_integer())
        return false;
    // Compared as long long before narrowing, so 3000000000 is refused instead of wrapping to a
    // negative int.
    const long long v = it->get<long long>();
    if (v < low || v > high)
        return false;
    out = static_cast<int>(v);
    return true;
}

// A bool member; the saved form may also carry 0 and 1.
bool BoolOf(const ordered_json& record, const char* name, bool& out) {
    const auto it = record.find(name);
    if (it == record.end())
        return false;
    if (it->is_boolean()) {
        out = it->get<bool>();
        return true;
    }
    // Other integers, such as 2, are refused rather than read as true.
    if (it->is_number_integer() && (it->get<long long>() == 0 || it->get<long long>() == 1)) {
        out = it->get<long long>() == 1;
        return true;
    }
    return false;
}

ordered_json StageJson(const AchievementObject& o) {
    ordered_json j = ordered_json::object();
    j["achievementsType"] = static_cast<int>(o.achievementsType);
    j["numCurrentAchievement"] = o.numCurrentAchievement;
    j["numRequestComplete"] = o.numRequestComplete;
    j["level"] = o.level;
    j["clickedReward"] = o.clickedReward;
    j["showAchievement"] = o.showAchievement;
    return j;
}

// The reason a record is not taken, or empty when `out` holds it.
std::string ReadRecord(const ordered_json& record, AchievementData& out) {
    if (!record.is_object())
        return "not a record";
    int type = 0;
    // NONE (0) is refused here, though the stage's own type below may be 0.
    if (!IntIn(record, "achievementsType", 1, 15, type))
        return "no known achievementsType";
    out.achievementsType = static_cast<AchievementsType>(type);
    // Rebuilt from the type; the saved name is not read, and namesLocalization and the icon stay
    // empty.
    out.nameAchievement = AchievementsTypeName(out.achievementsType);
    if (!IntIn(record, "goldReward", 0, AchievementRecords::MAX_GOLD_REWARD, out.goldReward))
        return "goldReward missing or outside 0.." + std::to_string(AchievementRecords::MAX_GOLD_REWARD);
    const auto stage = record.find("achievementObject");
    if (stage == record.end() || !stage->is_object())
        return "no achievementObject";
    AchievementObject& o = out.achievementObject;
    int stageType = 0;
    if (!IntIn(*stage, "achievementsType", 0, 15, stageType))
        return "achievementObject.achievementsType unknown";
    // The stage belongs to its record's counter, whatever the saved stage said.
    o.achievementsType = out.achievementsType;
    // Progress may exceed the target: 12 of 10 is accepted, as only MAX_PROGRESS bounds it.
    if (!IntIn(*stage, "numCurrentAchievement", 0, AchievementRecords::MAX_PROGRESS, o.numCurrentAchievement))
        return "numCurrentAchievement missing or out of range";
    // At least 1, because with a target of 0 IsComplete would hold at zero progress.
    if (!IntIn(*stage, "numRequestComplete", 1, AchievementRecords::MAX_PROGRESS, o.numRequestComplete))
        return "numRequestComplete missing or out of range";
    if (!IntIn(*stage, "level", 0, AchievementRecords::MAX_LADDER, o.level))
        return "level missing or out of range";
    if (!BoolOf(*stage, "clickedReward", o.clickedReward) ||
        !BoolOf(*stage, "showAchievement", o.showAchievement))
        return "clickedReward or showAchievement missing";
    // An empty reason means success. After any other return `out` may be half filled, so the
    // caller must drop it.
    return {};
}

} // namespace

std::string AchievementsTypeName(AchievementsType type) {
    // The range test comes before the lookup, so an odd enum value gives an empty string instead
    // of a read past the table; NONE gives empty too.
    const int v = static_cast<int>(type);
    return IsAchievementsType(v) ? TYPE_NAMES[v] : std::string();
}

bool IsAchievementsType(int value) {
    return value >= 1 && value <= 15;
}

// Checks no limits: a record of type NONE is written as it stands, yet Decode would refuse it.
std::string AchievementRecords::Encode(const std::vector<AchievementData>& records) {
    std::vector<ordered_json> list;
    list.reserve(records.size());
    for (const AchievementData& d : records) {
        ordered_json j = ordered_json::object();
        j["nameAchievement"] = d.nameAchievement;
        j["namesLocalization"] = d.namesLocalization;
        j["achievementsType"] = static_cast<int>(d.achievementsType);
        j["achievementIcon"] = ordered_json::object({{"instanceID", 0}}); // an engine reference, not read
        j["goldReward"] = d.goldReward;
        j["achievementObject"] = StageJson(d.achievementObject);
        list.push_back(std::move(j));
    }
    return JsonArray::ToJson(list);
}

AchievementRecords::Decoded AchievementRecords::Decode(const std::string& text) {
    Decoded out;
    std::vector<ordered_json> list;
    std::string error;
    if (!JsonArray::FromJson(text, list, &error, LIMITS)) {
        out.problems.push_back("the list cannot be read: " + error);
        return out;
    }
    // Too long a list is refused whole rather than cut: 65 records yield none, and `readable`
    // stays false.
    if (list.size() > MAX_RECORDS) {
        out.problems.push_back("the list holds " + std::to_string(list.size()) + " records, more than " +
                               std::to_string(MAX_RECORDS));
        return out;
    }
    // Set only once both checks pass, so a list without elements can be told from a text that
    // failed.
    out.readable = true;
    bool seen[16] = {};
    for (std::size_t i = 0; i < list.size(); ++i) {
        AchievementData record;
        std::string why = ReadRecord(list[i], record);
        const int type = static_cast<int>(record.achievementsType);
        if (why.empty() && seen[type])
            why = "achievementsType " + std::to_string(type) + " given twice";
        if (!why.empty()) {
            out.problems.push_back("record " + std::to_string(i) + ": " + why);
            continue;
        }
        // Marked only on acceptance. If elements 0 and 1 are both USE_HINT and 0 has a bad
        // goldReward, 0 is reported and 1 is still taken; had 0 been good, 1 would be the
        // duplicate.
        seen[type] = true;
        out.records.push_back(std::move(record));
    }
    return out;
}
