// The quests in the assembled game: progress from the game's own events, one notice per stage, the
// last stage, the claim that pays once and survives a kill, the quest texts, damaged saved quests, the
// menu's badge, and the combos of a streak of found words.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/GameScene.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/WordData.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Node.h"
#include "platform/ScreenNavigator.h"
#include "platform/Text.h"
#include "progression/AchievementBuilder.h"
#include "progression/AchievementPopUp.h"
#include "progression/AchievementScreenObj.h"
#include "progression/GoldResource.h"
#include "progression/TextShowEffect.h"
#include "services/LocalizationManager.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"

namespace {

using T = AchievementsType;

// The build callback fills parts through this, so parts is declared before h and a Game must not
// be copied or moved. The given preferences are stored before the scene is built, which lets a
// test start from a damaged or copied save.
struct Game {
    GameSceneParts parts;
    GameHarness h;
    explicit Game(std::map<std::string, std::string> prefs = {})
        : h([this, &prefs] {
              GameHarnessOptions o;
              o.prefStrings = prefs;
              o.build = [this](ww::Scene& scene, ww::Node& root) { parts = GameScene::Build(scene, root); };
              return o;
          }()) {
        h.Advance(0.3f);
    }
    // The screen comes from a static accessor, not from this Game's own parts. With two games
    // alive, a reference taken before the second one was built is the sure way to stay with the
    // first.
    AchievementScreenObj& Quests() { return *AchievementScreenObj::TryInstance(); }
    // Returns a reference into the screen's own list, so a test can also write through it, as the
    // last-stage test does to skip the earlier stages.
    AchievementData& Record(T type) {
        for (AchievementData& d : Quests().AchievementDatas())
            if (d.achievementsType == type)
                return d;
        // The failure is recorded, but a reference must still be returned, so the first record
        // stands in. The list must therefore not be empty.
        ADD_FAILURE() << "no record";
        return Quests().AchievementDatas().front();
    }
    TextShowEffect& Combos() { return *h.Find("game/combo")->GetComponent<TextShowEffect>(); }
    // Reads the values already written out, not the ones held in memory, so it shows what a killed
    // game would leave behind. A missing key gives an empty string.
    std::string Saved(const std::string& key) { return h.Prefs().SavedValues().GetString(key, ""); }
};

float AchievementPopUpSeconds() {
    return AchievementPopUp::NOTICE_SECONDS;
}

WordData Word(const std::string& text) {
    WordData w;
    w.word = text;
    return w;
}

TEST(QuestsFlow, ProgressCountsAbsoluteAmountsAndNotifiesEachStageOnce) {
    Game g;
    AchievementScreenObj& q = g.Quests();
    ASSERT_EQ(q.AchievementDatas().size(), 15u);
    q.SetAchievement(T::EARN_COIN, -50); // the absolute value counts
    EXPECT_EQ(g.Record(T::EARN_COIN).achievementObject.numCurrentAchievement, 50);
    EXPECT_TRUE(q.PendingNotices().empty());
    // The calls add up: 50, then 110, which passes the target of 100 and queues the notice, then
    // 120, which must not queue a second one.
    q.SetAchievement(T::EARN_COIN, 60); // 110 of 100
    q.SetAchievement(T::EARN_COIN, 10); // further progress after completion
    ASSERT_EQ(q.PendingNotices().size(), 1u);
    EXPECT_EQ(q.PendingNotices()[0].questText, " Earn 100 coins");
    EXPECT_EQ(q.PendingNotices()[0].icon, "coin");
    // This flag marks the stage as already announced, which keeps the later progress from
    // announcing it again.
    EXPECT_TRUE(g.Record(T::EARN_COIN).achievementObject.showAchievement);
    EXPECT_EQ(q.numberAchievementComplete(), 1);
    // Saved at once, as the preferences on disk.
    auto saved = nlohmann::json::parse(g.Saved(AchievementRecords::PREFERENCE_KEY), nullptr, false);
    ASSERT_FALSE(saved.is_discarded());
    // The list is saved in a fixed order with the coin quest at index 3. The 120 shows that
    // progress past the target is stored in full and not cut to 100.
    EXPECT_EQ(saved["private_ad"][3]["achievementObject"]["numCurrentAchievement"], 120);

    // Three quests completing at once: their notices come one after another on the quests screen,
    // each for three seconds.
    q.SetAchievement(T::USE_HINT, 3);
    // Hints reach 3 of 3 and magnifiers 2 of 2, so both join the coin notice that is still
    // waiting, as no time has passed.
    q.SetAchievement(T::USE_MAGNIFIER, 2);
    ASSERT_EQ(q.PendingNotices().size(), 3u);
    g.parts.navigator->Show(AchievementScreenObj::SCREEN_ID);
    std::vector<std::string> shown;
    auto* text = g.h.Find("popups/achievement/card/text")->GetComponent<ww::Text>();
    bool wasActive = false;
    // At 60 frames a second this is 11 seconds: three notices of three seconds each, and two
    // seconds to spare for the gaps.
    for (int frame = 0; frame < 60 * 11; ++frame) {
        g.h.Frames(1);
        const bool active = g.h.Find("popups/achievement")->ActiveSelf();
        // Only the change from hidden to shown is recorded, so a notice that stays up for many
        // frames counts once. This relies on the popup being hidden for at least one frame between
        // two notices.
        if (active && !wasActive)
            shown.push_back(text->text);
        wasActive = active;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{" Earn 100 coins", " Use 3 hints", " Use 2 magnifiers"}));
    EXPECT_TRUE(q.PendingNotices().empty());
}

TEST(QuestsFlow, TheQuestTextPutsTheTargetWhereTheWordListLeavesItEmpty) {
    Game g;
    AchievementData d;
    // The list is read in order: a key is translated and the empty place takes the stage's
    // numRequestComplete. With a target of 10 the parts are "Find", "10" and "extra words", each
    // with a space before it, hence the leading space in the result.
    d.namesLocalization = {"quest_find", "", "quest_extrawords"};
    AchievementObject stage;
    stage.numRequestComplete = 10;
    EXPECT_EQ(g.Quests().GetQuestInfor(d, stage), " Find 10 extra words");
    g.parts.localization->UpdateLocalization(2); // German
    g.h.Advance(0.1f);
    // The same record gives the German text, so the words are looked up at each call and not kept
    // in the record.
    EXPECT_EQ(g.Quests().GetQuestInfor(d, stage), " Finde 10 Bonuswörter");
}

TEST(QuestsFlow, AClaimPaysOnceMovesToTheNextStageAndSurvivesAKill) {
    Game g;
    AchievementScreenObj& q = g.Quests();
    q.SetAchievement(T::USE_HINT, 5); // 5 of 3
    AchievementData& hints = g.Record(T::USE_HINT);
    // Taken before the claim, so that both games can be compared with the same starting amount.
    const float gold = g.parts.gold->GetResourceValue();
    EXPECT_TRUE(q.ClaimReward(hints, nullptr));
    EXPECT_FALSE(q.ClaimReward(hints, nullptr)) << "the next stage (0 of 10) is not complete";
    EXPECT_EQ(hints.achievementObject.numRequestComplete, 10);
    // The surplus isn't carried over: 5 hints against a target of 3 leave 0 of 10, not 2 of 10.
    EXPECT_EQ(hints.achievementObject.numCurrentAchievement, 0);
    EXPECT_EQ(q.numberAchievementComplete(), 0);

    // Killed at once: the preferences on disk already hold the next stage and the gold.
    std::map<std::string, std::string> disk = {{"data", g.Saved("data")},
                                               {"achievement", g.Saved("achievement")}};
    // Standing in for the restart, this second game gets the two saved texts as they were right
    // after the claim, before any further frame ran. The gold is in one and the quest stage in the
    // other, so both must have been written by then.
    Game again(disk);
    EXPECT_EQ(again.parts.gold->GetResourceValue(), gold + 25);
    EXPECT_EQ(again.Record(T::USE_HINT).achievementObject.numRequestComplete, 10);
    EXPECT_FALSE(again.Quests().CanClaim(again.Record(T::USE_HINT)));

    // The coins land in the purse of the first game too, exactly once.
    g.h.Advance(1.5f);
    // The first game ran on for 1.5 seconds. A reward paid once at the claim and again when the
    // coins arrive would show here as 50 instead of 25.
    EXPECT_EQ(g.parts.gold->GetResourceValue(), gold + 25);
}

TEST(QuestsFlow, TheLastStageNeverNotifiesAndIsClaimedOnce) {
    Game g;
    AchievementScreenObj& q = g.Quests();
    AchievementData& daily = g.Record(T::WIN_DAILY_GAME);
    const auto ladder = AchievementBuilder::DefaultGroups()[5].achievementObjects;
    // Writing the final stage straight into the live record spares the test from claiming all the
    // earlier ones.
    daily.achievementObject = ladder.back(); // 365 daily puzzles, the end of the ladder
    q.SetAchievement(T::WIN_DAILY_GAME, 400);
    EXPECT_TRUE(q.PendingNotices().empty());
    EXPECT_TRUE(q.CanClaim(daily));
    // The saved text is searched for the full 400, past the target of 365, so nothing is cut off
    // here either.
    EXPECT_NE(g.Saved("achievement").find("\"numCurrentAchievement\":400"), std::string::npos)
        << "the last stage's progress is saved";
    const float gold = g.parts.gold->GetResourceValue();
    EXPECT_TRUE(q.ClaimReward(daily, nullptr));
    // There is no next stage with fresh progress to make this claim fail, as there is for the
    // hints. The finished ladder itself has to refuse it.
    EXPECT_FALSE(q.ClaimReward(daily, nullptr));
    EXPECT_TRUE(q.IsLadderDone(daily));
    g.h.Advance(1.5f);
    EXPECT_EQ(g.parts.gold->GetResourceValue(), gold + 60);
}

TEST(QuestsFlow, DamagedSavedQuestsAreRebuiltWithALogLineAndTheRestKept) {
    struct Case {
        const char* name;
        std::string text;
        bool hintsKept; // the good hints record survives
    };
    const std::string hints =
        R"({"nameAchievement":"USE_HINT","namesLocalization":[],"achievementsType":1,"achievementIcon":{},"goldReward":25,)"
        R"("achievementObject":{"achievementsType":1,"numCurrentAchievement":7,"numRequestComplete":10,"level":2,"clickedReward":false,"showAchievement":false}})";
    // The first two texts can't be used as a whole. In the other three a good hints record, 7 of
    // 10, stands beside one bad record, and only the bad one may be lost.
    const Case cases[] = {
        {"not JSON", "{\"private_ad\": [", false},
        {"not a list", "[1,2,3]", false},
        {"a negative progress",
         R"({"private_ad":[)" + hints +
             R"(,{"achievementsType":2,"goldReward":40,"achievementObject":{"achievementsType":2,"numCurrentAchievement":-4,"numRequestComplete":2,"level":1,"clickedReward":false,"showAchievement":false}}]})",
         true},
        {"a stage past its ladder",
         R"({"private_ad":[)" + hints +
             R"(,{"achievementsType":2,"goldReward":40,"achievementObject":{"achievementsType":2,"numCurrentAchievement":0,"numRequestComplete":2,"level":99,"clickedReward":false,"showAchievement":false}}]})",
         true},
        {"an unknown type",
         R"({"private_ad":[)" + hints +
             R"(,{"achievementsType":77,"goldReward":40,"achievementObject":{}}]})",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // The unrelated key is there to show that the repair touches only the quests.
        Game g({{"achievement", c.text}, {"other", "untouched"}});
        // The saves hold two records at most, yet the full 15 must be there, so the ones not read
        // are filled in from the defaults.
        EXPECT_EQ(g.Quests().AchievementDatas().size(), 15u);
        EXPECT_TRUE(log.Has(ww::LogLevel::Warn, "\"achievement\""));
        // The damaged text is kept unchanged under a second key, also when part of it could be
        // used.
        EXPECT_EQ(g.h.Prefs().Values().GetString("achievement_broken", ""), c.text);
        EXPECT_EQ(g.h.Prefs().Values().GetString("other", ""), "untouched");
        const AchievementObject& wand = g.Record(T::USE_MAGIC_WAND).achievementObject;
        EXPECT_EQ(wand.numCurrentAchievement, 0);
        // In each case the wand ends at 0 of 2, whether its record was unreadable, absent, at -4
        // or at level 99.
        EXPECT_EQ(wand.numRequestComplete, 2) << "the first stage of its ladder";
        EXPECT_EQ(g.Record(T::USE_HINT).achievementObject.numCurrentAchievement, c.hintsKept ? 7 : 0);
    }
}

// A stage saved as claimed was paid in the same write: it reads as the next stage, never claimable
// again (a saved list written between the mark and the move, by an older game or a damaged file).
TEST(QuestsFlow, AStageSavedAsClaimedReadsAsTheNextStage) {
    // The record is at 3 of 3 on level 1 with clickedReward set. Taken as it stands, it would look
    // complete and could be mistaken for a reward still owed.
    const std::string claimed =
        R"({"private_ad":[{"nameAchievement":"USE_HINT","namesLocalization":[],"achievementsType":1,"achievementIcon":{},"goldReward":25,)"
        R"("achievementObject":{"achievementsType":1,"numCurrentAchievement":3,"numRequestComplete":3,"level":1,"clickedReward":true,"showAchievement":true}}]})";
    Game g({{"achievement", claimed}});
    const AchievementObject& hints = g.Record(T::USE_HINT).achievementObject;
    EXPECT_EQ(hints.numRequestComplete, 10);
    EXPECT_EQ(hints.numCurrentAchievement, 0);
    // The mark belongs to the stage that was paid. Left set, it would make the new stage look
    // claimed before it was played.
    EXPECT_FALSE(hints.clickedReward);
    EXPECT_EQ(g.Quests().numberAchievementComplete(), 0);
}

TEST(QuestsFlow, TheMenuBadgeShowsTheQuestsReadyToClaim) {
    Game g;
    EXPECT_FALSE(g.h.Find("menu/quests/badge")->ActiveSelf());
    g.Quests().SetAchievement(T::USE_HINT, 3);
    g.Quests().SetAchievement(T::EXTRA_WORD, 5);
    // The badge is checked only after leaving the menu and coming back, not at the moment the
    // quests complete.
    g.parts.navigator->Show("levels");
    g.h.Advance(0.6f);
    g.parts.navigator->Show("menu", true);
    g.h.Advance(0.6f);
    EXPECT_TRUE(g.h.Find("menu/quests/badge")->ActiveSelf());
    EXPECT_EQ(g.h.Find("menu/quests/badge/text")->GetComponent<ww::Text>()->text, "2");
    ASSERT_TRUE(g.h.Tap("menu/quests"));
    g.h.Advance(0.6f);
    EXPECT_EQ(g.parts.navigator->CurrentScreenId(), AchievementScreenObj::SCREEN_ID);
    // A row whose progress passed its target shows target/target.
    EXPECT_EQ(
        g.h.Find("quests/list/content/list_item/quest/card/progress/label")->GetComponent<ww::Text>()->text,
        "3/3");
    // The two notices come and go; then the back key leads home.
    g.h.Advance(2 * AchievementPopUpSeconds() + 1.f);
    // The wait covers two notices and one second more, so the back key is pressed with no notice
    // left in the queue.
    EXPECT_TRUE(g.Quests().PendingNotices().empty());
    g.h.Key(ww::Key::Escape);
    g.h.Advance(0.6f);
    EXPECT_EQ(g.parts.navigator->CurrentScreenId(), "menu");
}

TEST(QuestsFlow, CombosFollowTheStreakAndTheWordLength) {
    Game g;
    ASSERT_TRUE(g.h.Tap("menu/play"));
    g.h.Advance(1.5f);
    TextShowEffect& combos = g.Combos();
    WordData three = Word("OWN"), four = Word("DOWN"), six = Word("WONDER");
    struct Step {
        char event; // f: found, w: wrong, p: a new level
        WordData* word;
        const char* grade; // the grade shown after it ("" none)
    };
    // The grades rise from GOOD to MARVELOUS with the streak. Words of three or four letters show
    // nothing at 1, GOOD at 2, GREAT at 3 and so on, up to MARVELOUS at 7, where it stays. The
    // six-letter word stands two grades higher: GREAT at 1 and PERFECT at 2. A wrong word or a new
    // level starts the streak again.
    const Step steps[] = {
        {'f', &four, ""},          {'f', &three, "GOOD"},     {'f', &four, "GREAT"},
        {'w', nullptr, ""},        {'f', &three, ""},         {'f', &six, "PERFECT"},
        {'p', nullptr, ""},        {'f', &six, "GREAT"},      {'f', &four, "GOOD"},
        {'f', &four, "GREAT"},     {'f', &four, "PERFECT"},   {'f', &four, "IMPRESSIVE"},
        {'f', &four, "BRILLIANT"}, {'f', &four, "MARVELOUS"}, {'f', &four, "MARVELOUS"},
    };
    for (const Step& s : steps) {
        // The last grade isn't cleared when a streak ends, so "no combo" can only be seen as the
        // grade being the same as before the step.
        std::string before = combos.LastShownGrade();
        if (s.event == 'f')
            GameManager::FoundWordAction.Invoke(*s.word);
        else if (s.event == 'w')
            GameManager::SelectedWrongAction.Invoke();
        else
            GameManager::PlayGameAction.Invoke();
        // The w and p steps check nothing themselves. Their effect shows in the next found word,
        // which is graded as the first of a new streak.
        if (*s.grade) {
            EXPECT_EQ(combos.LastShownGrade(), s.grade) << "streak " << combos.CountSelectCorrect();
        } else if (s.event == 'f') {
            EXPECT_EQ(combos.LastShownGrade(), before)
                << "no combo at streak " << combos.CountSelectCorrect();
        }
    }
    // Each combo counted once for its grade: GOOD twice, GREAT three times, MARVELOUS twice.
    EXPECT_EQ(g.Record(T::GOOD_COMBOS).achievementObject.numCurrentAchievement, 2);
    // These are the third, eighth and tenth steps. The eighth comes from a single long word, so a
    // combo counts by its grade and not by the streak behind it.
    EXPECT_EQ(g.Record(T::GREAT_COMBOS).achievementObject.numCurrentAchievement, 3);
    EXPECT_EQ(g.Record(T::MARVELOUS_COMBOS).achievementObject.numCurrentAchievement, 2);
    // No time passed during the steps, so the last combo is still up here and goes once its own
    // display time is over.
    EXPECT_TRUE(g.h.Find("game/combo/show")->ActiveSelf());
    g.h.Advance(TextShowEffect::SHOW_SECONDS + 0.1f);
    EXPECT_FALSE(g.h.Find("game/combo/show")->ActiveSelf());
}

} // namespace
