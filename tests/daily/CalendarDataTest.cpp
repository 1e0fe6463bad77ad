// The month record and the codec of the saved list of months: new months sized to their real length,
// the latest incomplete day, and repairs of a damaged saved value that keep every readable month.
#include "daily/CalendarData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Pins down the month record and its text form without a scene. A record is built from month and
// year, its vectors are filled by hand, and EncodeList and DecodeList carry lists of records to
// text and back. Both vectors are indexed from zero, with -1 for a day that has no level.
// DecodeList returns the readable months together with a list of repairs, and its second argument
// bounds the level ids: with 366, id 365 is kept and 366 is not.
TEST(CalendarData, ANewMonthHasOneFalseDayAndNoLevelPerDay) {
    struct Case {
        int month, year;
        std::size_t days;
    } cases[] = {{5, 2024, 31}, {2, 2024, 29}, {2, 2023, 28}, {4, 2026, 30}, {12, 1999, 31}, {2, 2000, 29}};
    for (const Case& c : cases) {
        CalendarData m(c.month, c.year);
        EXPECT_EQ(m.days, std::vector<bool>(c.days, false)) << c.month << "/" << c.year;
        EXPECT_EQ(m.levels, std::vector<int>(c.days, -1)) << c.month << "/" << c.year;
        EXPECT_EQ(m.GetTotalDayComplete(), 0);
    }
}

TEST(CalendarData, LatestIncompleteDayWalksBackFromTheStart) {
    CalendarData m(5, 2024);
    for (int d = 0; d < 16; ++d)
        m.days[static_cast<std::size_t>(d)] = true;
    // Argument and result are zero-based, so index 16 is day 17, and the starting day itself is
    // tested first.
    EXPECT_EQ(m.GetDayNotComplete(16), 16); // day 17 is open
    m.days[16] = true;
    m.days[15] = true;
    m.days[14] = false;
    EXPECT_EQ(m.GetDayNotComplete(16), 14); // 16 and 17 done, 15 open
    EXPECT_EQ(m.GetDayNotComplete(-1), 30);  // the whole month: its last day
    m.days.assign(31, true);
    // With no open day left the result falls back to 0, which is also the index of day 1, so the
    // result alone does not tell whether a day is open.
    EXPECT_EQ(m.GetDayNotComplete(-1), 0); // every day done: day 1
    EXPECT_EQ(m.GetTotalDayComplete(), 31);
    // The valid indexes of May are 0 to 30; one past either end reads as not complete.
    EXPECT_FALSE(m.GetDayComplete(31));
    EXPECT_FALSE(m.GetDayComplete(-1));
}

TEST(CalendarData, TheSavedListReadsBackAsWritten) {
    CalendarData may(5, 2024), feb(2, 2024);
    may.days[4] = true;
    may.levels[4] = 17;
    // Index 28 exists only because 2024 is a leap year, and 365 is the highest id accepted below.
    feb.levels[28] = 365;
    const std::string text = CalendarData::EncodeList({may, feb});
    // Fixes the wrapper key and the order of the fields in the saved text.
    EXPECT_EQ(text.substr(0, 40), R"({"private_ad":[{"month":5,"year":2024,"d)");
    CalendarData::Decoded back = CalendarData::DecodeList(text, 366);
    EXPECT_TRUE(back.repairs.empty());
    ASSERT_EQ(back.months.size(), 2u);
    EXPECT_EQ(back.months[0].days, may.days);
    EXPECT_EQ(back.months[0].levels, may.levels);
    EXPECT_EQ(back.months[1].levels, feb.levels);
    // An empty text means nothing was saved yet, so unlike broken JSON it reports no repair.
    EXPECT_TRUE(CalendarData::DecodeList("", 366).months.empty());
    EXPECT_TRUE(CalendarData::DecodeList("", 366).repairs.empty());
}

TEST(CalendarData, ADamagedListKeepsWhatCanBeRead) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t months;
        std::vector<bool> firstDays; // the first three days of the first month read
        std::vector<int> firstLevels;
    } cases[] = {
        {"not JSON", "{{{", 0, {}, {}},
        {"no wrapper", R"([1,2])", 0, {}, {}},
        {"days too short: rebuilt for 30 days, the readable day kept",
         R"({"private_ad":[{"month":4,"year":2024,"days":[true,false],"levels":[3,4]}]})", 1, {true, false, false},
         {3, 4, -1}},
        {"days of the wrong kind",
         R"({"private_ad":[{"month":4,"year":2024,"days":[1,true,"x"],"levels":[]}]})", 1, {false, true, false},
         {-1, -1, -1}},
        {"level ids outside the daily set are drawn again",
         R"({"private_ad":[{"month":4,"year":2024,"days":[],"levels":[366,-2,7,1.5]}]})", 1, {false, false, false},
         {-1, -1, 7}},
        {"a month without a real month number is dropped, the next one kept",
         R"({"private_ad":[{"month":13,"year":2024,"days":[],"levels":[]},)"
         R"({"month":4,"year":2024,"days":[true],"levels":[]}]})",
         1, {true, false, false}, {-1, -1, -1}},
        {"a month saved twice is merged: no completed day is lost",
         R"({"private_ad":[{"month":4,"year":2024,"days":[true],"levels":[5]},)"
         R"({"month":4,"year":2024,"days":[false,true],"levels":[6,8]}]})",
         1, {true, true, false}, {5, 8, -1}},
    };
    // In the merge case a day counts as done if either copy has it, and the first copy's level
    // wins: 5 stays over 6, while 8 fills a day that had none.
    for (const Case& c : cases) {
        CalendarData::Decoded d = CalendarData::DecodeList(c.text, 366);
        EXPECT_FALSE(d.repairs.empty()) << c.name;
        ASSERT_EQ(d.months.size(), c.months) << c.name;
        if (c.months == 0)
            continue;
        const CalendarData& m = d.months[0];
        // Every surviving month is an April, so both vectors must have 30 entries however many
        // were saved.
        ASSERT_EQ(m.days.size(), 30u) << c.name;
        ASSERT_EQ(m.levels.size(), 30u) << c.name;
        EXPECT_EQ(std::vector<bool>(m.days.begin(), m.days.begin() + 3), c.firstDays) << c.name;
        EXPECT_EQ(std::vector<int>(m.levels.begin(), m.levels.begin() + 3), c.firstLevels) << c.name;
    }
}

TEST(CalendarData, ATextPastTheLimitIsRefusedWhole) {
    std::string text = R"({"private_ad":[)";
    // The loop stops just past the limit, and the empty object added after it takes up the
    // trailing comma. The text is therefore well-formed JSON, and its size is what gets it
    // refused.
    while (text.size() <= CalendarData::LIMITS.maxBytes)
        text += R"({"month":1,"year":2024,"days":[],"levels":[]},)";
    text += "{}]}";
    CalendarData::Decoded d = CalendarData::DecodeList(text, 366);
    EXPECT_TRUE(d.months.empty());
    // The refusal counts as one repair, not one for each month in the text.
    ASSERT_EQ(d.repairs.size(), 1u);
}
