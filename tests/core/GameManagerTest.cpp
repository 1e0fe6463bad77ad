// Flows of the play controller through the harness: start-up, progress per language, judging
// selections, declaring the win, the play guards and the test switches.
#include <gtest/gtest.h>

#include "core/ConstValue.h"
#include "core/DataNameID.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Reachability.h"
#include "platform/ScreenBase.h"
#include "platform/ScreenNavigator.h"
#include "platform/SoundPlayer.h"
#include "support/LogCapture.h"
#include "support/RecordingUrlOpener.h"
#include "tests/core/CoreScene.h"

namespace {

// A record with one entry whose number slots are zero. Progress is passed as JSON text in the
// string slot, so a test can damage that inner text while the record around it stays readable.
std::string SavedRecordWith(const std::string& key, const std::string& value) {
    return coretest::Record({{key, value, 0, 0.f}});
}

// Records what the controller announces, in order.
struct EventLog {
    std::vector<std::string> events;
    ww::Connections c;
    // The handlers capture this, so a log must stay where it was built. It hears only what is
    // announced after its construction, and tests create it late to leave earlier events out.
    EventLog() {
        c += GameManager::PlayGameAction.Subscribe([this] { events.push_back("Play"); });
        // Notes the word as the level spells it, not as it was selected: choosing cat is logged as
        // Found CAT.
        c += GameManager::FoundWordAction.Subscribe(
            [this](WordData& w) { events.push_back("Found " + w.word); });
        // Only the number of cells is noted, one for each letter of the word, so CAT gives Cells
        // 3.
        c += GameManager::AnimationFoundWordAction.Subscribe(
            [this](const std::vector<LetterTextBase*>& cells) {
                events.push_back("Cells " + std::to_string(cells.size()));
            });
        c += GameManager::SelectedWrongAction.Subscribe([this] { events.push_back("Wrong"); });
        c += GameManager::WinGameAction.Subscribe([this] { events.push_back("Win"); });
        c += GameManager::BackHomeAction.Subscribe([this] { events.push_back("Home"); });
    }
};

// The names of the sounds played so far, in order. Tests that care about one step take the size
// before it and compare only what was added.
std::vector<std::string> Sounds(GameHarness& h) {
    return h.Sound().PlayedNames();
}

} // namespace

// The managers start in a fixed order: the data at creation, then the controller, then the levels.
// Each later one can rely on what the earlier ones have loaded.
TEST(GameManagerFlow, StartUpRunsOnTheScheduleOfTheManagers) {
    CoreScene core;
    GameHarness h(coretest::Options(core, {}, {{"data", SavedRecordWith("gold", "")}}));
    // The save store has read its record when created, before any frame.
    EXPECT_FALSE(core.data->IsDefault());
    EXPECT_TRUE(core.data->HasKey("gold"));
    // The waits count from this frame, so two more frames of 1/60 s give the 0.033 s after which
    // the controller has started and the levels have not.
    h.Frames(1); // 1/60 s: nothing has started yet
    EXPECT_FALSE(core.game->IsStarted());
    EXPECT_FALSE(core.levels->IsStarted());
    h.Frames(2); // 0.033 s since the waits began on the first frame
    EXPECT_TRUE(core.game->IsStarted());
    EXPECT_FALSE(core.levels->IsStarted());
    h.Advance(0.03f);
    EXPECT_TRUE(core.levels->IsStarted());
    EXPECT_EQ(core.levels->GetPacksData().size(), 170u);
    // Level IDs count from 0, so the last of the 1700 levels is 1699, the upper bound that other
    // tests expect progress to be clamped to.
    EXPECT_EQ(core.levels->GetTotalLevels(), 1700);
}

TEST(GameManagerFlow, FirstRunStartsEveryLanguageAtTheFirstLevel) {
    CoreScene core;
    GameHarness h(coretest::Options(core));
    EXPECT_TRUE(core.data->IsDefault());
    h.Advance(0.1f);
    EXPECT_EQ(core.game->GetLastLevelLocalization(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(core.game->LastLevel(), 0);
    // The key is stored empty until the first classic level is finished; no completion keys.
    EXPECT_TRUE(core.data->HasKey("lastLevelLanguage"));
    // The key exists with an empty text, so the default x is not returned. An empty text means no
    // progress yet and is not treated as damage.
    EXPECT_EQ(core.data->GetString("lastLevelLanguage", "x"), "");
    EXPECT_FALSE(core.data->HasKey("error_level_can_earn_reward"));
    EXPECT_FALSE(core.data->HasKey("level_0_0_0"));
}

// Two saved numbers for three languages: the missing one is filled with 0. Progress from before
// completion keys existed is then turned into keys, and a flag records that this was done.
TEST(GameManagerFlow, ShortSavedProgressIsPaddedAndMarksEarlierLevelsOnce) {
    CoreScene core;
    CoreSceneOptions o;
    o.languageCount = 3;
    GameHarness h(coretest::Options(
        core, o, {{"data", SavedRecordWith("lastLevelLanguage", "{\"private_ad\":[12,3]}")}}));
    h.Advance(0.1f);
    EXPECT_EQ(core.game->GetLastLevelLocalization(), (std::vector<int>{12, 3, 0}));
    // Each language gets keys for levels 0 to 11, although only the first has reached 12: the
    // marking goes by the highest progress of all languages. Level 12 is the next to play and so
    // stays unmarked.
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 12; ++k)
            EXPECT_TRUE(core.data->GetBool(LevelData::CompletionKey(0, k, i), false)) << k << " " << i;
        EXPECT_FALSE(core.data->HasKey(LevelData::CompletionKey(0, 12, i)));
    }
    // Languages are numbered from 0, so with three of them an index of 3 must get no keys.
    EXPECT_FALSE(core.data->HasKey(LevelData::CompletionKey(0, 0, 3)));
    EXPECT_TRUE(core.data->GetBool("error_level_can_earn_reward", false));
}

// A progress of 4 would have levels 0 to 3 marked, so the missing level_0_0_0 shows that the
// stored flag alone stops the marking.
TEST(GameManagerFlow, CompletionKeysAreNotWrittenAgainOnceTheFlagIsSet) {
    CoreScene core;
    auto record = coretest::Record({{"lastLevelLanguage", "{\"private_ad\":[4,0,0,0]}", 0, 0.f},
                                    {"error_level_can_earn_reward", "", 1, 0.f}});
    GameHarness h(coretest::Options(core, {}, {{"data", record}}));
    h.Advance(0.1f);
    EXPECT_EQ(core.game->LastLevel(), 4);
    EXPECT_FALSE(core.data->HasKey("level_0_0_0"));
}

// Values are limited to 0 through 1699, so -3 becomes 0 and 99999 becomes 1699. The extra fifth
// number is neither cut off nor reported as an error here.
TEST(GameManagerFlow, SavedProgressOutsideTheLevelsIsClamped) {
    CoreScene core;
    // Created before the harness so that it also hears what is logged while the managers start.
    LogCapture log;
    GameHarness h(coretest::Options(
        core, {}, {{"data", SavedRecordWith("lastLevelLanguage", "{\"private_ad\":[-3,99999,5,6,7]}")}}));
    h.Advance(0.1f);
    // A longer list keeps its extra entries; they still count for the maximum.
    EXPECT_EQ(core.game->GetLastLevelLocalization(), (std::vector<int>{0, 1699, 5, 6, 7}));
    EXPECT_EQ(core.game->GetLastLevelMax(), 1699);
    EXPECT_TRUE(log.Has("outside the levels"));
}

// The inner list is cut off, so no number in it is used: even the readable 12 is dropped and all
// four languages start at 0.
TEST(GameManagerFlow, UnreadableSavedProgressStartsAtTheFirstLevels) {
    CoreScene core;
    LogCapture log;
    GameHarness h(coretest::Options(core, {}, {{"data", SavedRecordWith("lastLevelLanguage", "[12,3")}}));
    h.Advance(0.1f);
    EXPECT_EQ(core.game->GetLastLevelLocalization(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_TRUE(log.Has("cannot be read"));
}

// The progress list the player starts from is written at once when it had to be reset or clamped, so
// the record is kept aside before that, and only once: the next start finds a whole list.
TEST(GameManagerFlow, DamagedSavedProgressIsKeptAsideBeforeItIsWrittenAgain) {
    // The first three texts cannot be used as a list of numbers and reset all progress; the last
    // is readable and only has its out-of-range numbers clamped. Both ways the stored text is
    // replaced, so both need the copy.
    const std::vector<std::pair<std::string, std::vector<int>>> cases = {
        {"[12,3", {0, 0, 0, 0}},
        {"{\"private_ad\":[\"x\"]}", {0, 0, 0, 0}},
        {"{\"private_ad\":" + std::string(100000, '[') + std::string(100000, ']') + "}", {0, 0, 0, 0}},
        {"{\"private_ad\":[-3,99999,5,6]}", {0, 1699, 5, 6}},
    };
    for (const auto& [text, plays] : cases) {
        const std::string record =
            coretest::Record({{"gold", "", 9, 0.f}, {"lastLevelLanguage", text, 0, 0.f}});
        // Declared outside the block because the first game must be gone before the second is
        // built, and this text is all that passes between them.
        std::string saved;
        {
            CoreScene core;
            LogCapture log;
            GameHarness h(coretest::Options(core, {}, {{"data", record}}));
            h.Advance(0.1f);
            log.Stop();
            EXPECT_EQ(core.game->GetLastLevelLocalization(), plays);
            const std::string key = core.data->BrokenRecordKey();
            ASSERT_FALSE(key.empty()) << text;
            EXPECT_TRUE(log.Has(key)) << text;
            // The copy is the entire record, gold included, and not just the damaged progress
            // text.
            EXPECT_TRUE(h.Prefs().GetString(key) == record) << text;
            core.data->SaveData();
            EXPECT_TRUE(h.Prefs().GetString(key) == record) << text;
            // The store already holds the repaired list in its usual form, which is what lets the
            // second start below read it without complaint.
            EXPECT_EQ(core.data->GetString("lastLevelLanguage"), JsonArray::ToJson(plays));
            saved = h.Prefs().GetString("data");
        }
        CoreScene core;
        GameHarness h(coretest::Options(core, {}, {{"data", saved}}));
        h.Advance(0.1f);
        EXPECT_EQ(core.game->GetLastLevelLocalization(), plays);
        EXPECT_TRUE(core.data->BrokenRecordKey().empty()) << text;
    }
}

TEST(GameManagerFlow, UpdateNextLevelAdvancesOnlyFromTheFrontierAndStopsAtTheLast) {
    CoreScene core;
    std::vector<std::pair<std::string, int>> stats;
    CoreSceneOptions o;
    // The hook keeps a reference to stats, which is declared before the harness and so outlives
    // the controller that calls it.
    o.configure = [&](GameManager& g) {
        g.hooks.updateStats = [&](const std::string& n, int v) { stats.emplace_back(n, v); };
    };
    GameHarness h(coretest::Options(
        core, o, {{"data", SavedRecordWith("lastLevelLanguage", "{\"private_ad\":[5,9,0,0]}")}}));
    h.Advance(0.1f);
    LevelData level5;
    level5.ID = 5;
    LevelData level3;
    level3.ID = 3;
    // Level 5 equals the saved progress of 5, the only position from which finishing a level moves
    // it on, here to 6.
    core.game->PlayGameSelectedLevel(&level5);
    core.game->UpdateNextLevel();
    EXPECT_EQ(core.game->LastLevel(), 6);
    // The new list is in the store as soon as the level is finished, and only the number of the
    // current language has changed.
    EXPECT_EQ(core.data->GetString("lastLevelLanguage"), "{\"private_ad\":[6,9,0,0]}");
    ASSERT_FALSE(stats.empty());
    // The statistic is the highest progress over all languages: the current one is at 6, but the
    // second is at 9.
    EXPECT_EQ(stats.back(), (std::pair<std::string, int>{"lastlevelclassicmode", 9}));

    // Level 3 lies behind the progress of 6, so finishing it again must neither add to the
    // progress nor pull it back.
    core.game->PlayGameSelectedLevel(&level3);
    core.game->UpdateNextLevel();
    EXPECT_EQ(core.game->LastLevel(), 6);
}

// Finishing 1699 would lead to 1700, which has no level. The progress stays at 1699, so it always
// points to something that can be played.
TEST(GameManagerFlow, FinishingTheLastLevelKeepsTheProgressThere) {
    CoreScene core;
    GameHarness h(coretest::Options(
        core, {}, {{"data", SavedRecordWith("lastLevelLanguage", "{\"private_ad\":[1699]}")}}));
    h.Advance(0.1f);
    LevelData last;
    last.ID = 1699;
    core.game->PlayGameSelectedLevel(&last);
    core.game->UpdateNextLevel();
    EXPECT_EQ(core.game->LastLevel(), 1699);
    EXPECT_FALSE(core.game->OutRangeLevel());
}

TEST(GameManagerFlow, LanguageChangeSelectsThatLanguagesProgressAndLevels) {
    CoreScene core;
    GameHarness h(coretest::Options(
        core, {}, {{"data", SavedRecordWith("lastLevelLanguage", "{\"private_ad\":[1,0,0,0]}")}}));
    h.Advance(0.1f);
    EXPECT_EQ(core.game->LastLevel(), 1);
    EXPECT_EQ(core.levels->GetLevelsNormal()->GetLevelData(0)->GetTitle(), "Level 1");
    // Progress is kept per language: index 0 holds the 1 read above and index 1 its own 0. The
    // levels and the extra words change along with it.
    core.localization->ChangeLanguage(1);
    EXPECT_EQ(core.game->LastLevel(), 0);
    auto* spanish = core.levels->GetLevelsNormal()->GetLevelData(0);
    ASSERT_NE(spanish, nullptr);
    EXPECT_NE(spanish->asset.find("SOL"), std::string::npos);
    EXPECT_TRUE(core.levels->GetExtraWords().contains("OSL"));
}

// Follows one level from start to win. The controller judges each selection and announces the
// found word, and WinGame is called separately afterwards, so it has to check for itself that no
// word is left and that the win was not declared before.
TEST(GameManagerFlow, FindingEveryWordWinsTheLevelOnce) {
    CoreScene core;
    GameHarness h(coretest::Options(core));
    h.Advance(0.2f);
    EventLog events;
    core.game->PlayGameLastLevel();
    ASSERT_NE(core.game->GetCurrentLevelData(), nullptr);
    EXPECT_EQ(core.game->GetCurrentLevelData()->ID, 0);
    EXPECT_EQ(core.game->GetCurrentGameMode(), core.mode);
    // The board's opening animation counts as playing right after the start, before any frame has
    // run.
    EXPECT_TRUE(core.game->IsAnimationPlaying());
    EXPECT_EQ(core.mode->setUpCount, 1);
    ASSERT_EQ(core.game->GetCurrentLevelData()->wordsOnLevel.size(), 2u);

    std::vector<std::vector<LetterTextBase*>> deselected;
    core.game->hooks.deselectLetters = [&](const std::vector<LetterTextBase*>& l) {
        deselected.push_back(l);
    };
    // Lower case is accepted, and the cell list may be empty: the word alone decides whether the
    // selection is right.
    core.game->CheckSelectWord("cat", {});
    core.game->WinGame(true); // one word is left: no win yet
    EXPECT_EQ(core.mode->resultCount, 0);
    core.game->CheckSelectWord("ACT", {});
    core.game->WinGame(true);
    core.game->WinGame(true); // a second reveal path calling again starts no second result
    EXPECT_EQ(core.mode->resultCount, 1);
    EXPECT_TRUE(core.game->IsTriggerWin());
    // The order matters to listeners: the word is announced before its cells, and Win comes once
    // after the last pair, however often WinGame is called.
    EXPECT_EQ(events.events,
              (std::vector<std::string>{"Play", "Found CAT", "Cells 3", "Found ACT", "Cells 3", "Win"}));
    // One call for each selection judged here; the repeated calls to WinGame add none.
    EXPECT_EQ(deselected.size(), 2u);
    auto sounds = Sounds(h);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "wordCorrect"), 2);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "levelPreComplete"), 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "wordWrong"), 0);

    // Playing the level again starts from fresh words.
    h.Advance(0.3f);
    // The 0.3 s that passed puts this start outside the play guard, which would otherwise ignore
    // it.
    core.game->BackToMenu();
    core.game->PlayGameLastLevel();
    EXPECT_FALSE(core.game->IsTriggerWin());
    // The words found before must not count in the new round, or the level would be won as soon as
    // it opened.
    EXPECT_FALSE(core.game->GetCurrentLevelData()->IsWin());
    EXPECT_EQ(events.events.back(), "Play");
    EXPECT_NE(std::find(events.events.begin(), events.events.end(), "Home"), events.events.end());
}

TEST(GameManagerFlow, AWordAlreadyOnTheBoardIsWrong) {
    CoreScene core;
    GameHarness h(coretest::Options(core));
    h.Advance(0.2f);
    core.game->PlayGameLastLevel();
    core.game->CheckSelectWord("CAT", {});
    // Built after the first CAT so that it holds only the outcome of the repeat.
    EventLog events;
    core.game->CheckSelectWord("CAT", {});
    EXPECT_EQ(events.events, (std::vector<std::string>{"Wrong"}));
    EXPECT_EQ(Sounds(h).back(), "wordWrong");
}

// A word outside the level but in the extra list earns its credit and then still goes through the
// wrong path, because it fills nothing on the board. Both sounds therefore play, the extra one
// first.
TEST(GameManagerFlow, ExtraWordsAreCreditedAndStillEndAsWrong) {
    CoreScene core;
    std::vector<std::pair<int, int>> achievements;
    std::vector<int> suggestions;
    CoreSceneOptions o;
    o.configure = [&](GameManager& g) {
        g.hooks.setAchievement = [&](int t, int n) { achievements.emplace_back(t, n); };
        g.hooks.activeSuggest = [&](int id, float) { suggestions.push_back(id); };
    };
    GameHarness h(coretest::Options(core, o));
    h.Advance(0.2f);
    core.game->PlayGameLastLevel();
    EventLog events;
    // Starting the level may play sounds of its own; counting from here keeps them out of the
    // comparison.
    const auto before = Sounds(h).size();
    core.game->CheckSelectWord("tac", {});
    auto sounds = Sounds(h);
    EXPECT_EQ(std::vector<std::string>(sounds.begin() + static_cast<long>(before), sounds.end()),
              (std::vector<std::string>{"wordExtra", "wordWrong"}));
    EXPECT_EQ(core.extra->effects, 1);
    EXPECT_EQ(core.extra->rewardChecks, 1);
    EXPECT_EQ(achievements, (std::vector<std::pair<int, int>>{{9, 1}}));
    EXPECT_EQ(suggestions, (std::vector<int>{6}));
    EXPECT_EQ(events.events, (std::vector<std::string>{"Wrong"}));

    // The second time there is a pulse but no new effect, so the same word cannot be credited
    // twice.
    core.game->CheckSelectWord("tac", {}); // collected before: a pulse only
    EXPECT_EQ(core.extra->pulses, 1);
    EXPECT_EQ(core.extra->effects, 1);
    core.game->CheckSelectWord("XYZ", {}); // neither a level word nor an extra word
    EXPECT_EQ(core.extra->pulses, 1);
    // One Wrong for each of the three selections: new extra word, repeated extra word and unknown
    // word all end alike for listeners.
    EXPECT_EQ(events.events, (std::vector<std::string>{"Wrong", "Wrong", "Wrong"}));
}

TEST(GameManagerFlow, AModeWithoutDictionaryAcceptsNoExtraWords) {
    CoreScene core;
    GameHarness h(coretest::Options(core));
    h.Advance(0.2f);
    // The very word that is credited when the mode shows its dictionary is plainly wrong here:
    // nothing is collected and not even a pulse is shown.
    core.mode->showDictionary = false;
    core.game->PlayGameLastLevel();
    const auto before = Sounds(h).size();
    core.game->CheckSelectWord("TAC", {});
    auto sounds = Sounds(h);
    EXPECT_EQ(std::vector<std::string>(sounds.begin() + static_cast<long>(before), sounds.end()),
              (std::vector<std::string>{"wordWrong"}));
    EXPECT_TRUE(core.extra->found.empty());
    EXPECT_EQ(core.extra->pulses, 0);
}

// The second request comes 0.1 s after the start and is ignored; the third comes at 0.25 s and is
// accepted. The guard protects against a double tap setting up the board twice.
TEST(GameManagerFlow, TwoPlayRequestsWithinTheGuardStartOneLevel) {
    CoreScene core;
    GameHarness h(coretest::Options(core));
    h.Advance(0.2f);
    core.game->PlayGameLastLevel();
    h.Advance(0.1f);
    core.game->PlayGameLastLevel();
    EXPECT_EQ(core.mode->setUpCount, 1);
    h.Advance(0.15f);
    core.game->PlayGameLastLevel();
    EXPECT_EQ(core.mode->setUpCount, 2);
}

TEST(GameManagerFlow, CurrentChapterFollowsTheProgress) {
    // The chapter is the progress divided by ten and rounded up: 10 gives 1, 11 gives 2, and 0 is
    // a chapter of its own before the first level is finished.
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {1, 1}, {10, 1}, {11, 2}, {20, 2}, {21, 3}};
    for (auto [level, chapter] : cases) {
        CoreScene core;
        GameHarness h(coretest::Options(
            core, {},
            {{"data",
              SavedRecordWith("lastLevelLanguage", "{\"private_ad\":[" + std::to_string(level) + "]}")}}));
        h.Advance(0.1f);
        EXPECT_EQ(core.game->CurrentChapter(), chapter) << "level " << level;
    }
}

TEST(GameManagerFlow, ModesRegisterOnceAndAnUnregisteredModeStartsNothing) {
    CoreScene core;
    LogCapture log;
    CoreSceneOptions o;
    GameHarness h(coretest::Options(core, o));
    // Added before any frame runs, so both modes try to register during start-up. The first one
    // keeps the place and the second only leaves a log line.
    auto& second = h.Root().AddChild("secondMode").AddComponent<TestGameMode>();
    second.gameMode = GameMode::NORMAL;
    h.Advance(0.2f);
    EXPECT_EQ(core.game->GetRegisteredMode(GameMode::NORMAL), core.mode);
    EXPECT_TRUE(log.Has("second mode"));
    // Each mode resets itself 0.1 s after it started.
    EXPECT_EQ(core.mode->resetCount, 1);

    EventLog events;
    // Nothing is registered for DAILY, so the request must end before Play is announced; listeners
    // would otherwise prepare for a level that has no mode to run it.
    core.game->SetGameMode(GameMode::DAILY);
    core.game->PlayGameSelectedLevel(core.levels->GetLevelsNormal()->GetLevelData(0));
    EXPECT_TRUE(events.events.empty());
    EXPECT_TRUE(log.Has("No mode is registered"));
}

TEST(GameManagerFlow, RateUsOpensTheStorePageAndIsRemembered) {
    CoreScene core;
    GameHarness h(coretest::Options(core));
    h.Advance(0.1f);
    core.game->linkRateUs = "https://store.example.com/wordwheel";
    core.game->OnEventRate();
    EXPECT_EQ(h.Urls().Opened(), (std::vector<std::string>{"https://store.example.com/wordwheel"}));
    // The answer is kept under a key in the store, so it is part of the next save.
    EXPECT_TRUE(core.data->GetBool(std::string(DataNameID::rateUs), false));
}

TEST(GameManagerFlow, UnlockAllLevelInTestModeOpensEveryLevel) {
    CoreScene core;
    CoreSceneOptions o;
    // The switches are set through configure, before the first frame, so they are in place when
    // the controller starts and loads the progress.
    o.configure = [](GameManager& g) {
        g.testMode = true;
        g.unlockAllLevel = true;
    };
    GameHarness h(coretest::Options(core, o));
    h.Advance(0.1f);
    // Every language is raised to the last level, not only the current one, and the list is put in
    // the store at once.
    EXPECT_EQ(core.game->GetLastLevelLocalization(), (std::vector<int>{1699, 1699, 1699, 1699}));
    EXPECT_EQ(core.data->GetString("lastLevelLanguage"), "{\"private_ad\":[1699,1699,1699,1699]}");
}

// The unlock switch alone changes nothing, so a scene left with it on still gives players normal
// progress as long as test mode is off.
TEST(GameManagerFlow, UnlockAllLevelNeedsTestMode) {
    CoreScene plain;
    CoreSceneOptions p;
    p.configure = [](GameManager& g) { g.unlockAllLevel = true; };
    GameHarness h2(coretest::Options(plain, p));
    h2.Advance(0.1f);
    EXPECT_EQ(plain.game->LastLevel(), 0);
}

TEST(GameManagerFlow, NextLevelTestButtonAdvancesAndPlays) {
    CoreScene core;
    GameHarness h(coretest::Options(core));
    h.Advance(0.2f);
    core.game->PlayGameSelectedLevel(core.levels->GetLevelsNormal()->GetLevelData(0));
    // Acts as if level 0 had been finished, without any word being found: the progress moves from
    // 0 to 1 and level 1 becomes the current one.
    core.game->OnEventNextLevelTest();
    EXPECT_EQ(core.game->LastLevel(), 1);
    EXPECT_EQ(core.game->GetCurrentLevelData()->ID, 1);
}

TEST(GameManagerFlow, StartingALevelClosesPopupsAndShowsTheGameScreen) {
    CoreScene core;
    // These locals are declared before the harness because configure and the popup hook refer to
    // them while the game lives.
    ww::ScreenNavigator* navigator = nullptr;
    ww::Node* testButton = nullptr;
    int popupsClosed = 0;
    CoreSceneOptions o;
    o.configure = [&](GameManager& g) {
        auto& root = g.GetScene().Root();
        navigator = &root.AddChild("screens").AddComponent<ww::ScreenNavigator>();
        auto& screen = root.AddChild("game").AddComponent<ww::ScreenBase>();
        screen.screenId = "game";
        // The screen starts hidden, so the navigator naming it as current later is the work of the
        // level start.
        screen.GetNode().SetActive(false);
        navigator->Register(screen);
        testButton = &root.AddChild("testButton");
        g.buttonsTestFeatures = {testButton};
        g.hooks.closeAllPopups = [&] { ++popupsClosed; };
    };
    GameHarness h(coretest::Options(core, o));
    h.Advance(0.2f);
    EXPECT_FALSE(testButton->ActiveSelf()) << "test buttons hidden unless asked for";
    core.game->PlayGameLastLevel();
    EXPECT_EQ(navigator->CurrentScreenId(), "game");
    EXPECT_EQ(popupsClosed, 1);
    core.game->CheckSelectWord("CAT", {});
    core.game->CheckSelectWord("ACT", {});
    core.game->WinGame(true);
    // Once for the start and once for the win; finding the two words in between closes nothing.
    EXPECT_EQ(popupsClosed, 2);
}

TEST(GameManagerFlow, NoInternetFollowsTheDevicesReachability) {
    CoreScene core;
    GameHarness h(coretest::Options(core));
    ww::Reachability::SetOverride(ww::NetworkReachability::NotReachable);
    EXPECT_TRUE(core.game->IsNoInternet());
    ww::Reachability::SetOverride(ww::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_FALSE(core.game->IsNoInternet());
    // This flag outweighs the device: the network is reachable through the override above, and the
    // answer is still no internet.
    h.GetScene().GetServices().offline = true; // the game was started offline
    EXPECT_TRUE(core.game->IsNoInternet());
    // The override is static and not part of the harness, so it must be cleared or later tests
    // would run with it.
    ww::Reachability::SetOverride(std::nullopt);
}
