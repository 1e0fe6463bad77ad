/*
 * Pins down the calendar arithmetic of DateTime and the two clocks that hand out DateTime values.
 * The value tests cover parsing, conversion to and from Unix seconds, adding, weekdays and
 * ordering, mostly at the edges of months, leap years and the epoch. The last two tests drive a
 * manual clock by frame steps and compare the system clock with the C library's local time.
 */
#include "platform/DateTime.h"

#include <gtest/gtest.h>

#include "platform/ManualDateTimeSource.h"
#include "platform/SystemDateTimeSource.h"

namespace ww {
namespace {

TEST(DateTimeTest, ParsesTheThreeIsoForms) {
    const auto day = DateTime::ParseIso("2026-12-22");
    ASSERT_TRUE(day);
    EXPECT_EQ(*day, (DateTime{2026, 12, 22, 0, 0, 0}));
    const auto minute = DateTime::ParseIso("2026-12-22T18:30");
    ASSERT_TRUE(minute);
    EXPECT_EQ(*minute, (DateTime{2026, 12, 22, 18, 30, 0}));
    const auto second = DateTime::ParseIso("2024-02-29T23:59:59");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->ToIso(), "2024-02-29T23:59:59");
}

// Besides wrong shapes, the list holds well-formed text with impossible values: 2026 is no leap
// year, April has 30 days, and hour 24, minute 60 and second 60 are out of range. A sign, a space
// for the T, a trailing Z and a one-digit hour are refused as well.
TEST(DateTimeTest, RejectsMalformedAndImpossibleDates) {
    for (const char* text :
         {"", "2026-12", "2026-13-01", "2026-00-10", "2026-02-29", "2026-04-31", "2026-12-22T24:00",
          "2026-12-22T12:60", "2026-12-22T12:00:60", "2026/12/22", "2026-12-22 18:30", "2026-12-22T18:30:05Z",
          "+026-12-22", "2026-1a-22", "2026-12-22T1:30"}) {
        EXPECT_FALSE(DateTime::ParseIso(text)) << text;
    }
}

TEST(DateTimeTest, UnixSecondsRoundTripAcrossEpochAndLeapDays) {
    EXPECT_EQ((DateTime{1970, 1, 1, 0, 0, 0}).ToUnixSeconds(), 0);
    // From 1970 to 2000 there are 30 * 365 + 7 = 10957 days; 31 + 29 more reach 1 March, and 11017
    // * 86400 = 951868800.
    EXPECT_EQ((DateTime{2000, 3, 1, 0, 0, 0}).ToUnixSeconds(), 951868800);
    // Seconds before the epoch must round down to the previous day; rounding toward zero would
    // leave a negative time of day.
    EXPECT_EQ(DateTime::FromUnixSeconds(-1), (DateTime{1969, 12, 31, 23, 59, 59}));
    for (const std::int64_t s : {std::int64_t{0}, std::int64_t{951782400}, std::int64_t{1798000000},
                                 std::int64_t{-86400 * 365}, std::int64_t{4102444799}}) {
        EXPECT_EQ(DateTime::FromUnixSeconds(s).ToUnixSeconds(), s);
    }
}

TEST(DateTimeTest, AddingCrossesMonthsYearsAndLeapDays) {
    const DateTime newYearsEve{2026, 12, 31, 23, 59, 30};
    EXPECT_EQ(newYearsEve.AddSeconds(45), (DateTime{2027, 1, 1, 0, 0, 15}));
    EXPECT_EQ((DateTime{2028, 2, 28, 12, 0, 0}).AddDays(1), (DateTime{2028, 2, 29, 12, 0, 0}));
    EXPECT_EQ((DateTime{2028, 3, 1, 0, 0, 0}).AddDays(-1), (DateTime{2028, 2, 29, 0, 0, 0}));
    // From 31 January, 28 days lead to 28 February, and the remaining 2 to 2 March.
    EXPECT_EQ((DateTime{2026, 1, 31}).AddDays(30), (DateTime{2026, 3, 2}));
}

TEST(DateTimeTest, DayOfWeekAndMonthLengths) {
    EXPECT_EQ((DateTime{2026, 12, 22}).DayOfWeek(), 2); // a Tuesday
    EXPECT_EQ((DateTime{1970, 1, 1}).DayOfWeek(), 4);
    // Sunday is 0. The epoch was a Thursday, 4, and this day lies four days earlier.
    EXPECT_EQ((DateTime{1969, 12, 28}).DayOfWeek(), 0);
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    // 2100 divides by 100 but not by 400, so it has no leap day, while 2000 has one.
    EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2026, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2026, 12), 31);
    EXPECT_EQ(DateTime::DaysInMonth(2026, 13), 0);
}

TEST(DateTimeTest, ComparesFieldByFieldFromTheYearDown) {
    EXPECT_LT((DateTime{2026, 12, 22, 18, 30, 5}), (DateTime{2026, 12, 22, 18, 30, 6}));
    EXPECT_LT((DateTime{2026, 11, 30, 23, 59, 59}), (DateTime{2026, 12, 1, 0, 0, 0}));
    EXPECT_GT((DateTime{2027, 1, 1}), (DateTime{2026, 12, 31, 23, 59, 59}));
    EXPECT_EQ((DateTime{2026, 1, 1}), (DateTime{2026, 1, 1, 0, 0, 0}));
}

TEST(DateTimeTest, ManualSourceAdvancesWithGameTime) {
    ManualDateTimeSource clock(DateTime{2026, 12, 31, 23, 59, 59});
    // 59 steps of 1/60 s stay short of a second, so the clock must carry the fraction from call to
    // call; the sixtieth step completes it.
    for (int i = 0; i < 59; ++i) {
        clock.Advance(1.0 / 60.0);
    }
    EXPECT_EQ(clock.Now(), (DateTime{2026, 12, 31, 23, 59, 59}));
    clock.Advance(1.0 / 60.0);
    EXPECT_EQ(clock.Now(), (DateTime{2027, 1, 1, 0, 0, 0}));
    clock.Advance(86400.0 * 2);
    EXPECT_EQ(clock.Now(), (DateTime{2027, 1, 3, 0, 0, 0}));
    clock.Set(DateTime{2026, 5, 5});
    EXPECT_EQ(clock.Now(), (DateTime{2026, 5, 5}));
}

TEST(DateTimeTest, SystemSourceStartsAtTheGivenValueOrTheLocalClock) {
    const DateTime start{2026, 12, 22, 18, 30, 0};
    SystemDateTimeSource fixed(start);
    const DateTime now = fixed.Now();
    EXPECT_GE(now, start);
    EXPECT_LE(now, start.AddSeconds(5));

    SystemDateTimeSource system;
    const std::time_t raw = std::time(nullptr);
    std::tm local{};
    // localtime_r counts years from 1900 and months from 0, hence the offsets below.
    localtime_r(&raw, &local);
    const DateTime expected{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                            local.tm_hour,        local.tm_min,     local.tm_sec};
    const DateTime read = system.Now();
    // The two clocks are read one after the other, so a second may turn in between.
    EXPECT_LE(std::llabs(read.ToUnixSeconds() - expected.ToUnixSeconds()), 2);
}

} // namespace
} // namespace ww
