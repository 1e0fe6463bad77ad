// Lives: the cap and "FULL", the restore clock across a restart, the countdown, spending from full, and
// clock records that cannot be trusted.
#include <gtest/gtest.h>

#include "core/DateTimeData.h"
#include "platform/Text.h"
#include "support/LogCapture.h"
#include "tests/progression/WalletScene.h"

namespace {

// The saved clock record of the lives at a moment of 2026-03-15 (the harness's day starts at 10:00).
std::string ClockRecord(int day, int hour, int minute, int second = 0, int year = 2026) {
    return R"({"keySaveTemplate":"life_dateTime","day":)" + std::to_string(day) + R"(,"month":3,"year":)" +
           std::to_string(year) + R"(,"hour":)" + std::to_string(hour) + R"(,"minute":)" +
           std::to_string(minute) + R"(,"second":)" + std::to_string(second) + "}";
}

std::string Timer(WalletScene& w) {
    return w.Label("header/life/timer");
}

} // namespace

TEST(LifeResource, AGiftThatOverfillsTheLivesStopsAtTheMaximumAndTheClockStops) {
    WalletScene w({{"life", "", 4, 0.f}});
    EXPECT_TRUE(w.hud.life->isTimeRestoreLife);
    EXPECT_EQ(Timer(w), "30:00");
    ASSERT_TRUE(w.gifts->EarnGiftID(GiftManager::GIFT_LIFE, false, 2, nullptr));
    w.h->Advance(1.f);
    EXPECT_EQ(w.Lives(), 5);
    EXPECT_TRUE(w.hud.life->FullLife());
    EXPECT_FALSE(w.hud.life->isTimeRestoreLife);
    EXPECT_EQ(Timer(w), "FULL");
    EXPECT_EQ(w.Saved("life"), 5);
}

TEST(LifeResource, TimeAwayRestoresWholePeriodsOnTheFirstFrameAndRestartsTheClock) {
    // 95 minutes before the harness's 10:00: three whole periods of 30 minutes.
    WalletScene w({{"life", "", 1, 0.f}, {"life_dateTime", ClockRecord(15, 8, 25), 0, 0.f}});
    EXPECT_EQ(w.Lives(), 4);
    EXPECT_EQ(w.Saved("life"), 4);
    w.h->Frames(1);
    EXPECT_EQ(Timer(w), "30:00"); // the five minutes beyond the periods are dropped
    EXPECT_EQ(w.hud.life->ClockMoment(), (ww::DateTime{2026, 3, 15, 10, 0, 0}));
    w.core.data->SaveData();
    DateTimeData saved;
    ASSERT_TRUE(saved.ReadJsonText(w.core.data->GetString("life_dateTime")));
    EXPECT_EQ(saved.hour, 10);
    EXPECT_EQ(saved.minute, 0);
}

TEST(LifeResource, TheCountdownRunsFromThirtyMinutesAndALifeComesBackAtTheEnd) {
    WalletScene w;
    w.h->Advance(60.f); // a minute with full lives: the clock stands still meanwhile
    w.hud.life->UpdateResource(-1, false);
    EXPECT_EQ(w.Saved("life"), 4);
    w.h->Frames(1);
    EXPECT_EQ(Timer(w), "30:00");
    w.h->Advance(1.f);
    EXPECT_EQ(Timer(w), "29:59");
    w.h->Advance(59.f);
    EXPECT_EQ(Timer(w), "29:00");
    w.h->Clock().Advance(29 * 60 - 1); // the rest of the half hour but a second, without the frames
    w.h->Frames(1);
    EXPECT_EQ(Timer(w), "00:01");
    EXPECT_EQ(w.Lives(), 4);
    w.h->Advance(1.f);
    EXPECT_EQ(w.Lives(), 5);
    EXPECT_EQ(Timer(w), "FULL");
}

TEST(LifeResource, ALifeSpentAfterALongFullSpellStillTakesAWholePeriod) {
    WalletScene w;
    w.h->Clock().Advance(2 * 3600.0); // two hours with full lives
    w.h->Frames(2);
    w.hud.life->UpdateResource(-1, false);
    w.h->Frames(2);
    EXPECT_EQ(w.Lives(), 4);
    EXPECT_EQ(Timer(w), "30:00");
}

TEST(LifeResource, AnUnreadableOrFutureClockStartsAgainAtThePresentMoment) {
    const std::vector<std::string> records = {"not a record", ClockRecord(30, 25, 0), ClockRecord(15, 12, 0),
                                              ClockRecord(1, 9, 0, 0, 2031)};
    for (const auto& record : records) {
        LogCapture log;
        WalletScene w({{"life", "", 2, 0.f}, {"life_dateTime", record, 0, 0.f}});
        log.Stop();
        EXPECT_EQ(w.Lives(), 2) << record;
        EXPECT_EQ(w.hud.life->ClockMoment(), (ww::DateTime{2026, 3, 15, 10, 0, 0})) << record;
        EXPECT_EQ(Timer(w), "30:00") << record;
        EXPECT_FALSE(log.Lines().empty()) << record;
    }
}

TEST(LifeResource, TheClockCaughtAheadWhileRunningStartsAgain) {
    WalletScene w({{"life", "", 3, 0.f}});
    w.h->Advance(10.f);
    EXPECT_EQ(Timer(w), "29:50");
    w.h->Clock().Set({2026, 3, 15, 9, 0, 0}); // the device's clock went back an hour
    w.h->Frames(2);
    EXPECT_EQ(Timer(w), "30:00");
    EXPECT_EQ(w.Lives(), 3);
}
