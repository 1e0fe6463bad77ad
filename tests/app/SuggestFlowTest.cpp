// The feature suggestions in the assembled game: each shows once when the player first reaches it,
// unlocks its feature's look, is saved at once, waits its turn behind another one, and closes when the
// player presses the feature it points at (which still does its job).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/GameScene.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LevelData.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ScreenNavigator.h"
#include "platform/Text.h"
#include "play/BoosterManager.h"
#include "play/HintData.h"
#include "services/SuggestBuilder.h"
#include "services/SuggestManager.h"
#include "support/GameHarness.h"

namespace {

// Node path of the suggestion popup, looked up anew on each call of Shown and Text.
constexpr const char* POPUP = "popups/suggest";

// The assembled game in a harness, with a chosen number of finished levels. parts is declared
// before h so that it exists whenever the harness calls the build callback, which assigns to it.
// The callback captures this, so a Game must stay where it was built.
struct Game {
    GameSceneParts parts;
    GameHarness h;
    // levelsDone: the English levels the player has finished (LastLevel) before the run.
    explicit Game(int levelsDone = 0, std::function<void(GameSceneParts&)> before = {})
        : h([this, levelsDone, before] {
              GameHarnessOptions o;
              o.build = [this, levelsDone, before](ww::Scene& scene, ww::Node& root) {
                  parts = GameScene::Build(scene, root);
                  // The progress can be written only after Build has supplied the data manager.
                  // With levelsDone at 1 the list reads [1,0,0,0], and Play then opens the second
                  // level.
                  parts.data->SetString("lastLevelLanguage",
                                        "{\"private_ad\":[" + std::to_string(levelsDone) + ",0,0,0]}");
                  if (before)
                      before(parts);
              };
              return o;
          }()) {
        h.Advance(0.3f);
    }
    SuggestManager& S() { return *SuggestManager::TryInstance(); }
    // A popup node that does not exist counts as not shown, and so does one under an inactive
    // parent.
    bool Shown() {
        ww::Node* n = h.Find(POPUP);
        return n && n->ActiveInHierarchy();
    }
    std::string Text() {
        return h.Find(std::string(POPUP) + "/window/card/text")->GetComponent<ww::Text>()->text;
    }
    // Starts the next level from the menu and waits long enough for a suggestion due there to be
    // up. A failed ASSERT leaves only this helper, not the test that called it.
    void Play() {
        ASSERT_TRUE(h.Tap("menu/play"));
        h.Advance(2.f);
    }
    void Leave() {
        h.Key(ww::Key::Escape); // closes the suggestion when one shows
        h.Advance(0.5f);
        // Still in the level, so the first key press closed no more than the suggestion.
        if (h.Find("game")->ActiveInHierarchy()) {
            // In a level the back key opens the settings, whose home button leads out.
            h.Key(ww::Key::Escape);
            h.Advance(0.8f);
            ASSERT_TRUE(h.Tap("popups/settings/card/home"));
            h.Advance(0.8f);
        }
    }
    // Reads the lock node's own switch, so the answer does not depend on whether the level's
    // screen is showing.
    bool Locked(const char* booster) {
        return h.Find(std::string("game/boosters/") + booster + "/locked")->ActiveSelf();
    }
};

} // namespace

// The first game sits in a scope of its own so that it is gone before the second is built; the
// suggestion manager is reached through a static instance.
TEST(Suggestions, ALevelSuggestionWaitsForItsLevelThenShowsExactlyOnceAndIsSavedAtOnce) {
    {
        Game g(0);
        g.Play();
        EXPECT_FALSE(g.Shown()) << "the hint is suggested from the second level on";
        EXPECT_TRUE(g.Locked("hint"));
    }
    Game g(1);
    g.Play();
    ASSERT_TRUE(g.Shown());
    EXPECT_EQ(g.Text(), "Stuck? Tap the hint to reveal a letter.");
    EXPECT_FALSE(g.Locked("hint")) << "showing it unlocks the feature's look";
    EXPECT_TRUE(g.Locked("shuffle")) << "the shuffle's level has not come yet";
    // Reads the stored preferences and not the data manager in memory, while the suggestion is
    // still open.
    const std::string record = g.h.Prefs().GetString(DataManager::PREFERENCE_KEY);
    EXPECT_NE(record.find("\"boosterHint\""), std::string::npos) << "on the disk at once";

    g.Leave();
    EXPECT_FALSE(g.Shown());
    g.Play();
    EXPECT_FALSE(g.Shown()) << "never twice";
    EXPECT_FALSE(g.Locked("hint"));
}

TEST(Suggestions, AnEventSuggestionShowsAtItsFirstTriggerWhateverTheLevel) {
    Game g(0);
    g.Play();
    g.h.Type("own"); // an English word that is not on level 1's board
    g.h.Key(ww::Key::Enter);
    g.h.Advance(0.6f);
    ASSERT_TRUE(g.Shown());
    EXPECT_TRUE(g.parts.data->GetBool("extraWordsSuggest"));
    g.h.Key(ww::Key::Escape);
    g.h.Advance(0.5f);
    EXPECT_FALSE(g.Shown()) << "its close button lets the back key close it";
    // Triggers the same suggestion directly, without typing another word.
    g.S().ActiveSuggest(SuggestBuilder::EXTRA_WORDS, 0.f);
    g.h.Advance(0.5f);
    EXPECT_FALSE(g.Shown()) << "a second trigger shows nothing";
}

TEST(Suggestions, PressingTheHighlightedBoosterClosesTheSuggestionAndUsesTheBooster) {
    Game g(1);
    g.Play();
    ASSERT_TRUE(g.Shown());
    // Taken before the tap, so the check holds for any starting stock: one less proves that the
    // press also reached the booster.
    const int owned = g.parts.boosters->Data(BoosterType::HINT).currentBoosterOwned;
    ASSERT_TRUE(g.h.Tap("game/boosters/hint")) << "the bubble covers no booster button";
    g.h.Advance(0.5f);
    EXPECT_FALSE(g.Shown());
    EXPECT_EQ(g.parts.boosters->Data(BoosterType::HINT).currentBoosterOwned, owned - 1);
}

TEST(Suggestions, SuggestionsDueTogetherShowOneAfterAnother) {
    // A player back after a while: every booster's level has passed.
    Game g(4);
    g.Play();
    int seen = 0;
    std::string last;
    // The limit of 8 ends the loop if suggestions kept coming; seen would then be 8 and fail the
    // check for 4. After each close, 0.8 s gives the next one time to appear.
    for (int i = 0; i < 8 && g.Shown(); ++i) {
        EXPECT_NE(g.Text(), last) << "each one its own text";
        last = g.Text();
        ++seen;
        ASSERT_TRUE(g.h.Tap(std::string(POPUP) + "/window/card/close"));
        g.h.Advance(0.8f);
    }
    EXPECT_EQ(seen, 4) << "hint, wand, shuffle and magnifier";
    for (const char* name : {"boosterHint", "boosterMagic", "boosterShuffle", "boosterMagnifier"})
        EXPECT_TRUE(g.parts.data->GetBool(name)) << name;
    for (const char* b : {"hint", "magic", "shuffle", "magnifier"})
        EXPECT_FALSE(g.Locked(b)) << b;
    EXPECT_FALSE(g.parts.data->GetBool("freeGold")) << "its level comes later";
}

// Numbers outside the list are ignored by both calls, and their level request reads as 0. The
// SuggestBuilder constants serve as indexes into suggestDatas, so the order of that list has to
// follow them.
TEST(Suggestions, AnUnknownEntryIsIgnoredAndTheMenuReadsTheLevelsItNeeds) {
    Game g(0);
    g.S().ActiveSuggest(42, 0.f);
    g.S().ActiveSuggest(-1, 0.f);
    g.S().UnlockSuggest(99);
    g.h.Advance(0.3f);
    EXPECT_FALSE(g.Shown());
    EXPECT_EQ(g.S().GetLevelRequest(SuggestBuilder::CALENDAR), g.S().suggestDatas[0].levelIDActiveSuggest);
    EXPECT_EQ(g.S().suggestDatas[SuggestBuilder::CALENDAR].suggestName, "calendar");
    EXPECT_EQ(g.S().suggestDatas[SuggestBuilder::VERSUS].suggestName, "versusMode");
    EXPECT_EQ(g.S().GetLevelRequest(42), 0);
}

TEST(Suggestions, LeavingTheLevelClosesTheSuggestionAndTheWaitingOnesComeNextTime) {
    Game g(4);
    g.Play();
    ASSERT_TRUE(g.Shown());
    // Goes through the navigator, not the back key, which would close the suggestion first; here
    // it is still open when the screen changes.
    g.parts.navigator->Show("menu", true);
    g.h.Advance(0.8f);
    EXPECT_FALSE(g.Shown()) << "it pointed at a feature of the level's screen";
    // Being shown is what marks it as seen, although the player never closed it.
    EXPECT_TRUE(g.parts.data->GetBool("boosterHint"));
    EXPECT_FALSE(g.parts.data->GetBool("boosterMagnifier")) << "not shown, so not seen";
    g.Play();
    EXPECT_TRUE(g.Shown()) << "the next of them at the next level";
}
