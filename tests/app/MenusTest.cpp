// The shell around play in the assembled game: the header's settings button and the settings popup
// (switches saved and applied, the buttons that are live on each screen), the back keys of the
// screens, and the chapter list (the chapter it opens, folding and unfolding, locked chapters and
// levels that open nothing, and a replay that leaves the progress as it was).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "app/GameScene.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LevelData.h"
#include "core/WordData.h"
#include "platform/CanvasGroup.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ScreenNavigator.h"
#include "platform/SoundPlayer.h"
#include "platform/Text.h"
#include "services/LocalizationManager.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"
#include "ui/LevelItem.h"
#include "ui/PackItem.h"
#include "ui/PopupManager.h"
#include "ui/ScrollItemPools.h"
#include "ui/SettingPopup.h"

namespace {

using ScrollRectFrameWork::ScrollItemPools;

// A saved record with these values (ints) and the English progress at `lastLevel`.
std::string Record(int lastLevel, const std::map<std::string, int>& ints = {}) {
    // The saved record is a JSON object whose one key holds a list of entries, each with a name
    // and one slot for a string, an int and a float. The slots an entry doesn't use are still
    // written, as empty or zero.
    nlohmann::json entries = nlohmann::json::array();
    // The progress is JSON text stored inside a string value, hence the escaped quotes: Record(25)
    // puts {"private_ad":[25,0,0,0]} into valueString, with the English number in the first of
    // four places.
    entries.push_back({{"dataName", "lastLevelLanguage"},
                       {"valueString", "{\"private_ad\":[" + std::to_string(lastLevel) + ",0,0,0]}"},
                       {"valueInt", 0},
                       {"valueFloat", 0.0}});
    for (const auto& [key, value] : ints)
        entries.push_back({{"dataName", key}, {"valueString", ""}, {"valueInt", value}, {"valueFloat", 0.0}});
    return nlohmann::json{{"private_ad", entries}}.dump();
}

// The order of the members matters: the build callback assigns parts while h is being set up, so
// parts is declared first and already constructed by then. The callback also holds this, so a Game
// must stay where it was built and not be copied.
struct Game {
    GameSceneParts parts;
    GameHarness h;
    explicit Game(int lastLevel = 0, const std::map<std::string, int>& ints = {})
        : h([&] {
              GameHarnessOptions o;
              // Without progress and without ints no record is stored, so Game() starts as a new
              // player with empty preferences. Game(0, {{"musicMute", 1}}) does store one, with
              // the progress at 0.
              if (lastLevel > 0 || !ints.empty())
                  o.prefStrings["data"] = Record(lastLevel, ints);
              o.build = [this](ww::Scene& scene, ww::Node& root) { parts = GameScene::Build(scene, root); };
              return o;
          }()) {
        // The constructor itself runs the first 0.3 seconds, so a test that reads the mutes or the
        // saved flags right after it sees the state after startup.
        h.Advance(0.3f);
    }
    // A path that finds no node counts as inactive, so an expected false holds for a missing node
    // as well as for a hidden one. The whole chain of parents must be active for a true.
    bool Active(const std::string& path) {
        ww::Node* n = h.Find(path);
        return n && n->ActiveInHierarchy();
    }
    // The path must name an existing node that carries a CanvasGroup, since both are dereferenced.
    ww::CanvasGroup& Group(const std::string& path) {
        ww::Node* n = h.Find(path);
        EXPECT_NE(n, nullptr) << path;
        return *n->GetComponent<ww::CanvasGroup>();
    }
    std::string Screen() { return parts.navigator->CurrentScreenId(); }
    // Needs a screen whose header shows the settings button, such as the menu. A failed ASSERT in
    // this helper leaves only the helper: the calling test records the failure and goes on.
    void OpenSettings() {
        ASSERT_TRUE(h.Tap("header/settings"));
        h.Advance(1.f);
        ASSERT_TRUE(Active("popups/settings/card"));
    }
    // The list is reached the way a player reaches it, through the settings popup, so this also
    // starts from the menu.
    void OpenChapters() {
        OpenSettings();
        ASSERT_TRUE(h.Tap("popups/settings/card/chapters"));
        h.Advance(1.f);
        ASSERT_EQ(Screen(), "levels");
    }
    ScrollRectFrameWork::ExpandableListHandler<ScrollRectFrameWork::BaseScrollData>& List() {
        auto* pools = h.Find("levels/list")->GetComponent<ScrollItemPools>();
        return *pools->Handler();
    }
    // Chapters count from 0 here, so Row(1) is the second chapter. The result is null when the
    // item at that index is no PackItem, which is why the tests assert on it before use.
    PackItem* Row(int chapter) { return dynamic_cast<PackItem*>(List().ItemAt(chapter)); }
    void PlayToTheEnd() {
        // The words are copied out before the first one is typed, so the loop doesn't walk the
        // level data while the game is reacting to the words and finishing the level.
        std::vector<std::string> words;
        for (const auto& w : parts.game->GetCurrentLevelData()->wordsOnLevel)
            words.push_back(w->word);
        for (const std::string& word : words) {
            h.Type(word);
            h.Key(ww::Key::Enter);
            h.Advance(1.f);
        }
        // Time for what follows the last word, before a test looks at the progress or the log.
        h.Advance(6.f);
    }
};

} // namespace

TEST(Menus, TheHeaderOpensSettingsAndItsLanguageButtonOpensTheLanguagePopup) {
    Game g;
    EXPECT_TRUE(g.Active("header/settings"));
    EXPECT_FALSE(g.Active("header/back"));
    EXPECT_FALSE(g.Active("menu/language")) << "the language is found in the settings now";
    g.OpenSettings();
    // Away from a level the home button is dimmed and inert, the language button live.
    EXPECT_FLOAT_EQ(g.Group("popups/settings/card/home").alpha, 0.5f);
    EXPECT_FALSE(g.Group("popups/settings/card/home").interactable);
    EXPECT_FLOAT_EQ(g.Group("popups/settings/card/language").alpha, 1.f);
    // The language popup takes the place of the settings instead of opening on top of them, so the
    // settings must be gone afterwards.
    ASSERT_TRUE(g.h.Tap("popups/settings/card/language"));
    g.h.Advance(1.f);
    EXPECT_TRUE(g.Active("popups/language/card"));
    EXPECT_FALSE(g.Active("popups/settings"));
}

TEST(Menus, InALevelTheBackKeyOpensSettingsWhereOnlyHomeLeads) {
    Game g;
    ASSERT_TRUE(g.h.Tap("menu/play"));
    g.h.Advance(1.5f);
    ASSERT_EQ(g.Screen(), "game");
    g.h.Key(ww::Key::Escape);
    g.h.Advance(1.f);
    ASSERT_TRUE(g.Active("popups/settings/card"));
    EXPECT_EQ(g.Screen(), "game");
    EXPECT_FLOAT_EQ(g.Group("popups/settings/card/language").alpha, 0.5f);
    EXPECT_FALSE(g.Group("popups/settings/card/language").interactable);
    g.parts.popups->LastPopup(); // still the settings
    // The handler is called directly, past the inert button, so the refusal has to come from the
    // handler itself and not only from the CanvasGroup.
    dynamic_cast<SettingPopup*>(g.parts.popups->LastPopup())->OnEventLanguage();
    g.h.Advance(1.f);
    EXPECT_FALSE(g.Active("popups/language")) << "no language change in the middle of a level";
    // The back key closes the popup; the next one opens it again; home leaves the level.
    g.h.Key(ww::Key::Escape);
    g.h.Advance(1.f);
    EXPECT_FALSE(g.Active("popups/settings"));
    g.h.Key(ww::Key::Escape);
    g.h.Advance(1.f);
    ASSERT_TRUE(g.h.Tap("popups/settings/card/home"));
    g.h.Advance(1.f);
    EXPECT_EQ(g.Screen(), "menu");
    // Home has to close the popup as well as change the screen.
    EXPECT_FALSE(g.parts.popups->IsPopupOpen());
}

TEST(Menus, TheSwitchesAreSavedAtOnceAndMuteTheSoundPlayer) {
    Game g;
    EXPECT_FALSE(g.h.Sound().IsMusicMuted());
    g.OpenSettings();
    ASSERT_TRUE(g.h.Tap("popups/settings/card/music/switch"));
    EXPECT_TRUE(g.h.Sound().IsMusicMuted());
    EXPECT_FALSE(g.h.Sound().IsSoundMuted());
    // A stored 1 means muted and 0 means sound on. No time is advanced between the tap and this
    // check, so the value must be written within the tap.
    EXPECT_EQ(g.parts.data->GetInt("musicMute"), 1);
    ASSERT_TRUE(g.h.Tap("popups/settings/card/sound/switch"));
    EXPECT_TRUE(g.h.Sound().IsSoundMuted());
    EXPECT_EQ(g.parts.data->GetInt("soundMute"), 1);
    EXPECT_TRUE(g.Active("popups/settings/card/sound/switch/off"));
    ASSERT_TRUE(g.h.Tap("popups/settings/card/sound/switch"));
    EXPECT_FALSE(g.h.Sound().IsSoundMuted());
    EXPECT_EQ(g.parts.data->GetInt("soundMute"), 0);
}

TEST(Menus, SavedMutesApplyAtStartAndAnUnreadableOneMeansSoundOn) {
    struct Case {
        int music, sound;
        bool musicMuted, soundMuted, logged;
    };
    // Only 0 and 1 are valid. The 7 and the -3 count as not muted and are logged, while the valid
    // value beside them still applies: {7, 1} gives music on, sound muted and one logged
    // complaint.
    const Case cases[] = {{1, 0, true, false, false}, {0, 1, false, true, false}, {7, 1, false, true, true},
                          {1, -3, true, false, true}};
    for (const Case& c : cases) {
        // The capture has to exist before the game, because the warning is logged while the game
        // starts.
        LogCapture log;
        Game g(0, {{"musicMute", c.music}, {"soundMute", c.sound}});
        EXPECT_EQ(g.h.Sound().IsMusicMuted(), c.musicMuted) << c.music;
        EXPECT_EQ(g.h.Sound().IsSoundMuted(), c.soundMuted) << c.sound;
        EXPECT_EQ(log.Has(ww::LogLevel::Warn, "neither on nor off"), c.logged) << c.music << " " << c.sound;
        // An invalid stored value doesn't stay: after startup both keys hold 0 or 1 again.
        EXPECT_TRUE(g.parts.data->GetInt("musicMute") == 0 || g.parts.data->GetInt("musicMute") == 1);
        EXPECT_TRUE(g.parts.data->GetInt("soundMute") == 0 || g.parts.data->GetInt("soundMute") == 1);
        g.OpenSettings();
        EXPECT_EQ(g.Active("popups/settings/card/music/switch/on"), !c.musicMuted);
    }
}

TEST(Menus, TheChapterListOpensTheCurrentChapter) {
    struct Case {
        int lastLevel, open;
    };
    // A progress beyond the last level (a damaged or foreign record) opens the last chapter.
    const Case cases[] = {{0, 0}, {10, 0}, {11, 1}, {25, 2}, {1699, 169}, {99999, 169}};
    // With ten levels to a chapter the expected index is (lastLevel - 1) / 10: 10 still gives
    // chapter 0, 11 gives 1, 25 gives 2 and 1699 gives 169. The 99999 would give 9999 and is held
    // at the last index, 169.
    for (const Case& c : cases) {
        Game g(c.lastLevel);
        g.OpenChapters();
        EXPECT_EQ(g.List().ExpandedItemIndex(), c.open) << c.lastLevel;
        PackItem* row = g.Row(c.open);
        ASSERT_NE(row, nullptr) << c.lastLevel;
        EXPECT_TRUE(row->IsRowExpanded());
        EXPECT_EQ(row->LevelItems().size(), 10u) << c.lastLevel;
        EXPECT_TRUE(g.Active("header/back"));
        EXPECT_FALSE(g.Active("header/settings"));
    }
}

TEST(Menus, ANewPlayerSeesTheFirstLevelOpenAndEveryOtherLocked) {
    Game g;
    g.OpenChapters();
    PackItem* first = g.Row(0);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->LevelItems().size(), 10u);
    for (LevelItem* level : first->LevelItems()) {
        // Level ids count from 0 and the labels from 1, so id 0 reads "Level 1". The open level
        // has the long label and the play mark, a locked one just its number and a dot.
        const bool isFirst = level->LevelId() == 0;
        EXPECT_EQ(level->IsLocked(), !isFirst) << level->LevelId();
        EXPECT_EQ(level->GetNode().Find("play")->ActiveSelf(), isFirst) << level->LevelId();
    }
    EXPECT_EQ(first->LevelItems()[1]->levelText->text, "2.");
    EXPECT_EQ(first->LevelItems()[0]->levelText->text, "Level 1");
    // The second chapter is locked: its header does nothing.
    PackItem* second = g.Row(1);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsLocked());
    // Calling the handler directly skips any check made by the input system, so the row has to
    // refuse by itself. The expanded index staying at 0 shows that the first chapter wasn't folded
    // either.
    second->OnEventClicked();
    g.h.Advance(1.f);
    EXPECT_EQ(g.List().ExpandedItemIndex(), 0);
    // A locked level opens nothing, however it is asked.
    first->LevelItems()[3]->OnEventClicked();
    g.h.Advance(1.f);
    EXPECT_EQ(g.Screen(), "levels");
    // The back key returns to the menu.
    g.h.Key(ww::Key::Escape);
    g.h.Advance(1.f);
    EXPECT_EQ(g.Screen(), "menu");
}

// Progress 25 opens the list at index 2, so that row is already unfolded when the test presses it.
// The checks follow the folding in time: at 0.2 seconds the level buttons are gone but the open
// header stands, at 0.5 the headers have changed places, and at 1.0 the height has settled.
TEST(Menus, PressingAnOpenChapterFoldsItAndItsClosedHeaderShowsLater) {
    Game g(25);
    g.OpenChapters();
    PackItem* row = g.Row(2);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->openObj->ActiveSelf());
    row->OnEventClicked();
    g.h.Advance(0.2f);
    EXPECT_TRUE(row->LevelItems().empty());
    EXPECT_TRUE(row->openObj->ActiveSelf()) << "the open header stays while the row folds";
    g.h.Advance(0.3f);
    EXPECT_FALSE(row->openObj->ActiveSelf());
    EXPECT_TRUE(row->closeObj->ActiveSelf());
    g.h.Advance(0.5f);
    // The placeholder keeps the row's room in the list. Back at ItemHeight, it leaves no gap where
    // the level buttons were.
    EXPECT_FLOAT_EQ(g.List().Placeholder(2)->Rect().Size().y, g.List().ItemHeight());
    // Unfolding chapter 2 gives its ten buttons, all replays.
    PackItem* second = g.Row(1);
    ASSERT_NE(second, nullptr);
    second->OnEventClicked();
    g.h.Advance(1.f);
    EXPECT_EQ(g.List().ExpandedItemIndex(), 1);
    ASSERT_EQ(second->LevelItems().size(), 10u);
    // This chapter holds the ids 10 to 19, all below the progress of 25, so each of its buttons
    // must be complete.
    for (LevelItem* level : second->LevelItems())
        EXPECT_TRUE(level->IsComplete()) << level->LevelId();
}

TEST(Menus, AReplayFromTheChapterListKeepsTheProgressAndPaysNoFirstWinReward) {
    Game g(25);
    g.OpenChapters();
    PackItem* second = g.Row(1);
    ASSERT_NE(second, nullptr);
    second->OnEventClicked();
    g.h.Advance(1.f);
    ASSERT_EQ(second->LevelItems().size(), 10u);
    // Capturing starts after the list is open and must last until the level is won, since the line
    // looked for is logged during the replay.
    LogCapture log;
    second->LevelItems()[1]->OnEventClicked(); // level 12
    g.h.Advance(1.5f);
    ASSERT_EQ(g.Screen(), "game");
    // The chapter's first id is 10, so its second button is id 11, shown to players as level 12.
    ASSERT_EQ(g.parts.game->GetCurrentLevelData()->ID, 11);
    g.PlayToTheEnd();
    EXPECT_EQ(g.parts.game->LastLevel(), 25);
    // The True is read as "won before", as the message says, although the logged name suggests the
    // opposite. The 11 in the line is the id of the replayed level.
    EXPECT_TRUE(log.Has("isLevelCanEarnReward : level_0_11_0___True")) << "the replay counts as won before";
}

// The daily entry opens once its suggestion has been shown: before the level that shows it a press names
// that level; a player that far sees the suggestion on the menu, which unlocks the calendar for good.
TEST(Menus, TheDailyEntryOpensOnceItsSuggestionHasBeenShown) {
    {
        // Each game has its own block, so the new player's game is destroyed before the advanced
        // one starts.
        Game g;
        ASSERT_TRUE(g.Active("menu/daily"));
        ASSERT_TRUE(g.h.Tap("menu/daily"));
        g.h.Advance(0.6f);
        EXPECT_EQ(g.Screen(), "menu");
        ww::Node* text = g.h.Find("popups/message/card/text");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetComponent<ww::Text>()->text, "Unlock At Level 9");
        EXPECT_FALSE(g.parts.data->GetBool("calendar"));
    }
    {
        Game g(12, {{"tutorialDone", 1}});
        EXPECT_TRUE(g.parts.data->GetBool("calendar")) << "shown on the menu, saved at once";
        // The suggestion opened by itself on the menu and has to be closed before the daily button
        // below can be tapped.
        g.parts.popups->HideAllPopUpActive();
        g.h.Advance(0.6f);
        ASSERT_TRUE(g.h.Tap("menu/daily"));
        g.h.Advance(0.6f);
        EXPECT_EQ(g.Screen(), "calendar");
    }
}
