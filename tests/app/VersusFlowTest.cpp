// A versus match in the assembled game: the matchmaking screen charges one life and stages the search,
// rounds are played by typing words against the bot and its clock, and the result pays a win; a search
// left before the match starts gives its life back; surrender, the clock, a long absence and a word
// the bot owns already end or score as the player would expect.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LevelData.h"
#include "core/WordData.h"
#include "platform/Button.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ScreenNavigator.h"
#include "platform/SoundPlayer.h"
#include "platform/Text.h"
#include "progression/GoldResource.h"
#include "progression/LifeResource.h"
#include "progression/StatsManager.h"
#include "progression/ThemeManager.h"
#include "services/LocalizationManager.h"
#include "support/FakeAdMediation.h"
#include "support/GameHarness.h"
#include "ui/MessagePopup.h"
#include "ui/PopupManager.h"
#include "versus/BotAI.h"
#include "versus/Emotions.h"
#include "versus/MultiplayerManager.h"
#include "versus/VersusAnimaton.h"
#include "versus/VersusBotMode.h"
#include "versus/VersusBotScreenObj.h"
#include "versus/VersusWin.h"

namespace {

// Wraps one assembled game for a test. parts has to stand before h: h's initialiser hands over a
// build callback that assigns to parts, and members are constructed in declaration order, so parts
// already exists whenever the callback runs.
struct Versus {
    GameSceneParts parts;
    GameHarness h;
    // The fixed seed makes a run's random draws repeatable; the rematch test passes seeds of its
    // own to get different draws.
    explicit Versus(std::uint64_t seed = 12345)
        : h([this, seed] {
              GameHarnessOptions o;
              o.seed = seed;
              o.width = 1080;
              o.height = 1920;
              o.build = [this](ww::Scene& scene, ww::Node& root) { parts = GameScene::Build(scene, root); };
              return o;
          }()) {
        h.Advance(0.3f);
    }
    // This lookup and the four component lookups below go by node path at the moment of the call,
    // so a node moved or renamed in the scene tree has to be followed here too.
    VersusBotMode& Mode() { return *h.Find("managers/versusMode")->GetComponent<VersusBotMode>(); }
    VersusBotScreenObj& Screen() { return *h.Find("versus")->GetComponent<VersusBotScreenObj>(); }
    VersusAnimaton& Intro() { return *h.Find("managers/versusAnimaton")->GetComponent<VersusAnimaton>(); }
    VersusWin& Win() { return *h.Find("managers/versusWin")->GetComponent<VersusWin>(); }
    BotAI& Bot() { return *h.Find("managers/botAI")->GetComponent<BotAI>(); }
    // The manager comes from its singleton instead of the tree, so two Versus objects should not
    // be alive together. Tests that need several games build them one after another inside a loop
    // body.
    MultiplayerManager& Manager() { return *MultiplayerManager::Instance(); }
    float Lives() { return parts.lives->GetResourceValue(); }
    float Stat(const std::string& name) { return parts.stats->GetStatsValue(name); }
    std::string Current() { return parts.navigator->CurrentScreenId(); }
    // The versus screen as the menu's button opens it, up to a usable play button.
    void OpenVersus() {
        parts.navigator->Show(VersusBotScreenObj::SCREEN_ID);
        h.Advance(2.5f);
    }
    // Play, the life's flight and the search, up to the first round's play (its intro over).
    void StartMatch() {
        // A failed ASSERT leaves this helper but not the test that called it: the caller goes on,
        // with the failure already recorded.
        ASSERT_TRUE(h.Tap("versus/play"));
        h.Advance(0.7f);
        // isUpdate tells that the search is running. It is checked after the life's flight, since
        // the wait below would otherwise measure a search that had not begun.
        ASSERT_TRUE(Screen().isUpdate);
        // The search's length is read from the screen, so the wait follows that setting; the extra
        // 1.5 s cover the change to the game screen.
        h.Advance(Screen().timeFinishFindMatch + 1.5f);
        ASSERT_EQ(parts.game->GetGameMode(), GameMode::MULTIPLAYER);
        WaitForPlay();
    }
    void WaitForPlay() {
        // Both conditions must hold in the same frame, because the clock may run while the letters
        // still move in. At the 60 frames a second the other loops count with, 900 frames give up
        // after 15 seconds.
        for (int i = 0; i < 900 && (!Mode().timerIsRunning || parts.game->IsAnimationPlaying()); ++i)
            h.Frames(1);
        ASSERT_TRUE(Mode().timerIsRunning);
        ASSERT_FALSE(parts.game->IsAnimationPlaying()); // the wheel's letters are in, input is open
    }
    LevelData& Level() { return *parts.game->GetCurrentLevelData(); }
    // Types every open word of the round, as the player would on the keyboard.
    void TypeOpenWords() {
        // The loop stays bound to the list of the level that was current when it began, even if
        // completing the last word moves the game on.
        for (auto& word : Level().wordsOnLevel) {
            // Asked again before each word, because time passes in this loop and the bot may have
            // claimed the word meanwhile.
            if (word->IsCompleted())
                continue;
            h.Type(word->word);
            h.Key(ww::Key::Enter);
            // Kept short so the bot gains little time: ten words add half a second here.
            h.Advance(0.05f);
        }
    }
    // Looks for a text equal to the whole string, so a longer message containing it does not
    // count. A missing or hidden popup means that no message shows.
    bool MessageShows(const std::string& text) {
        ww::Node* n = h.Find("popups/message");
        if (!n || !n->ActiveInHierarchy())
            return false;
        std::vector<ww::Text*> texts;
        n->GetComponentsInChildren(texts);
        for (ww::Text* t : texts)
            if (t->text == text)
                return true;
        return false;
    }
};

TEST(VersusFlow, AWholeMatchByTypingWinsAndPaysOnce) {
    Versus v;
    // The balances are noted before the versus screen opens, so the checks at the end measure what
    // the whole match changed and not the starting values.
    const float lives = v.Lives();
    const float gold = v.parts.gold->GetResourceValue();
    const int level = v.Manager().GetMyAccount().level;
    const int exp = v.Manager().GetMyAccount().levelExpEarn;
    v.OpenVersus();
    v.StartMatch();
    EXPECT_EQ(v.Lives(), lives - 1);
    EXPECT_EQ(v.Stat("played"), 1);
    // The number of rounds comes from the mode's data, so the loop and the titles adapt if that
    // data changes.
    const int rounds = v.Manager().GetCurrentMultiplayerMode().match;
    ASSERT_GE(rounds, 1);
    for (int round = 0; round < rounds; ++round) {
        // StartMatch has already waited for the first round's play; later rounds have their own
        // intro to wait for.
        if (round > 0)
            v.WaitForPlay();
        // Compares addresses: the round must play the very level object the mode lists at this
        // index, not an equal copy.
        EXPECT_EQ(&v.Level(),
                  v.Manager().GetCurrentMultiplayerMode().levelDatas[static_cast<std::size_t>(round)]);
        // With three rounds the titles are "Round 1", "Round 2" and "Final round"; a match of a
        // single round has just the final one.
        EXPECT_EQ(v.Intro().RoundTitle(),
                  round + 1 < rounds ? "Round " + std::to_string(round + 1) : "Final round");
        v.TypeOpenWords();
        v.h.Advance(1.f);
        EXPECT_TRUE(v.parts.game->IsWin()) << "round " << round;
    }
    EXPECT_GT(v.Mode().scoreMyAccount, v.Mode().scoreBotAccount);
    // The end comes in two stages: after these three seconds the result card is up, and three more
    // let the award arrive before the balances are read.
    v.h.Advance(3.f);
    ASSERT_TRUE(v.h.Find("game/versus/result")->ActiveInHierarchy());
    EXPECT_EQ(v.h.Find("game/versus/result/card/score")->GetComponent<ww::Text>()->text,
              std::to_string(v.Mode().scoreMyAccount) + "-" + std::to_string(v.Mode().scoreBotAccount));
    v.h.Advance(3.f);
    const auto& mode = v.Manager().GetCurrentMultiplayerMode();
    EXPECT_EQ(v.Stat("win"), 1);
    EXPECT_EQ(v.Stat("win_season"), 1);
    // The life paid for the match and the one rewarded are separate: starting with five and a
    // reward of one, the count goes to four and back to five.
    EXPECT_EQ(v.Lives(), lives - 1 + mode.lifeReward);
    EXPECT_EQ(v.parts.gold->GetResourceValue(), gold + mode.gold);
    const AccountData& me = v.Manager().GetMyAccount();
    // The exact sum of experience is asked for only when the level stayed the same; a level gained
    // is accepted by itself.
    EXPECT_TRUE(me.level > level || me.levelExpEarn == exp + v.Win().expEarnWin);
}

TEST(VersusFlow, ASearchLeftWithTheBackKeyGivesTheLifeBack) {
    Versus v;
    const float lives = v.Lives();
    v.OpenVersus();
    v.h.Key(ww::Key::Escape); // before play: nothing charged
    v.h.Advance(0.5f);
    EXPECT_EQ(v.Current(), "menu");
    EXPECT_EQ(v.Lives(), lives);

    v.OpenVersus();
    ASSERT_TRUE(v.h.Tap("versus/play"));
    v.h.Advance(1.f);
    ASSERT_TRUE(v.Screen().isUpdate);
    EXPECT_EQ(v.Lives(), lives - 1);
    v.h.Key(ww::Key::Escape);
    v.h.Advance(0.5f);
    EXPECT_EQ(v.Current(), "menu");
    EXPECT_EQ(v.Lives(), lives);
    // "played" counts matches that started, so a search left early must not raise it, even though
    // its life had been charged for a while.
    EXPECT_EQ(v.Stat("played"), 0);
    // An animation flag left set would hold the input closed in the next level, as WaitForPlay
    // relies on it to tell when typing is possible.
    EXPECT_FALSE(v.parts.game->IsAnimationPlaying());
}

TEST(VersusFlow, NoLivesOnlyShakesAndStartsNothing) {
    Versus v;
    // Adding the negative of the balance brings it to exactly zero, whatever the game starts with.
    v.parts.lives->UpdateResource(-v.Lives(), false);
    v.OpenVersus();
    ASSERT_TRUE(v.h.Tap("versus/play"));
    // Far longer than the 0.7 s after which StartMatch finds a search running, so one started by
    // mistake would show.
    v.h.Advance(8.f);
    EXPECT_EQ(v.Lives(), 0);
    EXPECT_FALSE(v.Screen().isUpdate);
    EXPECT_EQ(v.Current(), VersusBotScreenObj::SCREEN_ID);
}

TEST(VersusFlow, SurrenderLosesAtOnceAndPaysNothing) {
    Versus v;
    const float lives = v.Lives();
    const float gold = v.parts.gold->GetResourceValue();
    v.OpenVersus();
    v.StartMatch();
    ASSERT_TRUE(v.h.Tap("game/versus/surrender"));
    v.h.Advance(4.f);
    EXPECT_TRUE(v.Mode().IsMatchOver());
    EXPECT_TRUE(v.Manager().IsBotOutRoom());
    // The player's score stands first. Giving up awards the match to the bot as 0-1 without a word
    // having been typed.
    EXPECT_EQ(v.h.Find("game/versus/result/card/score")->GetComponent<ww::Text>()->text, "0-1");
    v.h.Advance(3.f);
    EXPECT_EQ(v.Stat("lose"), 1);
    EXPECT_EQ(v.Stat("win"), 0);
    EXPECT_EQ(v.Lives(), lives - 1);
    EXPECT_EQ(v.parts.gold->GetResourceValue(), gold);
    EXPECT_TRUE(v.h.Find("game/versus/result/card/botWin")->ActiveSelf());
    // A new match from the result: back on the matchmaking screen, charged only when play is pressed.
    ASSERT_TRUE(v.h.Tap("game/versus/result/card/newMatch"));
    v.h.Advance(2.5f);
    EXPECT_EQ(v.Current(), VersusBotScreenObj::SCREEN_ID);
    // The flag matters here because a rematch pays its life as soon as the screen opens, without a
    // press on play.
    EXPECT_FALSE(v.Manager().isReMatch());
    EXPECT_EQ(v.Lives(), lives - 1);
    EXPECT_FALSE(v.Mode().IsUpdating());
}

TEST(VersusFlow, TheClockEndsTheRoundWithTheScoresAsTheyStand) {
    Versus v;
    v.OpenVersus();
    v.StartMatch();
    v.Bot().TimeOutMainMenu = 0.f; // the bot stops at its first claim: the round stays 1-0
    v.h.Type(v.Level().wordsOnLevel.back()->word);
    v.h.Key(ww::Key::Enter);
    v.h.Advance(0.5f);
    // A 14 s round from now: the countdown sound starts once when 11 s are left, the end's at 0.
    v.Mode().durationOneMatch = 14.f;
    // Restarting the clock from the present makes the new duration count in full; with the old
    // start, the seconds already played would be taken off the 14.
    v.Mode().startTime = v.h.GetScene().RealTime();
    // Cleared so that the counts below cover just this last stretch of the round.
    v.h.Sound().ClearPlayedNames();
    v.h.Advance(0.2f);
    // About 13.8 seconds are left, and the display drops the fraction.
    EXPECT_EQ(v.h.Find("game/versus/bar/clock/time")->GetComponent<ww::Text>()->text, "00:13");
    // Sixteen seconds of frames for a fourteen second round: the slack bounds the loop if the
    // clock fails to end it.
    for (int i = 0; i < 60 * 16 && !v.parts.game->IsTriggerWin(); ++i)
        v.h.Frames(1);
    EXPECT_TRUE(v.parts.game->IsTriggerWin());
    EXPECT_FALSE(v.Mode().timerIsRunning);
    EXPECT_EQ(v.h.Find("game/versus/bar/clock/time")->GetComponent<ww::Text>()->text, "00:00");
    const auto& played = v.h.Sound().PlayedNames();
    // The remaining time is below 11 s for many frames in a row, so a count of one proves that the
    // sound is not started again in each of them.
    EXPECT_EQ(std::count(played.begin(), played.end(), "time_countdown"), 1);
    EXPECT_EQ(std::count(played.begin(), played.end(), "multiplayer_timer_end"), 1);
    EXPECT_EQ(v.Mode().scoreMyAccount, 1);
    EXPECT_EQ(v.Mode().scoreBotAccount, 0);
}

TEST(VersusFlow, ATieIsADrawThatPaysExperienceOnly) {
    Versus v;
    const float gold = v.parts.gold->GetResourceValue();
    v.OpenVersus();
    v.StartMatch();
    // Read after the start, so the match's own charge is already in it and the draw should leave
    // the number unchanged.
    const float lives = v.Lives();
    // Held by value, so the award cannot alter the numbers it is later compared with.
    const AccountData before = AccountData::CopySaved(v.Manager().GetMyAccount());
    // The result is handed in directly; a tie needs no rounds to be played that way.
    v.Win().Result(2, 2);
    v.h.Advance(3.f);
    EXPECT_EQ(v.Stat("draw"), 1);
    EXPECT_EQ(v.Stat("win") + v.Stat("lose"), 0);
    EXPECT_EQ(v.h.Find("game/versus/result/card/score")->GetComponent<ww::Text>()->text, "2-2");
    EXPECT_EQ(v.h.Find("game/versus/result/card/outcome")->GetComponent<ww::Text>()->text, "Draw");
    EXPECT_FALSE(v.h.Find("game/versus/result/card/myWin")->ActiveSelf());
    EXPECT_FALSE(v.h.Find("game/versus/result/card/botWin")->ActiveSelf());
    EXPECT_EQ(v.parts.gold->GetResourceValue(), gold);
    EXPECT_EQ(v.Lives(), lives);
    const AccountData& after = v.Manager().GetMyAccount();
    EXPECT_TRUE(after.level > before.level ||
                after.levelExpEarn == before.levelExpEarn + v.Win().expEarnDraw);
}

TEST(VersusFlow, ALongAbsenceSendsThePlayerHomeAShortOneCostsItsSeconds) {
    Versus v;
    v.OpenVersus();
    v.StartMatch();
    const float before = v.Mode().timeRemaining;
    ww::Scene& scene = v.h.GetScene();
    scene.SetPaused(true);
    // No game time passes in this tick, just 20 seconds of real time, which is what the round's
    // clock loses: 100 left would become 80. The tolerance of half a second covers the two frames
    // that follow.
    scene.Tick(0.f, 20.f);
    scene.SetPaused(false);
    v.h.Frames(2);
    EXPECT_EQ(v.Current(), "game");
    EXPECT_NEAR(v.Mode().timeRemaining, before - 20.f, 0.5f);
    EXPECT_GE(v.Mode().scoreBotAccount, 1); // the bot caught up with its overdue claims

    scene.SetPaused(true);
    // The limit for an absence lies between the two lengths tried: 20 seconds are borne, 40 end
    // the match.
    scene.Tick(0.f, 40.f);
    scene.SetPaused(false);
    v.h.Advance(0.5f);
    EXPECT_EQ(v.Current(), "menu");
    EXPECT_TRUE(v.MessageShows("Out of time"));
    EXPECT_FALSE(v.Mode().IsUpdating());
}

TEST(VersusFlow, AWordTheBotOwnsOnlyShakes) {
    Versus v;
    v.OpenVersus();
    v.StartMatch();
    for (int i = 0; i < 60 * 30 && v.Mode().scoreBotAccount == 0; ++i)
        v.h.Frames(1);
    ASSERT_EQ(v.Mode().scoreBotAccount, 1);
    std::string owned;
    // The player has typed nothing so far, so a completed word can only be the bot's.
    for (auto& word : v.Level().wordsOnLevel)
        if (word->IsCompleted())
            owned = word->word;
    ASSERT_FALSE(owned.empty());
    v.h.Type(owned);
    v.h.Key(ww::Key::Enter);
    v.h.Advance(0.3f);
    EXPECT_EQ(v.Mode().scoreMyAccount, 0);
}

TEST(VersusFlow, EverySecondVisitThatIsNoRematchShowsAVideo) {
    Versus v;
    std::vector<int> shown;
    for (int visit = 1; visit <= 4; ++visit) {
        // Counting the difference for each visit leaves out videos shown before it.
        const int before = v.h.Ads().videosShown;
        v.OpenVersus();
        v.h.Frames(2);
        shown.push_back(v.h.Ads().videosShown - before);
        v.parts.navigator->Show("menu", true);
        v.h.Advance(0.5f);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 0, 1}));
}

TEST(VersusFlow, OfflineTheVersusScreenChargesNothing) {
    Versus v;
    const float lives = v.Lives();
    v.OpenVersus();
    // The connection is lost after the screen has opened, so the screen has to notice it while it
    // is already showing.
    v.h.GetScene().GetServices().offline = true;
    v.h.Advance(0.2f);
    EXPECT_EQ(v.Current(), "menu");
    EXPECT_TRUE(v.MessageShows(v.parts.localization->SearchLocalization("noconnection")));
    EXPECT_EQ(v.Lives(), lives);
}

TEST(VersusFlow, ARematchIsOfferedForAWhileThenTheOpponentLeaves) {
    // The opponent is willing three times in ten: the first seed that draws it.
    for (std::uint64_t seed = 1; seed < 40; ++seed) {
        Versus v(seed);
        v.OpenVersus();
        v.StartMatch();
        ASSERT_TRUE(v.h.Tap("game/versus/surrender"));
        v.h.Advance(3.f); // the result and its award
        if (!v.Win().OfferDecided())
            continue;
        v.h.Advance(2.f);
        ASSERT_TRUE(v.Win().buttonReMatch->interactable);
        // Taken: back on the matchmaking screen the rematch pays its life at once and meets the same
        // opponent without a search.
        const std::string opponent = v.Manager().GetBotAccount().accountName;
        // Taken after the first match was paid for, so the difference below is the rematch's
        // charge alone.
        const float lives = v.Lives();
        ASSERT_TRUE(v.h.Tap("game/versus/result/card/rematch"));
        v.h.Advance(0.2f);
        EXPECT_EQ(v.Current(), VersusBotScreenObj::SCREEN_ID);
        EXPECT_TRUE(v.Manager().isReMatch());
        v.h.Advance(4.f);
        EXPECT_EQ(v.Lives(), lives - 1);
        EXPECT_EQ(v.Manager().GetBotAccount().accountName, opponent);
        EXPECT_EQ(v.parts.game->GetGameMode(), GameMode::MULTIPLAYER);
        EXPECT_EQ(v.Stat("played"), 2);
        // Not taken in time: the offer runs out within its window and the opponent leaves.
        v.WaitForPlay();
        v.Mode().OnEventSurrender();
        v.h.Advance(5.f);
        if (!v.Win().OfferDecided())
            return; // this second result drew no offer: nothing more to see here
        v.Manager().SetReMatch(false);
        // The y value is the upper end of the window the time is drawn from, so waiting that long
        // covers whichever time was drawn.
        v.h.Advance(v.Win().durationDisableButtonReMatch.y + 0.5f);
        EXPECT_FALSE(v.Win().buttonReMatch->interactable);
        EXPECT_NEAR(v.h.Find("game/versus/result/card/rematchGone")->Rect().LocalScale().x, 1.f, 0.01f);
        return;
    }
    FAIL() << "no seed drew a willing opponent";
}

TEST(VersusFlow, ASearchTheGameIsClosedInKeepsItsLife) {
    Versus v;
    const float lives = v.Lives();
    v.OpenVersus();
    ASSERT_TRUE(v.h.Tap("versus/play"));
    v.h.Advance(1.f);
    ASSERT_TRUE(v.Screen().isUpdate);
    v.h.GetScene().Quit();
    v.h.Frames(2);
    EXPECT_EQ(v.Lives(), lives);
    // The live balance could be right while the stored one is not. The saved record is what the
    // next start reads, so the refund is looked for there as well.
    const std::string record = v.h.Prefs().GetString("data");
    EXPECT_NE(record.find("{\"dataName\":\"life\",\"valueString\":\"\",\"valueInt\":" +
                          std::to_string(static_cast<int>(lives))),
              std::string::npos)
        << record.substr(0, 400);
}

TEST(VersusFlow, AMatchLeftMidRoundKeepsWhatItSpentAndCounted) {
    // Left through the settings' way home, and closed: the life stays spent, the match counted, the
    // bot's learned times kept, and nothing comes back or is paid twice.
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "home");
        Versus v;
        const float lives = v.Lives();
        v.OpenVersus();
        v.StartMatch();
        const std::string word = v.Level().wordsOnLevel.back()->word;
        v.h.Type(word);
        v.h.Key(ww::Key::Enter);
        v.h.Advance(0.5f);
        ASSERT_EQ(v.Mode().scoreMyAccount, 1);
        if (closed) {
            v.h.GetScene().Quit();
            v.h.Frames(2);
        } else {
            v.parts.navigator->Show("menu", true);
            v.h.Advance(3.f);
            EXPECT_FALSE(v.Mode().IsUpdating());
            EXPECT_EQ(v.Current(), "menu") << "no next round starts from the menu";
        }
        EXPECT_EQ(v.Lives(), lives - 1);
        const std::string record = v.h.Prefs().GetString("data");
        // The counter is stored as a float: one match played leaves valueInt at 0 and valueFloat
        // at 1.0.
        EXPECT_NE(record.find("\"dataName\":\"played_statsversus\",\"valueString\":\"\",\"valueInt\":0,"
                              "\"valueFloat\":1.0"),
                  std::string::npos);
        EXPECT_NE(record.find("\"dataName\":\"life\",\"valueString\":\"\",\"valueInt\":" +
                              std::to_string(static_cast<int>(lives - 1))),
                  std::string::npos);
        EXPECT_NE(record.find("userFoundWord"), std::string::npos);
        EXPECT_EQ(v.Stat("win") + v.Stat("lose") + v.Stat("draw"), 0);
    }
}

TEST(VersusFlow, TheBotAnswersAnEmotionInTheMoodOfTheScoreUntilItLeaves) {
    Versus v;
    v.OpenVersus();
    v.StartMatch();
    v.Bot().TimeOutMainMenu = 0.f; // the bot stops at its first claim: only answers are heard
    v.h.Type(v.Level().wordsOnLevel.back()->word);
    v.h.Key(ww::Key::Enter);
    v.h.Advance(0.5f);
    ASSERT_EQ(v.Mode().scoreMyAccount - v.Mode().scoreBotAccount, 1);
    const std::vector<EmotionData> emotions = v.Manager().emotions->emotionDatas;
    ASSERT_FALSE(emotions.empty());
    std::vector<std::string> answers;
    const auto sendAndListen = [&](float seconds) {
        // The names are cleared after the player's emotion is sent, so a sound made by the sending
        // itself is not taken for an answer.
        v.Manager().ShowEmotion(AccountType::MY, emotions.front());
        v.h.Sound().ClearPlayedNames();
        v.h.Advance(seconds);
        for (const std::string& name : v.h.Sound().PlayedNames())
            if (name.rfind("emotion_", 0) == 0)
                answers.push_back(name);
    };
    // The windows follow each other directly, so an answer still pending from one emotion would be
    // heard in the next window if the new emotion did not displace it.
    for (int i = 0; i < 12; ++i)
        sendAndListen(1.4f); // too early for any answer
    EXPECT_TRUE(answers.empty());
    // With about six answers in ten, twelve silent windows would have a chance of 0.4 to the 12th
    // power, roughly one in 60,000.
    for (int i = 0; i < 12; ++i)
        sendAndListen(2.6f);
    ASSERT_FALSE(answers.empty()) << "the bot answers in about six cases of ten";
    for (const std::string& name : answers)
        EXPECT_TRUE(name == "emotion_angry" || name == "emotion_sad") << name << ": the player is ahead";
    // Given up: the opponent has left the room and answers no more.
    v.Mode().OnEventSurrender();
    v.h.Advance(1.f);
    answers.clear();
    for (int i = 0; i < 6; ++i)
        sendAndListen(2.6f);
    EXPECT_TRUE(answers.empty());
}

TEST(VersusFlow, VersusWearsItsThemeAndGivesThePlayersOneBack) {
    Versus v;
    ThemeManager& theme = *v.parts.theme;
    // Versus wears the theme at index 5, so at least six must exist; copies of the first fill the
    // list up.
    while (theme.GetAllThemes().size() < 6)
        theme.GetAllThemes().push_back(theme.GetAllThemes().front());
    theme.ChangeTheme(2, 0.f); // the player's own choice
    // The second visit shows that leaving the first did not store the versus theme as the player's
    // own.
    for (int visit = 0; visit < 2; ++visit) {
        v.OpenVersus();
        EXPECT_EQ(theme.GetCurrentTheme(), 5);
        EXPECT_EQ(theme.PrevThemeIndex(), 2);
        // Whatever saves meanwhile keeps the player's theme.
        v.parts.data->SaveData();
        EXPECT_NE(v.h.Prefs().GetString("data").find(
                      "\"dataName\":\"currentTheme\",\"valueString\":\"\",\"valueInt\":2,"),
                  std::string::npos);
        v.h.Key(ww::Key::Escape);
        v.h.Advance(0.5f);
        EXPECT_EQ(v.Current(), "menu");
        EXPECT_EQ(theme.GetCurrentTheme(), 2);
    }
}

TEST(VersusFlow, TheClockReadsMinutesAndSeconds) {
    // Fractions are cut off, not rounded, and negative times read as zero. 65 seconds make one
    // minute and five seconds.
    const std::pair<float, const char*> cases[] = {{120.f, "02:00"}, {9.7f, "00:09"}, {65.f, "01:05"},
                                                   {0.f, "00:00"},   {-3.f, "00:00"}, {600.f, "10:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(VersusBotMode::FormatTime(seconds), text) << seconds;
}

} // namespace
