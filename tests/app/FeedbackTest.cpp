// What the player sees of a selection's ending and of the changes between screens and levels: each
// ending of a selection has its own colour, motion and message on the preview strip, and nothing
// changes with a hard cut (the result fades in, the finished level is gone before the next one's
// letters show, the screens fade in).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "core/GameManager.h"
#include "core/LevelData.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ScreenNavigator.h"
#include "platform/Text.h"
#include "play/ExtraWord.h"
#include "play/LetterObj.h"
#include "play/LetterSuggestNormalModeObj.h"
#include "play/LettersSelected.h"
#include "services/LocalizationManager.h"
#include "support/GameHarness.h"

namespace {

// parts comes before h because the build callback writes to it while h is being set up; the
// callback holds this, so the object must not move.
struct Game {
    GameSceneParts parts;
    GameHarness h;
    Game()
        : h([this] {
              GameHarnessOptions o;
              o.build = [this](ww::Scene& scene, ww::Node& root) { parts = GameScene::Build(scene, root); };
              return o;
          }()) {
        h.Advance(0.3f);
    }

    // The first level (D, O, W, N; the words DOWN, WON, NOW, DON), ready for input.
    void OpenFirstLevel() {
        ASSERT_TRUE(h.Tap("menu/play"));
        h.Advance(1.5f);
        ASSERT_FALSE(parts.game->IsAnimationPlaying());
    }
    // Returns without advancing the time, so a test can look at the very first moment of the
    // feedback.
    void Submit(const std::string& word) {
        h.Type(word);
        h.Key(ww::Key::Enter);
    }
    ww::Node& Node(const std::string& path) {
        ww::Node* n = h.Find(path);
        EXPECT_NE(n, nullptr) << path;
        return *n;
    }
    LettersSelected& Strip() { return *Node("game/preview").GetComponent<LettersSelected>(); }
    // Drawn at all: active and not fully transparent.
    bool Shown(const ww::Node& n) {
        // Uses the effective alpha, which takes in the groups above the node, so a node inside a
        // faded-out parent counts as hidden. The small threshold ignores what is left at the end
        // of a fade.
        return n.ActiveInHierarchy() && ww::CanvasGroup::EffectiveAlpha(n) > 0.004f;
    }
    // A path that is not in the tree counts as not shown, which suits popups that may not exist
    // yet.
    bool Shown(const std::string& path) {
        ww::Node* n = h.Find(path);
        return n && Shown(*n);
    }
    bool AnyWheelLetterShown() {
        std::vector<LetterObj*> letters;
        Node("game/wheel/letters").GetComponentsInChildren(letters);
        // Scale is checked as well: a letter shrunk to nothing is still active and opaque but
        // can't be seen.
        return std::any_of(letters.begin(), letters.end(), [this](LetterObj* l) {
            return Shown(l->GetNode()) && l->GetNode().Rect().LocalScale().x > 0.01f;
        });
    }
    float Alpha(const std::string& path) { return ww::CanvasGroup::EffectiveAlpha(Node(path)); }
    void WinFirstLevel() {
        for (const char* word : {"DOWN", "WON", "NOW", "DON"}) {
            Submit(word);
            // Gives each word time to land on the board before the next is typed. The fourth one
            // completes the level.
            h.Advance(0.8f);
        }
    }
    // Checks before each frame and once more after the last. It stops on the first frame where the
    // condition holds, so the caller can still measure the start of a fade.
    bool AdvanceUntil(float seconds, const std::function<bool()>& done) {
        for (float t = 0; t < seconds; t += GameHarness::FRAME) {
            if (done())
                return true;
            h.Frames(1);
        }
        return done();
    }
};

// Compares red, green and blue only, so colours that differ in alpha alone count as near.
bool Near(ww::Color a, ww::Color b) {
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
}

} // namespace

TEST(Feedback, EachEndingOfASelectionLooksItsOwnWay) {
    struct Case {
        const char* name;
        std::vector<const char*> before; // submitted first
        const char* word;
        SelectionOutcome outcome;
        // A pointer to a member, so each case names the colour it expects and the value is read
        // from the strip of the running game, not repeated here.
        ww::Color LettersSelected::*tint;
        const char* messageKey; // nullptr: no message
        bool shakes, fliesToExtraWords, flashesBoard;
    };
    const std::vector<Case> cases = {
        {"wrong word",
         {},
         "DNW",
         SelectionOutcome::Wrong,
         &LettersSelected::colorSelectWrong,
         nullptr,
         true,
         false,
         false},
        {"board word found before",
         {"DOWN"},
         "DOWN",
         SelectionOutcome::AlreadyFound,
         &LettersSelected::colorAlreadyFound,
         "alreadyfound",
         false,
         false,
         true},
        {"new extra word",
         {},
         "OWN",
         SelectionOutcome::NewExtraWord,
         &LettersSelected::colorNewExtraWord,
         "extrawordfound",
         false,
         true,
         false},
        {"extra word collected before",
         {"OWN"},
         "OWN",
         SelectionOutcome::KnownExtraWord,
         &LettersSelected::colorKnownExtraWord,
         "alreadyfound",
         false,
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for every case, because a found word changes how the same word ends the next
        // time: OWN is a new extra word first and a known one after that.
        Game g;
        g.OpenFirstLevel();
        for (const char* word : c.before) {
            g.Submit(word);
            // Waits until the feedback of the earlier word is over. Otherwise its motion and
            // message would be counted in the measurements below.
            g.h.Advance(1.2f);
        }
        LettersSelected& strip = g.Strip();
        ww::Node& container = g.Node("game/preview/container");
        // The resting place and the button's place are taken before the word is submitted, while
        // the strip stands still.
        const ww::Vec2 rest = container.Rect().WorldPosition();
        const ww::Vec2 button = g.parts.extraWord->GetExtraWordPoint()->Rect().WorldPosition();
        std::vector<LetterSuggestNormalModeObj*> cells;
        g.Node("game/board").GetComponentsInChildren(cells);

        g.Submit(c.word);
        EXPECT_EQ(g.parts.game->LastSelectionOutcome(), c.outcome);
        EXPECT_EQ(strip.LastFeedback(), c.outcome);
        // The motions come and go within the half-dozen or more frames they take, so one look at a
        // fixed frame could miss them. The loop keeps the extremes instead: the largest rotation,
        // flash and message alpha, and the smallest distance to the button, which starts at the
        // full distance.
        float maxRotation = 0, closestToButton = (rest - button).Length(), maxFlash = 0, maxMessage = 0;
        for (int frame = 0; frame < 30; ++frame) {
            maxRotation = std::max(maxRotation, std::abs(container.Rect().LocalRotation()));
            closestToButton = std::min(closestToButton, (container.Rect().WorldPosition() - button).Length());
            for (auto* cell : cells)
                maxFlash = std::max(maxFlash, cell->flashImage->color.a);
            maxMessage = std::max(maxMessage, g.Alpha("game/preview/message"));
            if (frame == 14) { // the tint has arrived
                EXPECT_TRUE(
                    Near(g.Node("game/preview/background").GetComponent<ww::Image>()->color, strip.*c.tint));
            }
            g.h.Frames(1);
        }
        // Compares two booleans, so it fails both when a wrong word doesn't shake and when some
        // other ending does.
        EXPECT_EQ(maxRotation > 1.f, c.shakes) << maxRotation;
        // The row counts as flying when it covers more than 70% of the way. If it rests 5 units
        // from the button, it must come closer than 1.5.
        EXPECT_EQ(closestToButton < 0.3f * (rest - button).Length(), c.fliesToExtraWords) << closestToButton;
        EXPECT_EQ(maxFlash > 0.5f, c.flashesBoard) << maxFlash;
        if (c.messageKey) {
            EXPECT_GT(maxMessage, 0.9f);
            // Two endings share the text of "alreadyfound", a board word and an extra word. They
            // are told apart by their tint, and by the board's flash that only the former has.
            EXPECT_EQ(g.Node("game/preview/message/label").GetComponent<ww::Text>()->text,
                      g.parts.localization->SearchLocalization(c.messageKey));
        } else {
            EXPECT_EQ(maxMessage, 0.f);
        }
        // All of it is over: the strip and the message are out of sight, the row rests where it stood.
        g.h.Advance(1.2f);
        EXPECT_FALSE(g.Shown("game/preview/container"));
        EXPECT_FALSE(g.Shown("game/preview/message"));
        // The row must be back in its place and at full size, or the next selection would start
        // out of position.
        EXPECT_LT((container.Rect().WorldPosition() - rest).Length(), 0.001f);
        EXPECT_FLOAT_EQ(container.Rect().LocalScale().x, 1.f);
    }
}

TEST(Feedback, TheFourEndingsHaveFourDifferentTints) {
    Game g;
    const LettersSelected& strip = g.Strip();
    const std::vector<ww::Color> tints = {strip.colorSelectWrong, strip.colorAlreadyFound,
                                          strip.colorNewExtraWord, strip.colorKnownExtraWord};
    // Starts j after i, so each pair is compared once and no tint with itself: four tints give six
    // pairs.
    for (std::size_t i = 0; i < tints.size(); ++i)
        for (std::size_t j = i + 1; j < tints.size(); ++j)
            EXPECT_FALSE(Near(tints[i], tints[j])) << i << " and " << j;
}

TEST(Feedback, ANewSelectionShowsOnThePlainStripAtRest) {
    Game g;
    g.OpenFirstLevel();
    // The untinted colour is read before anything is submitted, as the reference for the strip
    // after its reset.
    const ww::Color plain = g.Node("game/preview/background").GetComponent<ww::Image>()->color;
    const ww::Vec2 rest = g.Node("game/preview/container").Rect().WorldPosition();
    g.Submit("OWN");
    g.h.Advance(0.15f); // mid-flight, tinted
    // The first letter of a new selection has to end the running flight at once. The checks follow
    // with no Advance, so a strip that only eases back would fail.
    g.h.Type("D");
    EXPECT_TRUE(Near(g.Node("game/preview/background").GetComponent<ww::Image>()->color, plain));
    EXPECT_LT((g.Node("game/preview/container").Rect().WorldPosition() - rest).Length(), 0.001f);
    EXPECT_FLOAT_EQ(g.Alpha("game/preview"), 1.f);
    EXPECT_FALSE(g.Shown("game/preview/message"));
}

TEST(Feedback, TheResultFadesInAndASkipShowsItAtOnce) {
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped" : "watched");
        Game g;
        g.OpenFirstLevel();
        g.WinFirstLevel();
        // Pressed straight after the last word's wait, while the ending is still on its way to the
        // result.
        if (skip)
            g.h.Key(ww::Key::Enter);
        ASSERT_TRUE(g.AdvanceUntil(5.f, [&] { return g.Node("game/result").ActiveInHierarchy(); }));
        // The alpha on the first frame where the result is active. Skipped, it must already be 1.
        // Watched, it must be below 0.3, still rising after 0.1 s and full after 0.25 s in all.
        const float first = g.Alpha("game/result");
        if (skip) {
            EXPECT_FLOAT_EQ(first, 1.f);
            continue;
        }
        EXPECT_LT(first, 0.3f);
        g.h.Advance(0.1f);
        EXPECT_GT(g.Alpha("game/result"), first);
        EXPECT_LT(g.Alpha("game/result"), 1.f);
        g.h.Advance(0.15f);
        EXPECT_FLOAT_EQ(g.Alpha("game/result"), 1.f);
    }
}

TEST(Feedback, TheFinishedLevelIsGoneBeforeTheNextLevelsLettersShow) {
    Game g;
    g.OpenFirstLevel();
    g.WinFirstLevel();
    // The button appears gradually, so it must exist, be active, take input and be almost opaque
    // before it is tapped. An earlier tap might be lost.
    ASSERT_TRUE(g.AdvanceUntil(15.f, [&] {
        ww::Node* next = g.h.Find("popups/win/buttonArea/next");
        return next && next->ActiveInHierarchy() && ww::CanvasGroup::IsInteractable(*next) &&
               g.Alpha("popups/win/buttonArea/next") >= 0.99f;
    }));
    ASSERT_TRUE(g.h.Tap("popups/win/buttonArea/next"));
    // Every frame of the handover: the result's captions and buttons, or the new letters, never both.
    const std::vector<std::string> result = {"popups/win/chapter", "popups/win/buttonArea/next",
                                             "game/result"};
    auto resultShown = [&] {
        return std::any_of(result.begin(), result.end(), [&](const std::string& p) { return g.Shown(p); });
    };
    EXPECT_TRUE(resultShown()) << "the handover starts from the result";
    int frames = 0;
    // Runs until the letters show and the result is gone, for at most 120 frames. On the way, a
    // frame with neither is fine and a frame with both fails. If the time runs out, the checks
    // after the loops fail.
    for (; frames < 120 && !(g.AnyWheelLetterShown() && !resultShown()); ++frames) {
        ASSERT_FALSE(resultShown() && g.AnyWheelLetterShown()) << "frame " << frames;
        g.h.Frames(1);
    }
    // Watches 60 more frames, in case a late animation brings a part of the result back. The frame
    // is advanced in the loop's last clause, so the first check looks at the frame where the loop
    // above stopped.
    for (int more = 0; more < 60; ++more, g.h.Frames(1))
        ASSERT_FALSE(resultShown()) << "frame " << frames + more;
    EXPECT_TRUE(g.AnyWheelLetterShown());
    EXPECT_EQ(g.parts.game->GetCurrentLevelData()->ID, 1);
    EXPECT_FLOAT_EQ(g.Alpha("game/board"), 1.f);
}

TEST(Feedback, ScreensFadeInOverTheBackground) {
    Game g;
    ASSERT_TRUE(g.h.Tap("menu/play"));
    // The navigator names the new screen at once, while its fade has only begun.
    EXPECT_EQ(g.parts.navigator->CurrentScreenId(), "game");
    const float first = g.Alpha("game");
    EXPECT_LT(first, 0.5f);
    g.h.Advance(0.1f);
    EXPECT_GT(g.Alpha("game"), first);
    g.h.Advance(0.15f);
    // Full after 0.25 s in all, the same time the result's fade is given.
    EXPECT_FLOAT_EQ(g.Alpha("game"), 1.f);

    // Lets the level's intro finish before the back key is pressed.
    g.h.Advance(1.5f);
    g.h.Key(ww::Key::Escape); // the settings, whose home button leads to the menu
    g.h.Advance(0.8f);
    ASSERT_TRUE(g.h.Tap("popups/settings/card/home"));
    EXPECT_EQ(g.parts.navigator->CurrentScreenId(), "menu");
    // Going back fades the menu in too, so the fade belongs to the change of screens and not to
    // the game screen alone.
    EXPECT_LT(g.Alpha("menu"), 0.5f);
    g.h.Advance(0.25f);
    EXPECT_FLOAT_EQ(g.Alpha("menu"), 1.f);
    // The fade takes nothing from the player: the play button works at once.
    ASSERT_TRUE(g.h.Tap("menu/play"));
    EXPECT_EQ(g.parts.navigator->CurrentScreenId(), "game");
}
