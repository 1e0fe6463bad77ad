// The chapter bar: building its steps, the timing of a step being marked, the full bar starting over,
// and which markers and colours a range of steps shows.
#include <gtest/gtest.h>

#include "core/LetterTextBase.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/ParticleBurst.h"
#include "platform/Text.h"
#include "play/ProgressItem.h"
#include "support/GameHarness.h"

namespace {

// The bar tests give unmarked and marked steps two distinct colours, so a label's colour alone
// tells which state it was last painted for.
const ww::Color UNMARKED_TEXT = ww::Color::White();
const ww::Color MARKED_TEXT = ww::Color::FromRgb(0x6B3A0A);

struct Bar {
    ProgressItem* bar = nullptr;
    ww::ParticleBurst* effect = nullptr;
};

// The build callback fills out by reference while the harness is constructed, so each test
// declares its Bar before the GameHarness. Fewer containers than ten make a shorter bar.
GameHarnessOptions BarScene(Bar& out, int containers = 10) {
    GameHarnessOptions o;
    o.build = [&out, containers](ww::Scene&, ww::Node& root) {
        ww::Node& node = root.AddChild("bar");
        auto& bar = node.AddComponent<ProgressItem>();
        // Go by the pairing here and not by the field names: colorUnlock is the label colour of an
        // unmarked step, colorNotUnlock that of a marked one.
        bar.colorUnlock = UNMARKED_TEXT;
        bar.colorNotUnlock = MARKED_TEXT;
        for (int i = 0; i < containers; ++i) {
            ww::Node& c = node.AddChild("step_" + std::to_string(i + 1));
            // Steps are 80 wide and 90 apart, which leaves a gap of 10: step 0 sits at x = -400,
            // step 9 at 410.
            c.Rect().SetCentered({80, 80}, {i * 90.f - 400.f, 0});
            bar.containers.push_back(&c);
        }
        // The order of the children matters: the tile comes first because the Init test expects
        // each blockNormalImage entry to be the image on the step's child 0. The letter needs its
        // letterText before it is returned, as the step number and colour are read back through
        // it.
        bar.progressItemTemplate = [](ww::Node& container, int) -> LetterTextBase& {
            ww::Node& step = container.AddChild("step");
            step.AddChild("tile").AddComponent<ww::Image>();
            step.AddChild("marker").AddComponent<ww::Image>();
            auto& letter = step.AddComponent<LetterTextBase>();
            letter.letterText = &step.AddChild("number").AddComponent<ww::Text>();
            return letter;
        };
        out.effect = &node.AddChild("effectUnlock").AddComponent<ww::ParticleBurst>();
        bar.effectUnlock = out.effect;
        // Init comes after the containers, the template and the effect are set, since the steps
        // are built from them. The tests therefore start with a finished bar.
        bar.Init();
        out.bar = &bar;
    };
    return o;
}

int MarkedCount(const ProgressItem& bar) {
    int n = 0;
    for (int i = 0; i < static_cast<int>(bar.progressItems.size()); ++i)
        n += bar.IsMarked(i) ? 1 : 0;
    return n;
}

} // namespace

TEST(ProgressItem, InitMakesNumberedUnmarkedStepsInTheirContainers) {
    Bar b;
    GameHarness h(BarScene(b));
    ASSERT_EQ(b.bar->progressItems.size(), 10u);
    ASSERT_EQ(b.bar->blockNormalImage.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        LetterTextBase* step = b.bar->progressItems[static_cast<std::size_t>(i)];
        EXPECT_EQ(step->GetLetter(), std::to_string(i + 1));
        EXPECT_EQ(step->GetNode().Parent(), b.bar->containers[static_cast<std::size_t>(i)]);
        EXPECT_EQ(b.bar->blockNormalImage[static_cast<std::size_t>(i)],
                  step->GetNode().Child(0).GetComponent<ww::Image>());
        EXPECT_FALSE(b.bar->IsMarked(i));
        EXPECT_EQ(step->GetLetterText()->color, UNMARKED_TEXT);
    }
    EXPECT_FALSE(b.effect->GetNode().ActiveSelf());
    b.bar->Init(); // a second call builds nothing more
    EXPECT_EQ(b.bar->progressItems.size(), 10u);
}

TEST(ProgressItem, UpdateProgressMarksAfterTheDelayAndCallsBackHalfADelayLater) {
    Bar b;
    GameHarness h(BarScene(b));
    // The end is exclusive: this marks steps 0 to 3 and sets the progress to 4, so the next
    // UpdateProgress works on index 4, the fifth step.
    b.bar->VisibleProgressItem(0, 4, true);
    int calls = 0;
    b.bar->UpdateProgress([&] { ++calls; });
    // The count moves to 5 at once, while the marker follows only after the delay. Code that reads
    // both in between sees them differ.
    EXPECT_EQ(b.bar->currentProgress, 5);
    EXPECT_TRUE(b.effect->GetNode().ActiveSelf());
    EXPECT_TRUE(b.effect->IsPlaying());
    // World positions are compared because the effect is a child of the bar and the step is a
    // child of its container, so their local positions do not share a space.
    const ww::Vec2 at = b.effect->GetNode().Rect().WorldPosition();
    const ww::Vec2 step = b.bar->progressItems[4]->GetRect().WorldPosition();
    EXPECT_NEAR(at.x, step.x, 1e-4f);
    EXPECT_NEAR(at.y, step.y, 1e-4f);

    // The checks bracket each event: unmarked at 0.95 s and marked at 1.05 s, then no call at 1.45
    // s and one call at 1.55 s.
    h.Advance(0.95f);
    EXPECT_FALSE(b.bar->IsMarked(4));
    h.Advance(0.1f);
    EXPECT_TRUE(b.bar->IsMarked(4));
    EXPECT_EQ(b.bar->progressItems[4]->GetLetterText()->color, MARKED_TEXT);
    h.Advance(0.4f);
    EXPECT_EQ(calls, 0);
    h.Advance(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(b.bar->complete);
    EXPECT_EQ(b.bar->currentProgress, 5);
}

TEST(ProgressItem, TheTenthStepCompletesTheBarWhichEmptiesOnRefresh) {
    Bar b;
    GameHarness h(BarScene(b));
    b.bar->VisibleProgressItem(0, 9, true);
    bool completeAtCallBack = false;
    // The flag is sampled inside the callback, which proves that it is already set when the caller
    // is told, not just some time afterwards.
    b.bar->UpdateProgress([&] { completeAtCallBack = b.bar->complete; });
    h.Advance(1.6f);
    EXPECT_TRUE(completeAtCallBack);
    // The count has wrapped from 9 past the tenth step to 0, yet all ten markers stay until
    // RefeshProgressItem clears them along with the complete flag.
    EXPECT_EQ(b.bar->currentProgress, 0);
    EXPECT_EQ(MarkedCount(*b.bar), 10);

    b.bar->RefeshProgressItem();
    EXPECT_FALSE(b.bar->complete);
    EXPECT_EQ(MarkedCount(*b.bar), 0);
    b.bar->VisibleProgressItem(0, 2, true);
    b.bar->RefeshProgressItem(); // not full: nothing changes
    EXPECT_EQ(MarkedCount(*b.bar), 2);
}

TEST(ProgressItem, VisibleProgressItemSetsMarkersColoursAndProgress) {
    struct Case {
        // The range includes start and excludes end: {2, 4, false} clears steps 2 and 3 of the six
        // marked ones and leaves four.
        int start, end;
        bool visible;
        int marked;
    };
    // Each case starts from steps 0..5 marked.
    const Case cases[] = {
        {0, 3, true, 6},    // marking marked steps again changes nothing
        {0, 10, false, 0},  // unmark the whole bar
        {2, 4, false, 4},   // a range in the middle
        {-3, 20, true, 10}, // out of range ends are clipped
    };
    for (const Case& c : cases) {
        Bar b;
        GameHarness h(BarScene(b));
        b.bar->VisibleProgressItem(0, 6, true);
        b.bar->VisibleProgressItem(c.start, c.end, c.visible);
        SCOPED_TRACE(std::to_string(c.start) + ".." + std::to_string(c.end));
        EXPECT_EQ(MarkedCount(*b.bar), c.marked);
        // The progress takes the end as given, neither clipped nor dependent on visible: {-3, 20,
        // true} leaves 20 with ten steps marked, {0, 10, false} leaves 10 with none.
        EXPECT_EQ(b.bar->currentProgress, c.end);
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(b.bar->progressItems[static_cast<std::size_t>(i)]->GetLetterText()->color,
                      b.bar->IsMarked(i) ? MARKED_TEXT : UNMARKED_TEXT);
    }
}

TEST(ProgressItem, ProgressOfTwentyThreeShowsThreeMarkedSteps) {
    Bar b;
    GameHarness h(BarScene(b));
    b.bar->VisibleProgressItem(0, 10, false);
    // 23 % 10 is 3, so steps 0 to 2 are marked. The clearing call before it left the progress at
    // 10, which this one replaces with 3.
    b.bar->VisibleProgressItem(0, 23 % 10, true);
    EXPECT_EQ(MarkedCount(*b.bar), 3);
    EXPECT_TRUE(b.bar->IsMarked(2));
    EXPECT_FALSE(b.bar->IsMarked(3));
    EXPECT_EQ(b.bar->currentProgress, 3);
}

TEST(ProgressItem, TooFewContainersGiveAShorterBarThatStillCallsBack) {
    Bar b;
    GameHarness h(BarScene(b, 3));
    ASSERT_EQ(b.bar->progressItems.size(), 3u);
    b.bar->VisibleProgressItem(0, 3, true);
    int calls = 0;
    b.bar->UpdateProgress([&] { ++calls; }); // no fourth step to mark
    h.Advance(1.6f);
    EXPECT_EQ(calls, 1);
    // The progress counts on from 3 to 4 although only three steps exist, and running past the
    // built steps does not complete the bar.
    EXPECT_EQ(b.bar->currentProgress, 4);
    EXPECT_FALSE(b.bar->complete);
}
