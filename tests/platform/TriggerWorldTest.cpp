/*
 * Checks which colliders are told of a contact, in what order, and when nobody is told. Triggers
 * owns a scene and a log. Add places a named collider whose callbacks write to that log, and Frame
 * clears it, ticks the scene once and returns what that tick reported. The tests move, switch or
 * destroy nodes between frames, or inside a callback, and compare the lines. A change to a node
 * therefore shows up only in the next Frame, and an empty result means that nothing was announced,
 * not that nothing touches.
 */
#include "platform/TriggerWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Collider2D.h"
#include "platform/Node.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"

using namespace ww;

namespace {

constexpr float DT = 1.f / 60.f;

// A scene with named colliders that log their enter and exit calls as "self+other" / "self-other".
struct Triggers {
    Scene scene;
    std::vector<std::string> log;

    // The name is both the log label and the key for Scene::Find, so each collider of a test needs
    // its own. The callbacks capture this, so a Triggers object must stay at its address while its
    // scene can still call them.
    Collider2D& Add(const std::string& name, Collider2D::Shape shape, Vec2 size, Vec2 at,
                    Node* parent = nullptr) {
        Node& n = (parent ? *parent : scene.Root()).AddChild(name);
        n.Rect().SetCentered(size, at);
        auto& c = n.AddComponent<Collider2D>();
        c.shape = shape;
        // A width of 100 gives a radius of 50, the figure the circle distances in the tests rest
        // on.
        c.radius = size.x / 2;
        c.onTriggerEnter = [this, name](Collider2D& o) { log.push_back(name + "+" + o.GetNode().Name()); };
        c.onTriggerExit = [this, name](Collider2D& o) { log.push_back(name + "-" + o.GetNode().Name()); };
        return c;
    }
    std::vector<std::string> Frame() {
        // Without the clearing, enters of earlier frames would turn up again in this frame's
        // result.
        log.clear();
        scene.Tick(DT);
        return log;
    }
};

using Log = std::vector<std::string>;

} // namespace

TEST(TriggerWorld, APairEntersOnceWhileTouchingAndExitsOnceWhenApart) {
    Triggers t;
    t.Add("a", Collider2D::Shape::Circle, {100, 100}, {0, 0});
    Collider2D& b = t.Add("b", Collider2D::Shape::Box, {100, 100}, {300, 0});
    EXPECT_EQ(t.Frame(), Log{});
    b.GetNode().Rect().SetAnchoredPosition({80, 0}); // the box's edge 20 px into the circle
    EXPECT_EQ(t.Frame(), (Log{"a+b", "b+a"}));
    EXPECT_TRUE(t.scene.Triggers().Touching(b, *t.scene.Find("a")->GetComponent<Collider2D>()));
    // The box now spans x from 40 to 140 and y from -40 to 60, so it still reaches 10 px into the
    // circle of radius 50.
    b.GetNode().Rect().SetAnchoredPosition({90, 10}); // still touching: no second enter
    EXPECT_EQ(t.Frame(), Log{});
    EXPECT_EQ(t.Frame(), Log{});
    b.GetNode().Rect().SetAnchoredPosition({400, 0});
    EXPECT_EQ(t.Frame(), (Log{"a-b", "b-a"}));
    EXPECT_EQ(t.Frame(), Log{});
}

TEST(TriggerWorld, ShapesFollowTheNodesRotationScaleAndParents) {
    // In a's space b stands at x = 200 + parentScale * atB.x. So -99 puts the circles 101 apart
    // and -101 puts them 99 apart, on either side of the radii's sum of 100. In the third case
    // scale 2 gives x = 60, where scale 1 would leave b at 130 and apart.
    struct Case {
        const char* what;
        Collider2D::Shape shapeA, shapeB;
        Vec2 sizeB, atB;
        float rotationB;
        float parentScale; // b stands under a parent at (200, 0) with this scale
        bool touching;
    };
    // a: a 100 x 20 bar at the origin (or a circle of radius 50); b's place is in its parent.
    const Case cases[] = {
        {"circles apart",
         Collider2D::Shape::Circle,
         Collider2D::Shape::Circle,
         {100, 100},
         {-99, 0},
         0,
         1,
         false},
        {"circles touching",
         Collider2D::Shape::Circle,
         Collider2D::Shape::Circle,
         {100, 100},
         {-101, 0},
         0,
         1,
         true},
        {"a circle grown by its parent",
         Collider2D::Shape::Circle,
         Collider2D::Shape::Circle,
         {100, 100},
         {-70, 0},
         0,
         2,
         true},
        {"bars side by side",
         Collider2D::Shape::Box,
         Collider2D::Shape::Box,
         {100, 20},
         {-160, 40},
         0,
         1,
         false},
        {"a bar turned across the other",
         Collider2D::Shape::Box,
         Collider2D::Shape::Box,
         {100, 20},
         {-160, 40},
         90,
         1,
         true},
        {"a circle beside a box corner",
         Collider2D::Shape::Box,
         Collider2D::Shape::Circle,
         {40, 40},
         {-130, 30},
         0,
         1,
         false},
        {"a circle at a box corner",
         Collider2D::Shape::Box,
         Collider2D::Shape::Circle,
         {40, 40},
         {-140, 25},
         0,
         1,
         true},
    };
    // The turned bar is centred at (40, 40): unturned it starts at y = 30, above a's top edge at
    // 10, and turned it reaches down to -10. The corner cases measure from a's corner (50, 10):
    // the centre (70, 30) is about 28.3 away, beyond the radius of 20, and (60, 25) is about 18.0
    // away.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Triggers t;
        Node& parent = t.scene.Root().AddChild("parent");
        parent.Rect().SetCentered({10, 10}, {200, 0});
        parent.Rect().SetLocalScale(c.parentScale);
        t.Add("a", c.shapeA, c.shapeA == Collider2D::Shape::Circle ? Vec2{100, 100} : Vec2{100, 20}, {0, 0});
        Collider2D& b = t.Add("b", c.shapeB, c.sizeB, c.atB, &parent);
        b.GetNode().Rect().SetLocalRotation(c.rotationB);
        // The scene is new for each case, so a pair that touches has to report its enter in this
        // first frame.
        EXPECT_EQ(!t.Frame().empty(), c.touching);
    }
}

TEST(TriggerWorld, InactiveCollidersTakeNoPartAndEnterAfreshWhenSwitchedOn) {
    Triggers t;
    t.Add("a", Collider2D::Shape::Circle, {100, 100}, {0, 0});
    Collider2D& b = t.Add("b", Collider2D::Shape::Circle, {100, 100}, {50, 0});
    b.GetNode().SetActive(false);
    EXPECT_EQ(t.Frame(), Log{});
    // Only a is counted: a collider on an inactive node is not among those checked.
    EXPECT_EQ(t.scene.Triggers().Count(), 1u);
    b.GetNode().SetActive(true);
    EXPECT_EQ(t.Frame(), (Log{"a+b", "b+a"}));
    b.SetEnabled(false); // the contact ends without an exit call
    EXPECT_EQ(t.Frame(), Log{});
    b.SetEnabled(true);
    EXPECT_EQ(t.Frame(), (Log{"a+b", "b+a"}));
    // Switching off a's node also ends the contact silently, and b gets no exit call either.
    t.scene.Find("a")->SetActive(false);
    EXPECT_EQ(t.Frame(), Log{});
}

TEST(TriggerWorld, ACallbackMaySwitchOffOrDestroyCollidersOfTheSameStep) {
    Triggers t;
    Collider2D& a = t.Add("a", Collider2D::Shape::Circle, {100, 100}, {0, 0});
    Collider2D& b = t.Add("b", Collider2D::Shape::Circle, {100, 100}, {50, 0});
    // c overlaps both others, 40 from a and 90 from b with radii that add up to 100, so three
    // pairs start in the same step.
    t.Add("c", Collider2D::Shape::Circle, {100, 100}, {-40, 0});
    // a's first enter switches c off: c's own pairs of this step are dropped, nobody hears of c.
    a.onTriggerEnter = [&](Collider2D& o) {
        t.log.push_back("a+" + o.GetNode().Name());
        t.scene.Find("c")->SetActive(false);
    };
    EXPECT_EQ(t.Frame(), (Log{"a+b", "b+a"}));
    EXPECT_EQ(t.Frame(), Log{});

    // a's exit destroys b's node: b leaves the checks at once and hears nothing more.
    a.onTriggerExit = [&](Collider2D& o) {
        t.log.push_back("a-" + o.GetNode().Name());
        o.GetNode().Destroy();
    };
    b.GetNode().Rect().SetAnchoredPosition({500, 0});
    // b's own exit handler would have logged "b-a"; the line is absent because b was destroyed
    // during a's call, which came first.
    EXPECT_EQ(t.Frame(), (Log{"a-b"}));
    EXPECT_EQ(t.scene.Find("b"), nullptr);
    // Only a is left, since c is still switched off from the first part.
    EXPECT_EQ(t.scene.Triggers().Count(), 1u);

    // A callback that switches the other side off spares it its own call.
    Collider2D& d = t.Add("d", Collider2D::Shape::Box, {100, 100}, {0, 0});
    a.onTriggerEnter = [&](Collider2D& o) {
        t.log.push_back("a+" + o.GetNode().Name());
        o.SetEnabled(false);
    };
    // d lies right on a and has a logging handler of its own, yet "d+a" is missing because a's
    // callback disabled d before its turn.
    EXPECT_EQ(t.Frame(), (Log{"a+d"}));
    EXPECT_FALSE(t.scene.Triggers().Contains(d));
    EXPECT_EQ(t.Frame(), Log{});
}
