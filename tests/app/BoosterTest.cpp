// The boosters in the assembled game: stocks of a new player, paying from the stock or with gold, the
// free-gold popup, the effects on the board and the wheel, the magnifier's lock, the attention after
// wrong words, the reward dispatch's boosters, and every press that must do nothing and take nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "app/GameScene.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "platform/Button.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Node.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "play/BoosterBuilder.h"
#include "play/BoosterManager.h"
#include "play/LetterObj.h"
#include "play/LetterObjManager.h"
#include "play/LetterSuggestNormalModeObj.h"
#include "play/WordNormalMode.h"
#include "play/TutorialManager.h"
#include "progression/GiftManager.h"
#include "progression/GoldResource.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"

namespace {

// Member order matters: parts is declared before h, so it is already constructed when the build
// callback inside h fills it, and h is destroyed first. The callback captures this, so a Game has
// to stay where it was constructed.
struct Game {
    GameSceneParts parts;
    GameHarness h;
    // before: runs once the scene is built and before its first frame (the saved record is loaded).
    explicit Game(std::function<void(GameSceneParts&)> before = {})
        : h([this, before] {
              // The options come from a lambda called on the spot, because h needs a single
              // expression as its initializer.
              GameHarnessOptions o;
              o.build = [this, before](ww::Scene& scene, ww::Node& root) {
                  parts = GameScene::Build(scene, root);
                  // A player past the first level's tutorial, which hides the boosters while it runs.
                  parts.data->SetBool(TutorialManager::TUTORIAL_DONE_KEY, true);
                  // An empty std::function converts to false, so a Game made without an argument
                  // skips this step.
                  if (before)
                      before(parts);
              };
              return o;
          }()) {
        // Runs the first frames here, after the before callback has changed the record, so each
        // test starts from a menu that has had time to settle.
        h.Advance(0.3f);
    }
    // Opens the next classic level and lets its intro finish.
    void Play() {
        // A failed ASSERT leaves only this helper, not the calling test. The checks that follow in
        // the test still run and may report further failures.
        ASSERT_TRUE(h.Tap("menu/play"));
        h.Advance(2.f);
        ASSERT_FALSE(parts.game->IsAnimationPlaying()) << "the intro is over";
    }
    BoosterManager& B() { return *parts.boosters; }
    // Counts the board's cells whose isShow is still false. It is counted afresh on each call, so
    // tests compare a number taken before a press with one taken after it.
    int Hidden() {
        auto& cells = parts.board->lettersHint;
        return static_cast<int>(
            std::count_if(cells.begin(), cells.end(), [](auto* c) { return !c->isShow; }));
    }
    int Gold() { return static_cast<int>(parts.gold->GetResourceValue()); }
    // The default of -1 tells a key that was never saved from a saved stock of 0.
    int Saved(const char* key) { return parts.data->GetInt(key, -1); }
    std::string Badge(const std::string& name) {
        return h.Find("game/boosters/" + name + "/owned/text")->GetComponent<ww::Text>()->text;
    }
    bool Interactable(const std::string& name) {
        return h.Find("game/boosters/" + name)->GetComponent<ww::Button>()->interactable;
    }
    // Reveals hints from a large stock until `left` letters stay hidden.
    void HintUntil(int left) {
        // The added stock makes every press here come from the stock, so gold stays as it was.
        // Starting from 2, the count becomes 52, and tests that compare the hint stock must read
        // it after this call.
        B().AddBooster(BoosterType::HINT, 50);
        while (Hidden() > left) {
            // If a press fails, the ASSERT returns from the helper, so the loop can't go on
            // forever with a button that takes no presses.
            ASSERT_TRUE(h.Tap("game/boosters/hint"));
            h.Advance(0.5f);
        }
    }
};

// Meant for the before callback: the boosters take up the counts after it has run, as the clamping
// test shows. Writing the key later changes the record but is not shown to change a running stock.
void SetStock(GameSceneParts& p, const char* key, int value) {
    p.data->SetInt(key, value);
}

} // namespace

TEST(Boosters, ANewPlayerOwnsTwoOfEachAndAHintLeavesOneSavedAtOnce) {
    Game g;
    for (auto type : {BoosterType::HINT, BoosterType::SHUFFLE, BoosterType::MAGIC, BoosterType::MAGNIFIER})
        EXPECT_EQ(g.B().Data(type).currentBoosterOwned, 2);
    g.Play();
    EXPECT_EQ(g.Badge("hint"), "x2");
    EXPECT_FALSE(g.h.Find("game/boosters/hint/buy")->ActiveSelf());
    // Both numbers are taken before the press, since the level decides how many letters start
    // hidden.
    const int hidden = g.Hidden(), gold = g.Gold();
    ASSERT_TRUE(g.h.Tap("game/boosters/hint"));
    // No Advance stands between the press and this check, so the letter must be revealed by the
    // press itself and not by a later animation.
    EXPECT_EQ(g.Hidden(), hidden - 1);
    EXPECT_EQ(g.Badge("hint"), "x1");
    EXPECT_EQ(g.Gold(), gold);
    // On the disk already, without waiting for a pause or quit.
    auto record = g.h.Prefs().GetString(DataManager::PREFERENCE_KEY);
    // Reads the stored text itself. The DataManager's own getters, used below, would give the
    // value even if it were held only in memory.
    EXPECT_NE(record.find("\"hintnumber\""), std::string::npos);
    EXPECT_EQ(g.Saved("hintnumber"), 1);
    // The flag "hint" is set by a hint that was really used. A press that is ignored leaves it
    // false, as the intro test checks.
    EXPECT_TRUE(g.parts.data->GetBool("hint"));
}

// With the stock at 0 the button shows its price, and one press both buys the hint and uses it.
// The stock therefore never shows the bought one: it is 0 before and after, in memory and in the
// record.
TEST(Boosters, WithNoHintLeftEnoughGoldBuysOneOnTheSpot) {
    Game g([](GameSceneParts& p) { SetStock(p, "hintnumber", 0); });
    g.Play();
    EXPECT_TRUE(g.h.Find("game/boosters/hint/buy")->ActiveSelf());
    EXPECT_EQ(g.h.Find("game/boosters/hint/buy/text")->GetComponent<ww::Text>()->text,
              std::to_string(BoosterBuilder::COST_HINT));
    const int hidden = g.Hidden(), gold = g.Gold();
    ASSERT_TRUE(g.h.Tap("game/boosters/hint"));
    EXPECT_EQ(g.Hidden(), hidden - 1);
    EXPECT_EQ(g.Gold(), gold - BoosterBuilder::COST_HINT);
    EXPECT_EQ(g.B().Data(BoosterType::HINT).currentBoosterOwned, 0);
    EXPECT_EQ(g.Saved("hintnumber"), 0);
}

TEST(Boosters, TooLittleGoldOpensFreeGoldAndRevealsNothingAndTakesNothing) {
    Game g([](GameSceneParts& p) {
        SetStock(p, "hintnumber", 0);
        SetStock(p, "magicnumber", 0);
        SetStock(p, "magnifiernumber", 0);
    });
    g.Play();
    // UpdateResource takes a change, not a new total. Taking away the whole amount and adding 3
    // leaves exactly 3: with 100 gold the change would be -97.
    g.parts.gold->UpdateResource(-g.parts.gold->GetResourceValue() + 3, false);
    const int hidden = g.Hidden();
    for (const char* name : {"hint", "magic", "magnifier"}) {
        ASSERT_TRUE(g.h.Tap(std::string("game/boosters/") + name)) << name;
        g.h.Advance(0.5f);
        EXPECT_TRUE(g.h.Find("popups/freegold")->ActiveInHierarchy()) << name;
        EXPECT_EQ(g.Gold(), 3) << name;
        EXPECT_EQ(g.Hidden(), hidden) << name;
        // The back key closes the popup, and the wait lets it go, so that the next booster's
        // button can be reached in the next round.
        g.h.Key(ww::Key::Escape);
        g.h.Advance(0.6f);
    }
    // This flag belongs to the magnifier, as its own test shows, and not to the wand as the name
    // suggests. It must stay false because the magnifier was refused.
    EXPECT_FALSE(g.parts.wheel->isBoosterMagic);
    EXPECT_EQ(g.B().Data(BoosterType::HINT).currentBoosterOwned, 0);
}

TEST(Boosters, AHintOnTheLastHiddenLetterWinsTheLevelAndIsFree) {
    Game g;
    g.Play();
    g.HintUntil(1);
    // Read after HintUntil, which adds 50 and spends some of them. Only the last press is being
    // measured.
    const int owned = g.B().Data(BoosterType::HINT).currentBoosterOwned;
    ASSERT_TRUE(g.h.Tap("game/boosters/hint"));
    EXPECT_EQ(g.Hidden(), 0);
    EXPECT_TRUE(g.parts.game->IsTriggerWin());
    // The winning hint is not charged: the stock is the same as before the press.
    EXPECT_EQ(g.B().Data(BoosterType::HINT).currentBoosterOwned, owned);
    // After the win every booster does nothing.
    g.h.Advance(0.2f);
    // The handlers are called directly, past the buttons, so this checks their own guards and not
    // merely that a button is disabled.
    g.B().OnEventBoosterMagic();
    g.B().OnEventBoosterShuffle();
    EXPECT_EQ(g.B().Data(BoosterType::MAGIC).currentBoosterOwned, 2);
    EXPECT_FALSE(g.B().IsBoosterRunning());
}

// The wand works in steps about a tenth of a second apart. With two letters hidden, the first goes
// at once (2 to 1), the second after 0.11 s (1 to 0, which wins), and after 0.22 s the buttons are
// given back. The wand still costs one from the stock, 2 to 1.
TEST(Boosters, AWandWithTwoHiddenLettersRevealsBothAndGivesTheButtonsBackAfterTwoSteps) {
    Game g;
    g.Play();
    g.HintUntil(2);
    g.B().OnEventBoosterMagic();
    EXPECT_EQ(g.Hidden(), 1);
    EXPECT_FALSE(g.Interactable("hint")) << "no second booster while the wand runs";
    g.B().OnEventBoosterHint();
    EXPECT_EQ(g.Hidden(), 1) << "a hint pressed meanwhile does nothing";
    // Slightly longer than one step, so that rounding in the frame times can't leave the step just
    // short of due.
    g.h.Advance(0.11f);
    EXPECT_EQ(g.Hidden(), 0);
    EXPECT_TRUE(g.parts.game->IsTriggerWin());
    g.h.Advance(0.11f);
    EXPECT_TRUE(g.Interactable("hint"));
    EXPECT_EQ(g.B().Data(BoosterType::MAGIC).currentBoosterOwned, 1);
}

TEST(Boosters, AWandRevealsThreeLettersAndHandsTheWheelBack) {
    Game g;
    g.Play();
    const int hidden = g.Hidden();
    // With more than three letters hidden, the wand has a full three to reveal and can't win the
    // level, which would change what the checks below see.
    ASSERT_GT(hidden, 3);
    ASSERT_TRUE(g.h.Tap("game/boosters/magic"));
    // While the wand runs, the game counts as animating, which is the same state that blocks
    // booster presses during the intro.
    EXPECT_TRUE(g.parts.game->IsAnimationPlaying());
    g.h.Advance(0.5f);
    EXPECT_EQ(g.Hidden(), hidden - 3);
    EXPECT_FALSE(g.parts.game->IsAnimationPlaying());
    EXPECT_TRUE(g.Interactable("magic"));
    EXPECT_EQ(g.Saved("magicnumber"), 1);
}

TEST(Boosters, TheMagnifierWorksOncePerLevelAndStaysLockedUntilTheNextOne) {
    Game g;
    g.Play();
    ASSERT_TRUE(g.h.Tap("game/boosters/magnifier"));
    EXPECT_TRUE(g.parts.wheel->isBoosterMagic);
    EXPECT_EQ(g.B().Data(BoosterType::MAGNIFIER).currentBoosterOwned, 1);
    EXPECT_FALSE(g.Interactable("magnifier"));
    // The button is locked by now, so the handler is called directly to show that it refuses a
    // second use by itself.
    g.B().OnEventBoosterMagnifier();
    EXPECT_EQ(g.B().Data(BoosterType::MAGNIFIER).currentBoosterOwned, 1) << "a second use takes nothing";
    // A shuffle takes the buttons away and gives them back when it ends. That could undo the
    // magnifier's lock by mistake, which is why it runs here.
    ASSERT_TRUE(g.h.Tap("game/boosters/shuffle"));
    g.h.Advance(1.f);
    EXPECT_TRUE(g.Interactable("hint"));
    EXPECT_FALSE(g.Interactable("magnifier")) << "the shuffle gives back every button but the magnifier";
    // The next level unlocks it.
    g.HintUntil(0);
    g.h.Advance(1.f);
    g.parts.game->PlayGameLastLevel();
    g.h.Advance(2.f);
    EXPECT_TRUE(g.Interactable("magnifier"));
}

// The shuffle's stock works unlike the others. At 0, a press costs COST_SHUFFLE and leaves the
// stock at 1. From then on a press costs neither gold nor stock, so two shuffles take the price
// once and the count stays at 1.
TEST(Boosters, TheShuffleNeverLowersItsStockAndBuysOnlyWhileItIsEmpty) {
    Game g([](GameSceneParts& p) { SetStock(p, "shufflenumber", 0); });
    g.Play();
    const int gold = g.Gold();
    std::string before;
    for (auto* l : g.parts.wheel->GetLetterObjs())
        before += std::to_string(static_cast<int>(l->GetNode().Rect().WorldPosition().x * 100)) + ",";
    ASSERT_TRUE(g.h.Tap("game/boosters/shuffle"));
    EXPECT_TRUE(g.parts.game->IsAnimationPlaying());
    g.h.Advance(1.f);
    EXPECT_FALSE(g.parts.game->IsAnimationPlaying());
    EXPECT_EQ(g.Gold(), gold - BoosterBuilder::COST_SHUFFLE);
    EXPECT_EQ(g.B().Data(BoosterType::SHUFFLE).currentBoosterOwned, 1);
    ASSERT_TRUE(g.h.Tap("game/boosters/shuffle"));
    g.h.Advance(1.f);
    EXPECT_EQ(g.Gold(), gold - BoosterBuilder::COST_SHUFFLE);
    EXPECT_EQ(g.Saved("shufflenumber"), 1);
}

TEST(Boosters, EveryThirdWrongWordDrawsAttentionToTheNextButton) {
    Game g;
    g.Play();
    // Enters a word the level doesn't have, through the keyboard like a player, and waits for the
    // feedback to pass before the next one.
    auto wrong = [&g] {
        g.h.Type("ZZ");
        g.h.Key(ww::Key::Enter);
        g.h.Advance(0.3f);
    };
    wrong();
    wrong();
    EXPECT_EQ(g.B().animationBoosterIndex, 0);
    wrong();
    EXPECT_EQ(g.B().animationBoosterIndex, 1);
    // The third wrong word sets the count back to 0 as it moves the index on, so three more are
    // needed for the next step: the index is 0 after two words, 1 after three and 2 after six.
    EXPECT_EQ(g.B().countSelectWrong, 0);
    wrong();
    wrong();
    wrong();
    EXPECT_EQ(g.B().animationBoosterIndex, 2);
}

TEST(Boosters, PressesDuringTheIntroDoNothing) {
    Game g;
    ASSERT_TRUE(g.h.Tap("menu/play"));
    // A short wait, well inside the two seconds that Play allows for the intro. The ASSERT below
    // makes sure the presses really fall within it.
    g.h.Advance(0.1f);
    ASSERT_TRUE(g.parts.game->IsAnimationPlaying());
    const int hidden = g.Hidden();
    // Direct calls reach each handler whatever state its button is in, so all four guards are
    // tested.
    g.B().OnEventBoosterHint();
    g.B().OnEventBoosterMagic();
    g.B().OnEventBoosterShuffle();
    g.B().OnEventBoosterMagnifier();
    EXPECT_EQ(g.Hidden(), hidden);
    for (auto type : {BoosterType::HINT, BoosterType::SHUFFLE, BoosterType::MAGIC, BoosterType::MAGNIFIER})
        EXPECT_EQ(g.B().Data(type).currentBoosterOwned, 2);
    EXPECT_FALSE(g.parts.data->GetBool("hint"));
}

TEST(Boosters, ASavedCountThatIsNegativeOrAbsurdIsClampedWithALogLine) {
    // Declared before the Game because the counts are read and corrected while the Game is being
    // constructed. A capture started later would miss the warnings.
    LogCapture log;
    Game g([](GameSceneParts& p) {
        SetStock(p, "hintnumber", -4);
        SetStock(p, "magicnumber", 2000000000);
    });
    log.Stop();
    EXPECT_EQ(g.B().Data(BoosterType::HINT).currentBoosterOwned, 0);
    EXPECT_EQ(g.B().Data(BoosterType::MAGIC).currentBoosterOwned, HintData::MAX_OWNED);
    // The corrected count is written back to the record too, so the bad value is not read again.
    EXPECT_EQ(g.Saved("hintnumber"), 0);
    EXPECT_TRUE(log.Has(ww::LogLevel::Warn, "hintnumber"));
    EXPECT_TRUE(log.Has(ww::LogLevel::Warn, "magicnumber"));
}

// Each stock starts at 2 and a gift adds one, or two when doubled: 2 + 1 = 3 for the magnifier and
// the hint, 2 + 2 = 4 for the magic.
TEST(Boosters, TheRewardDispatchPaysBoostersIntoTheStocks) {
    Game g;
    struct Case {
        int id;
        bool doubled;
        BoosterType type;
        int expected;
    };
    for (const Case& c : {Case{GiftManager::GIFT_MAGNIFIER, false, BoosterType::MAGNIFIER, 3},
                          Case{GiftManager::GIFT_HINT, false, BoosterType::HINT, 3},
                          Case{GiftManager::GIFT_MAGIC, true, BoosterType::MAGIC, 4}}) {
        EXPECT_TRUE(g.parts.gifts->EarnGiftID(c.id, c.doubled, 0, nullptr)) << c.id;
        g.h.Advance(1.f);
        EXPECT_EQ(g.B().Data(c.type).currentBoosterOwned, c.expected) << c.id;
    }
    EXPECT_EQ(g.Saved("magicnumber"), 4);
}

TEST(Boosters, TheButtonsAreLargeAndInsideTheCanvasAtEveryWindowShape) {
    Game g;
    g.Play();
    ww::Node& screen = *g.h.Find("game");
    // A short and wide canvas, the reference one and a tall one.
    for (float height : {1500.f, 1920.f, 2600.f}) {
        // Resizes the screen's node instead of the window. The width stays at 1080 and only the
        // height changes, and the next frames let the layout follow.
        screen.Rect().SetSize({1080, height});
        g.h.Advance(0.1f);
        const ww::Rect visible = screen.Rect().WorldRect();
        const ww::Rect disc = g.h.Find("game/wheel")->Rect().WorldRect();
        for (const char* name : {"hint", "shuffle", "magic", "magnifier"}) {
            ww::Node& button = *g.h.Find(std::string("game/boosters/") + name);
            ASSERT_TRUE(button.ActiveInHierarchy()) << name;
            const ww::Rect r = button.Rect().WorldRect();
            // The rectangle is in world units, so the width is scaled before the comparison: a
            // button 0.5 units wide gives 0.5 * 192 = 96 and just passes.
            EXPECT_GE(r.w * 192.f, 96.f) << name;
            EXPECT_GE(r.x, visible.x) << name << " at " << height;
            // The small allowance covers float rounding where a button touches the edge exactly.
            EXPECT_LE(r.x + r.w, visible.x + visible.w + 1e-4f) << name << " at " << height;
            EXPECT_GE(r.y, visible.y) << name << " at " << height;
            EXPECT_LE(r.y + r.h, visible.y + visible.h + 1e-4f) << name << " at " << height;
            // Beside the wheel's disc, not over its letters.
            const ww::Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
            const ww::Vec2 d{disc.x + disc.w / 2, disc.y + disc.h / 2};
            // Compares the centres along x only. With a disc 4 units wide, the button's centre
            // must lie more than 2 units to the left or right of the disc's centre, at whatever
            // height it stands.
            EXPECT_GT(std::abs(c.x - d.x), disc.w / 2) << name;
        }
    }
}
