// The recycling list: rows exist only where their placeholders overlap the viewport, whatever the list's
// length and wherever it is scrolled; one row expands and collapses with its animation and is brought
// to the middle without scrolling past either end of the content.
#include "ui/ExpandableListHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ScrollRect.h"
#include "platform/VerticalLayoutGroup.h"
#include "ui/ScrollItemPools.h"

using namespace ScrollRectFrameWork;
using ww::Node;
using ww::Vec2;

namespace {
// One frame at 60 per second; the tests move time on in whole frames.
constexpr float DT = 1.f / 60.f;
constexpr float ROW = 100, VIEW = 1000; // ten rows fit the view exactly

// Totals over all rows of one test. Rows share them through a pointer, so calls on a row that has
// since been given back still count.
struct Counts {
    int created = 0, initialized = 0, setups = 0, removed = 0, collapsed = 0;
};

// A row that records what the list tells it. Rows are reused for other data, so shown and
// setupExpanded hold only what the latest Setup passed.
class ProbeItem : public ExpandableListItem<int> {
public:
    // Points at the fixture's totals and is not owned. The create function sets it before handing
    // the row to the list, since the callbacks below write through it unchecked.
    Counts* counts = nullptr;
    int shown = -1; // the data item of the last Setup
    bool setupExpanded = false;
    void Initialize(int&) override { ++counts->initialized; }
    void Setup(int& data, bool isExpanded) override {
        ++counts->setups;
        shown = data;
        setupExpanded = isExpanded;
    }
    void Removed() override { ++counts->removed; }
    void Collapsed() override { ++counts->collapsed; }
    using ExpandableListItemBase::Collapse;
    using ExpandableListItemBase::Expand;
};

// A 600 x 1000 view at the canvas centre; its content hangs from the view's top and stacks the
// placeholders. Data item i is 1000 + i, so a row shows which item it is bound to.
class ListTest : public ::testing::Test {
protected:
    // The order of these members matters. The initializers of view and content need the scene, and
    // list comes last so that it is destroyed before the scene and the totals it refers to.
    ww::Scene scene;
    Node& view = scene.Root().AddChild("view");
    Node& content = view.AddChild("content");
    ww::ScrollRect* scroll = nullptr;
    Counts counts;
    std::unique_ptr<ExpandableListHandler<int>> list;

    ListTest() {
        view.Rect().SetCentered({600, VIEW});
        // Anchored and pivoted at the view's top edge, the content grows downward, and its
        // anchored y is the distance scrolled: 0 at the top, count * ROW - VIEW at the end.
        content.Rect().SetAnchors({0, 1}, {1, 1});
        content.Rect().SetPivot({0.5f, 1});
        content.Rect().SetSizeDelta({0, 0});
        auto& layout = content.AddComponent<ww::VerticalLayoutGroup>();
        // The content's height follows from the placeholders, which lets the tests read it as the
        // length of the whole list.
        layout.fitHeight = true;
        layout.childAlignment = ww::Alignment::UpperCenter;
        // Inertia is off so that the content rests exactly where a scroll or drag leaves it and
        // positions can be compared.
        scroll = &view.AddComponentWith<ww::ScrollRect>([&](ww::ScrollRect& s) {
            s.content = &content;
            s.viewport = &view;
            s.inertia = false;
        });
    }

    // Call this before using list, which is null until then. The duration is that of one expand or
    // collapse animation in seconds; the tests advance 0.6 s to get past the default of 0.5.
    void Build(int count, float duration = 0.5f) {
        std::vector<int> data;
        for (int i = 0; i < count; ++i)
            data.push_back(1000 + i);
        ListItemTemplate<int> row;
        row.size = {600, ROW};
        // Called when the list needs a row beyond those it can reuse. The new node goes under the
        // parent that the list passes in, and the list gets only a reference.
        row.create = [this](Node& parent) -> ExpandableListItem<int>& {
            Node& n = parent.AddChild("row");
            auto& item = n.AddComponent<ProbeItem>();
            item.counts = &counts;
            return item;
        };
        list = std::make_unique<ExpandableListHandler<int>>(std::move(data), std::move(row), content, *scroll,
                                                            duration);
        // Hooked up before Setup so that the first rows are counted too.
        list->OnItemCreated = [this](ExpandableListItemBase&) { ++counts.created; };
        list->Setup();
        Frames(1);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Tick(DT);
    }
    // Rounds to the nearest whole frame: 0.25 s gives 15 frames and 0.6 s gives 36. Without the
    // 0.5 a quotient just under 36 would be cut to 35.
    void Advance(float seconds) { Frames(static_cast<int>(seconds / DT + 0.5f)); }
    float Position() const { return content.Rect().AnchoredPosition().y; }
    // Runs a frame after the move so that the rows have caught up before a test looks at them.
    void ScrollTo(float y) {
        scroll->SetContentPosition({0, y});
        Frames(1);
    }
    // Null when placeholder i holds no row. The cast is valid because Build's create function
    // makes nothing but ProbeItems.
    ProbeItem* Row(int i) const { return static_cast<ProbeItem*>(list->ItemAt(i)); }

    // Whether placeholder i overlaps the view on the canvas (touching edges do not count).
    bool Overlaps(int i) const {
        const ww::Rect p = list->Placeholder(i)->Rect().CanvasRect(), v = view.Rect().CanvasRect();
        // The slack keeps rounding from turning a touching edge into an overlap: with the list at
        // its top, row 10 begins exactly at the view's bottom edge.
        return p.y < v.YMax() - 0.01f && p.YMax() > v.y + 0.01f;
    }
    // Every placeholder holds a row exactly while it overlaps the view, bound to its own item.
    void ExpectRowsMatchTheView(const std::string& when) const {
        int overlapping = 0;
        for (int i = 0; i < list->PlaceholderCount(); ++i) {
            const bool overlaps = Overlaps(i);
            overlapping += overlaps ? 1 : 0;
            ProbeItem* row = Row(i);
            // A failed ASSERT leaves only this helper and the calling test goes on, so the message
            // carries the moment and the row.
            ASSERT_EQ(row != nullptr, overlaps) << when << ": row " << i;
            if (row) {
                EXPECT_EQ(row->shown, 1000 + i) << when;
                EXPECT_EQ(row->Index, i) << when;
                // Two levels up, because a row is a child of its placeholder and the placeholder a
                // child of the content.
                EXPECT_EQ(&row->GetNode().Parent()->Parent()->Rect(), &content.Rect()) << when;
            }
        }
        // Compares the list's own count as well, which would reveal a live row that no index leads
        // to.
        EXPECT_EQ(list->LiveItemCount(), overlapping) << when;
    }
};
} // namespace

TEST_F(ListTest, ALongListHasAPlaceholderPerItemButRowsOnlyForTheView) {
    Build(200);
    EXPECT_EQ(list->PlaceholderCount(), 200);
    EXPECT_FLOAT_EQ(content.Rect().Size().y, 200 * ROW) << "the content has its full height from the start";
    EXPECT_EQ(list->LiveItemCount(), 10) << "the eleventh row only touches the view's bottom edge";
    EXPECT_EQ(counts.created, 10);
    EXPECT_EQ(counts.initialized, 10);
    EXPECT_EQ(list->TopItemIndex(), 0);
    EXPECT_EQ(list->BottomItemIndex(), 9);
    // The pool's node is found under the content too, yet the height checked above is exactly 200
    // rows, so it must take no room in the layout.
    ASSERT_NE(content.Find(ExpandableListCore::POOL_NAME), nullptr);
    ExpectRowsMatchTheView("after setup");
}

TEST_F(ListTest, ScrollingTheWholeListKeepsTheRowCountFlatAndReusesTheRows) {
    Build(200);
    // A step of 37 stops at many different offsets within a row. Off a row boundary the view cuts
    // two rows and shows 11: at 37 it spans 37..1037, which is rows 0 to 10. Hence the limit.
    for (float y = 0; y <= 200 * ROW - VIEW; y += 37) {
        ScrollTo(y);
        ASSERT_LE(list->LiveItemCount(), 11) << "at " << y;
    }
    // The loop's last stop is 18981, just short of the end at 20000 - 1000 = 19000.
    ScrollTo(200 * ROW - VIEW);
    ExpectRowsMatchTheView("at the end");
    EXPECT_EQ(list->BottomItemIndex(), 199);
    EXPECT_LE(list->CreatedItemCount(), 11) << "rows leaving the view are given back and used again";
    EXPECT_EQ(counts.created, list->CreatedItemCount());
    // Rows 0 to 189 leave through the top on the way down, so 150 is a loose lower bound.
    EXPECT_GT(counts.removed, 150);
    // Back up in one jump past every row, and into the middle.
    ScrollTo(0);
    ExpectRowsMatchTheView("back at the top");
    // The view spans 8750..9750, so rows 87 and 97 are each half visible.
    ScrollTo(8750);
    ExpectRowsMatchTheView("in the middle");
    EXPECT_LE(list->CreatedItemCount(), 11);
}

TEST_F(ListTest, ADragScrollsTheRowsIntoView) {
    Build(50);
    // The pointer goes from y -300 to 200 in steps of 50, one per frame. Those 500 units push five
    // rows out at the top, which makes row 5 the first one visible.
    scene.PointerDown({0, -300});
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        scene.PointerMove({0, -300 + 50.f * static_cast<float>(i)});
        Frames(1);
    }
    scene.PointerUp({0, 200});
    Frames(1);
    EXPECT_NEAR(Position(), 500, 1);
    ExpectRowsMatchTheView("after the drag");
    EXPECT_EQ(list->TopItemIndex(), 5);
}

TEST_F(ListTest, ExpandingTheLastRowNeverScrollsPastTheContentsEnd) {
    Build(30);
    // The scroll starts at 2000. Expanded, row 29 spans 2900..3300, and centring it would need
    // 3100 - 500 = 2600, but the content then ends at 3300, so the scroll must stop at 2300.
    ScrollTo(30 * ROW - VIEW);
    list->ExpandListItem(29, 300);
    EXPECT_TRUE(list->IsExpandingOrCollapsing());
    EXPECT_FALSE(scroll->Enabled()) << "no scrolling while it animates";
    // Half of the 0.5 s animation. Only bounds are checked for the height, so the test does not
    // depend on the easing curve.
    Advance(0.25f);
    EXPECT_TRUE(list->IsExpandingOrCollapsing());
    const float halfway = list->Placeholder(29)->Rect().Size().y;
    EXPECT_GT(halfway, ROW);
    EXPECT_LT(halfway, ROW + 300);
    ExpectRowsMatchTheView("halfway");
    Advance(0.3f);
    EXPECT_FALSE(list->IsExpandingOrCollapsing());
    EXPECT_TRUE(scroll->Enabled());
    EXPECT_FLOAT_EQ(list->Placeholder(29)->Rect().Size().y, ROW + 300);
    EXPECT_FLOAT_EQ(content.Rect().Size().y, 30 * ROW + 300);
    EXPECT_NEAR(Position(), 30 * ROW + 300 - VIEW, 0.5f)
        << "the end of the content stays at the view's bottom";
    EXPECT_EQ(list->ExpandedItemIndex(), 29);
    ASSERT_NE(Row(29), nullptr);
    EXPECT_TRUE(Row(29)->IsExpanded);
    ExpectRowsMatchTheView("expanded");
    // A scroll after it settles stays inside the content too.
    Frames(30);
    EXPECT_NEAR(Position(), 30 * ROW + 300 - VIEW, 0.5f);
}

TEST_F(ListTest, ExpandingTheFirstRowNeverScrollsAboveTheTop) {
    Build(30);
    // Row 0 grows to 0..500. Centring it would ask for 250 - 500 = -250, so the scroll has to be
    // held at 0.
    list->ExpandListItem(0, 400);
    Advance(0.6f);
    EXPECT_FLOAT_EQ(Position(), 0);
    EXPECT_FLOAT_EQ(list->Placeholder(0)->Rect().Size().y, ROW + 400);
    ExpectRowsMatchTheView("first row expanded");
}

TEST_F(ListTest, ARowInTheMiddleComesToTheViewsMiddle) {
    Build(30);
    list->ExpandListItem(12, 200);
    Advance(0.6f);
    // Row 12 now spans 1200..1500 below the content's top; its centre 1350 is at the view's middle.
    EXPECT_NEAR(Position(), 1350 - VIEW / 2, 0.5f);
    ExpectRowsMatchTheView("middle row expanded");
}

TEST_F(ListTest, CollapsingGivesTheRowItsHeightBackAndTellsIt) {
    Build(30);
    list->ExpandListItem(4, 300);
    Advance(0.6f);
    // Expanded, row 4 spans 400..800 and its centre at 600 puts the scroll at 100, so the row is
    // on screen and has an item to call.
    ProbeItem* row = Row(4);
    ASSERT_NE(row, nullptr);
    // Collapses through the row instead of the list, so its request has to reach the handler. The
    // flag and the expanded index change at once, while the height and the Collapsed call wait for
    // the animation's end.
    row->Collapse();
    EXPECT_TRUE(list->IsExpandingOrCollapsing());
    EXPECT_FALSE(row->IsExpanded);
    EXPECT_EQ(list->ExpandedItemIndex(), -1);
    EXPECT_EQ(counts.collapsed, 0) << "only at the animation's end";
    Advance(0.6f);
    EXPECT_FALSE(list->IsExpandingOrCollapsing());
    EXPECT_EQ(counts.collapsed, 1);
    EXPECT_FLOAT_EQ(list->Placeholder(4)->Rect().Size().y, ROW);
    EXPECT_FLOAT_EQ(content.Rect().Size().y, 30 * ROW);
    ExpectRowsMatchTheView("collapsed");
    // Collapsing a row that is not expanded does nothing.
    list->CollapseListItem(4);
    EXPECT_FALSE(list->IsExpandingOrCollapsing());
}

TEST_F(ListTest, ExpandingAnotherRowCollapsesTheFirstInTheSameAnimationAndIgnoresRequestsMeanwhile) {
    Build(30);
    list->ExpandListItem(1, 300);
    Advance(0.6f);
    // Row 1 is still open. The expanded index moves to 3 at once, and a single advance of 0.6 s
    // has to finish both the shrinking and the growing.
    list->ExpandListItem(3, 200);
    list->ExpandListItem(8, 500); // during the animation: ignored
    list->CollapseListItem(3);    // so is this
    EXPECT_EQ(list->ExpandedItemIndex(), 3);
    Advance(0.6f);
    EXPECT_FALSE(list->IsExpandingOrCollapsing());
    EXPECT_EQ(counts.collapsed, 1) << "row 1 was told it collapsed";
    EXPECT_FLOAT_EQ(list->Placeholder(1)->Rect().Size().y, ROW);
    EXPECT_FLOAT_EQ(list->Placeholder(3)->Rect().Size().y, ROW + 200);
    EXPECT_FLOAT_EQ(list->Placeholder(8)->Rect().Size().y, ROW);
    EXPECT_FALSE(Row(1)->IsExpanded);
    EXPECT_TRUE(Row(3)->IsExpanded);
    // The scroll counted row 1 shrinking: row 3 spans 300..600, its centre would be above the view's
    // middle, so the content stays at its top.
    EXPECT_FLOAT_EQ(Position(), 0);
    ExpectRowsMatchTheView("row 3 expanded");
}

TEST_F(ListTest, ExpandingWithoutAnimationEndsInTwoHundredthsOfASecond) {
    Build(30);
    list->ExpandListItem(2, 300, true);
    // Even without animation the change is not instant. A frame lasts about 0.017 s, less than the
    // 0.02 s this takes, so a second frame is needed.
    Frames(2);
    EXPECT_FALSE(list->IsExpandingOrCollapsing());
    EXPECT_FLOAT_EQ(list->Placeholder(2)->Rect().Size().y, ROW + 300);
}

TEST_F(ListTest, AScrollDuringTheExpansionIsHeldOffAndTheRowsFollowTheGrowingRow) {
    Build(60);
    ScrollTo(1000);
    list->ExpandListItem(15, 600);
    // Six frames, one for the press and eight for the drag make 15, or 0.25 s, so the whole drag
    // falls inside the 0.5 s animation.
    Frames(6);
    // The expansion scrolls the content itself, from 1000 towards 1350, so the position may
    // change. The check after the drag rules out only that the pointer's 480 units were added.
    const float before = Position();
    // The player drags and turns the wheel while the row grows.
    scene.PointerDown({0, -300});
    Frames(1);
    for (int i = 1; i <= 8; ++i) {
        scene.PointerMove({0, -300 + 60.f * static_cast<float>(i)});
        Frames(1);
        // Checked in each frame because the row's height and the scroll change together, and rows
        // may enter or leave the view at any moment of it.
        ExpectRowsMatchTheView("while growing, frame " + std::to_string(i));
    }
    scene.PointerUp({0, 180});
    EXPECT_NE(Position(), before + 480) << "the drag did not move the content";
    Advance(0.6f);
    EXPECT_FALSE(list->IsExpandingOrCollapsing());
    // Row 15 spans 1500..2200; its centre 1850 sits at the view's middle.
    EXPECT_NEAR(Position(), 1850 - VIEW / 2, 0.5f);
    ExpectRowsMatchTheView("after the expansion");
    // Scrolling works again afterwards.
    ScrollTo(3000);
    ExpectRowsMatchTheView("scrolled after");
}

TEST_F(ListTest, ResetGoesBackToTheTopWithEveryRowRebuiltAndNothingExpanded) {
    Build(40);
    list->ExpandListItem(20, 300);
    Advance(0.6f);
    // Read after the expansion, whose scrolling has already set up further rows.
    const int setups = counts.setups;
    // No frame is run after this call, so the position, heights and rows must all be right when it
    // returns.
    list->Reset();
    EXPECT_FLOAT_EQ(Position(), 0);
    EXPECT_EQ(list->ExpandedItemIndex(), -1);
    EXPECT_FLOAT_EQ(list->Placeholder(20)->Rect().Size().y, ROW);
    // The view at the top holds ten rows, and each is set up once more, no matter what it showed
    // before.
    EXPECT_EQ(counts.setups, setups + 10);
    ExpectRowsMatchTheView("after reset");
}

TEST_F(ListTest, RefreshBindsTheRowsOnScreenAgain) {
    Build(20);
    // The rows built above show 1000 and up, so a 7 can only come from the new data. The length
    // stays at 20 to match the placeholders.
    std::vector<int> data(20, 7);
    list->UpdateList(data);
    // UpdateList has to come first, since Refresh binds the rows to the data the list holds at
    // that time.
    list->Refresh();
    EXPECT_EQ(Row(0)->shown, 7);
    EXPECT_EQ(Row(9)->shown, 7);
    EXPECT_EQ(list->PlaceholderCount(), 20);
}

TEST_F(ListTest, HiddenPlaceholdersTakeNoRoomAndHoldNoRow) {
    Build(20);
    // The end of the range is exclusive: rows 2, 3 and 4 are hidden and row 5 stays. The frame
    // after it lets the layout close the gap and the rows follow.
    list->VisibleListItem(2, 5, false);
    Frames(1);
    EXPECT_EQ(Row(2), nullptr);
    EXPECT_EQ(Row(4), nullptr);
    EXPECT_NE(Row(12), nullptr) << "three rows hidden: rows 10 to 12 move up into the view";
    EXPECT_EQ(Row(13), nullptr);
    list->VisibleListItem(2, 5, true);
    Frames(1);
    EXPECT_NE(Row(3), nullptr);
    EXPECT_EQ(Row(12), nullptr);
}

namespace {
class BoxedItem : public BaseScrollItem {
public:
    std::string shown;
    void Setup(BaseScrollData& data, bool) override {
        // The pointer form of any_cast gives null for data of another type instead of throwing,
        // and the row then shows an empty text.
        const std::string* text = std::any_cast<std::string>(&data.data);
        shown = text ? *text : "";
    }
};
} // namespace

TEST_F(ListTest, ScrollItemPoolsSetUpAgainKeepsItsPlaceholdersAndRebindsTheRows) {
    int inits = 0;
    // Works on the fixture's view and content without calling Build, so list stays null and the
    // handler made by this component is the only one filling the content.
    auto& pools = view.AddComponentWith<ScrollItemPools>([&](ScrollItemPools& p) {
        p.scrollRect = scroll;
        p.container = &content;
        p.itemTemplate.size = {600, ROW};
        p.itemTemplate.create = [](Node& parent) -> ExpandableListItem<BaseScrollData>& {
            return parent.AddChild("row").AddComponent<BoxedItem>();
        };
    });
    // There is no handler until the first Setup brings the data.
    EXPECT_EQ(pools.Handler(), nullptr);
    pools.Setup(ScrollItemPools::GetBaseScrollDataList(std::vector<std::string>{"a", "b", "c"}),
                [&] { ++inits; });
    ASSERT_NE(pools.Handler(), nullptr);
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(pools.Handler()->PlaceholderCount(), 3);
    // Five items meet the three placeholders of the first call. Their number stays, while row 0
    // now shows "x" in place of "a".
    pools.Setup(ScrollItemPools::GetBaseScrollDataList(std::vector<std::string>{"x", "y", "z", "w", "v"}),
                [&] { ++inits; });
    EXPECT_EQ(inits, 1) << "the first-time step runs once";
    EXPECT_EQ(pools.Handler()->PlaceholderCount(), 3) << "as many placeholders as the first setup made";
    auto* first = static_cast<BoxedItem*>(pools.Handler()->ItemAt(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->shown, "x");
    // Passed on to the handler. As in the list's own test without animation, two frames are run
    // before the result is read.
    pools.ExpandListItem(1, 100, true);
    Frames(2);
    EXPECT_EQ(pools.Handler()->ExpandedItemIndex(), 1);
}
