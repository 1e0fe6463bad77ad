// The daily lucky wheel in the whole game: the automatic opening on the first start of a day, the free
// spin and the video spins up to the daily total, each prize paid once (also across a closed game and a
// failed video), the day change, a clock set back, a fixed seed replaying a spin, and saved values out
// of range.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameScene.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "platform/Input.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Node.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "play/BoosterManager.h"
#include "play/HintData.h"
#include "progression/DailyGiftPopup.h"
#include "progression/GiftManager.h"
#include "progression/GoldResource.h"
#include "progression/LifeResource.h"
#include "support/FakeAdMediation.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"
#include "ui/PopupManager.h"

namespace {

using Video = ww::FakeAdMediation::VideoResult;

// Default start time of a test's game. The later times in these tests are chosen against it: 22:00
// is still the same gift day, and 2026-03-16T10:00:00 is exactly one day on.
constexpr const char* DAY = "2026-03-15T10:00:00";

// Runs one whole game and reads its wheel, wallet and save. parts is declared before h because the
// build callback fills it and may run while h is being constructed. That callback also keeps this,
// so a Wheel has to stay at the address where it was built.
struct Wheel {
    GameSceneParts parts;
    GameHarness h;
    // A non-empty record is used as the save and ints is then ignored; ints only counts when
    // record is empty. With both empty no save is set, so the game starts as for a new player.
    Wheel(std::string record = {}, bool openOnStart = true, std::string now = DAY, std::uint64_t seed = 12345,
          std::map<std::string, int> ints = {})
        : h([&] {
              GameHarnessOptions o;
              o.now = now;
              o.seed = seed;
              if (!record.empty())
                  o.prefStrings["data"] = record;
              else if (!ints.empty())
                  o.prefStrings["data"] = Record(ints);
              // openOnStart is captured by value because the callback is stored in the options and
              // must not depend on a constructor parameter still being alive.
              o.build = [this, openOnStart](ww::Scene& scene, ww::Node& root) {
                  GameSceneOptions options;
                  options.dailyGiftOnStart = openOnStart;
                  parts = GameScene::Build(scene, root, options);
              };
              return o;
          }()) {
        // Enough time for the automatic opening, so a test can ask for Open("gift") straight after
        // construction.
        h.Advance(0.3f);
    }
    // Builds a save in the form the data record has on disk, one entry per key with only valueInt
    // carrying the number. For example {gold: 321} becomes a one-element array whose entry has
    // dataName "gold" and valueInt 321.
    static std::string Record(const std::map<std::string, int>& ints) {
        nlohmann::json entries = nlohmann::json::array();
        for (const auto& [key, value] : ints)
            entries.push_back(
                {{"dataName", key}, {"valueString", ""}, {"valueInt", value}, {"valueFloat", 0.0}});
        return nlohmann::json{{"private_ad", entries}}.dump();
    }
    // What is on disk now: the record a restart reads.
    std::string Saved() { return h.Prefs().GetString("data"); }
    // True only for the popup on top: once the reward popup comes up over the wheel, Open("gift")
    // turns false even if the wheel's node is still active.
    bool Open(const std::string& popup) {
        ww::Node* n = h.Find("popups/" + popup);
        return n && n->ActiveSelf() && parts.popups->LastPopup() &&
               parts.popups->LastPopup()->PopupName() == popup;
    }
    // Also needs the parents to be active, so a button inside a closed popup is not shown. A path
    // that finds no node gives false as well, so check the spelling when expecting false.
    bool Shown(const std::string& path) {
        ww::Node* n = h.Find(path);
        return n && n->ActiveInHierarchy();
    }
    std::string Message() { return h.Find("popups/gift/card/message")->GetComponent<ww::Text>()->text; }
    // Falls back to -1 for a key that is not set. For the pending prize -1 also means that none is
    // waiting, so both states read the same there.
    int Int(const std::string& key) { return parts.data->GetInt(key, -1); }
    int Gold() { return static_cast<int>(parts.gold->GetResourceValue()); }
    int Lives() { return static_cast<int>(parts.lives->GetResourceValue()); }
    int Boosters(BoosterType type) { return parts.boosters->Data(type).currentBoosterOwned; }
    // Spins (the popup must be open) and waits until the prize is offered; false when it never is.
    bool SpinToPrize(const std::string& button) {
        if (!h.Tap("popups/gift/card/" + button))
            return false;
        // Stops after at most 1200 frames, so a wheel that never offers its prize fails the test
        // instead of hanging it.
        for (int i = 0; i < 60 * 20 && !Open("reward"); ++i)
            h.Frames(1);
        h.Advance(1.7f); // the reward popup's buttons fade in
        return Open("reward");
    }
    // Holds the five amounts a prize can change. Comparing them together means a test also fails
    // when the right prize is paid but something else moves with it.
    struct Wallet {
        int gold, lives, hint, magnifier, magic;
        bool operator==(const Wallet&) const = default;
    };
    Wallet Now() {
        return {Gold(), Lives(), Boosters(BoosterType::HINT), Boosters(BoosterType::MAGNIFIER),
                Boosters(BoosterType::MAGIC)};
    }
    // The wallet after a prize paid once, plain or doubled.
    static Wallet Paid(Wallet w, const DailyGiftData& prize, bool doubled) {
        // Gold and lives grow by the prize's amount times this factor, while boosters grow by the
        // factor alone, whatever prize.reward says. A doubled prize of 50 gold adds 100; a doubled
        // hint adds 2.
        const int times = doubled ? 2 : 1;
        switch (prize.rewardID) {
        case GiftManager::GIFT_GOLD:
            w.gold += prize.reward * times;
            break;
        case GiftManager::GIFT_LIFE:
            w.lives += prize.reward * times;
            break;
        case GiftManager::GIFT_HINT:
            w.hint += times;
            break;
        case GiftManager::GIFT_MAGNIFIER:
            w.magnifier += times;
            break;
        case GiftManager::GIFT_MAGIC:
            w.magic += times;
            break;
        }
        return w;
    }
};

// GoogleTest finds this through the type's namespace and prints readable amounts when two wallets
// differ, instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Wheel::Wallet& w) {
    return os << "{gold " << w.gold << ", lives " << w.lives << ", hint " << w.hint << ", magnifier "
              << w.magnifier << ", magic " << w.magic << "}";
}

} // namespace

TEST(GiftWheelFlow, TheGameOpensTheWheelShortlyAfterTheFirstStartOfADayWithOnlyTheFreeSpin) {
    Wheel w;
    EXPECT_TRUE(w.Open("gift"));
    EXPECT_TRUE(w.Shown("popups/gift/card/spin"));
    EXPECT_FALSE(w.Shown("popups/gift/card/spinAds"));
    EXPECT_EQ(w.Message(), "Remaining: 3");
    // 0 and not the helper's -1: the count is already stored before the first spin.
    EXPECT_EQ(w.Int(GiftManager::SPIN_COUNT_KEY), 0);

    ASSERT_TRUE(w.SpinToPrize("spin"));
}

// The option only holds back the automatic opening; the menu button still leads to a full spin.
// That spin is what keeps the later start quiet, since 22:00 is only twelve hours after it.
TEST(GiftWheelFlow, TestsAndAutomationRunsStartWithoutTheWheelAndSoDoesALaterStartOfTheSameDay) {
    std::string saved;
    {
        // The inner block destroys this game before the next one is built, so the save has to be
        // copied out inside it.
        Wheel automation({}, false);
        EXPECT_FALSE(automation.Open("gift"));
        EXPECT_TRUE(automation.Shown("menu/gift"));
        ASSERT_TRUE(automation.h.Tap("menu/gift"));
        automation.h.Advance(0.5f);
        ASSERT_TRUE(automation.SpinToPrize("spin"));
        saved = automation.Saved();
    }
    Wheel sameDay(saved, true, "2026-03-15T22:00:00");
    EXPECT_FALSE(sameDay.Open("gift"));
}

TEST(GiftWheelFlow, AFreeSpinThenVideoSpinsUpToTheTotalEachPrizePaidOnce) {
    Wheel w;
    std::vector<std::pair<int, int>> achievements;
    // Collects only the lucky box reports, so other achievements the game may announce do not
    // disturb the final comparison.
    w.parts.game->hooks.setAchievement = [&](int type, int amount) {
        if (type == DailyGiftPopup::ACHIEVEMENT_OPEN_LUCKY_BOX)
            achievements.emplace_back(type, amount);
    };
    const Wheel::Wallet start = w.Now();
    ASSERT_TRUE(w.SpinToPrize("spin"));
    EXPECT_EQ(w.Int(GiftManager::SPIN_COUNT_KEY), 1);
    const DailyGiftData first = w.parts.dailyGift->CurrentReward();
    EXPECT_EQ(w.Int(GiftManager::PENDING_PRIZE_ID), first.rewardID); // waiting, on disk
    ASSERT_TRUE(w.h.Tap("popups/reward/buttonBottom"));
    // Prizes fly to their counters before they are added, so the wallet is compared only after
    // this wait.
    w.h.Advance(2.f);
    const Wheel::Wallet afterFirst = Wheel::Paid(start, first, false);
    EXPECT_EQ(w.Now(), afterFirst);
    EXPECT_EQ(w.Int(GiftManager::PENDING_PRIZE_ID), -1);

    // Reopened from the menu: the video spin and two spins left. A skipped video spins nothing.
    ASSERT_TRUE(w.h.Tap("menu/gift"));
    w.h.Advance(0.5f);
    ASSERT_TRUE(w.Open("gift"));
    EXPECT_FALSE(w.Shown("popups/gift/card/spin"));
    EXPECT_TRUE(w.Shown("popups/gift/card/spinAds"));
    EXPECT_EQ(w.Message(), "Remaining: 2");
    w.h.Ads().nextVideoResult = Video::Skipped;
    ASSERT_TRUE(w.h.Tap("popups/gift/card/spinAds"));
    w.h.Advance(0.5f);
    EXPECT_FALSE(w.parts.dailyGift->IsSpinning());
    EXPECT_EQ(w.Int(GiftManager::SPIN_COUNT_KEY), 1);

    // A watched video spins; pressing again while the disc turns does nothing.
    w.h.Ads().nextVideoResult = Video::Completed;
    ASSERT_TRUE(w.h.Tap("popups/gift/card/spinAds"));
    w.h.Advance(0.2f);
    ASSERT_TRUE(w.parts.dailyGift->IsSpinning());
    // Kept to prove that the presses below do not start a new spin: the count must stay at 2 and
    // this time must be unchanged.
    const float spinTime = w.parts.dailyGift->SpinAround();
    // Calls the handlers directly, so the guard is tested in the popup itself and not just in the
    // state of its buttons.
    w.parts.dailyGift->OnSpinWheelClicked();
    w.parts.dailyGift->OnSpinWheelAdsClicked();
    w.h.Key(ww::Key::Escape); // nor does the back key: the wheel stays until the prize is offered
    w.h.Advance(0.2f);
    EXPECT_TRUE(w.Open("gift"));
    EXPECT_EQ(w.Int(GiftManager::SPIN_COUNT_KEY), 2);
    EXPECT_EQ(w.parts.dailyGift->SpinAround(), spinTime);
    // Waits as SpinToPrize does, which cannot be used here because it would first tap a spin
    // button again.
    for (int i = 0; i < 60 * 20 && !w.Open("reward"); ++i)
        w.h.Frames(1);
    w.h.Advance(1.7f);
    const DailyGiftData second = w.parts.dailyGift->CurrentReward();
    ASSERT_TRUE(w.h.Tap("popups/reward/buttonTopAds")); // doubled, the video watched
    w.h.Advance(2.5f);
    const Wheel::Wallet afterSecond = Wheel::Paid(afterFirst, second, true);
    EXPECT_EQ(w.Now(), afterSecond);

    // The third and last spin; then the countdown and no spin button, and a spin call does nothing.
    ASSERT_TRUE(w.h.Tap("menu/gift"));
    w.h.Advance(0.5f);
    ASSERT_TRUE(w.SpinToPrize("spinAds"));
    EXPECT_EQ(w.Int(GiftManager::SPIN_COUNT_KEY), 3);
    const DailyGiftData third = w.parts.dailyGift->CurrentReward();
    ASSERT_TRUE(w.h.Tap("popups/reward/buttonBottom"));
    w.h.Advance(2.f);
    EXPECT_EQ(w.Now(), Wheel::Paid(afterSecond, third, false));
    ASSERT_TRUE(w.h.Tap("menu/gift"));
    w.h.Advance(0.5f);
    EXPECT_FALSE(w.Shown("popups/gift/card/spin"));
    EXPECT_FALSE(w.Shown("popups/gift/card/spinAds"));
    // rfind with position 0 is a starts-with test. The countdown runs to a day after the free
    // spin, so with less than ten minutes played it reads 23:50 to 23:59, and the seconds are left
    // open.
    EXPECT_EQ(w.Message().rfind("Remaining: 23:5", 0), 0u) << w.Message();
    w.parts.dailyGift->OnSpinWheelClicked();
    w.h.Advance(0.5f);
    EXPECT_FALSE(w.parts.dailyGift->IsSpinning());
    EXPECT_EQ(w.Int(GiftManager::SPIN_COUNT_KEY), 3);
    // Three copies of the same pair, one for each spin that really turned. The skipped video and
    // the refused presses must add none.
    EXPECT_EQ(achievements,
              (std::vector<std::pair<int, int>>(3, {DailyGiftPopup::ACHIEVEMENT_OPEN_LUCKY_BOX, 1})));
}

TEST(GiftWheelFlow, AFixedSeedReplaysASpinExactly) {
    // Each call ends its game before returning, so two games never run at once and the compared
    // values have to be copied into the tuple.
    auto spin = [](std::uint64_t seed) {
        Wheel w({}, true, DAY, seed);
        EXPECT_TRUE(w.SpinToPrize("spin"));
        return std::make_tuple(w.parts.dailyGift->SpinAround(), w.parts.dailyGift->CurrentReward().name,
                               w.h.Find("popups/gift/card/wheel/disc")->Rect().LocalRotation());
    };
    const auto first = spin(7);
    EXPECT_EQ(spin(7), first);
    // Only the spin time is compared for another seed, since two seeds may well land on the same
    // prize.
    EXPECT_NE(std::get<0>(spin(8)), std::get<0>(first));
}

// One game at a time: a restart reads what the last one left on disk.
TEST(GiftWheelFlow, AGameClosedMidSpinSpendsTheSpinAndOneClosedBeforeTheClaimPaysOnceAtTheNextStart) {
    // reset() ends one game before the next starts, and emplace() builds the Wheel in place, as
    // its captured this requires.
    std::optional<Wheel> w;
    w.emplace();
    const Wheel::Wallet start = w->Now();
    ASSERT_TRUE(w->h.Tap("popups/gift/card/spin"));
    w->h.Advance(1.f); // still turning when the game goes
    ASSERT_TRUE(w->parts.dailyGift->IsSpinning());
    // Read while the disc still turns, so the spin must have been written to the save when it
    // started. The restart then finds a count of 1, and no prize has been added.
    std::string saved = w->Saved();
    w.reset();
    w.emplace(saved, true, "2026-03-15T10:05:00");
    EXPECT_FALSE(w->Open("gift"));
    EXPECT_EQ(w->Int(GiftManager::SPIN_COUNT_KEY), 1);
    EXPECT_EQ(w->Now(), start);

    // Closed with the prize offered: paid plain at the next start, and not at the one after.
    ASSERT_TRUE(w->h.Tap("menu/gift"));
    w->h.Advance(0.5f);
    const Wheel::Wallet before = w->Now();
    ASSERT_TRUE(w->SpinToPrize("spinAds"));
    const DailyGiftData prize = w->parts.dailyGift->CurrentReward();
    // Taken with the prize offered but no button pressed, so the pending prize in the save is all
    // the next start has to pay from.
    saved = w->Saved();
    w.reset();
    w.emplace(saved, true, "2026-03-15T10:10:00");
    w->h.Advance(2.f);
    const Wheel::Wallet paid = Wheel::Paid(before, prize, false);
    EXPECT_EQ(w->Now(), paid);
    EXPECT_EQ(w->Int(GiftManager::PENDING_PRIZE_ID), -1);
    saved = w->Saved();
    w.reset();
    // Starts from the save made after the payment, where the pending prize is back at -1, so the
    // wallet must not grow again.
    w.emplace(saved, true, "2026-03-15T10:15:00");
    w->h.Advance(2.f);
    EXPECT_EQ(w->Now(), paid);
}

TEST(GiftWheelFlow, AVideoThatFailsForTheDoubledPrizeOffersItAgainAndNothingIsPaidTwice) {
    Wheel w;
    const Wheel::Wallet start = w.Now();
    ASSERT_TRUE(w.SpinToPrize("spin"));
    const DailyGiftData prize = w.parts.dailyGift->CurrentReward();
    w.h.Ads().nextVideoResult = Video::Failed;
    ASSERT_TRUE(w.h.Tap("popups/reward/buttonTopAds"));
    w.h.Advance(2.f);
    // A failed video neither pays nor clears the prize: it stays pending, and the popup stays open
    // so that the plain claim below can still collect it once.
    EXPECT_EQ(w.Now(), start);
    EXPECT_TRUE(w.Open("reward"));
    EXPECT_EQ(w.Int(GiftManager::PENDING_PRIZE_ID), prize.rewardID);
    ASSERT_TRUE(w.h.Tap("popups/reward/buttonBottom"));
    w.h.Advance(2.f);
    EXPECT_EQ(w.Now(), Wheel::Paid(start, prize, false));
    EXPECT_EQ(w.Int(GiftManager::PENDING_PRIZE_ID), -1);
}

TEST(GiftWheelFlow, ABoosterPrizeLandsInItsStockWhenTheGameClosesDuringItsFlight) {
    std::optional<Wheel> w;
    w.emplace();
    const Wheel::Wallet start = w->Now();
    ASSERT_TRUE(w->SpinToPrize("spin"));
    const DailyGiftData prize{"hint", GiftManager::GIFT_HINT, "booster_hint", 1};
    // Which prize is rolled depends on the seed, so the pending one is replaced by a single hint
    // to make sure a booster is what flies.
    w->parts.gifts->SetPendingPrize(prize.rewardID, prize.reward);
    ASSERT_TRUE(w->h.Tap("popups/reward/buttonBottom"));
    w->h.Frames(3); // the booster is in the air
    EXPECT_EQ(w->Now(), start);
    w->h.GetScene().Quit();
    const std::string saved = w->Saved();
    w.reset();
    w.emplace(saved, true, "2026-03-15T11:00:00");
    w->h.Advance(2.f);
    // Holds whether the hint is added on quitting or at the next start, but fails if it is lost or
    // added both times.
    EXPECT_EQ(w->Now(), Wheel::Paid(start, prize, false));
}

TEST(GiftWheelFlow, TheFreeSpinComesBackWithTheNextDayAndNotWithAClockSetBack) {
    std::string saved;
    {
        Wheel w;
        ASSERT_TRUE(w.SpinToPrize("spin"));
        ASSERT_TRUE(w.h.Tap("popups/reward/buttonBottom"));
        w.h.Advance(2.f);
        saved = w.Saved();
    }
    struct Case {
        const char* now;
        bool opens;
        // The spin count after the start: 1 when the used free spin still counts, 0 when a new day
        // has reset it.
        int count;
    };
    // The free spin was made at 10:00 on 15 March, so the next is due at 10:00:00 on 16 March. The
    // two middle cases sit one second before that moment and right on it.
    const Case cases[] = {
        {"2026-03-14T09:00:00", false, 1}, // a clock set back a day
        {"2025-01-01T00:00:00", false, 1}, // far back
        {"2026-03-16T09:59:59", false, 1}, // one second before the next gift
        {"2026-03-16T10:00:00", true, 0},  // a day after the free spin
        {"2026-04-02T08:00:00", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        // Each case starts from the same save, so what one case changes cannot reach the next.
        Wheel next(saved, true, c.now);
        EXPECT_EQ(next.Open("gift"), c.opens);
        EXPECT_EQ(next.Int(GiftManager::SPIN_COUNT_KEY), c.count);
        if (c.opens) {
            EXPECT_TRUE(next.Shown("popups/gift/card/spin"));
        } else {
            // The wheel did not open by itself, so it is opened by hand to see that only the video
            // spin is left.
            ASSERT_TRUE(next.h.Tap("menu/gift"));
            next.h.Advance(0.5f);
            EXPECT_FALSE(next.Shown("popups/gift/card/spin"));
            EXPECT_TRUE(next.Shown("popups/gift/card/spinAds"));
        }
    }
}

TEST(GiftWheelFlow, SavedWheelValuesOutOfRangeAreRebuiltWithALogLineAndTheRestIsKept) {
    struct Case {
        const char* what;
        std::map<std::string, int> ints;
        const char* logged;
        bool freeSpin; // what the reopened wheel offers
    };
    // In the two spin count cases the saved date, 16 March at 9:00, lies 23 hours after the game's
    // clock, so no new day hides the bad count. Month 13 and day 40 cannot hold back the free
    // spin, even with all three spins used. The prize cases save no count or date, so their free
    // spin is open.
    const Case cases[] = {
        {"a spin count above the total",
         {{"spinluckywheelads", 7},
          {"yearGift", 2026},
          {"monthGift", 3},
          {"dayGift", 16},
          {"hourGift", 9},
          {"minuteGift", 0},
          {"secondGift", 0}},
         "spin count 7",
         false},
        {"a negative spin count",
         {{"spinluckywheelads", -4},
          {"yearGift", 2026},
          {"monthGift", 3},
          {"dayGift", 16},
          {"hourGift", 9},
          {"minuteGift", 0},
          {"secondGift", 0}},
         "spin count -4",
         false},
        {"no real date",
         {{"spinluckywheelads", 3}, {"yearGift", 2026}, {"monthGift", 13}, {"dayGift", 40}},
         "is no date",
         true},
        {"a prize that is not ours",
         {{"giftWheelPrizeID", 77}, {"giftWheelPrizeValue", 5}},
         "wheel prize (77, 5)",
         true},
        {"a prize too large",
         {{"giftWheelPrizeID", 0}, {"giftWheelPrizeValue", 999999999}},
         "out of range",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Created before the game so that lines logged during start-up are caught too.
        LogCapture log;
        std::map<std::string, int> ints = c.ints;
        // A known amount that shows two things at the end: the valid part of the save survived,
        // and the bad prize was not paid as gold.
        ints["gold"] = 321;
        // The automatic opening is off so that the tap below opens the wheel in the same way for
        // every case.
        Wheel w({}, false, DAY, 12345, ints);
        ASSERT_TRUE(w.h.Tap("menu/gift"));
        w.h.Advance(0.5f);
        EXPECT_TRUE(log.Has(c.logged));
        EXPECT_EQ(w.Shown("popups/gift/card/spin"), c.freeSpin);
        EXPECT_EQ(w.Gold(), 321);
        EXPECT_EQ(w.Int(GiftManager::PENDING_PRIZE_ID), -1);
    }
}
