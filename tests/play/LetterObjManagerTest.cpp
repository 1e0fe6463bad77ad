// The letter wheel played through the scene as the game builds it: dragging across letters, going
// back, releasing, the line, the circle, the counters, the ignored touches, the keyboard, the win and
// leaving the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "core/ConstValue.h"
#include "platform/LineRenderer.h"
#include "platform/SoundPlayer.h"
#include "platform/Text.h"
#include "play/Trail.h"
#include "tests/play/LetterObjManagerScene.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"

namespace {

// Collects the static word events from its construction on, so a test creates it after the setup
// whose events it wants to leave out. The handlers capture this, so a Recorder must not be copied
// or moved. The connections are declared last and are therefore destroyed before the vectors that
// the handlers write to.
struct Recorder {
    std::vector<std::string> words, events;
    ww::Connections c;
    Recorder() {
        c += LetterObjManager::SelectedWordAction.Subscribe(
            [this](const std::string& w) { words.push_back(w); });
        c += GameManager::FoundWordAction.Subscribe(
            [this](WordData& w) { events.push_back("Found " + w.word); });
        c += GameManager::SelectedWrongAction.Subscribe([this] { events.push_back("Wrong"); });
    }
};

// Plays the CAT / ACT level and wins it (both words found straight through the controller).
void WinCatLevel(WheelScene& s, GameHarness& h) {
    // No time is advanced after WinGame, so the delays in the calling tests count from the moment
    // of the win.
    s.Play(h, "CAT");
    s.core.game->CheckSelectWord("CAT", {});
    s.core.game->CheckSelectWord("ACT", {});
    s.core.game->WinGame(true);
}

int Count(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<int>(std::count(v.begin(), v.end(), s));
}

} // namespace

// Selecting a letter that is already in the selection cuts the selection back to that letter
// instead of adding it twice. With A, B, C chosen, returning to B drops C and leaves "AB".
// Returning to the last letter changes nothing and makes no remove sound.
TEST(LetterObjManagerFlow, GoingBackOverTheSelectionTruncatesIt) {
    struct Case {
        std::vector<std::string> path;
        std::string selection;
        int removes;
    };
    const std::vector<Case> cases = {
        {{"A", "B", "C", "B"}, "AB", 1}, // back to an earlier letter
        {{"A", "B", "A"}, "A", 1},       // back to the first one
        {{"A", "B", "B"}, "AB", 0},      // staying on the last letter
        {{"A", "A"}, "A", 0},            // a single letter touched again
    };
    for (const auto& c : cases) {
        // The harness options hold a build function that captures the WheelScene, so s is declared
        // before h and outlives it.
        WheelScene s;
        GameHarness h(s.Options());
        // The wheel's letters need not spell the level's words, because these paths are never
        // released and so nothing is judged. The letters differ from each other, which lets the
        // name alone tell which of them should be lit.
        s.Play(h, "ABCD");
        Recorder r;
        h.Sound().ClearPlayedNames();
        s.DragOver(h, c.path);
        EXPECT_EQ(s.Selection(), c.selection) << c.path.size();
        EXPECT_EQ(s.Wheel().selectedWord, c.selection);
        // Stops the test here if no word event came, since back() on an empty vector is undefined.
        ASSERT_FALSE(r.words.empty());
        EXPECT_EQ(r.words.back(), c.selection);
        EXPECT_EQ(Count(h.Sound().PlayedNames(), "letterRemove"), c.removes) << c.selection;
        // Only the letters of the selection are lit.
        for (LetterObj* l : s.Wheel().GetLetterObjs())
            EXPECT_EQ(l->IsSelected(), c.selection.find(l->GetLetter()) != std::string::npos)
                << l->GetLetter();
    }
}

// The number in the sound's name follows the length of the selection, not the letter or its slot:
// D, A, C play 1, 2, 3 in the order they are taken.
TEST(LetterObjManagerFlow, EachNewLetterPlaysTheNextComboSound) {
    WheelScene s;
    GameHarness h(s.Options());
    s.Play(h, "ABCD");
    h.Sound().ClearPlayedNames();
    s.DragOver(h, {"D", "A", "C"});
    EXPECT_EQ(h.Sound().PlayedNames(),
              (std::vector<std::string>{"combo_block_1", "combo_block_2", "combo_block_3"}));
}

TEST(LetterObjManagerFlow, TheLineRunsThroughTheSelectionToTheFingerWhileHeld) {
    WheelScene s;
    GameHarness h(s.Options());
    s.Play(h, "ABCD");
    // A reference to the trail's own list, so the checks below see each change without fetching it
    // again.
    const auto& points = s.wheel.trail->GetPoints();
    s.DragOver(h, {"A", "B"});
    h.Drag(500, 1500); // between letters: the line follows the finger
    // One point for A, one for B and one for the finger.
    ASSERT_EQ(points.size(), 3u);
    const ww::Vec2 a = s.Letter("A")->GetNode().Rect().WorldPosition();
    EXPECT_NEAR(points[0].x, a.x, 1e-4);
    // The line runs 0.03 world units above the letter's own position, while the finger's point has
    // no such lift.
    EXPECT_NEAR(points[0].y, a.y + 0.03f, 1e-4);
    // Turns the screen point back into world space: the origin moves to the middle of the 1080 x
    // 1920 screen, y is flipped, and 192 canvas units make one world unit. (500, 1500) becomes
    // (-40, -540) and then about (-0.208, -2.813).
    const ww::Vec2 finger = ww::Vec2(500 - 540.f, 960.f - 1500) / 192.f;
    EXPECT_NEAR(points[2].x, finger.x, 1e-4);
    EXPECT_NEAR(points[2].y, finger.y, 1e-4);
    h.Release();
    EXPECT_TRUE(points.empty());
}

// A tap on a free letter extends the selection, a tap on an earlier one cuts it back, and only a
// second tap on the last letter judges the word. So C, A, T, A, T gives "CAT", "CA" and "CAT"
// again, and one more T submits it.
TEST(LetterObjManagerFlow, TappedLettersWaitForTheNextTapAndTheLastTappedAgainSubmits) {
    WheelScene s;
    GameHarness h(s.Options());
    s.Play(h, "CAT");
    Recorder r;
    // Press and release fall on the same point, so no movement can turn the gesture into a drag.
    auto tap = [&](const std::string& letter) {
        const ww::Vec2 p = WheelScene::ScreenOf(s.Letter(letter)->GetNode());
        h.Press(p.x, p.y);
        h.Release();
    };
    tap("C");
    tap("A");
    tap("T");
    EXPECT_EQ(s.Selection(), "CAT");
    EXPECT_TRUE(r.events.empty()) << "taps on new letters submit nothing";
    // Three points for three letters: once the finger is up, the line has no end point of its own.
    EXPECT_EQ(s.wheel.trail->GetPoints().size(), 3u) << "the line waits through the tapped letters";
    tap("A"); // an earlier letter: the selection ends there again
    EXPECT_EQ(s.Selection(), "CA");
    tap("T");
    tap("T"); // the last letter again
    EXPECT_EQ(r.events, (std::vector<std::string>{"Found CAT"}));
    EXPECT_TRUE(s.Wheel().lettersSelect.empty());

    // A drag from a tapped selection goes on from it and submits on release, as drags do.
    tap("A");
    // The drag begins on C while A is already selected, so the release judges "ACT" and not "CT".
    s.DragOver(h, {"C", "T"});
    h.Release();
    EXPECT_EQ(r.events.back(), "Found ACT");
}

// What counts is whether the finger ever went past the threshold since the press, not where it is
// lifted. Each gesture runs twice, on an empty selection and after a tap on C, to show that the
// rule is the same when there is something to go on from.
TEST(LetterObjManagerFlow, OnlyAPressAndReleaseWithinTheDragThresholdIsATap) {
    // Each gesture presses on A, moves the finger by the given canvas offsets (one drag event each)
    // and lifts it. Past the input's drag threshold (12 px from the press) it is a drag and the
    // release judges the selection; short of it, it is a tap and the selection waits.
    struct Case {
        const char* name;
        std::vector<ww::Vec2> moves;
        bool tap;
    };
    // The offsets are built from the input's own constant, so the cases stay on their side of the
    // limit if it changes. The distance is taken from the press and not added up: the wobble makes
    // two moves, but each ends only t - 4 = 8 px from the press.
    const float t = ww::Input::DRAG_THRESHOLD;
    const std::vector<Case> cases = {
        {"press and release", {}, true},
        {"a wobble short of the threshold", {{t - 4, 0}, {0, t - 4}}, true},
        {"off to empty space", {{-160, 0}, {-330, 20}}, false},
        {"past the threshold, still on the letter", {{t + 8, 0}}, false},
        {"away and back onto the letter", {{-160, 0}, {0, 0}}, false},
    };
    for (const Case& c : cases) {
        for (bool afterTaps : {false, true}) {
            WheelScene s;
            GameHarness h(s.Options());
            s.Play(h, "ABCD");
            auto at = [&](const std::string& letter) {
                return WheelScene::ScreenOf(s.Letter(letter)->GetNode());
            };
            if (afterTaps) { // a selection of tapped letters to go on from
                h.Press(at("C").x, at("C").y);
                h.Release();
            }
            const std::string before = s.Selection();
            // Created after the optional tap on C, so only the gesture under test is recorded.
            Recorder r;
            const ww::Vec2 a = at("A");
            h.Press(a.x, a.y);
            // The offsets are added to the press point, not to the previous move, so {0, 0} in the
            // last case brings the finger back exactly to where it started.
            for (ww::Vec2 m : c.moves)
                h.Drag(a.x + m.x, a.y + m.y);
            h.Release();
            const std::string label = std::string(c.name) + (afterTaps ? ", after a tap on C" : "");
            if (c.tap) {
                // The selection is now "A", or "CA" when C was tapped first.
                EXPECT_EQ(s.Selection(), before + "A") << label;
                EXPECT_TRUE(r.events.empty()) << label;
            } else {
                // Neither "A" nor "CA" is a word of the level, so a judged release shows up as
                // exactly one "Wrong".
                EXPECT_EQ(r.events, (std::vector<std::string>{"Wrong"})) << label;
                EXPECT_TRUE(s.Wheel().lettersSelect.empty()) << label;
                EXPECT_EQ(s.Wheel().selectedWord, "") << label;
            }
        }
    }
}

// A press that takes no letter is still judged when the finger lifts: the wrong-word event and
// sound come, but no selected-word event, since the selection never changed.
TEST(LetterObjManagerFlow, AReleaseWithoutLettersIsTheWrongWordStep) {
    WheelScene s;
    GameHarness h(s.Options());
    s.Play(h);
    Recorder r;
    h.Sound().ClearPlayedNames();
    // The letters stand on a circle around this point, so the press meets none of them.
    const ww::Vec2 centre = WheelScene::ScreenOf(*s.wheel.wheel);
    h.Press(centre.x, centre.y);
    h.Release();
    EXPECT_EQ(r.events, (std::vector<std::string>{"Wrong"}));
    EXPECT_EQ(h.Sound().PlayedNames(), (std::vector<std::string>{"wordWrong"}));
    EXPECT_TRUE(r.words.empty());
}

// Checks the geometry and the shuffling together: the angle of each letter is turned back into a
// slot number, and the resulting letter-to-slot maps are compared between seeds.
TEST(LetterObjManagerFlow, SevenLettersStandOnTheCircleInAnOrderThatChangesWithTheSeed) {
    // Builds a whole new scene for each call, so two calls share nothing but the seed.
    auto slotsFor = [](std::uint64_t seed) {
        WheelScene s;
        GameHarness h(s.Options(seed));
        s.Play(h, "ABCDEFG");
        const auto& letters = s.Wheel().GetLetterObjs();
        EXPECT_EQ(letters.size(), 7u);
        const ww::Vec2 centre = s.wheel.wheel->Rect().WorldPosition();
        std::map<std::string, int> slotOf;
        std::set<int> slots;
        for (LetterObj* l : letters) {
            const ww::Vec2 d = l->GetNode().Rect().WorldPosition() - centre;
            EXPECT_NEAR(d.Length(), s.Wheel().radius, 1e-3);
            // Clockwise from the top: slot k stands at k x 360/7 degrees.
            float deg = std::atan2(d.x, d.y) * 180.f / ww::PI;
            // atan2 with x first measures clockwise from the top but gives -180 to 180, so the
            // left half needs a full turn added: -51.4 degrees becomes 308.6, slot 6. The small
            // margin keeps a top letter that comes out a hair below zero at slot 0; adding 360
            // would round it to slot 7.
            if (deg < -1e-3f)
                deg += 360.f;
            const float k = deg / (360.f / 7.f);
            // A letter standing between two slots would give a fractional k here, which the
            // rounding below would hide.
            EXPECT_NEAR(k, std::round(k), 1e-3) << deg;
            slotOf[l->GetLetter()] = static_cast<int>(std::round(k));
            slots.insert(static_cast<int>(std::round(k)));
        }
        // Seven different slots for seven letters means that no two share a place and none is left
        // empty.
        EXPECT_EQ(slots.size(), 7u);
        EXPECT_NEAR(s.Wheel().SlotPosition(0, 7).x, centre.x, 1e-5);
        EXPECT_NEAR(s.Wheel().SlotPosition(0, 7).y, centre.y + s.Wheel().radius, 1e-5);
        return slotOf;
    };
    const auto first = slotsFor(1);
    EXPECT_EQ(first, slotsFor(1)); // a seed replays
    EXPECT_NE(first, slotsFor(2));
}

TEST(LetterObjManagerFlow, NeighbouringLettersAreTakenSeparately) {
    // Halfway between two neighbours of seven the finger touches neither.
    WheelScene s;
    GameHarness h(s.Options());
    s.Play(h, "ABCDEFG");
    // The factor 192 turns world units into canvas units, which Screen expects. The middle of the
    // chord between two of seven slots lies at about 0.9 of the radius, because cos(180/7 degrees)
    // is about 0.90.
    const ww::Vec2 mid = (s.Wheel().SlotPosition(0, 7) + s.Wheel().SlotPosition(1, 7)) * 0.5f * 192.f;
    const ww::Vec2 p = WheelScene::Screen(mid);
    h.Press(p.x, p.y);
    EXPECT_TRUE(s.Wheel().lettersSelect.empty());
    EXPECT_EQ(s.Wheel().letterSelect, nullptr);
    h.Release();
}

// A counter tells how many words still to be found use its letter. CAT and ACT each use C, A and T
// once, so all three start at 2 and drop to 1 when CAT is found.
TEST(LetterObjManagerFlow, CountersFollowTheLevelsWordsAndFoundWords) {
    WheelScene s;
    GameHarness h(s.Options());
    // Declared after s, which the handler refers to, so the subscription is destroyed before the
    // scene it uses.
    ww::Connections c;
    // The classic mode lowers the counters after a word found by selection.
    c += GameManager::FoundWordAction.Subscribe([&](WordData& w) { s.Wheel().UpdateSelectRemain(w.word); });
    s.Play(h, "CAT");
    for (LetterObj* l : s.Wheel().GetLetterObjs())
        EXPECT_EQ(l->numSelectRemain, 2) << l->GetLetter();
    EXPECT_EQ(s.Wheel().lettersHintCount, (std::map<std::string, int>{{"A", 2}, {"C", 2}, {"T", 2}}));
    s.DragOver(h, {"C", "A", "T"});
    h.Release();
    for (LetterObj* l : s.Wheel().GetLetterObjs()) {
        EXPECT_EQ(l->numSelectRemain, 1) << l->GetLetter();
        EXPECT_EQ(l->selectRemainText->text, "1");
        EXPECT_FALSE(l->IsSelected());
        EXPECT_FALSE(l->hintObj->ActiveSelf()); // the badge waits for the magnifier
    }
    // The badges are checked a second later, since they need not be there as soon as the call
    // returns.
    EXPECT_TRUE(s.Wheel().BoosterMagic());
    h.Advance(1.f);
    for (LetterObj* l : s.Wheel().GetLetterObjs())
        EXPECT_TRUE(l->hintObj->ActiveSelf()) << l->GetLetter();
}

// While the game reports a playing animation, neither drag nor release nor key may reach the
// wheel: no selection, no event, no sound and no line. The three cases reach that state in
// different ways and then get the same input.
TEST(LetterObjManagerFlow, TouchesAndKeysAreIgnoredWhileAnAnimationPlays) {
    struct Case {
        const char* name;
        std::function<void(WheelScene&, GameHarness&)> start;
    };
    const std::vector<Case> cases = {
        {"intro",
         [](WheelScene& s, GameHarness& h) {
             // Play is not used here because its callback clears the animation flag. With an empty
             // callback nothing clears it, so the wheel stays closed after the intro's time has
             // passed.
             h.Advance(0.2f);
             s.core.game->PlayGameLastLevel(); // the intro keeps the wheel closed until its callback
             s.Wheel().SetUp("CAT", {});
             h.Advance(0.5f);
         }},
        {"booster",
         [](WheelScene& s, GameHarness& h) {
             s.Play(h, "CAT");
             s.core.game->SetAnimationPlaying(true); // as a booster does while it animates
         }},
        {"win",
         [](WheelScene& s, GameHarness& h) {
             s.Play(h, "CAT");
             s.core.game->CheckSelectWord("CAT", {});
             s.core.game->CheckSelectWord("ACT", {});
             s.core.game->WinGame(true);
             h.Frames(1); // the letters are still on the wheel, shrinking
         }},
    };
    for (const auto& c : cases) {
        WheelScene s;
        GameHarness h(s.Options());
        c.start(s, h);
        // Both conditions must hold for the empty results below to mean anything: the flag is set,
        // and the letters are there for DragOver to find.
        ASSERT_TRUE(s.core.game->IsAnimationPlaying()) << c.name;
        ASSERT_EQ(s.Wheel().GetLetterObjs().size(), 3u) << c.name;
        // The win case finds its words during the start step, so recording from here on keeps
        // those events out.
        Recorder r;
        h.Sound().ClearPlayedNames();
        s.DragOver(h, {"C", "A"});
        h.Release();
        h.Type("cat");
        h.Key(ww::Key::Enter);
        EXPECT_TRUE(s.Wheel().lettersSelect.empty()) << c.name;
        EXPECT_TRUE(r.words.empty()) << c.name;
        EXPECT_TRUE(r.events.empty()) << c.name;
        EXPECT_TRUE(h.Sound().PlayedNames().empty()) << c.name;
        EXPECT_TRUE(s.wheel.trail->GetPoints().empty()) << c.name;
    }
}

// An open popup holds back typing, Backspace and Enter without touching what was already selected.
// The C typed before it opens is still there afterwards, and the word goes on from it.
TEST(LetterObjManagerFlow, KeysWaitWhileAPopupIsOpen) {
    WheelScene s;
    GameHarnessOptions o = s.Options();
    // The original build function is copied out first, because o.build is then replaced by one
    // that calls it before adding the popups.
    auto build = o.build;
    o.build = [build](ww::Scene& scene, ww::Node& root) {
        build(scene, root);
        root.AddChild("popupManager").AddComponent<PopUpFrameWork::PopupManager>();
        ww::Node& settings = root.AddChild("popups").AddChild("settings");
        settings.Rect().SetStretch();
        settings.AddComponentWith<PopUpFrameWork::Popup>(
            [](PopUpFrameWork::Popup& p) { p.popupName = "settings"; });
    };
    GameHarness h(o);
    s.Play(h, "CAT");
    // The instance exists only once the harness has built the scene, so this has to come after h.
    auto& popups = *PopUpFrameWork::PopupManager::Instance();
    Recorder r;
    h.Type("c");
    popups.Show("settings");
    ASSERT_TRUE(popups.IsPopupOpen());
    h.Type("at");
    h.Key(ww::Key::Backspace);
    h.Key(ww::Key::Enter);
    // "C" alone shows that the letters were not added, Backspace did not remove C and Enter did
    // not submit it.
    EXPECT_EQ(s.Selection(), "C");
    EXPECT_EQ(r.words, (std::vector<std::string>{"C"}));
    EXPECT_TRUE(r.events.empty());

    popups.Hide("settings");
    // Hiding takes time, and the keys are tried again only after the popup no longer counts as
    // open.
    h.Advance(0.5f);
    ASSERT_FALSE(popups.IsPopupOpen());
    // Nothing typed under the popup was kept for later, so "at" has to be typed again to complete
    // "CAT".
    h.Type("at");
    h.Key(ww::Key::Enter);
    EXPECT_EQ(r.events, (std::vector<std::string>{"Found CAT"}));
}

TEST(LetterObjManagerFlow, TheIntroGrowsEveryLetterAndCallsBackOnce) {
    WheelScene s;
    GameHarness h(s.Options());
    h.Advance(0.2f);
    s.core.game->PlayGameLastLevel();
    int calls = 0;
    s.Wheel().SetUp("ABCDE", [&] { ++calls; });
    h.Advance(0.1f);
    // After 0.1 s the intro is still running; by 0.7 s it must have ended and called back exactly
    // once.
    EXPECT_EQ(calls, 0);
    h.Advance(0.6f);
    EXPECT_EQ(calls, 1);
    for (LetterObj* l : s.Wheel().GetLetterObjs())
        EXPECT_FLOAT_EQ(l->GetNode().Rect().LocalScale().x, 1.f);
    // A wheel without letters has no intro to wait for.
    s.Wheel().SetUp("", [&] { ++calls; });
    // No time passes between the two calls, so the callback for an empty wheel has to run inside
    // SetUp itself.
    EXPECT_EQ(calls, 2);
}

// Typing ignores case and takes a letter that is not selected yet, so a wheel with two As accepts
// two and refuses a third. Backspace removes the last letter, and Enter submits the selection as a
// word.
TEST(LetterObjManagerFlow, TypingSelectsFreeLettersBackspaceTakesBackEnterSubmits) {
    WheelScene s;
    GameHarness h(s.Options());
    s.Play(h, "CATA");
    Recorder r;
    h.Sound().ClearPlayedNames();
    h.Type("aAx"); // both As, in turn; X is not on the wheel
    EXPECT_EQ(s.Selection(), "AA");
    // The same letter twice must mean two different letter objects, not one taken twice.
    EXPECT_NE(s.Wheel().lettersSelect[0], s.Wheel().lettersSelect[1]);
    h.Type("a"); // no free A left
    EXPECT_EQ(s.Selection(), "AA");
    h.Key(ww::Key::Backspace);
    h.Key(ww::Key::Backspace);
    EXPECT_EQ(s.Selection(), "");
    h.Key(ww::Key::Backspace); // nothing left to take back
    h.Type("cat");
    // Each real change reports the whole selection, and emptying it reports an empty word. The x,
    // the third A and the Backspace on an empty selection add no entry.
    EXPECT_EQ(r.words, (std::vector<std::string>{"A", "AA", "A", "", "C", "CA", "CAT"}));
    // The combo starts again at 1 for C because the selection had been emptied; a refused key
    // makes no sound.
    EXPECT_EQ(h.Sound().PlayedNames(),
              (std::vector<std::string>{"combo_block_1", "combo_block_2", "letterRemove", "letterRemove",
                                        "combo_block_1", "combo_block_2", "combo_block_3"}));
    // No finger: the line runs through the three letters and stops there.
    EXPECT_EQ(s.wheel.trail->GetPoints().size(), 3u);
    h.Key(ww::Key::Enter);
    EXPECT_TRUE(s.wheel.trail->GetPoints().empty());
    EXPECT_EQ(r.events, (std::vector<std::string>{"Found CAT"}));
    EXPECT_TRUE(s.Wheel().lettersSelect.empty());
    for (LetterObj* l : s.Wheel().GetLetterObjs())
        EXPECT_FALSE(l->IsSelected());

    // Typing into a text field leaves the wheel alone.
    struct Field : ww::KeyboardFocusHandler {
        void OnTextInput(const std::string&) override {}
        void OnKey(ww::Key) override {}
    } field;
    h.GetScene().SetKeyboardFocus(&field);
    h.Type("c");
    EXPECT_TRUE(s.Wheel().lettersSelect.empty());
    // The scene holds a pointer to field, which is destroyed before h at the end of the test, so
    // the focus has to be given back first.
    h.GetScene().SetKeyboardFocus(nullptr);
}

// The win shrinks the letters at once but clears the wheel only later. If a new level starts in
// between, that pending reset must not take the new letters away.
TEST(LetterObjManagerFlow, TheWinEmptiesTheWheelAndANewLevelIsNotEmptiedByIt) {
    WheelScene s;
    GameHarness h(s.Options());
    WinCatLevel(s, h);
    h.Advance(0.5f);
    for (LetterObj* l : s.Wheel().GetLetterObjs())
        EXPECT_FLOAT_EQ(l->GetNode().Rect().LocalScale().x, 0.f);
    const ww::Node* bursts = s.pools->GetNode().Find("text_move_effect_container");
    ASSERT_NE(bursts, nullptr);
    // One burst for each of the three letters.
    EXPECT_EQ(bursts->ChildCount(), 3u);

    // The next level starts before the win's reset is due: the new wheel stays.
    s.Play(h, "DOG");
    // Play takes 1 s, so the new level stands at 1.5 s after the win, before the reset due at 2.3
    // s. This advance runs on to 4 s, well past it.
    h.Advance(2.5f);
    EXPECT_EQ(s.Wheel().GetLetterObjs().size(), 3u);
    for (LetterObj* l : s.Wheel().GetLetterObjs())
        EXPECT_TRUE(l->GetNode().ActiveSelf());
}

TEST(LetterObjManagerFlow, TheWinResetsTheWheelTwoSecondsAfterTheLastLetter) {
    WheelScene s;
    GameHarness h(s.Options());
    WinCatLevel(s, h);
    // Three letters 0.1 s apart: the last has vanished at 0.3 s, the wheel empties at 2.3 s.
    h.Advance(2.25f);
    EXPECT_EQ(s.Wheel().GetLetterObjs().size(), 3u);
    // Moves from 2.25 s to 2.35 s, so the two checks enclose the moment the wheel is emptied.
    h.Advance(0.1f);
    EXPECT_TRUE(s.Wheel().GetLetterObjs().empty());
    // The letters go back to the shared pool rather than being destroyed, and one left active
    // there would stay visible.
    for (ww::Node* n : s.pools->LetterObjs())
        EXPECT_FALSE(n->ActiveSelf());
}

// Unlike the win, leaving has no delay: the checks follow BackToMenu with no time advanced, and
// the selection and the line go together with the letters.
TEST(LetterObjManagerFlow, LeavingTheLevelEmptiesTheWheelAtOnce) {
    WheelScene s;
    GameHarness h(s.Options());
    s.Play(h, "CAT");
    // DragOver does not release, so the level is left while the finger is still down.
    s.DragOver(h, {"C", "A"});
    s.core.game->BackToMenu();
    EXPECT_TRUE(s.Wheel().GetLetterObjs().empty());
    EXPECT_TRUE(s.Wheel().lettersSelect.empty());
    EXPECT_TRUE(s.wheel.trail->GetPoints().empty());
    for (ww::Node* n : s.pools->LetterObjs())
        EXPECT_FALSE(n->ActiveSelf());
    // The finger lifting afterwards judges nothing.
    Recorder r;
    h.Sound().ClearPlayedNames();
    // A release without letters normally counts as a wrong word; after leaving the level not even
    // that may happen.
    h.Release();
    EXPECT_TRUE(r.events.empty());
    EXPECT_TRUE(h.Sound().PlayedNames().empty());
}

// The callback waits for the slowest letter: none has come at 0.3 s, exactly one at 0.6 s. Each
// letter must then stand on the slot its index names, and the wheel itself must be back at
// rotation 0.
TEST(LetterObjManagerFlow, ShuffleSwapsTheSlotsAndCallsBackWhenTheLastLands) {
    WheelScene s;
    GameHarness h(s.Options());
    s.Play(h, "ABCDEFG");
    std::map<LetterObj*, int> before;
    for (LetterObj* l : s.Wheel().GetLetterObjs())
        before[l] = l->slotIndex;
    int landed = 0;
    s.Wheel().BoosterShuffle([&] { ++landed; });
    h.Advance(0.3f);
    EXPECT_EQ(landed, 0);
    h.Advance(0.3f);
    EXPECT_EQ(landed, 1);
    bool moved = false;
    std::set<int> slots;
    for (LetterObj* l : s.Wheel().GetLetterObjs()) {
        // One changed slot is enough, since a shuffle may leave some letters where they were.
        moved = moved || before[l] != l->slotIndex;
        slots.insert(l->slotIndex);
        const ww::Vec2 d = l->GetNode().Rect().WorldPosition() - s.Wheel().SlotPosition(l->slotIndex, 7);
        EXPECT_LT(d.Length(), 1e-3);
    }
    EXPECT_TRUE(moved);
    // The indices must still be a full set, with no slot lost or given out twice.
    EXPECT_EQ(slots.size(), 7u);
    EXPECT_FLOAT_EQ(s.wheel.wheel->Rect().LocalRotation(), 0.f);
}

TEST(LetterObjManagerFlow, ThemeChangesRepaintTheLettersAndTheTrail) {
    WheelScene s;
    GameHarness h(s.Options());
    ThemeData second = ThemeBuilder::DefaultTheme();
    // One key is in capitals and one in small letters, while the game looks up "letter_normal", so
    // the lookup has to ignore case.
    second.themesColorDataList = {{"LETTER_NORMAL", ww::Color::FromRgb(0x102030)},
                                  {"letter_selected", ww::Color::FromRgb(0x405060)}};
    second.trail.startColor = ww::Color::FromRgb(0x00FF00);
    s.themes->allThemes.push_back(second);
    s.Play(h, "CAT");
    LetterObj* c = s.Letter("C");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetLetterText()->color, s.themes->SearchThemeColorData("letter_normal"));
    s.themes->ChangeTheme(static_cast<int>(s.themes->allThemes.size()) - 1, 0.2f); // the one added
    // Checked with no time advanced, so the letters must take the new colour within the
    // ChangeTheme call.
    EXPECT_EQ(c->GetLetterText()->color, ww::Color::FromRgb(0x102030));
    s.DragOver(h, {"C"});
    // The press selects C, which switches it from the normal colour of the new theme to its
    // selected one.
    EXPECT_EQ(c->GetLetterText()->color, ww::Color::FromRgb(0x405060));
    EXPECT_EQ(s.wheel.trail->lineRenderer->startColor, ww::Color::FromRgb(0x00FF00));
    h.Release();
}

// Moving the wheel's node must not reshuffle it: each letter keeps its slot index, and only the
// position worked out from that index changes.
TEST(LetterObjManagerFlow, ALayoutChangeKeepsTheLettersOnTheirSlotsAroundTheNewCentre) {
    WheelScene s;
    GameHarness h(s.Options());
    s.Play(h, "ABCDE");
    std::map<LetterObj*, int> slots;
    for (LetterObj* l : s.Wheel().GetLetterObjs())
        slots[l] = l->slotIndex;
    s.wheel.wheel->Rect().SetAnchoredPosition({120.f, -400.f});
    // The letters are checked right after this call, so they have to be placed again inside it and
    // not on a later frame.
    s.Wheel().NotifyLayoutChange();
    const ww::Vec2 centre = s.wheel.wheel->Rect().WorldPosition();
    for (LetterObj* l : s.Wheel().GetLetterObjs()) {
        EXPECT_EQ(l->slotIndex, slots[l]);
        const ww::Vec2 d = l->GetNode().Rect().WorldPosition() - s.Wheel().SlotPosition(l->slotIndex, 5);
        EXPECT_LT(d.Length(), 1e-4);
        // Measured from the moved centre, so letters left around the old one would fail even if
        // SlotPosition were out of date too.
        EXPECT_NEAR(ww::Vec2::Distance(l->GetNode().Rect().WorldPosition(), centre), s.Wheel().radius, 1e-4);
    }
    // Touches find the letters where they now stand.
    s.DragOver(h, {"B", "E"});
    // DragOver aims at the letters' present positions, so the wheel's own touch test must have
    // moved along with them.
    EXPECT_EQ(s.Selection(), "BE");
    h.Release();
}
