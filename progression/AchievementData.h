#pragma once
// The achievements' records: the fifteen counters (AchievementsType), one stage of a ladder
// (AchievementObject), the configured ladder of each counter (AchievementGroup) with its quest words
// (AchievementInforGroup), and the live record of one achievement (AchievementData), which is what the
// preference key "achievement" keeps, as a JsonArray list of records in group order.
//
// The decoder reads a saved list within limits and never throws: a text that is no list, holds more
// than MAX_RECORDS records, or a record whose type is unknown or given twice, whose numbers are
// negative or beyond their limits, or whose stage points outside its ladder, is not taken; the caller
// rebuilds what is missing from the configuration and says so in the log. It knows nothing of icons:
// a saved icon reference is ignored.
#include <string>
#include <vector>

enum class AchievementsType : int {
    NONE = 0,
    USE_HINT = 1,
    USE_MAGIC_WAND = 2,
    USE_MAGNIFIER = 3,
    EARN_COIN = 4,
    WIN_GAME = 5,
    WIN_DAILY_GAME = 6,
    PLAYED = 7,
    OPEN_LUCKY_BOX = 8,
    EXTRA_WORD = 9,
    GOOD_COMBOS = 10,
    GREAT_COMBOS = 11,
    PERFECT_COMBOS = 12,
    IMPRESSIVE_COMBOS = 13,
    BRILLIANT_COMBOS = 14,
    MARVELOUS_COMBOS = 15,
};

// The type's name as the saved record writes it ("USE_HINT"); empty for a value outside the fifteen.
std::string AchievementsTypeName(AchievementsType type);
bool IsAchievementsType(int value);

// One stage of a ladder.
struct AchievementObject {
    AchievementsType achievementsType = AchievementsType::NONE;
    int numCurrentAchievement = 0;
    int numRequestComplete = 1;
    int level = 0; // position in the ladder of the stage that follows this one
    bool clickedReward = false;
    bool showAchievement = false;

    bool IsComplete() const { return numCurrentAchievement >= numRequestComplete; }
};

struct AchievementGroup {
    std::string nameAchievement;
    std::string achievementIcon; // sprite name
    AchievementsType achievementsType = AchievementsType::NONE;
    int goldReward = 0;
    std::vector<AchievementObject> achievementObjects; // the ladder, first stage first
};

struct AchievementInforGroup {
    std::string name;
    // The words of the quest, each a text key; an empty entry stands for the stage's target.
    std::vector<std::string> namesLocalization;
};

struct AchievementData {
    std::string nameAchievement;
    std::vector<std::string> namesLocalization;
    AchievementsType achievementsType = AchievementsType::NONE;
    std::string achievementIcon; // sprite name; never saved
    int goldReward = 0;
    AchievementObject achievementObject;
};

class AchievementRecords {
public:
    static constexpr const char* PREFERENCE_KEY = "achievement";
    // A copy of a saved list that could not be used, kept before it is written over.
    static constexpr const char* BROKEN_KEY = "achievement_broken";
    static constexpr std::size_t MAX_RECORDS = 64;
    static constexpr std::size_t MAX_TEXT_BYTES = 256 * 1024;
    static constexpr int MAX_PROGRESS = 1'000'000'000;
    static constexpr int MAX_GOLD_REWARD = 100'000;
    static constexpr int MAX_LADDER = 1000; // a stage's `level` link

    struct Decoded {
        std::vector<AchievementData> records; // the usable records, in saved order
        std::vector<std::string> problems;    // one line per record or text not taken
        bool readable = false;                // false: the text is no list at all
    };

    static std::string Encode(const std::vector<AchievementData>& records);
    static Decoded Decode(const std::string& text);
};
