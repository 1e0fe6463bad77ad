/*
 * Checks the vertical, horizontal and grid layout groups against child centres and sizes worked
 * out by hand. Each test puts one group on a 400 x 300 box, adds children and lets the group place
 * them, either at once through LayoutNow or during a scene frame. The tests that use a frame after
 * a change show that the group notices toggled or resized children by itself. Coordinates are
 * local to the box, with y growing upwards.
 */
#include "platform/LayoutGroup.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/GridLayoutGroup.h"
#include "platform/HorizontalLayoutGroup.h"
#include "platform/Scene.h"
#include "platform/VerticalLayoutGroup.h"

using namespace ww;

namespace {
constexpr float DT = 1.f / 60.f;

class LayoutTest : public ::testing::Test {
protected:
    Scene scene;
    // Initialised from the scene, so it has to stay declared after it.
    Node& box = scene.Root().AddChild("box");

    LayoutTest() { box.Rect().SetCentered({400, 300}); } // local rect: x -200..200, y -150..150

    // Children are added in index order, which is the order the groups place them in. The scene's
    // tree owns them; the vector only points at them.
    std::vector<Node*> Kids(int n, Vec2 size) {
        std::vector<Node*> out;
        for (int i = 0; i < n; ++i) {
            Node& c = box.AddChild("c" + std::to_string(i));
            c.Rect().SetCentered(size);
            out.push_back(&c);
        }
        return out;
    }
    static Vec2 Centre(Node* n) { return n->Rect().LocalPosition(); }
};
} // namespace

TEST_F(LayoutTest, VerticalStacksFromTheTopWithPaddingSpacingAndAlignmentSkippingInactiveChildren) {
    auto& v = box.AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom.
    v.padding = {10, 20, 5, 0};
    v.spacing = 4;
    v.childAlignment = Alignment::UpperRight;
    auto kids = Kids(3, {100, 50});
    kids[1]->SetActive(false);
    scene.Tick(DT);
    // Inner rectangle: x -190..180, top 145.
    EXPECT_EQ(Centre(kids[0]), (Vec2{130, 120}));
    // The right edge 180 less half of 100 gives x 130, and the top 145 less half of 50 gives y
    // 120. The inactive child takes neither a row nor a gap, so this one sits just 50 + 4 = 54
    // lower.
    EXPECT_EQ(Centre(kids[2]), (Vec2{130, 120 - 54}));
    kids[1]->SetActive(true); // noticed without being told
    scene.Tick(DT);
    EXPECT_EQ(Centre(kids[1]), (Vec2{130, 66}));
    EXPECT_EQ(Centre(kids[2]), (Vec2{130, 12}));
}

TEST_F(LayoutTest, VerticalCanControlWidthsAndFitItsHeightToTheRows) {
    // With the pivot on the top edge, local y 0 is the top of the box and the rows get negative
    // positions, whatever height the fit arrives at.
    box.Rect().SetPivot({0.5f, 1}); // a scroll content grows downwards
    auto& v = box.AddComponent<VerticalLayoutGroup>();
    v.controlChildWidth = v.childForceExpandWidth = true;
    v.fitHeight = true;
    v.spacing = 10;
    v.padding.top = 8;
    auto kids = Kids(4, {50, 100});
    v.LayoutNow();
    EXPECT_EQ(box.Rect().Size(), (Vec2{400, 8 + 4 * 100 + 3 * 10}));
    EXPECT_EQ(kids[0]->Rect().Size(), (Vec2{400, 100}));
    EXPECT_EQ(Centre(kids[0]), (Vec2{0, -8 - 50}));
    // Three rows and three gaps lie above the last child: -8 - 300 - 30 - 50 = -388.
    EXPECT_EQ(Centre(kids[3]), (Vec2{0, -8 - 350 - 30}));
    kids[3]->Rect().SetSize({400, 300}); // a row that expands
    scene.Tick(DT);
    // Three rows of 100 and one of 300 make 600, plus the padding and three gaps: 638.
    EXPECT_EQ(box.Rect().Size().y, 8 + 600 + 30);
}

TEST_F(LayoutTest, VerticalMiddleAlignmentCentresTheBlockAndChildScaleCounts) {
    auto& v = box.AddComponent<VerticalLayoutGroup>();
    v.childAlignment = Alignment::MiddleCenter;
    v.childScaleHeight = true;
    auto kids = Kids(2, {100, 100});
    kids[1]->Rect().SetLocalScale(0.5f);
    v.LayoutNow();
    // Block of 150 in a 300 high box: top at 75.
    EXPECT_EQ(Centre(kids[0]), (Vec2{0, 25}));
    // The scaled child counts as 50 high. The first ends at 75 - 100 = -25, so the second has its
    // centre at -25 - 25 = -50.
    EXPECT_EQ(Centre(kids[1]), (Vec2{0, -50}));
}

TEST_F(LayoutTest, HorizontalLinesUpFromTheLeftAndCanShareOutTheWidth) {
    auto& h = box.AddComponent<HorizontalLayoutGroup>();
    h.padding = {10, 10, 0, 0};
    h.spacing = 20;
    h.childAlignment = Alignment::LowerLeft;
    auto kids = Kids(2, {60, 40});
    h.LayoutNow();
    // Left edge -200 + 10, plus half of 60, gives -160; the bottom -150 plus half of 40 gives
    // -130. The next child is 60 + 20 further right.
    EXPECT_EQ(Centre(kids[0]), (Vec2{-160, -130}));
    EXPECT_EQ(Centre(kids[1]), (Vec2{-80, -130}));
    h.controlChildWidth = h.childForceExpandWidth = true;
    h.controlChildHeight = h.childForceExpandHeight = true;
    h.LayoutNow();
    // The width left after padding and one gap is 400 - 20 - 20 = 360, so each child gets 180. The
    // second starts at -190 + 180 + 20 = 10 and has its centre at 100.
    EXPECT_EQ(kids[0]->Rect().Size(), (Vec2{180, 300}));
    EXPECT_EQ(Centre(kids[1]), (Vec2{100, 0}));
    kids[1]->SetActive(false); // the shares follow the active children, both ways
    scene.Tick(DT);
    // A lone child has no gap to pay for: 400 - 20 = 380.
    EXPECT_EQ(kids[0]->Rect().Size().x, 380);
    kids[1]->SetActive(true);
    scene.Tick(DT);
    EXPECT_EQ(kids[0]->Rect().Size().x, 180);
}

struct GridCase {
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    GridLayoutGroup::Constraint constraint;
    int count;
    Vec2 third; // centre of the third child
};

TEST_F(LayoutTest, GridFillsCellsFromItsCornerAlongItsAxis) {
    using G = GridLayoutGroup;
    // Cells of 100 x 50 with spacing 10 x 5 in a 400 x 300 box, aligned to the upper left.
    const GridCase cases[] = {
        {G::Corner::UpperLeft, G::Axis::Horizontal, G::Constraint::Flexible, 0, {-200 + 220 + 50, 150 - 25}},
        {G::Corner::UpperLeft,
         G::Axis::Horizontal,
         G::Constraint::FixedColumnCount,
         2,
         {-150, 150 - 55 - 25}},
        {G::Corner::UpperLeft, G::Axis::Vertical, G::Constraint::FixedRowCount, 2, {-40, 125}},
        {G::Corner::UpperRight, G::Axis::Horizontal, G::Constraint::FixedColumnCount, 2, {-40, 70}},
        {G::Corner::LowerLeft, G::Axis::Horizontal, G::Constraint::FixedColumnCount, 2, {-150, 125}},
    };
    auto kids = Kids(4, {10, 10});
    auto& g = box.AddComponent<GridLayoutGroup>();
    g.cellSize = {100, 50};
    g.spacing = {10, 5};
    // Flexible fits three columns, as 3 * 100 + 2 * 10 = 320 while a fourth would need 430. With
    // two columns the third child opens the second row. From the upper right that is the right
    // column, with its centre at -200 + 110 + 50 = -40; from the lower left the second row is the
    // upper one, so y is 125 again.
    for (const GridCase& c : cases) {
        g.startCorner = c.corner;
        g.startAxis = c.axis;
        g.constraint = c.constraint;
        g.constraintCount = c.count;
        g.LayoutNow();
        // The cell size replaces the child's own 10 x 10.
        EXPECT_EQ(kids[2]->Rect().Size(), (Vec2{100, 50}));
        EXPECT_EQ(Centre(kids[2]), c.third) << static_cast<int>(c.corner) << "/" << static_cast<int>(c.axis);
    }
}

TEST_F(LayoutTest, GridCentresItsBlockAndFitsItsContainer) {
    auto& g = box.AddComponent<GridLayoutGroup>();
    g.cellSize = {100, 100};
    g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g.constraintCount = 3;
    g.childAlignment = Alignment::MiddleCenter;
    auto kids = Kids(5, {1, 1});
    kids[4]->SetActive(false);
    g.LayoutNow();
    EXPECT_EQ(Centre(kids[0]), (Vec2{-100, 50}));
    // Four active children in three columns make two rows, a block of 300 x 200 with its corner at
    // (-150, 100). The fourth child starts the second row.
    EXPECT_EQ(Centre(kids[3]), (Vec2{-100, -50}));
    g.fitHeight = true;
    g.padding = {0, 0, 10, 10};
    g.LayoutNow();
    // Two rows of 100 plus 10 above and 10 below.
    EXPECT_EQ(box.Rect().Size().y, 220);
}
