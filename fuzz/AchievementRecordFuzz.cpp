// The saved quests ("achievement"), read as the tracker reads them. Every record it takes has a known
// type given once, numbers within their limits and at most MAX_RECORDS of them; written and read again
// they are the same, with nothing refused.
// libFuzzer: -max_len=8192 -dict=fuzz/dict/json.dict
#include <cstdint>

#include "fuzz/FuzzCheck.h"
#include "progression/AchievementData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    const AchievementRecords::Decoded decoded = AchievementRecords::Decode(text);
    FUZZ_CHECK(decoded.records.size() <= AchievementRecords::MAX_RECORDS);
    bool seen[16] = {};
    for (const AchievementData& d : decoded.records) {
        const int type = static_cast<int>(d.achievementsType);
        FUZZ_CHECK(IsAchievementsType(type) && !seen[type]);
        seen[type] = true;
        const AchievementObject& o = d.achievementObject;
        FUZZ_CHECK(o.achievementsType == d.achievementsType);
        FUZZ_CHECK(o.numCurrentAchievement >= 0 &&
                   o.numCurrentAchievement <= AchievementRecords::MAX_PROGRESS);
        FUZZ_CHECK(o.numRequestComplete >= 1 && o.numRequestComplete <= AchievementRecords::MAX_PROGRESS);
        FUZZ_CHECK(o.level >= 0 && o.level <= AchievementRecords::MAX_LADDER);
        FUZZ_CHECK(d.goldReward >= 0 && d.goldReward <= AchievementRecords::MAX_GOLD_REWARD);
    }
    const AchievementRecords::Decoded again =
        AchievementRecords::Decode(AchievementRecords::Encode(decoded.records));
    FUZZ_CHECK(again.problems.empty());
    FUZZ_CHECK(again.records.size() == decoded.records.size());
    for (std::size_t i = 0; i < again.records.size(); ++i) {
        const AchievementObject& a = again.records[i].achievementObject;
        const AchievementObject& b = decoded.records[i].achievementObject;
        FUZZ_CHECK(again.records[i].achievementsType == decoded.records[i].achievementsType);
        FUZZ_CHECK(again.records[i].goldReward == decoded.records[i].goldReward);
        FUZZ_CHECK(a.numCurrentAchievement == b.numCurrentAchievement &&
                   a.numRequestComplete == b.numRequestComplete && a.level == b.level &&
                   a.clickedReward == b.clickedReward && a.showAchievement == b.showAchievement);
    }
    return 0;
}
