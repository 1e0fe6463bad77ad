// The calendar model in the assembled game: the browsing window and its limit, month records made on
// first opening and saved at once, the "dailymode" statistic, reward thresholds, a day keeping its
// level, and a damaged or back-dated save that never loses a completed day.
#include "daily/CalendarManager.h"

#include <gtest/gtest.h>

#include "core/ConstValue.h"
#include "core/LevelsModeData.h"
#include "platform/DataFiles.h"
#include "platform/ManualDateTimeSource.h"
#include "platform/MemoryPreferenceStore.h"
#include "support/LogCapture.h"
#include "tests/core/CoreScene.h"
#include "tests/daily/DailyScene.h"

namespace {

using ww::DateTime;

// Runs the calendar manager inside a DailyScene whose clock and saved record are chosen by each
// test. Building the scene starts the manager, which reads the saved months and settles the
// browsing window; the tests then open months, complete days or draw levels and look at the
// manager, the statistic and the saved text. SetCalendarData has to come before the calls that
// work on the current month. At() dereferences the parsed date unchecked, so it needs well-formed
// ISO text.
DateTime At(const std::string& iso) { return *DateTime::ParseIso(iso); }

float Daily(DailyScene& s) { return s.stats->GetStatsValue(std::string(ConstValue::StatsVersusName::dailymode)); }

// Saves first, so that the record decoded from the preferences holds the data manager's present
// values. The result is empty when the record has no calendar entry.
std::string SavedCalendar(DailyScene& s) {
    s.data->SaveData();
    DataManager::RecordContents r = DataManager::DecodeRecord(s.h->Prefs().GetString("data"));
    for (const DataObject& v : r.values)
        if (v.dataName == CalendarManager::SAVE_KEY)
            return v.valueString;
    return {};
}

} // namespace

TEST(CalendarManager, AFirstStartOpensTheWindowWithTheLimitTwoMonthsBack) {
    DailyScene s(DailyScene::At("2024-05-17T09:00:00"));
    ASSERT_TRUE(s.calendar->IsStarted());
    EXPECT_EQ(s.data->GetInt(CalendarManager::START_MONTH_KEY), 5);
    EXPECT_EQ(s.data->GetInt(CalendarManager::START_YEAR_KEY), 2024);
    EXPECT_EQ(s.calendar->limitMonth, 3);
    EXPECT_EQ(s.calendar->limitYear, 2024);
    EXPECT_FALSE(s.calendar->TimeLimit(At("2024-05-17T09:00:00")));
    EXPECT_FALSE(s.calendar->TimeLimit(At("2024-04-17T09:00:00")));
    // The limit month itself already counts as the limit: with a start in May the limit is March,
    // so April is free and March answers true.
    EXPECT_TRUE(s.calendar->TimeLimit(At("2024-03-17T09:00:00")));
}

// The saved start has a month and a year but no day. Counted from 1 May, 30 June is exactly 60
// days later and keeps the window, while 1 July is 61 days later and starts a new one in July,
// with its limit at month 7 - 2 = 5.
TEST(CalendarManager, TheWindowRestartsOnlyWhenItsStartIsMoreThanSixtyDaysOld) {
    struct Case {
        const char* now;
        int startMonth, limitMonth;
    } cases[] = {{"2024-06-30T12:00:00", 5, 3}, {"2024-07-01T12:00:00", 7, 5}};
    for (const Case& c : cases) {
        const std::string record = coretest::Record({{"startMonthCalendar", "", 5, 0.f},
                                                     {"starYearCalendar", "", 2024, 0.f},
                                                     {"endMonthCalendar", "", 3, 0.f},
                                                     {"endYearCalendar", "", 2024, 0.f}});
        DailyScene s(DailyScene::At(c.now, record));
        EXPECT_EQ(s.data->GetInt(CalendarManager::START_MONTH_KEY), c.startMonth) << c.now;
        EXPECT_EQ(s.calendar->limitMonth, c.limitMonth) << c.now;
    }
}

// The previous-month button disappears at the limit month, whatever the months' lengths and across
// the turn of a year; the displayed date keeps today's day, shortened in a shorter month.
TEST(CalendarManager, TheBrowseLimitHoldsAcrossMonthLengthsAndYearEnds) {
    struct Case {
        const char* today;
        int limitMonth, limitYear;
    } cases[] = {
        {"2024-05-31T08:00:00", 3, 2024},  // 31st: April is shortened to the 30th
        {"2024-03-31T08:00:00", 1, 2024},  // through a leap February
        {"2023-03-30T08:00:00", 1, 2023},  // through a 28-day February
        {"2025-01-01T00:00:00", 11, 2024}, // the first day of a year
        {"2025-02-28T23:59:00", 12, 2024}, // a year back to December
        {"2026-12-15T10:00:00", 10, 2026},
    };
    for (const Case& c : cases) {
        DailyScene s(DailyScene::At(c.today));
        ASSERT_EQ(s.calendar->limitMonth, c.limitMonth) << c.today;
        ASSERT_EQ(s.calendar->limitYear, c.limitYear) << c.today;
        DateTime shown = At(c.today);
        int steps = 0;
        // The bound of 12 steps ends the loop even if the limit is never reached, so a failure
        // shows as a wrong count and not as a hang.
        while (!s.calendar->TimeLimit(shown) && steps < 12) {
            // Each step starts from the date already shortened: 31 March 2024 becomes 29 February
            // and then 29 January, not 31 January.
            shown = CalendarManager::AddMonths(shown, -1);
            ++steps;
        }
        EXPECT_EQ(steps, 2) << c.today;
        EXPECT_EQ(shown.month, c.limitMonth) << c.today;
        EXPECT_EQ(shown.year, c.limitYear) << c.today;
        EXPECT_LE(shown.day, DateTime::DaysInMonth(shown.year, shown.month)) << c.today;
    }
}

TEST(CalendarManager, OpeningAMonthMakesItsRecordAndSavesItAtOnceButNotForTheFuture) {
    DailyScene s(DailyScene::At("2024-05-17T09:00:00"));
    s.calendar->SetCalendarData(At("2024-05-17T09:00:00"));
    ASSERT_NE(s.calendar->GetCurrentCalendarData(), nullptr);
    EXPECT_EQ(s.calendar->GetCurrentCalendarData()->days.size(), 31u);
    s.calendar->SetCalendarData(At("2024-02-17T09:00:00"));
    EXPECT_EQ(s.calendar->GetCurrentCalendarData()->levels, std::vector<int>(29, -1));
    // Position 15 is the length of the wrapper before the first month. May stands there although
    // February is earlier, so months are kept in the order they were opened.
    EXPECT_EQ(SavedCalendar(s).find(R"({"month":5,"year":2024,"days":[false,)"), 15u);
    s.calendar->SetCalendarData(At("2024-06-17T09:00:00"));
    // A future month without a record gets none: the current month becomes null, day queries
    // answer false, and the list keeps its two months.
    EXPECT_EQ(s.calendar->GetCurrentCalendarData(), nullptr);
    EXPECT_FALSE(s.calendar->CheckDayComplete(1));
    EXPECT_EQ(s.calendar->calendarDatas.size(), 2u);
}

TEST(CalendarManager, ADayCountsForTheStatisticOnlyOnce) {
    DailyScene s(DailyScene::At("2024-05-17T09:00:00"));
    s.calendar->SetCalendarData(At("2024-05-17T09:00:00"));
    // UpdateDayComplete takes a zero-based index and CheckDayComplete a day number, so index 4
    // here is day 5 below.
    s.calendar->UpdateDayComplete(4);
    s.calendar->UpdateDayComplete(4);
    EXPECT_TRUE(s.calendar->CheckDayComplete(5));
    EXPECT_EQ(Daily(s), 1.f);
    EXPECT_NE(SavedCalendar(s).find("[false,false,false,false,true,false"), std::string::npos);
}

TEST(CalendarManager, AStartCountsEveryCompletedDayOfEverySavedMonth) {
    CalendarData april(4, 2024), may(5, 2024);
    // Two days in April and one in May add up to the 3 expected below. The record holds no
    // statistic of its own, so the sum has to come from the saved months.
    april.days[0] = april.days[29] = true;
    may.days[3] = true;
    DailyScene s(DailyScene::At("2024-05-17T09:00:00",
                                coretest::Record({{"calendarData", CalendarData::EncodeList({april, may}), 0, 0.f}})));
    EXPECT_EQ(s.calendar->calendarDatas.size(), 2u);
    EXPECT_EQ(Daily(s), 3.f);
}

TEST(CalendarManager, OnlyAnExactThresholdEarnsAReward) {
    DailyScene s(DailyScene::At("2024-05-17T09:00:00"));
    // The two lists run in parallel: the entry at index 1 pays 100 gold for 10 completed days.
    s.calendar->DAY_COMPLETED_EARN_REWARD_CALENDAR = {5, 10, 20};
    s.calendar->GOLD_REWARD_CALENDAR = {50, 100, 200};
    // Each pair holds the index of the reward and its gold, or -1 twice for no reward. A count of
    // 6 earns nothing although it is past the threshold of 5.
    const std::pair<int, int> expected[] = {{-1, -1}, {0, 50}, {-1, -1}, {1, 100}, {-1, -1}, {2, 200}, {-1, -1}};
    const int counts[] = {0, 5, 6, 10, 12, 20, 31};
    for (std::size_t i = 0; i < std::size(counts); ++i)
        EXPECT_EQ(s.calendar->CanEarnReward(counts[i]), expected[i]) << counts[i];
}

TEST(CalendarManager, ADayKeepsTheLevelItDrewForEveryReplay) {
    DailyScene s(DailyScene::At("2024-05-17T09:00:00"));
    s.calendar->SetCalendarData(At("2024-05-17T09:00:00"));
    ASSERT_EQ(s.calendar->GetLevelDaily()->GetTotalLevels(), 366);
    // The first call draws a level for 17 May, index 16, and writes its ID into the month record.
    // The later calls return that stored level.
    LevelData* first = s.calendar->LevelOfDay(16);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(s.calendar->GetCurrentCalendarData()->levels[16], first->ID);
    for (int replay = 0; replay < 3; ++replay)
        EXPECT_EQ(s.calendar->LevelOfDay(16)->ID, first->ID);
    // The commas on both sides make sure the whole number is matched, and they exist because day
    // 17 is neither first nor last in the list.
    EXPECT_NE(SavedCalendar(s).find("," + std::to_string(first->ID) + ","), std::string::npos);
}

TEST(CalendarManager, ADamagedSaveIsRepairedWithALogLineAndNoOtherKeyTouched) {
    // April has entries for just two days and a level id of 900, outside the range 0 to 365. May
    // has its days but no levels.
    const std::string damaged =
        R"({"private_ad":[{"month":4,"year":2024,"days":[true,true],"levels":[900,3]},)"
        R"({"month":5,"year":2024,"days":[)" +
        std::string("true,false,false,false,false,false,false,false,false,false,false,false,false,false,false,") +
        "false,false,false,false,false,false,false,false,false,false,false,false,false,false,false,false" +
        R"(],"levels":[]}]})";
    // The repair is logged while the scene is being built, so the capture has to exist before it.
    LogCapture log;
    DailyScene s(DailyScene::At("2024-05-17T09:00:00", coretest::Record({{"calendarData", damaged, 0, 0.f},
                                                                       {"gold", "", 0, 321.f},
                                                                       {"startMonthCalendar", "", 5, 0.f},
                                                                       {"starYearCalendar", "", 2024, 0.f}})));
    ASSERT_EQ(s.calendar->calendarDatas.size(), 2u);
    const CalendarData& april = s.calendar->calendarDatas[0];
    EXPECT_EQ(april.days.size(), 30u);
    EXPECT_TRUE(april.days[0] && april.days[1]);
    EXPECT_EQ(april.levels[0], -1); // drawn again when played
    EXPECT_EQ(april.levels[1], 3);
    EXPECT_EQ(s.calendar->calendarDatas[1].levels, std::vector<int>(31, -1));
    // Two days in April and one in May survive the repair and are counted.
    EXPECT_EQ(Daily(s), 3.f);
    EXPECT_TRUE(log.Has("\"calendarData\" repaired"));
    EXPECT_FALSE(s.data->BrokenRecordKey().empty());
    EXPECT_EQ(s.data->GetFloat("gold"), 321.f);
    // The list that is written back decodes without repairs, so the same damage is not met again
    // at the next start.
    EXPECT_EQ(CalendarData::DecodeList(SavedCalendar(s), 366).repairs.size(), 0u);
}

TEST(CalendarManager, ASaveThatIsNoJsonLeavesNoMonthAndNothingElseChanged) {
    LogCapture log;
    DailyScene s(DailyScene::At("2024-05-17T09:00:00",
                                coretest::Record({{"calendarData", "not json at all", 0, 0.f}, {"gold", "", 0, 42.f}})));
    EXPECT_TRUE(s.calendar->calendarDatas.empty());
    EXPECT_TRUE(log.Has("\"calendarData\" repaired"));
    EXPECT_EQ(s.data->GetFloat("gold"), 42.f);
    // Opening the calendar still works after the loss and makes a fresh record for the current
    // month.
    s.OpenCalendar();
    EXPECT_EQ(s.calendar->calendarDatas.size(), 1u);
}

// The clock stands in March while the saved window starts in June. The new limit is month 3 - 2 =
// 1, and the completed day in June still counts for the statistic.
TEST(CalendarManager, AClockSetBackNeverLosesCompletedDays) {
    CalendarData june(6, 2024);
    june.days[9] = true;
    const std::string record = coretest::Record({{"calendarData", CalendarData::EncodeList({june}), 0, 0.f},
                                                 {"startMonthCalendar", "", 6, 0.f},
                                                 {"starYearCalendar", "", 2024, 0.f},
                                                 {"endMonthCalendar", "", 4, 0.f},
                                                 {"endYearCalendar", "", 2024, 0.f}});
    DailyScene s(DailyScene::At("2024-03-10T09:00:00", record));
    EXPECT_EQ(Daily(s), 1.f);
    // The window follows the clock back, so the months before it can be browsed again.
    EXPECT_EQ(s.calendar->limitMonth, 1);
    // June now lies in the future, but its record exists, so it opens with its days. A future
    // month without a record would leave the current month null.
    s.calendar->SetCalendarData(At("2024-06-10T09:00:00"));
    ASSERT_NE(s.calendar->GetCurrentCalendarData(), nullptr);
    EXPECT_TRUE(s.calendar->CheckDayComplete(10));
    s.calendar->SetCalendarData(At("2024-03-10T09:00:00"));
    // Nine open days and then a completed one: day 10 is still saved after March has been opened.
    EXPECT_NE(SavedCalendar(s).find(R"("month":6,"year":2024,"days":[false,false,false,false,false,false,false,false,false,true)"),
              std::string::npos);
}
