// The saved quests' codec: a list written and read again is the same; a text beyond the limits, or
// records that cannot be used, are refused with a reason naming what was wrong.
#include <gtest/gtest.h>

#include <string>

#include "progression/AchievementData.h"

namespace {

// Fills the type in both the record and its inner achievementObject, and takes the name from the
// type, so the three agree. The two closing flags are clickedReward, false, and showAchievement,
// true; as they differ, a codec that swapped them would fail the read-back check on
// showAchievement.
AchievementData Record(AchievementsType type, int progress, int target, int level) {
    AchievementData d;
    d.achievementsType = type;
    d.nameAchievement = AchievementsTypeName(type);
    d.goldReward = 30;
    d.achievementObject = {type, progress, target, level, false, true};
    return d;
}

TEST(AchievementRecords, AListReadsBackAsItWasWritten) {
    const std::vector<AchievementData> records = {Record(AchievementsType::USE_HINT, 7, 10, 2),
                                                  Record(AchievementsType::MARVELOUS_COMBOS, 0, 1, 1)};
    const std::string text = AchievementRecords::Encode(records);
    // rfind with position 0 can match only at the very start, so this pins the wrapper key and
    // nameAchievement as the first field of a record.
    EXPECT_EQ(text.rfind("{\"private_ad\":[{\"nameAchievement\":\"USE_HINT\"", 0), 0u) << text;
    const auto decoded = AchievementRecords::Decode(text);
    EXPECT_TRUE(decoded.readable);
    EXPECT_TRUE(decoded.problems.empty());
    ASSERT_EQ(decoded.records.size(), 2u);
    EXPECT_EQ(decoded.records[0].achievementObject.numCurrentAchievement, 7);
    EXPECT_EQ(decoded.records[0].achievementObject.level, 2);
    EXPECT_TRUE(decoded.records[0].achievementObject.showAchievement);
    EXPECT_EQ(decoded.records[1].achievementsType, AchievementsType::MARVELOUS_COMBOS);
    EXPECT_EQ(decoded.records[1].nameAchievement, "MARVELOUS_COMBOS");
}

TEST(AchievementRecords, TextsBeyondTheLimitsAreRefusedWhole) {
    std::vector<AchievementData> many;
    // The <= makes one record more than MAX_RECORDS. They all share one type, yet a single problem
    // is expected below: the count refuses the whole text, with no "given twice" for each repeat.
    for (std::size_t i = 0; i <= AchievementRecords::MAX_RECORDS; ++i)
        many.push_back(Record(AchievementsType::USE_HINT, 0, 1, 1));
    const auto tooMany = AchievementRecords::Decode(AchievementRecords::Encode(many));
    EXPECT_FALSE(tooMany.readable);
    EXPECT_TRUE(tooMany.records.empty());
    ASSERT_EQ(tooMany.problems.size(), 1u);
    EXPECT_NE(tooMany.problems[0].find("more than 64"), std::string::npos);

    // The x's alone fill MAX_TEXT_BYTES, so the 19 bytes of JSON around them put the text over the
    // limit.
    const std::string huge =
        "{\"private_ad\":[\"" + std::string(AchievementRecords::MAX_TEXT_BYTES, 'x') + "\"]}";
    const auto tooLong = AchievementRecords::Decode(huge);
    EXPECT_FALSE(tooLong.readable);
    EXPECT_TRUE(tooLong.records.empty());
}

TEST(AchievementRecords, RecordsThatCannotBeUsedAreNamedAndLeftOut) {
    const std::string good = AchievementRecords::Encode({Record(AchievementsType::EARN_COIN, 5, 100, 1)});
    // Cuts the bare record out of the encoded list: the opening has 15 characters and the closing
    // "]}" has 2, hence size minus 17. This holds only while Encode writes no spaces or line
    // breaks around the list.
    const std::string body = good.substr(std::string("{\"private_ad\":[").size(), good.size() - 17);
    struct Case {
        std::string record;
        const char* reason;
    };
    // Where achievementObject is empty, the one reported problem must still name the outer field,
    // such as goldReward for -1. The count 3000000000 is above 2147483647, the largest 32-bit
    // signed int. The last case repeats the good record itself.
    const Case cases[] = {
        {"7", "not a record"},
        {R"({"achievementsType":16,"goldReward":1,"achievementObject":{}})", "achievementsType"},
        {R"({"achievementsType":3,"goldReward":-1,"achievementObject":{}})", "goldReward"},
        {R"({"achievementsType":3,"goldReward":1,"achievementObject":{"achievementsType":3,"numCurrentAchievement":1,"numRequestComplete":0,"level":1,"clickedReward":false,"showAchievement":false}})",
         "numRequestComplete"},
        {R"({"achievementsType":3,"goldReward":1,"achievementObject":{"achievementsType":3,"numCurrentAchievement":3000000000,"numRequestComplete":2,"level":1,"clickedReward":false,"showAchievement":false}})",
         "numCurrentAchievement"},
        {R"({"achievementsType":3,"goldReward":1,"achievementObject":{"achievementsType":3,"numCurrentAchievement":1,"numRequestComplete":2,"level":1,"clickedReward":"yes","showAchievement":false}})",
         "clickedReward"},
        {body, "given twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // The good record stands at index 0 and the bad one at index 1, which is why the problem
        // must say "record 1": the numbering starts at zero. The text stays readable, unlike one
        // beyond the limits.
        const auto decoded = AchievementRecords::Decode("{\"private_ad\":[" + body + "," + c.record + "]}");
        EXPECT_TRUE(decoded.readable);
        ASSERT_EQ(decoded.records.size(), 1u) << "the good record stays";
        EXPECT_EQ(decoded.records[0].achievementsType, AchievementsType::EARN_COIN);
        ASSERT_EQ(decoded.problems.size(), 1u);
        EXPECT_NE(decoded.problems[0].find("record 1"), std::string::npos) << decoded.problems[0];
        EXPECT_NE(decoded.problems[0].find(c.reason), std::string::npos) << decoded.problems[0];
    }
}

} // namespace
