// The calendar screen driven like a player: the month's grid, the automatic selection, browsing to
// the limit and into the future, playing a day (its level kept, a missing file refused on the
// calendar), and the completion sequence with its exact-threshold, final and doubled rewards.
#include "daily/CalendarScreenObj.h"

#include <gtest/gtest.h>

#include "daily/CalendarItem.h"
#include "daily/CalendarReward.h"
#include "platform/DataFiles.h"
#include "support/FakeAdMediation.h"
#include "tests/core/CoreScene.h"
#include "tests/daily/DailyScene.h"
#include "ui/PopupManager.h"

namespace {

// Plays the calendar screen through the node tree. Saved() and Done() build the record a scene
// starts from, taps and advanced time drive the screen, and labels, cells and the gold balance
// show the result. Time must be advanced after a tap before its effect is checked, because screen
// changes and rewards take game time. Cells are found by this path prefix followed by their
// position in the grid, counted from zero.
const std::string CELLS = "calendar/grid/cell_";


// Both positions stay -1 when no day is visible.
struct Shown {
    int first = -1, last = -1;
};

Shown ShownCells(DailyScene& s) {
    Shown out;
    for (int p = 0; p < CalendarScreenObj::totalDate; ++p) {
        ww::Node* day = s.h->Find(CELLS + std::to_string(p) + "/day");
        if (day && day->ActiveSelf()) {
            if (out.first < 0)
                out.first = p;
            out.last = p;
        }
    }
    return out;
}

// The window starts in May 2024 with its limit in March, which fits the dates used with it up to
// 30 June. Gold is written only when positive; otherwise the record has no gold entry.
std::string Saved(std::vector<CalendarData> months, int gold = 0) {
    std::vector<std::tuple<std::string, std::string, int, float>> values = {
        {"calendarData", CalendarData::EncodeList(months), 0, 0.f},
        {"startMonthCalendar", "", 5, 0.f},
        {"starYearCalendar", "", 2024, 0.f},
        {"endMonthCalendar", "", 3, 0.f},
        {"endYearCalendar", "", 2024, 0.f}};
    if (gold > 0)
        values.push_back({"gold", "", 0, static_cast<float>(gold)});
    return coretest::Record(values);
}

// Takes day numbers from 1, unlike the zero-based vector. Each must exist in the month, since the
// index is not checked.
CalendarData Done(int month, int year, std::vector<int> days) {
    CalendarData m(month, year);
    for (int d : days)
        m.days[static_cast<std::size_t>(d - 1)] = true;
    return m;
}

// Both ends are included; a start past the end gives an empty list.
std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int d = from; d <= to; ++d)
        out.push_back(d);
    return out;
}

// Plays the selected day and wins it; the completion sequence and its reward offer run.
void PlayAndWin(DailyScene& s) {
    // A failed ASSERT leaves only this helper, and the calling test carries on with its own
    // checks.
    ASSERT_TRUE(s.h->Tap("calendar/play"));
    s.h->Advance(0.5f);
    ASSERT_EQ(s.navigator->CurrentScreenId(), "game");
    s.quote->Win();
    s.h->Advance(2.f);
}

bool RewardOpen(DailyScene& s) {
    // The popup's node may be absent, and that counts as closed.
    auto* last = s.h->Find("popups/reward");
    return last && last->ActiveSelf();
}

} // namespace

// Columns count from Sunday as 0. 1 May 2024 is a Wednesday, so its first cell is 3 and its last
// is 3 + 31 - 1 = 33.
TEST(CalendarScreen, TheMonthStartsInTheColumnOfItsFirstWeekday) {
    struct Case {
        const char* now;
        int first, last;
    } cases[] = {
        {"2024-05-17T09:00:00", 3, 33},  // 1 May 2024 is a Wednesday
        {"2025-03-10T09:00:00", 6, 36},  // 31 days from a Saturday
        {"2026-02-10T09:00:00", 0, 27},  // 28 days from a Sunday
        {"2024-02-10T09:00:00", 4, 32},  // 29 days from a Thursday
    };
    for (const Case& c : cases) {
        DailyScene s(DailyScene::At(c.now));
        s.OpenCalendar();
        const Shown shown = ShownCells(s);
        EXPECT_EQ(shown.first, c.first) << c.now;
        EXPECT_EQ(shown.last, c.last) << c.now;
        EXPECT_EQ(s.Label(CELLS + std::to_string(c.first) + "/day/number"), "1") << c.now;
    }
}

// The search starts at today, the 17th, and goes back. With 16 and 17 done it stops at 15, and
// with nothing done it stays on 17 although later days of the month are open too.
TEST(CalendarScreen, OpeningSelectsTheLatestOpenDayUpToToday) {
    struct Case {
        std::vector<int> done;
        std::string selected;
    } cases[] = {{Range(1, 16), "17"}, {{16, 17}, "15"}, {{}, "17"}};
    for (const Case& c : cases) {
        DailyScene s(DailyScene::At("2024-05-17T09:00:00", Saved({Done(5, 2024, c.done)})));
        s.OpenCalendar();
        EXPECT_EQ(s.Label("calendar/selected/day"), c.selected);
        EXPECT_TRUE(s.h->Find("calendar/play")->ActiveSelf());
        EXPECT_EQ(s.Label("calendar/month/text"), "May 2024");
    }
}

TEST(CalendarScreen, BrowsingStopsAtTheLimitAndTheFutureIsLocked) {
    // April is already past, so its search starts at the last day and not at the 17th.
    std::vector<int> april = Range(1, 29);
    DailyScene s(DailyScene::At("2024-05-17T09:00:00", Saved({Done(4, 2024, april)})));
    s.OpenCalendar();
    ASSERT_TRUE(s.h->Tap("calendar/month/prev"));
    s.h->Advance(0.2f);
    EXPECT_EQ(s.Label("calendar/month/text"), "April 2024");
    EXPECT_EQ(s.Label("calendar/selected/day"), "30"); // every day done but the 30th
    ASSERT_TRUE(s.h->Tap("calendar/month/prev"));
    s.h->Advance(0.2f);
    EXPECT_EQ(s.Label("calendar/month/text"), "March 2024");
    EXPECT_FALSE(s.h->Find("calendar/month/prev")->ActiveSelf());
    s.screen->OnEventPrevMonth(); // hidden: does nothing
    EXPECT_EQ(s.Label("calendar/month/text"), "March 2024");
    // Three steps forward from March pass April and May and end in June, one month past today.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(s.h->Tap("calendar/month/next"));
        s.h->Advance(0.2f);
    }
    EXPECT_EQ(s.Label("calendar/month/text"), "June 2024");
    EXPECT_FALSE(s.h->Find("calendar/play")->ActiveSelf());
    EXPECT_EQ(s.Label("calendar/selected/day"), "");
    for (CalendarItem* cell : s.screen->calendarItems) {
        // Cells outside the month are hidden, so only the visible ones have to refuse a click.
        if (cell->GetNode().ActiveSelf()) {
            EXPECT_FALSE(cell->CanClick()) << cell->DayInfor();
        }
    }
    EXPECT_EQ(s.calendar->calendarDatas.size(), 3u); // May, April, March: nothing for June
}

TEST(CalendarScreen, WinningTheDayAtAThresholdOffersItsGoldOnceAndThePlainButtonPaysIt) {
    std::vector<int> done = Range(1, 6);
    DailyScene s(DailyScene::At("2024-05-17T09:00:00", Saved({Done(5, 2024, done)})));
    s.OpenCalendar();
    // Read before the win, so that the checks compare the gain and do not depend on the starting
    // balance.
    const float before = s.gold->GetResourceValue();
    PlayAndWin(s);
    EXPECT_EQ(s.navigator->CurrentScreenId(), "calendar");
    EXPECT_TRUE(s.calendar->CheckDayComplete(17));
    // The cell is the column of the first day, 3, plus the zero-based day index, 16.
    EXPECT_TRUE(s.screen->calendarItems[3 + 16]->Complete());
    // Six days were saved as done and the 17th makes seven, the count that earns the first reward.
    EXPECT_EQ(s.screen->currentDayComplete, 7);
    ASSERT_TRUE(RewardOpen(s));
    s.h->Advance(1.6f);
    ASSERT_TRUE(s.h->Tap("popups/reward/buttonBottom"));
    s.h->Advance(3.f);
    // The plain button pays the reward of 50 once.
    EXPECT_EQ(s.gold->GetResourceValue(), before + 50.f);
    EXPECT_TRUE(s.screen->rewards[0]->IsComplete());
    EXPECT_EQ(s.Label("calendar/selected/day"), "16"); // the next open day
}

TEST(CalendarScreen, TheDoubledButtonPaysTwiceAfterAWatchedVideo) {
    DailyScene s(DailyScene::At("2024-05-17T09:00:00", Saved({Done(5, 2024, Range(1, 6))})));
    s.OpenCalendar();
    const float before = s.gold->GetResourceValue();
    PlayAndWin(s);
    ASSERT_TRUE(RewardOpen(s));
    s.h->Advance(1.6f);
    ASSERT_TRUE(s.h->Tap("popups/reward/buttonTopAds"));
    s.h->Advance(8.f);
    EXPECT_EQ(s.h->Ads().videosShown, 1);
    // The same reward of 50 is paid twice after exactly one video.
    EXPECT_EQ(s.gold->GetResourceValue(), before + 100.f);
}

TEST(CalendarScreen, AReplayedDayKeepsItsLevelAndOffersNothing) {
    CalendarData may = Done(5, 2024, Range(1, 31));
    // Day 1 is the day selected in a finished month, so its stored level is the one that must be
    // played.
    may.levels[0] = 42;
    DailyScene s(DailyScene::At("2024-05-31T09:00:00", Saved({may})));
    s.OpenCalendar();
    EXPECT_EQ(s.Label("calendar/selected/day"), "1"); // all done: day 1
    PlayAndWin(s);
    ASSERT_EQ(s.quote->playedLevels, std::vector<int>{42});
    // The day was already complete, so the count stays at 31 and no reward is due.
    EXPECT_EQ(s.screen->currentDayComplete, 31);
    EXPECT_FALSE(RewardOpen(s)); // not even the month's final reward
}

TEST(CalendarScreen, TheLastMissingDayOfTheMonthOffersTheFinalReward) {
    // June has 30 days, so winning the 30th completes the month.
    DailyScene s(DailyScene::At("2024-06-30T20:00:00", Saved({Done(6, 2024, Range(1, 29))})));
    s.OpenCalendar();
    EXPECT_EQ(s.Label("calendar/selected/day"), "30");
    const float before = s.gold->GetResourceValue();
    PlayAndWin(s);
    ASSERT_TRUE(RewardOpen(s));
    s.h->Advance(1.6f);
    ASSERT_TRUE(s.h->Tap("popups/reward/buttonBottom"));
    s.h->Advance(3.f);
    // The gain is exactly 1000, so no threshold reward is paid on top of the final one.
    EXPECT_EQ(s.gold->GetResourceValue(), before + 1000.f);
    EXPECT_TRUE(s.screen->finalReward->IsComplete());
}

TEST(CalendarScreen, AnUnreadableDailyFileLeavesThePlayerOnTheCalendarWithAMessage) {
    CalendarData may(5, 2024);
    may.levels[16] = 7;
    GameHarnessOptions o = DailyScene::At("2024-05-17T09:00:00", Saved({may}));
    DailyScene s(o);
    // Level ids start at 0 and the daily files at 1, so the stored level 7 is read from file 8.
    // The override must be in place before the day is played.
    s.h->Files().SetOverride("levels/en/daily/8", "");
    s.OpenCalendar();
    ASSERT_TRUE(s.h->Tap("calendar/play"));
    s.h->Advance(0.3f);
    EXPECT_EQ(s.navigator->CurrentScreenId(), "calendar");
    EXPECT_TRUE(s.h->Find("popups/message")->ActiveSelf());
    // The level is refused before the game receives it, so nothing was played.
    EXPECT_TRUE(s.quote->playedLevels.empty());
}

TEST(CalendarScreen, TheMainScreenButtonOpensTheCalendarAndBackReturns) {
    DailyScene s(DailyScene::At("2024-05-17T09:00:00"));
    s.data->SetBool("calendar", true); // the daily challenge has been introduced
    ASSERT_TRUE(s.h->Tap("menu/daily"));
    s.h->Advance(0.3f);
    EXPECT_EQ(s.navigator->CurrentScreenId(), "calendar");
    // The Escape key acts as the back button and leads to the screen the calendar was opened from.
    s.h->Key(ww::Key::Escape);
    s.h->Advance(0.3f);
    EXPECT_EQ(s.navigator->CurrentScreenId(), "menu");
}
