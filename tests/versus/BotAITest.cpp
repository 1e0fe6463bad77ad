// The bot: its timing list (seeded, learned only in versus rounds, saved, read back within limits), the
// waits it draws, catching up after a suspension and giving up after a long one, and its claims.
#include "versus/BotAI.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/JsonArray.h"
#include "platform/DelayScheduler.h"
#include "support/LogCapture.h"
#include "tests/core/CoreScene.h"
#include "tests/versus/VersusScene.h"

namespace {

// Each test builds a VersusScene, most of them from a save record whose timing list WithTimes puts
// in place, then shows the play screen through StartBot and drives the bot with Play, game time or
// a suspension. The order matters: the record has to be in the store before the scene is built,
// and the bot has to have started before its list is read. Lists of identical times turn the
// random wait into a known number, so that claims can be counted exactly. Results are read from
// the bot, the level's words, the static GameManager actions and the saved record.
GameHarnessOptions WithTimes(const std::string& times) {
    return VersusScene::WithRecord(coretest::Record({{BotAI::USER_FOUND_WORD_KEY, times, 0, 0.f}}));
}

std::string Times(const std::vector<float>& t) {
    return JsonArray::ToJson(t);
}

// Shows the play screen once, so that the bot on it has started.
void StartBot(VersusScene& s) {
    s.PlayRound(5);
    // A fatal assertion leaves only this helper: the test is marked as failed, but its body goes
    // on.
    ASSERT_TRUE(s.bot->IsStarted());
}

int Completed(LevelData& level) {
    return static_cast<int>(std::count_if(level.wordsOnLevel.begin(), level.wordsOnLevel.end(),
                                          [](auto& w) { return w->IsCompleted(); }));
}

} // namespace

TEST(BotAI, AFirstRunSeedsTheListFromThePaceWindow) {
    VersusScene s;
    StartBot(s);
    const std::vector<float>& list = s.bot->GetUserTimeFoundWord();
    ASSERT_EQ(list.size(), 20u);
    for (float t : list) {
        // The window runs from 4 / 1.2 = 3.33 s to 8 / 0.85 = 9.41 s; the 1e-4 absorbs float
        // rounding at both ends.
        EXPECT_GE(t, 4.f / 1.2f - 1e-4f);
        EXPECT_LE(t, 8.f / 0.85f + 1e-4f);
    }
    std::vector<float> saved;
    ASSERT_TRUE(JsonArray::FromJson(s.data->GetString(BotAI::USER_FOUND_WORD_KEY), saved));
    // Exact equality also requires that writing the floats as JSON and reading them back loses no
    // digits.
    EXPECT_EQ(saved, list);
}

TEST(BotAI, VersusWordsTeachThePaceAndTheListKeepsItsCapacity) {
    // A full list of 20 is used so that each time learned below has to push another one out; 500 s
    // is far beyond the roughly 30 s played here.
    VersusScene s(WithTimes(Times(std::vector<float>(20, 500.f)))); // the bot claims nothing meanwhile
    StartBot(s);
    LevelData* level = s.PlayRound(5);
    s.bot->Play();
    s.h->Advance(10.f);
    s.game->CheckSelectWord(level->wordsOnLevel[0]->word, {});
    // The newest time stands at the front. Ten seconds of play may be recorded as anything from 10
    // / 1.2 = 8.33 to 10 / 0.85 = 11.76, give or take 0.1 s for the frames around it.
    const float first = s.bot->GetUserTimeFoundWord().front();
    EXPECT_GE(first, 10.f / 1.2f - 0.1f);
    EXPECT_LE(first, 10.f / 0.85f + 0.1f);

    // Forty finds are twice the capacity. The word need not be on the level, because raising the
    // action directly passes by the check of the player's selection.
    for (int i = 0; i < 40; ++i) {
        s.h->Advance(0.5f);
        WordData word("XYZ", false, 0, 0);
        GameManager::FoundWordAction.Invoke(word);
    }
    EXPECT_EQ(s.bot->GetUserTimeFoundWord().size(), 20u);
    s.data->SaveData();
    std::vector<float> saved;
    ASSERT_TRUE(JsonArray::FromJson(s.data->GetString(BotAI::USER_FOUND_WORD_KEY), saved));
    EXPECT_EQ(saved.size(), 20u);
}

TEST(BotAI, ClassicAndDailyWordsLeaveTheListUntouched) {
    VersusScene s;
    StartBot(s);
    // A copy, so that the last line compares with the earlier contents and not with the live list.
    const std::vector<float> before = s.bot->GetUserTimeFoundWord();
    // The action is the one that teaches the bot in a versus round; only the mode differs here, so
    // the mode alone has to keep the 3 s out of the list.
    for (GameMode mode : {GameMode::NORMAL, GameMode::DAILY}) {
        s.game->SetGameMode(mode);
        s.h->Advance(3.f);
        WordData word("CAT", false, 0, 0);
        GameManager::FoundWordAction.Invoke(word);
    }
    EXPECT_EQ(s.bot->GetUserTimeFoundWord(), before);
}

TEST(BotAI, EveryWaitLiesBetweenTheSmallestAndLargestRecordedTime) {
    // The lists cover a single entry, equal entries and extremes in different positions. With {5}
    // or {3, 3, 3} both bounds coincide, so the wait has to be exactly that value.
    const std::vector<std::vector<float>> recorded = {{5.f},
                                                      {2.f, 9.f},
                                                      {3.f, 3.f, 3.f},
                                                      {1.f, 4.f, 7.f, 30.f, 12.f},
                                                      {6.5f, 2.25f, 11.f, 8.f, 4.f, 0.5f, 17.f}};
    for (const auto& times : recorded) {
        SCOPED_TRACE(Times(times));
        VersusScene s(WithTimes(Times(times)));
        StartBot(s);
        const auto [low, high] = std::minmax_element(times.begin(), times.end());
        // Play is repeated with no time passing in between, so that waits are drawn again and
        // again without a word being claimed.
        for (int i = 0; i < 200; ++i) {
            s.bot->Play();
            ASSERT_GE(s.bot->GetDurationFoundWord(), *low);
            ASSERT_LE(s.bot->GetDurationFoundWord(), *high);
        }
    }
}

TEST(BotAI, AfterASuspensionItCatchesUpAndAfterALongOneItStops) {
    // Every recorded time is 5 s, so every wait is 5 s and its window starts at 5.
    VersusScene s(WithTimes(Times(std::vector<float>(20, 5.f))));
    StartBot(s);
    LevelData* level = s.PlayRound(5);
    // Two claims are expected, so four words leave some open; otherwise the round could end and
    // stop the bot for another reason.
    ASSERT_GE(level->wordsOnLevel.size(), 4u);
    s.bot->Play();
    int claims = 0;
    ww::Connection c = s.bot->FoundWordAction.Subscribe([&] { ++claims; });
    // Suspend passes no game time, so the catch-up has to come from the real-time clock: 17 s away
    // less the 5 s wait.
    s.Suspend(17.f); // 12 s overdue: 12 / 5 = 2.4 rounds to 2
    EXPECT_EQ(claims, 2);
    EXPECT_EQ(Completed(*level), 2);
    EXPECT_TRUE(s.bot->IsUpdate());
    // The claims' emotion is one pending task, rescheduled by the second claim.
    EXPECT_EQ(s.h->GetScene().Scheduler().PendingFor(*s.bot), 1u);

    // The 35 s are 40 - 5, counted from a wait begun afresh after the catch-up. The unchanged
    // claim count shows that the bot gives up without first claiming what it missed.
    s.Suspend(40.f); // 35 s overdue: past the 30 s limit
    EXPECT_EQ(claims, 2);
    EXPECT_FALSE(s.bot->IsUpdate());
}

TEST(BotAI, AClaimTakesTheFirstOpenWordAndOwnsItAtOnce) {
    VersusScene s(WithTimes(Times(std::vector<float>(20, 2.f))));
    StartBot(s);
    LevelData* level = s.PlayRound(5);
    // One word for the player, one for the bot and one that has to stay open.
    ASSERT_GE(level->wordsOnLevel.size(), 3u);
    s.bot->Play();
    // The player completes the first word; the bot's claim goes to the next one in level order.
    s.game->CheckSelectWord(level->wordsOnLevel[0]->word, {});
    ASSERT_TRUE(level->wordsOnLevel[0]->IsCompleted());
    // Just past the 2 s wait and well short of a second one, so exactly one claim falls due.
    s.h->Advance(2.05f);
    EXPECT_TRUE(level->wordsOnLevel[1]->IsCompleted());
    EXPECT_FALSE(level->wordsOnLevel[2]->IsCompleted());
    // The claimed word is the bot's from the moment it chose it: the player's try only fails.
    int wrong = 0;
    ww::Connection c = GameManager::SelectedWrongAction.Subscribe([&] { ++wrong; });
    s.game->CheckSelectWord(level->wordsOnLevel[1]->word, {});
    EXPECT_EQ(wrong, 1);
}

TEST(BotAI, ClaimingTheLastWordEndsTheRoundAndStopsTheBot) {
    VersusScene s(WithTimes(Times(std::vector<float>(20, 1.f))));
    StartBot(s);
    LevelData* level = s.PlayRound(5);
    s.bot->Play();
    int wins = 0;
    ww::Connection c = GameManager::WinGameAction.Subscribe([&] { ++wins; });
    // At most 30 s are run. The loop ends at the first win, and a bot that never finishes fails
    // the count below without hanging the test.
    for (int i = 0; i < 60 && !wins; ++i)
        s.h->Advance(0.5f);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(Completed(*level), static_cast<int>(level->wordsOnLevel.size()));
    EXPECT_FALSE(s.bot->IsUpdate());
    EXPECT_TRUE(s.game->IsWin());
}

TEST(BotAI, GoingHomeDuringTheLastClaimEndsNoRoundLater) {
    VersusScene s(WithTimes(Times(std::vector<float>(20, 1.f))));
    StartBot(s);
    LevelData* level = s.PlayRound(5);
    // Leaves only the last word open, so the bot's next claim is the final one. Writing i + 1 <
    // size also copes with an empty list, where size - 1 would wrap around.
    for (std::size_t i = 0; i + 1 < level->wordsOnLevel.size(); ++i)
        level->wordsOnLevel[i]->SetFoundWord(true);
    s.bot->Play();
    int wins = 0, claims = 0;
    ww::Connection c = GameManager::WinGameAction.Subscribe([&] { ++wins; });
    ww::Connection d = s.bot->FoundWordAction.Subscribe([&] { ++claims; });
    // Single frames stop the loop right at the claim, before its letters land and the win is
    // raised; a coarse step could run past that moment.
    for (int i = 0; i < 120 && !claims; ++i)
        s.h->Frames(1);
    ASSERT_EQ(claims, 1); // the last word is the bot's; its letters are still on their way
    s.game->BackToMenu();
    // Gives an ending still scheduled by the claim time to fire in the menu.
    s.h->Advance(1.f);
    EXPECT_EQ(wins, 0);
    EXPECT_FALSE(s.bot->IsUpdate());
}

TEST(BotAI, ADamagedTimingRecordIsRepairedOrSeededAnew) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<float> expected; // empty: seeded anew
    };
    std::vector<float> many(30);
    for (std::size_t i = 0; i < many.size(); ++i)
        many[i] = 1.f + static_cast<float>(i);
    // Positive numbers are kept in their order, anything above 600 is lowered to 600 and only the
    // first 20 stay, so [1e30,900,5] becomes 600, 600, 5. The oversized text is well-formed and
    // holds a usable 1, so its length alone is the reason to refuse it.
    const std::vector<Case> cases = {
        {"not JSON", "{\"private_ad\":[1,2", {}},
        {"too large", "{\"private_ad\":[" + std::string(70000, ' ') + "1]}", {}},
        {"not a list", "[1,2,3]", {}},
        {"non-numbers", R"({"private_ad":[4.5,"7",null,true,6]})", {4.5f, 6.f}},
        {"negative and zero", R"({"private_ad":[-3,0,8,-0.5]})", {8.f}},
        {"absurd", R"({"private_ad":[1e30,900,5]})", {600.f, 600.f, 5.f}},
        {"nothing usable", R"({"private_ad":[-1,"x"]})", {}},
        {"too many", Times(many), std::vector<float>(many.begin(), many.begin() + 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made before the scene, so that it is listening when the record is read.
        LogCapture log;
        VersusScene s(WithTimes(c.text));
        StartBot(s);
        const std::vector<float>& list = s.bot->GetUserTimeFoundWord();
        if (c.expected.empty()) {
            EXPECT_EQ(list.size(), 20u);
            for (float t : list)
                EXPECT_TRUE(t >= 3.3f && t <= 9.5f) << t;
        } else {
            EXPECT_EQ(list, c.expected);
        }
        EXPECT_TRUE(log.Has(ww::LogLevel::Warn, "\"userFoundWord\""));
        std::vector<float> saved;
        ASSERT_TRUE(JsonArray::FromJson(s.data->GetString(BotAI::USER_FOUND_WORD_KEY), saved));
        // The corrected list also replaces the damaged text in the record, whether it was repaired
        // or seeded.
        EXPECT_EQ(saved, list);
    }
}

TEST(BotAI, EmotionsComeFromThePanelOnTheOpponentsSide) {
    VersusScene s;
    ww::Node& root = s.h->Root();
    auto& botHud = root.AddChild("botHud").AddComponent<AccountHUD>();
    botHud.accountType = AccountType::BOT;
    // An emotion shows up in the call log only through a registered, active display. Registering
    // logs a setup call itself, which is one reason why the log is cleared before each try.
    s.manager->RegisterAccountHUD(AccountType::BOT, botHud);
    EmotionData happy(0, "emotion_happy");
    s.emotions->emotionDatas = {happy};
    int shown = 0;
    for (int i = 0; i < 400; ++i) {
        s.calls.clear();
        s.bot->ShowEmotion();
        shown += !s.calls.empty();
        s.calls.clear();
        s.bot->ShowEmotion(EmotionType::Angry); // the panel has none of that kind
        ASSERT_TRUE(s.calls.empty());
    }
    // About 160 of 400 tries should show something; the tolerance admits 128 to 192, a little over
    // three standard deviations (9.8) to each side.
    EXPECT_NEAR(shown / 400.0, 0.4, 0.08);
    int typed = 0;
    for (int i = 0; i < 400; ++i) {
        s.calls.clear();
        s.bot->ShowEmotion(EmotionType::Happy);
        typed += !s.calls.empty();
    }
    // Naming a kind raises the chance from 0.4 to 0.6: about 240 of 400, with 208 to 272 admitted.
    EXPECT_NEAR(typed / 400.0, 0.6, 0.08);
}
