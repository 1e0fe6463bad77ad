// Gold and what every resource shares: the reward fly-in and its shares, the first-run values, the
// purchase check, saved values out of range, the free-gold video and the coin achievement.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/DataManager.h"
#include "platform/Button.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Node.h"
#include "platform/SoundPlayer.h"
#include "platform/Text.h"
#include "support/LogCapture.h"
#include "tests/progression/WalletScene.h"

namespace {

// Counts since the last ClearPlayedNames, so tests clear the list first when sounds from building
// the scene could get in.
int Played(GameHarness& h, const std::string& name) {
    auto names = h.Sound().PlayedNames();
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

} // namespace

TEST(BaseResource, SharesAddUpToTheRewardWithTheRestOnTheLastIcon) {
    struct Case {
        float reward;
        int icons;
        std::vector<float> shares;
    };
    // The reward is divided in whole numbers and the last icon takes what is left: 50 over 3 gives
    // 16, 16 and 50 - 32 = 18, and 2 over 3 gives 0, 0 and 2. A reward below 1, negative ones
    // included, becomes one icon worth 0. With no icons asked for, a single share carries the
    // whole amount.
    const std::vector<Case> cases = {
        {1000, 3, {333, 333, 334}},
        {50, 3, {16, 16, 18}},
        {30, 5, {6, 6, 6, 6, 6}},
        {10, 2, {5, 5}},
        {2, 3, {0, 0, 2}},
        {0.5f, 3, {0}},
        {0, 3, {0}},
        {-40, 3, {0}},
        {7, 0, {7}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BaseResource::Shares(c.reward, c.icons), c.shares) << c.reward << " in " << c.icons;
}

TEST(BaseResource, IconsLandOneAfterAnotherAndEachAddsItsShare) {
    WalletScene w;
    w.h->Sound().ClearPlayedNames();
    w.hud.gold->EarnReward(1000, 3, nullptr, 0.04f);
    // Launched at 0.04, 0.08 and 0.12 s, each flies 0.6 s: nothing lands before 0.6 s.
    EXPECT_TRUE(w.Landings(*w.hud.gold, 0.6f).empty());
    // The icons land at about 0.64, 0.68 and 0.72 s, all within this window from 0.6 to 0.9 s. The
    // list keeps their order, so the larger share must come last.
    EXPECT_EQ(w.Landings(*w.hud.gold, 0.3f), (std::vector<float>{333, 333, 334}));
    EXPECT_EQ(w.Gold(), 1200);
    EXPECT_EQ(w.Saved("gold"), 1200);
    EXPECT_EQ(w.Label("header/gold/value"), "1200");
    EXPECT_EQ(Played(*w.h, "goldEarn"), 3);
    // Every icon went back to the pool.
    for (auto& icon : w.h->Find("managers/pools/image_move_effect_container")->Children())
        EXPECT_FALSE(icon->ActiveSelf());
}

// What the saved record on disk holds for a key's int slot (-1 when absent).
int OnDisk(GameHarness& h, const std::string& key) {
    // Decodes the stored record itself instead of asking the resource, whose value in memory can
    // differ while icons are in the air.
    for (const DataObject& d :
         DataManager::DecodeRecord(h.Prefs().SavedValues().GetString("data", "")).values)
        if (d.dataName == key)
            return d.valueInt;
    return -1;
}

// A payment is the player's as soon as it sets off: a kill while its icons fly loses nothing, and a
// purchase or a claim is on disk in the same frame.
TEST(BaseResource, ARewardAndAPurchaseReachTheDiskAtOnce) {
    WalletScene w;
    w.hud.gold->EarnReward(1000, 3, nullptr, 0.04f);
    // After one frame the two values differ on purpose: the wallet shows 200 until icons land,
    // while the disk already holds the full 1200.
    w.h->Frames(1);
    EXPECT_EQ(w.Gold(), 200) << "no icon has landed yet";
    EXPECT_EQ(OnDisk(*w.h, "gold"), 1200);
    EXPECT_EQ(w.Landings(*w.hud.gold, 1.f), (std::vector<float>{333, 333, 334}));
    EXPECT_EQ(OnDisk(*w.h, "gold"), 1200) << "the landings change nothing on disk";

    w.hud.gold->UpdateResource(-150, false);
    EXPECT_EQ(OnDisk(*w.h, "gold"), 1050);
    w.hud.piggy->UpdateResource(40, false);
    EXPECT_EQ(OnDisk(*w.h, "piggyBank"), 40);
}

// A skipped result lands its rewards at once, whether no icon has left yet or some are in the air,
// and nothing lands a second time afterwards.
TEST(BaseResource, LandingTheRewardsAddsWhatIsStillFlyingOnce) {
    // The three moments differ in what is in the air. At 0 no icon has left; at 0.1 s two have
    // left and the third, due at 0.12 s, has not; at 0.65 s the first has landed and two still
    // fly. The total must come to 1200 in all of them.
    for (float after : {0.f, 0.1f, 0.65f}) {
        WalletScene w;
        w.hud.gold->EarnReward(1000, 3, nullptr, 0.04f);
        w.h->Advance(after);
        w.hud.gold->LandRewards();
        EXPECT_EQ(w.Gold(), 1200) << after;
        EXPECT_EQ(w.Label("header/gold/value"), "1200") << after;
        EXPECT_EQ(OnDisk(*w.h, "gold"), 1200) << after;
        EXPECT_TRUE(w.Landings(*w.hud.gold, 1.f).empty()) << after;
        EXPECT_EQ(w.Gold(), 1200) << after;
        // When the rewards land before any icon has left, the container may not have been made
        // yet, so a missing one is accepted.
        if (ww::Node* icons = w.h->Find("managers/pools/image_move_effect_container"))
            for (auto& icon : icons->Children()) {
                EXPECT_FALSE(icon->ActiveSelf()) << after;
            }
    }
}

// 0.5 becomes one share of 0. The icon still flies and plays its sound, but it changes no value,
// so Landings has nothing to list.
TEST(BaseResource, ARewardBelowOneFliesOneIconThatAddsNothing) {
    WalletScene w;
    w.h->Sound().ClearPlayedNames();
    w.hud.gold->EarnReward(0.5f, 3, nullptr, 0.04f);
    EXPECT_TRUE(w.Landings(*w.hud.gold, 1.f).empty());
    EXPECT_EQ(w.Gold(), 200);
    EXPECT_EQ(Played(*w.h, "goldEarn"), 1);
}

// The first values are written to the record as well as shown, so the next start finds them saved
// and does not take the player for a new one.
TEST(GoldResource, ANewPlayerStartsWith200GoldFullLivesAndAnEmptyBank) {
    WalletScene w;
    EXPECT_EQ(w.Gold(), 200);
    EXPECT_EQ(w.Label("header/gold/value"), "200");
    EXPECT_EQ(w.Lives(), 5);
    EXPECT_EQ(w.Label("header/life/icon/value"), "5");
    EXPECT_EQ(w.Label("header/life/timer"), "FULL");
    EXPECT_EQ(w.Piggy(), 0);
    EXPECT_EQ(w.Label("popups/pigbank/card/progress/label"), "0/1000");
    EXPECT_EQ(w.Label("popups/freegold/card/reward"), "+30");
    EXPECT_EQ(w.Saved("gold"), 200);
    EXPECT_EQ(w.Saved("life"), 5);
    EXPECT_EQ(w.Saved("piggyBank"), 0);
}

TEST(GoldResource, ATestBuildStartsWithAHundredThousand) {
    CoreSceneOptions testMode;
    // The flag is set through configure, while the scene is being built, because the starting gold
    // is chosen at that time.
    testMode.configure = [](GameManager& g) { g.testMode = true; };
    WalletScene t({}, testMode);
    EXPECT_EQ(t.Gold(), 100000);
}

// CanPurchase asks and does not spend. The limit is inclusive, so 200 can be paid from 200, and a
// price of 0 passes too. A refusal makes the gold display swell and return within 0.7 s.
TEST(GoldResource, CanPurchaseAcceptsTheWholeValueAndShakesTheDisplayOtherwise) {
    WalletScene w;
    EXPECT_TRUE(w.hud.gold->CanPurchase(200));
    EXPECT_TRUE(w.hud.gold->CanPurchase(0));
    w.h->Frames(2);
    EXPECT_EQ(w.hud.goldDisplay->Rect().LocalScale().x, 1.f);
    EXPECT_FALSE(w.hud.gold->CanPurchase(201));
    w.h->Advance(0.3f);
    EXPECT_GT(w.hud.goldDisplay->Rect().LocalScale().x, 1.1f);
    w.h->Advance(0.4f);
    EXPECT_FLOAT_EQ(w.hud.goldDisplay->Rect().LocalScale().x, 1.f);
    EXPECT_EQ(w.Gold(), 200); // nothing spent
}

TEST(GoldResource, SavedValuesOutOfRangeAreBroughtBackAndReported) {
    struct Case {
        std::string key;
        int saved, expected;
    };
    // Gold is held between 0 and MAX_GOLD, lives between 0 and 5, the bank between 0 and 1000.
    // Values inside the range pass unchanged and must leave no message, which is why each key has
    // one such case.
    const std::vector<Case> cases = {
        {"gold", -50, 0},      {"gold", 2000000000, GoldResource::MAX_GOLD},
        {"gold", 1234, 1234},  {"life", -3, 0},
        {"life", 99, 5},       {"life", 2, 2},
        {"piggyBank", -1, 0},  {"piggyBank", 5000, 1000},
        {"piggyBank", 40, 40},
    };
    for (const auto& c : cases) {
        // The capture starts before the wallet is built, since the saved values are read and
        // corrected during that construction.
        LogCapture log;
        WalletScene w({{c.key, "", c.saved, 0.f}});
        const float value = c.key == "gold" ? w.Gold() : c.key == "life" ? w.Lives() : w.Piggy();
        EXPECT_EQ(value, c.expected) << c.key << " " << c.saved;
        EXPECT_EQ(w.Saved(c.key), c.expected) << c.key << " " << c.saved;
        EXPECT_EQ(log.Count("out of range"), c.saved == c.expected ? 0 : 1) << c.key << " " << c.saved;
    }
}

// The reward of 30 over five icons lands as 6 each. A skipped video is counted as shown but pays
// nothing.
TEST(GoldResource, TheFreeGoldVideoPaysThirtyInFiveIconsOnlyWhenWatched) {
    WalletScene w;
    ASSERT_TRUE(w.h->Tap("header/gold/plus"));
    w.h->Advance(0.5f);
    ASSERT_TRUE(w.h->Find("popups/freegold")->ActiveInHierarchy());

    w.h->Ads().nextVideoResult = ww::FakeAdMediation::VideoResult::Skipped;
    ASSERT_TRUE(w.h->Tap("popups/freegold/card/watch"));
    EXPECT_TRUE(w.Landings(*w.hud.gold, 1.5f).empty());
    EXPECT_EQ(w.Gold(), 200);
    EXPECT_FALSE(w.h->Find("popups/freegold")->ActiveInHierarchy()); // closed for the video

    w.h->Ads().nextVideoResult = ww::FakeAdMediation::VideoResult::Completed;
    // The popup closed itself for the first video, so it has to be opened again before the second
    // try.
    ASSERT_TRUE(w.h->Tap("header/gold/plus"));
    w.h->Advance(0.5f);
    ASSERT_TRUE(w.h->Tap("popups/freegold/card/watch"));
    EXPECT_EQ(w.Landings(*w.hud.gold, 1.5f), (std::vector<float>{6, 6, 6, 6, 6}));
    EXPECT_EQ(w.Gold(), 230);
    EXPECT_EQ(w.h->Ads().videosShown, 2);
}

TEST(GoldResource, OnlyGoldGainsFeedTheCoinAchievement) {
    std::vector<std::pair<int, int>> calls;
    CoreSceneOptions o;
    o.configure = [&calls](GameManager& g) {
        g.hooks.setAchievement = [&calls](int type, int amount) { calls.emplace_back(type, amount); };
    };
    WalletScene w({}, o);
    // The fraction is dropped before the amount is used, so the achievement and the wallet both
    // get 25 from 25.7. The loss, the life and the bank below must add no call to the list.
    w.hud.gold->UpdateResource(25.7f, false);
    w.hud.gold->UpdateResource(-10, false);
    w.hud.life->UpdateResource(-1, false);
    w.hud.piggy->UpdateResource(10, false);
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{GoldResource::ACHIEVEMENT_EARN_COIN, 25}}));
    EXPECT_EQ(w.Gold(), 215); // 200 + 25 (whole gold only) - 10
}

// A value brought back into range is written at once; the record holding the saved one is kept first.
TEST(GoldResource, ASavedValueBroughtBackIntoRangeIsKeptAsideFirst) {
    // Gold is out of range and life is not. The copy is compared with the whole record, so the
    // value that needed no correction must be kept in it too.
    const SavedValues saved = {{"gold", "", 2000000000, 0.f}, {"life", "", 2, 0.f}};
    LogCapture log;
    WalletScene w(saved);
    log.Stop();
    // The copy is stored under a key of its own, which the log message names so that it can be
    // found later. The live record then holds the corrected gold.
    const std::string key = w.core.data->BrokenRecordKey();
    ASSERT_FALSE(key.empty());
    EXPECT_TRUE(log.Has(key));
    EXPECT_EQ(w.h->Prefs().GetString(key), coretest::Record(saved));
    EXPECT_EQ(w.Saved("gold"), GoldResource::MAX_GOLD);
}
