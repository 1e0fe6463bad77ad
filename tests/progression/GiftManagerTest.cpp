// The reward dispatcher: the reward table, the booster flight and doubled rewards behind a video.
#include <gtest/gtest.h>

#include "platform/Node.h"
#include "platform/RectTransform.h"
#include "tests/progression/WalletScene.h"

namespace {

// Stands in for the booster stocks and notes what GiftManager hands them. The registered function
// keeps a pointer to this object, so it must stay where it is for as long as rewards can still
// arrive.
struct BoosterLog {
    std::vector<std::pair<BoosterType, int>> added;
    void Register(GiftManager& gifts) {
        gifts.addBooster = [this](BoosterType type, int amount) { added.emplace_back(type, amount); };
    }
};

} // namespace

TEST(GiftManager, EachRewardIdGrantsWhatTheTableSays) {
    struct Case {
        int id;
        bool doubled;
        int value;
        bool granted;
        float gold, lives;                              // wallet values afterwards (from 200 gold, 3 lives)
        std::vector<std::pair<BoosterType, int>> added; // boosters handed to the stocks
        std::vector<float> goldLandings;
    };
    // Id 0 pays the given value in gold over three icons: 30 doubled is 60, landing as 20 each.
    // Ids 1, 2 and 4 ignore the value and give one booster, or two when doubled. Id 5 doubled
    // gives two lives. Ids outside these return false and change nothing.
    const std::vector<Case> cases = {
        {0, true, 30, true, 260, 3, {}, {20, 20, 20}},
        {0, false, 30, true, 230, 3, {}, {10, 10, 10}},
        {1, true, 7, true, 200, 3, {{BoosterType::MAGNIFIER, 2}}, {}},
        {1, false, 50, true, 200, 3, {{BoosterType::MAGNIFIER, 1}}, {}},
        {2, false, 0, true, 200, 3, {{BoosterType::HINT, 1}}, {}},
        {4, true, 1, true, 200, 3, {{BoosterType::MAGIC, 2}}, {}},
        {5, true, 1, true, 200, 5, {}, {}},
        {3, true, 30, false, 200, 3, {}, {}},
        {6, false, 30, false, 200, 3, {}, {}},
        {-1, false, 30, false, 200, 3, {}, {}},
    };
    for (const auto& c : cases) {
        WalletScene w({{"life", "", 3, 0.f}});
        BoosterLog boosters;
        boosters.Register(*w.gifts);
        EXPECT_EQ(w.gifts->EarnGiftID(c.id, c.doubled, c.value, nullptr), c.granted) << c.id;
        // Landings also moves the clock on by 1.5 s, so it has to come before the wallet checks:
        // gold is added when its icons land, not when the reward is granted.
        EXPECT_EQ(w.Landings(*w.hud.gold, 1.5f), c.goldLandings) << c.id;
        EXPECT_EQ(w.Gold(), c.gold) << c.id;
        EXPECT_EQ(w.Lives(), c.lives) << c.id;
        EXPECT_EQ(boosters.added, c.added) << c.id;
    }
}

// The booster reaches the stock at the end of the flight and not at the grant. The same node
// serves as the flying picture, hidden before and after.
TEST(GiftManager, ABoosterFliesToItsPointAndIsAddedOnArrival) {
    WalletScene w;
    BoosterLog boosters;
    boosters.Register(*w.gifts);
    ww::Node& from = w.h->Root().AddChild("from");
    from.Rect().SetCentered({10, 10}, {-300, -400});
    ww::Node& to = w.h->Root().AddChild("to");
    to.Rect().SetCentered({10, 10}, {350, 600});
    w.gifts->pointEarnBooster = &to.Rect();
    ww::Node& flight = *w.h->Find("managers/gifts/boosterFlight");
    EXPECT_FALSE(flight.ActiveSelf());

    ASSERT_TRUE(w.gifts->EarnGiftID(GiftManager::GIFT_HINT, false, 0, &from.Rect()));
    w.h->Advance(0.15f); // still waiting at the start point
    EXPECT_TRUE(flight.ActiveSelf());
    EXPECT_NEAR(flight.Rect().WorldPosition().x, from.Rect().WorldPosition().x, 1e-3f);
    // This makes 0.6 s in all, with the booster still on its way; the next step to 0.75 s takes it
    // past its arrival.
    w.h->Advance(0.45f);
    EXPECT_TRUE(boosters.added.empty());
    w.h->Advance(0.15f);
    EXPECT_EQ(boosters.added, (std::vector<std::pair<BoosterType, int>>{{BoosterType::HINT, 1}}));
    EXPECT_NEAR(flight.Rect().WorldPosition().x, to.Rect().WorldPosition().x, 1e-3f);
    EXPECT_NEAR(flight.Rect().WorldPosition().y, to.Rect().WorldPosition().y, 1e-3f);
    EXPECT_FALSE(flight.ActiveSelf());
}

// The ids 0, 1 and 5 stand for gold, boosters and lives, so no kind of reward gets past an
// unwatched video. Two results times three ids make the six videos counted below, and the callback
// still reports false for each, which lets a waiting caller go on.
TEST(GiftManager, ADoubledRewardWaitsForTheVideoAndASkippedOneGrantsNothing) {
    WalletScene w({{"life", "", 3, 0.f}});
    BoosterLog boosters;
    boosters.Register(*w.gifts);
    std::vector<bool> settled;
    auto record = [&settled](bool watched) { settled.push_back(watched); };
    for (auto result :
         {ww::FakeAdMediation::VideoResult::Skipped, ww::FakeAdMediation::VideoResult::Failed}) {
        w.h->Ads().nextVideoResult = result;
        for (int id : {0, 1, 5})
            w.gifts->EarnGiftReward(id, true, 30, nullptr, record);
    }
    EXPECT_TRUE(settled.empty()); // the video's report comes on a later frame
    w.h->Advance(2.f);
    EXPECT_EQ(w.Gold(), 200);
    EXPECT_EQ(w.Lives(), 3);
    EXPECT_TRUE(boosters.added.empty());
    EXPECT_EQ(w.h->Ads().videosShown, 6);
    EXPECT_EQ(settled, std::vector<bool>(6, false));

    settled.clear();
    w.h->Ads().nextVideoResult = ww::FakeAdMediation::VideoResult::Completed;
    w.gifts->EarnGiftReward(0, true, 30, nullptr, record);
    EXPECT_EQ(w.Landings(*w.hud.gold, 1.5f), (std::vector<float>{20, 20, 20}));
    // Without the doubling no video is asked for.
    w.gifts->EarnGiftReward(0, false, 30, nullptr, record);
    w.h->Advance(1.5f);
    // 200 + 60 for the doubled reward + 30 for the plain one. The plain one reports true as well,
    // though it adds nothing to the count of videos.
    EXPECT_EQ(w.Gold(), 290);
    EXPECT_EQ(w.h->Ads().videosShown, 7);
    EXPECT_EQ(settled, (std::vector<bool>{true, true}));
}

// With no function to take the booster, the grant returns false, so the caller can tell that
// nothing was paid.
TEST(GiftManager, ABoosterRewardWithoutRegisteredStocksIsNotPaid) {
    WalletScene w;
    EXPECT_FALSE(w.gifts->EarnGiftID(GiftManager::GIFT_MAGIC, true, 0, nullptr));
}
