/*
 * Scrolls a tall content node inside a ScrollRect by drag, fling, wheel and normalized position,
 * and reads the result back from the content's anchored y. The fixture builds the view once per
 * test, and its Drag and Frames helpers turn gestures into pointer calls with a scene tick after
 * each move. The change reports gather in one vector that the tests inspect or clear.
 */
#include "platform/ScrollRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Scene.h"

using namespace ww;

namespace {
constexpr float DT = 1.f / 60.f;

// A 400 x 400 view at the canvas centre with a 400 x 1400 content hanging from its top: content y 0
// shows the top, 1000 the bottom.
class ScrollTest : public ::testing::Test {
protected:
    // The order of these members matters: each of the references is made from the one declared
    // above it, starting at the scene.
    Scene scene;
    Node& view = scene.Root().AddChild("view");
    Node& content = view.AddChild("content");
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    std::vector<Vec2> changes;
    Connection sub;

    ScrollTest() {
        view.Rect().SetCentered({400, 400});
        // Anchored to the full top edge with the pivot at the top, so the size delta adds nothing
        // to the 400 width and 1400 is the height. A positive y then lifts the content and shows
        // what lies lower.
        content.Rect().SetAnchors({0, 1}, {1, 1});
        content.Rect().SetPivot({0.5f, 1});
        content.Rect().SetSizeDelta({0, 1400});
        content.Rect().SetAnchoredPosition({0, 0});
        scroll.content = &content;
        sub = scroll.onValueChanged.Subscribe([this](Vec2 v) { changes.push_back(v); });
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Tick(DT);
    }
    float Y() const { return content.Rect().AnchoredPosition().y; }
    // A drag from `from` by `by`, in `steps` frames, released at once.
    void Drag(Vec2 from, Vec2 by, int steps = 5) {
        scene.PointerDown(from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            // Each step is measured from the start point, so rounding does not add up: 300 in 5
            // steps gives 60, 120 and so on to 300.
            scene.PointerMove(from + by * (static_cast<float>(i) / static_cast<float>(steps)));
            Frames(1);
        }
        scene.PointerUp(from + by);
        Frames(1);
    }
};
} // namespace

TEST_F(ScrollTest, ADragMovesTheContentWithTheFingerAndReportsTheChange) {
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.f);
    scroll.inertia = false;
    Drag({0, 0}, {50, 300});
    EXPECT_FLOAT_EQ(Y(), 300);
    EXPECT_EQ(content.Rect().AnchoredPosition().x, 0) << "horizontal scrolling is off";
    ASSERT_FALSE(changes.empty());
    EXPECT_FLOAT_EQ(changes.back().y, 1 - 300.f / 1000.f);
    Frames(30);
    EXPECT_FLOAT_EQ(Y(), 300) << "no inertia";
}

TEST_F(ScrollTest, AFlingCoastsAndSlowsDown) {
    // 50 units a frame for 4 frames, about 3000 units a second for the finger at release.
    Drag({0, -100}, {0, 200}, 4);
    float released = Y();
    EXPECT_GT(scroll.Velocity().y, 100);
    Frames(10);
    float v1 = scroll.Velocity().y;
    EXPECT_GT(Y(), released);
    Frames(30);
    EXPECT_LT(scroll.Velocity().y, v1);
    Frames(600);
    EXPECT_EQ(scroll.Velocity().y, 0);
    // Half a unit of slack past the bottom edge, as the view may stretch there.
    EXPECT_LE(Y(), 1000.5f);
    scroll.SetVelocity({0, 500});
    scroll.StopMovement();
    float y = Y();
    Frames(5);
    EXPECT_EQ(Y(), y);
}

TEST_F(ScrollTest, PastTheEdgeItStretchesElasticallyAndSpringsBack) {
    Drag({0, 0}, {0, -300}); // pulling down at the top
    EXPECT_LT(Y(), 0);
    EXPECT_GT(Y(), -300) << "the stretch gives less than the finger's travel";
    Frames(90);
    EXPECT_NEAR(Y(), 0, 0.5f);
    scroll.movementType = ScrollRect::Movement::Clamped;
    Drag({0, 0}, {0, -300});
    EXPECT_NEAR(Y(), 0, 1e-3f);
    // 1500 is more than the 1000 range, so a clamped view stops at the bottom edge.
    Drag({0, 0}, {0, 1500});
    EXPECT_NEAR(Y(), 1000, 1e-3f);
}

TEST_F(ScrollTest, NormalizedPositionMapsTheContentRange) {
    scroll.SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(Y(), 1000);
    // The position counts from the bottom: (1 - 0.25) * 1000 = 750.
    scroll.SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(Y(), 750);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.25f);
    changes.clear();
    Frames(1);
    ASSERT_EQ(changes.size(), 1u) << "one report per frame in which the content moved";
    Frames(3);
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(ScrollTest, TheWheelScrollsOnlyWhileThePointerIsOverTheView) {
    scene.PointerMove({0, 0});
    Frames(1);
    scene.GetInput().Wheel.Invoke({0, -1}); // towards the user: further down the list
    EXPECT_FLOAT_EQ(Y(), ScrollRect::WHEEL_PIXELS);
    scene.GetInput().Wheel.Invoke({0, 5});
    EXPECT_FLOAT_EQ(Y(), 0) << "stops at the top";
    // The view reaches 200 above and below the centre, so y 700 is well outside it.
    scene.PointerMove({0, 700});
    Frames(1);
    scene.GetInput().Wheel.Invoke({0, -1});
    EXPECT_FLOAT_EQ(Y(), 0);
}

TEST_F(ScrollTest, ADisabledViewDoesNotScroll) {
    scroll.SetEnabled(false);
    Drag({0, 0}, {0, 300});
    EXPECT_EQ(Y(), 0);
}
