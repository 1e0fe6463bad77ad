// The previous version's calendar days carried into the saved list of months, read back with the
// calendar's own decoder.
#include "daily/OldCalendarDays.h"

#include <gtest/gtest.h>

#include "daily/CalendarData.h"

namespace {

// The merged text goes straight into the decoder, so a mismatch between what Merge writes and what
// DecodeList reads shows up as a repair or a wrong month.
TEST(OldCalendarDays, WalkedMonthsAndDaysReadBackWithTheCalendarsDecoder) {
    // The list already holds February 2026 with day 1 complete.
    CalendarData february(2, 2026);
    february.days[0] = true;
    february.levels[0] = 6;
    const std::string saved = CalendarData::EncodeList({february});

    // Days count from 1 here but from 0 in CalendarData: day 5 is read back at index 4, day 31 at
    // index 30.
    std::vector<TransferOldData::OldMonth> walk = {
        {1, 2026, {{31, {true, 2}}}},
        {2, 2026, {{5, {true, 3}}, {28, {false, 9}}, {29, {true, 1}}}}, // no 29th in 2026
        {3, 2026, {}},
    };
    const CalendarData::Decoded back = CalendarData::DecodeList(OldCalendarDays::Merge(saved, walk), 0);
    EXPECT_TRUE(back.repairs.empty());
    ASSERT_EQ(back.months.size(), 3u);

    // The month already saved stays first; walked months not yet in the list follow in walk order,
    // so January comes after February.
    const CalendarData& feb = back.months[0];
    EXPECT_TRUE(feb.IsSameMonth(2, 2026));
    EXPECT_TRUE(feb.days[0]); // kept
    EXPECT_EQ(feb.levels[0], 6);
    EXPECT_TRUE(feb.days[4]);
    EXPECT_EQ(feb.levels[4], 3);
    EXPECT_FALSE(feb.days[27]);
    EXPECT_EQ(feb.levels[27], 9);
    // Day 1 from the list plus day 5 from the walk; day 28 brings its level 9 but is not complete.
    EXPECT_EQ(feb.GetTotalDayComplete(), 2);

    const CalendarData& jan = back.months[1];
    EXPECT_TRUE(jan.IsSameMonth(1, 2026));
    EXPECT_TRUE(jan.days[30]);
    EXPECT_EQ(jan.levels[30], 2);
    EXPECT_EQ(jan.GetTotalDayComplete(), 1);

    const CalendarData& march = back.months[2];
    EXPECT_TRUE(march.IsSameMonth(3, 2026));
    EXPECT_EQ(march.GetTotalDayComplete(), 0);
    // A month walked without days still gets its full length.
    EXPECT_EQ(march.days.size(), 31u);
}

TEST(OldCalendarDays, AnUnreadableSavedListStartsFromTheWalk) {
    const std::vector<TransferOldData::OldMonth> walk = {{12, 2025, {{1, {true, 0}}}}};
    const CalendarData::Decoded back = CalendarData::DecodeList(OldCalendarDays::Merge("not a list", walk), 0);
    ASSERT_EQ(back.months.size(), 1u);
    EXPECT_TRUE(back.months[0].days[0]);
}

} // namespace
