// The first level's tutorial in the assembled game: the hand shows the level's words one after
// another over the wheel letters, steps aside while the player forms a word (by dragging, tapping or
// typing, none of which it blocks), and once the level is finished it is saved and never returns.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LevelData.h"
#include "core/LevelDataManager.h"
#include "core/LevelsModeData.h"
#include "core/WordData.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Node.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SceneDump.h"
#include "platform/ScreenNavigator.h"
#include "play/LetterObj.h"
#include "play/LetterObjManager.h"
#include "play/TutorialManager.h"
#include "support/GameHarness.h"

namespace {

constexpr const char* HAND = "game/tutorialHand";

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
    TutorialManager& Tutorial() { return *TutorialManager::TryInstance(); }
    bool HandShown() {
        ww::Node* n = h.Find(HAND);
        return n && n->ActiveInHierarchy();
    }
    // Opens the next classic level and waits for the intro and the tutorial's start.
    void PlayNext() {
        ASSERT_TRUE(h.Tap("menu/play"));
        h.Advance(1.6f);
    }
    LetterObj* Letter(const std::string& label, std::vector<LetterObj*>& used) {
        for (LetterObj* l : parts.wheel->GetLetterObjs())
            if (l->GetLetter() == label && std::find(used.begin(), used.end(), l) == used.end()) {
                used.push_back(l);
                return l;
            }
        return nullptr;
    }
    // The letter's centre as a point of a 1080 x 1920 screenshot (top-left origin, y down).
    ww::Vec2 ScreenPoint(LetterObj& letter) {
        const ww::Vec2 canvas = *ww::SceneDump::TapPoint(h.GetScene(), letter.GetNode().Path());
        return {canvas.x + 540.f, 960.f - canvas.y};
    }
    // Presses the word's first letter and drags across the others; the finger stays down.
    void PressAndDrag(const std::string& word) {
        std::vector<LetterObj*> used;
        for (std::size_t i = 0; i < word.size(); ++i) {
            LetterObj* l = Letter(word.substr(i, 1), used);
            ASSERT_NE(l, nullptr) << word;
            const ww::Vec2 p = ScreenPoint(*l);
            if (i == 0)
                h.Press(p.x, p.y);
            else
                h.Drag(p.x, p.y);
        }
    }
    void Spell(const std::string& word) {
        PressAndDrag(word);
        h.Release();
        h.Advance(0.8f);
    }
    bool Found(int wordIndex) {
        return parts.game->GetCurrentLevelData()->wordsOnLevel[wordIndex]->IsCompleted();
    }
    // Where the hand's fingertip is, in world units, and the distance to a wheel letter.
    float HandDistanceTo(LetterTextBase* letter) {
        return ww::Vec2::Distance(h.Find(HAND)->Rect().WorldPosition(),
                                  letter->GetCenterPoint().WorldPosition());
    }
};

} // namespace

TEST(Tutorial, TheHandGlidesOverTheFirstWordAndMovesOnWithEachWordThePlayerFinds) {
    Game g;
    std::vector<bool> buttons;
    g.Tutorial().visibleBoosterButtons = [&](bool visible) { buttons.push_back(visible); };
    g.PlayNext();
    ASSERT_TRUE(g.HandShown()) << "a fresh player's first level shows the hand";
    EXPECT_EQ(buttons, std::vector<bool>{false}) << "the booster buttons hide while it runs";
    EXPECT_EQ(g.Tutorial().currentTutorialIndex, 0);
    const auto path = g.Tutorial().gridWords[0]; // DOWN
    ASSERT_EQ(path.size(), 4u);
    EXPECT_EQ(path[0]->GetLetter(), "D");

    // Over four seconds the fingertip heads for the word's letters in order (each one reached before
    // the next), then jumps back to the first and repeats the gesture.
    std::vector<int> heading{g.Tutorial().positionIndex};
    for (int frame = 0; frame < 240; ++frame) {
        const int before = g.Tutorial().positionIndex;
        g.h.Frames(1);
        const int now = g.Tutorial().positionIndex;
        if (now == before)
            continue;
        heading.push_back(now);
        if (now != 1) // reached the letter before the new target
            EXPECT_LT(g.HandDistanceTo(path[now - 1]), TutorialManager::REACH_DISTANCE + 0.05f);
        else // back on the first letter after the last
            EXPECT_LT(g.HandDistanceTo(path[0]), 0.01f);
    }
    ASSERT_GE(heading.size(), 5u);
    for (std::size_t i = 1; i < heading.size(); ++i)
        EXPECT_EQ(heading[i], heading[i - 1] % 3 + 1) << "change " << i;

    // The finger on the wheel hides it; the release of a found word shows the next word.
    g.PressAndDrag("DOWN");
    EXPECT_FALSE(g.HandShown()) << "the hand steps aside while the finger is down";
    g.h.Release();
    g.h.Advance(0.8f);
    EXPECT_TRUE(g.Found(0)) << "the hand took none of the finger's touches";
    EXPECT_EQ(g.Tutorial().currentTutorialIndex, 1);
    ASSERT_TRUE(g.HandShown());
    EXPECT_EQ(g.Tutorial().gridWords[1][0]->GetLetter(), "W"); // WON

    // Found out of order, a word still moves the hand one word on.
    g.Spell("DON");
    EXPECT_TRUE(g.Found(3));
    EXPECT_EQ(g.Tutorial().currentTutorialIndex, 2);
    EXPECT_TRUE(g.HandShown());
}

TEST(Tutorial, TypingAndTappingLettersWorkWhileTheHandShows) {
    Game g;
    g.PlayNext();
    ASSERT_TRUE(g.HandShown());
    g.h.Type("wo");
    g.h.Frames(1);
    EXPECT_FALSE(g.HandShown()) << "typed letters in the selection: the hand steps aside";
    g.h.Type("n");
    g.h.Key(ww::Key::Enter);
    g.h.Advance(0.8f);
    EXPECT_TRUE(g.Found(1)) << "WON typed";
    EXPECT_TRUE(g.HandShown()) << "back once the selection is empty";

    // Tap-to-select: each tap keeps the selection, the hand stays aside until the word is submitted.
    std::vector<LetterObj*> used;
    for (const char* letter : {"N", "O", "W"}) {
        const ww::Vec2 p = g.ScreenPoint(*g.Letter(letter, used));
        g.h.Press(p.x, p.y);
        g.h.Release();
        g.h.Frames(2);
        EXPECT_FALSE(g.HandShown()) << "after tapping " << letter;
    }
    const ww::Vec2 last = g.ScreenPoint(*used.back());
    g.h.Press(last.x, last.y);
    g.h.Release();
    g.h.Advance(0.8f);
    EXPECT_TRUE(g.Found(2)) << "NOW tapped";
    EXPECT_TRUE(g.HandShown());
}

TEST(Tutorial, FinishingTheFirstLevelSavesItSoItNeverReturns) {
    std::string saved;
    {
        Game g;
        g.PlayNext();
        ASSERT_TRUE(g.HandShown());
        for (const char* word : {"DOWN", "WON", "NOW", "DON"})
            g.Spell(word);
        EXPECT_FALSE(g.HandShown()) << "the last word ends it";
        EXPECT_TRUE(g.parts.data->GetBool(TutorialManager::TUTORIAL_DONE_KEY));
        saved = g.h.Prefs().GetString("data");
        EXPECT_NE(saved.find(TutorialManager::TUTORIAL_DONE_KEY), std::string::npos)
            << "written to the preference store at once";
    }
    // The next run: the play button opens level 2, and a replay of level 1 shows no hand either.
    Game g({{"data", saved}});
    g.PlayNext();
    ASSERT_EQ(g.parts.game->GetCurrentLevelData()->ID, 1);
    EXPECT_FALSE(g.HandShown());
    g.h.Key(ww::Key::Escape);
    g.h.Advance(0.6f);
    LevelData* first = LevelDataManager::Instance()->GetLevelsNormal()->GetLevelData(0);
    ASSERT_NE(first, nullptr);
    g.parts.game->PlayGameSelectedLevel(first);
    g.h.Advance(1.6f);
    ASSERT_EQ(g.parts.game->GetCurrentLevelData()->ID, 0);
    EXPECT_FALSE(g.HandShown());
    EXPECT_FALSE(g.Tutorial().isUpdate);
    g.Spell("DOWN");
    EXPECT_TRUE(g.Found(0)) << "the level plays as any other";
}

TEST(Tutorial, LeavingTheFirstLevelEarlyHidesTheHandAndItComesBackNextTime) {
    Game g;
    std::vector<bool> buttons;
    g.Tutorial().visibleBoosterButtons = [&](bool visible) { buttons.push_back(visible); };
    g.PlayNext();
    g.Spell("DOWN");
    ASSERT_TRUE(g.HandShown());
    g.h.Key(ww::Key::Escape); // the settings, whose home button leaves the level
    g.h.Advance(0.8f);
    ASSERT_TRUE(g.h.Tap("popups/settings/card/home"));
    g.h.Advance(0.8f);
    ASSERT_EQ(g.parts.navigator->CurrentScreenId(), "menu");
    EXPECT_FALSE(g.HandShown());
    EXPECT_EQ(buttons, (std::vector<bool>{false, true})) << "the booster buttons come back";
    EXPECT_FALSE(g.parts.data->GetBool(TutorialManager::TUTORIAL_DONE_KEY));

    g.PlayNext();
    EXPECT_TRUE(g.HandShown()) << "an unfinished tutorial shows again";
    EXPECT_EQ(g.Tutorial().currentTutorialIndex, 0);
}
