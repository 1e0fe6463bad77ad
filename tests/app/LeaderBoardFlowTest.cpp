// The leaderboards in the assembled game: the menu's button opens the popup with the boards and the
// statistics, the rename refuses an empty name and saves a cleaned one, and a season's rank reward is
// offered on the menu and paid exactly once, also when the game was killed with the offer open.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>

#include "app/GameScene.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "platform/InputField.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ScreenNavigator.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "progression/GoldResource.h"
#include "progression/LeaderBoardPopup.h"
#include "progression/RankingManager.h"
#include "support/GameHarness.h"
#include "tests/core/CoreScene.h"
#include "ui/PopupManager.h"

namespace {

const std::string VERSUS = "versus_statistic_winVersus";
const std::string CLASSIC = "classic_statistic_levelMaxNormalMode";

struct Game {
    GameSceneParts parts;
    std::unique_ptr<GameHarness> h;
    explicit Game(const std::string& record = {}) {
        GameHarnessOptions o;
        if (!record.empty())
            o.prefStrings["data"] = record;
        o.build = [this](ww::Scene& scene, ww::Node& root) { parts = GameScene::Build(scene, root); };
        h = std::make_unique<GameHarness>(o);
        h->Advance(1.f);
    }
    bool Active(const std::string& path) {
        ww::Node* n = h->Find(path);
        return n && n->ActiveInHierarchy();
    }
    std::string TextOf(const std::string& path) {
        ww::Node* n = h->Find(path);
        auto* t = n ? n->GetComponent<ww::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    std::string AccountName() {
        const auto record =
            nlohmann::json::parse(parts.data->GetString("myaccountdata", "{}"), nullptr, false);
        return record.is_object() && record.contains("accountName") ? record["accountName"].get<std::string>()
                                                                    : "";
    }
};

// A season of the given board that ended an hour before the game's clock, with the given saved values.
std::string EndedSeason(const std::string& board,
                        std::vector<std::tuple<std::string, std::string, int, float>> more) {
    nlohmann::ordered_json end = {{"keySaveTemplate", board + "_dateTime"},
                                  {"day", 15},
                                  {"month", 3},
                                  {"year", 2026},
                                  {"hour", 9},
                                  {"minute", 0},
                                  {"second", 0}};
    more.push_back({board + "_dateTime", end.dump(), 0, 0.f});
    return coretest::Record(more);
}

} // namespace

TEST(LeaderBoardFlow, TheMenuButtonOpensTheBoardsAndTheStatisticsAndTheRenameKeepsACleanName) {
    Game g;
    ASSERT_TRUE(g.h->Tap("menu/leaderboard"));
    g.h->Advance(1.f);
    ASSERT_TRUE(g.Active("popups/leaderboard"));
    EXPECT_TRUE(g.Active("popups/leaderboard/card/statistics"));
    EXPECT_FALSE(g.Active("popups/leaderboard/card/versusBoard"));
    ASSERT_TRUE(g.h->Tap("popups/leaderboard/card/tabs/leaderboard"));
    g.h->Advance(0.3f);
    EXPECT_TRUE(g.Active("popups/leaderboard/card/versusBoard"));
    ASSERT_TRUE(g.h->Tap("popups/leaderboard/card/boards/classic"));
    g.h->Advance(0.3f);
    EXPECT_TRUE(g.Active("popups/leaderboard/card/classicBoard"));
    EXPECT_FALSE(g.Active("popups/leaderboard/card/versusBoard"));
    EXPECT_EQ(g.parts.leaderBoard->ClassicHandler()->DataObjects().size(), 100u);
    // The field starts with the player's name (a new player without one is "You").
    EXPECT_EQ(g.TextOf("popups/leaderboard/card/account/name/text"), g.parts.ranking->MyName());
    const std::string before = g.AccountName();

    ww::InputField* field = g.parts.leaderBoard->nameField;
    // An empty name (white space and control characters only) is refused.
    field->SetText(" \t ");
    g.parts.leaderBoard->OnEventSaveName();
    g.h->Advance(0.5f);
    EXPECT_EQ(g.TextOf("popups/message/card/text"), "Please enter a name.");
    EXPECT_EQ(g.AccountName(), before);
    // A name is trimmed, cleaned and cut to what the displays show, and the boards carry it.
    field->text = "  Ada\x01 Lovelace-Byron the First ";
    g.parts.leaderBoard->OnEventSaveName();
    g.h->Advance(0.5f);
    EXPECT_EQ(g.TextOf("popups/message/card/text"), "Your name has been saved!");
    EXPECT_EQ(g.AccountName(), "Ada Lovelace-B");
    EXPECT_EQ(field->text, "Ada Lovelace-B");
    // The player's entry on the boards carries the new name.
    StatisticGameMode* board = g.parts.ranking->GetCurrentStatisticMode(RankingManager::VERSUS_BOARD);
    ASSERT_TRUE(board);
    const auto rows = board->GetUserListShow(1000, g.parts.ranking->MyName(), 0);
    EXPECT_EQ(rows.front().userName, "Ada Lovelace-B");
}

TEST(LeaderBoardFlow, ASeasonRewardIsPaidOnceAlsoWhenTheGameIsKilledWithTheOfferOpen) {
    // 45 wins this season beat the whole fresh crowd (0 to 39 wins): rank 1, 500 gold.
    const std::string record = EndedSeason(VERSUS, {{"win_season_statsversus", "", 0, 45.f}});
    std::string killed;
    {
        Game g(record);
        ASSERT_TRUE(g.Active("popups/rewardranking"));
        EXPECT_EQ(g.TextOf("popups/rewardranking/card/ranking"), "Ranking : 1");
        EXPECT_EQ(g.TextOf("popups/rewardranking/card/reward/amount"), "+500");
        g.h->Advance(0.5f);
        // Killed here: only what reached the store is left.
        killed = g.h->Prefs().GetString("data");
    }
    {
        Game g(killed);
        ASSERT_TRUE(g.Active("popups/rewardranking")) << "the same offer comes back";
        EXPECT_EQ(g.TextOf("popups/rewardranking/card/ranking"), "Ranking : 1");
        EXPECT_EQ(g.parts.data->GetFloat("win_season_statsversus"), 0.f) << "the season's wins start again";
        const float gold = g.parts.gold->GetResourceValue();
        ASSERT_TRUE(g.h->Tap("popups/rewardranking/card/claim"));
        g.h->Frames(1);
        ASSERT_TRUE(g.h->Tap("popups/rewardranking/card/claim")); // a second press while it fades
        g.h->Advance(3.f);
        EXPECT_EQ(g.parts.gold->GetResourceValue(), gold + 500);
        EXPECT_FALSE(g.parts.data->GetBool(VERSUS + "_earnRewardSeason"));
        EXPECT_FALSE(g.Active("popups/rewardranking"));
        killed = g.h->Prefs().GetString("data");
    }
    Game g(killed);
    EXPECT_FALSE(g.Active("popups/rewardranking")) << "paid once";
    EXPECT_EQ(g.parts.gold->GetResourceValue(), 700);
}

TEST(LeaderBoardFlow, ARankPastFiftyEndsTheSeasonWithoutAnOffer) {
    // A new player at level 0 is behind the whole classic crowd.
    Game g(EndedSeason(CLASSIC, {}));
    EXPECT_FALSE(g.Active("popups/rewardranking"));
    EXPECT_FALSE(g.parts.data->GetBool(CLASSIC + "_earnRewardSeason"));
    EXPECT_EQ(g.parts.gold->GetResourceValue(), 200);
}

TEST(LeaderBoardFlow, OfflineTheVersusBoardStaysClosedAndTheBoardsOpenOnTheClassicOne) {
    Game g;
    g.h->GetScene().GetServices().offline = true;
    ASSERT_TRUE(g.h->Tap("menu/leaderboard"));
    g.h->Advance(1.f);
    ASSERT_TRUE(g.h->Tap("popups/leaderboard/card/tabs/leaderboard"));
    g.h->Advance(0.3f);
    EXPECT_TRUE(g.Active("popups/leaderboard/card/classicBoard"));
    ASSERT_TRUE(g.h->Tap("popups/leaderboard/card/boards/versus"));
    g.h->Advance(0.3f);
    EXPECT_TRUE(g.Active("popups/leaderboard/card/classicBoard")) << "the tap changes nothing";
    EXPECT_FALSE(g.Active("popups/leaderboard/card/versusBoard"));
    // Back online the versus board opens.
    g.h->GetScene().GetServices().offline = false;
    ASSERT_TRUE(g.h->Tap("popups/leaderboard/card/boards/versus"));
    g.h->Advance(0.3f);
    EXPECT_TRUE(g.Active("popups/leaderboard/card/versusBoard"));
}

TEST(LeaderBoardFlow, TheSeasonRewardWaitsForTheMenuWithNoPopupOpen) {
    Game g(EndedSeason(VERSUS, {{"win_season_statsversus", "", 0, 45.f}}));
    // Offered on the menu at once; taken away and back, it is offered again until it is claimed.
    ASSERT_TRUE(g.Active("popups/rewardranking"));
    g.parts.popups->HideAllPopUpActive();
    g.parts.game->PlayGameLastLevel();
    g.h->Advance(2.f);
    ASSERT_EQ(g.parts.navigator->CurrentScreenId(), "game");
    EXPECT_FALSE(g.Active("popups/rewardranking")) << "not during a level";
    g.parts.navigator->Show("menu", true);
    g.parts.popups->Show("settings");
    g.h->Advance(1.f);
    EXPECT_FALSE(g.Active("popups/rewardranking")) << "not over another popup";
    g.parts.popups->HideAllPopUpActive();
    g.h->Advance(1.f);
    ASSERT_TRUE(g.Active("popups/rewardranking"));
    EXPECT_EQ(g.TextOf("popups/rewardranking/card/ranking"), "Ranking : 1") << "the rank first offered";
}
