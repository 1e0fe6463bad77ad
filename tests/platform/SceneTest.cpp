/*
 * Checks the scene runtime from outside by building small node trees, feeding them activation
 * changes, pointer strokes or keys, and running frames with Tick. Helper components write what
 * reaches them into string lists, so a test can compare a complete call order with one expected
 * vector. Input is given between ticks and its effects are read after the next one. Geometry,
 * lookups and the pool are checked directly through return values.
 */
#include "platform/Scene.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/CanvasGroup.h"
#include "platform/InstancePool.h"
#include "platform/ScreenBase.h"
#include "platform/ScreenNavigator.h"

using namespace ww;

namespace {
// Tests count ticks rather than seconds; no expected value is computed from this step.
constexpr float DT = 1.f / 60.f;

// Writes one "tag:event" entry per life cycle call. Several recorders can share a log, which makes
// the order between different nodes visible as well as the order within one.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    bool throwInUpdate = false;

protected:
    void OnCreated() override { log_.push_back(tag_ + ":created"); }
    void OnEnable() override { log_.push_back(tag_ + ":enable"); }
    void Start() override { log_.push_back(tag_ + ":start"); }
    // The entry is written before the throw, so a failing update still shows up in the log.
    void Update(float) override {
        log_.push_back(tag_ + ":update");
        if (throwInUpdate)
            throw std::runtime_error("boom");
    }
    void OnDisable() override { log_.push_back(tag_ + ":disable"); }
    void OnPause(bool p) override { log_.push_back(tag_ + (p ? ":pause" : ":resume")); }
    void OnQuit() override { log_.push_back(tag_ + ":quit"); }
    void OnDestroy() override { log_.push_back(tag_ + ":destroy"); }

private:
    // Held by reference, and OnDestroy still writes to it, so the vector must outlive the scene.
    // The tests declare the log before the Scene for this reason: locals are destroyed in reverse
    // order.
    std::vector<std::string>& log_;
    std::string tag_;
};

// A solid rectangle that receives pointer events.
class Pad : public Component, public PointerHandler {
public:
    std::vector<std::string> events;
    bool drags = false;
    bool IsRaycastTarget() const override { return true; }
    void OnPointerDown(const PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(const PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(const PointerEventData&) override { events.push_back("click"); }
    // Returning false leaves a drag that starts on this pad to an ancestor that wants it, as the
    // drag test below relies on.
    bool WantsDrag() const override { return drags; }
    void OnBeginDrag(const PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(const PointerEventData&) override { events.push_back("drag"); }
    void OnEndDrag(const PointerEventData&) override { events.push_back("end"); }
};

// Works on its own copy, so the caller's log keeps its entries. Dropping ":update" leaves open
// whether other updates ran around the event being tested.
std::vector<std::string> Without(std::vector<std::string> log, const std::string& suffix) {
    std::erase_if(log, [&](const std::string& s) { return s.ends_with(suffix); });
    return log;
}
} // namespace

TEST(SceneTest, ComponentLifeCycleRunsInOrder) {
    std::vector<std::string> log;
    {
        // The inner block ends the scene's life before the final comparison, so entries written
        // during teardown are part of the log.
        Scene scene;
        Node& n = scene.Root().AddChild("n");
        n.AddComponent<Recorder>(log, "a");
        // Creation and enabling happen inside AddComponent on an active node, while start waits
        // for the first tick.
        EXPECT_EQ(log, (std::vector<std::string>{"a:created", "a:enable"}));
        scene.Tick(DT);
        scene.Tick(DT);
        // Switching off and on again adds one disable and one enable, but no second created or
        // start.
        n.SetActive(false);
        n.SetActive(true);
        scene.SetPaused(true);
        scene.Tick(DT); // paused: no update
        scene.SetPaused(false);
        scene.Quit();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"a:created", "a:enable", "a:start", "a:update", "a:update",
                                             "a:disable", "a:enable", "a:pause", "a:resume", "a:quit",
                                             "a:disable", "a:destroy"}));
}

TEST(SceneTest, InactiveNodesAreCreatedOnFirstActivation) {
    std::vector<std::string> log;
    Scene scene;
    Node& parent = scene.Root().AddChild("p");
    // The parent is switched off before the child exists, so the child is inactive through its
    // ancestor although nobody called SetActive on it. Even OnCreated has to wait for the parent's
    // activation.
    parent.SetActive(false);
    Node& child = parent.AddChild("c");
    child.AddComponent<Recorder>(log, "c");
    scene.Tick(DT);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());
    parent.SetActive(true);
    scene.Tick(DT);
    EXPECT_EQ(log, (std::vector<std::string>{"c:created", "c:enable", "c:start", "c:update"}));
}

TEST(SceneTest, DestroyIsDeferredToTheEndOfTheFrame) {
    std::vector<std::string> log;
    Scene scene;
    Node& a = scene.Root().AddChild("a");
    a.AddComponent<Recorder>(log, "a");
    Node& child = a.AddChild("child");
    child.AddComponent<Recorder>(log, "child");
    scene.Tick(DT);
    // Drops the entries from setup and the first tick, leaving just what Destroy causes.
    log.clear();
    a.Destroy();
    a.Destroy(); // twice is harmless
    EXPECT_EQ(scene.Find("a"), nullptr); // gone for lookups at once
    // Disabling happens within the Destroy call, parent before child. The destroy calls follow in
    // the next tick in the opposite order, so a child is torn down while its parent still exists.
    EXPECT_EQ(Without(log, ":update"), (std::vector<std::string>{"a:disable", "child:disable"}));
    scene.Tick(DT);
    EXPECT_EQ(Without(log, ":update"),
              (std::vector<std::string>{"a:disable", "child:disable", "child:destroy", "a:destroy"}));
    // The root counts as a node, so 1 means both destroyed nodes are gone.
    EXPECT_EQ(scene.NodeCount(), 1u);
}

TEST(SceneTest, AnExceptionInOneComponentNeverLeavesTheFrame) {
    std::vector<std::string> log;
    Scene scene;
    auto& bad = scene.Root().AddChild("bad").AddComponent<Recorder>(log, "bad");
    scene.Root().AddChild("good").AddComponent<Recorder>(log, "good");
    bad.throwInUpdate = true;
    EXPECT_NO_THROW(scene.Tick(DT));
    // With "good:update" as the last entry, the frame went on to the second component after the
    // first one threw.
    EXPECT_EQ(log.back(), "good:update");
}

TEST(SceneTest, FindAndPathUseNamesFromTheRoot) {
    Scene scene;
    Node& leaf = scene.Root().AddChild("popups").AddChild("win").AddChild("next");
    // The root's own name is not part of the path, so a path can be passed straight back to
    // scene.Find.
    EXPECT_EQ(leaf.Path(), "popups/win/next");
    EXPECT_EQ(scene.Find("popups/win/next"), &leaf);
    // A path must match down to its last step: "popups" exists, but the result is still null.
    EXPECT_EQ(scene.Find("popups/lose"), nullptr);
    EXPECT_EQ(scene.Root().Find("popups")->Find("win/next"), &leaf);
}

TEST(SceneTest, RectTransformPlacesChildrenByAnchorsPivotScaleAndRotation) {
    Scene scene;
    Node& panel = scene.Root().AddChild("panel");
    // Size 400x200 centred on (100, 50), so the panel covers x from -100 to 300 and y from -50 to
    // 150.
    panel.Rect().SetCentered({400, 200}, {100, 50});
    Node& corner = panel.AddChild("corner");
    corner.Rect().SetAnchors({1, 1}, {1, 1}); // top-right corner of the panel
    // With the pivot in the corner's own top right, that point lands on the anchor, which gives
    // the maxima 300 and 150 below.
    corner.Rect().SetPivot({1, 1});
    corner.Rect().SetSizeDelta({40, 20});
    Rect r = corner.Rect().CanvasRect();
    EXPECT_FLOAT_EQ(r.XMax(), 300);
    EXPECT_FLOAT_EQ(r.YMax(), 150);
    EXPECT_FLOAT_EQ(r.w, 40);

    Node& fill = panel.AddChild("fill");
    fill.Rect().SetStretch(10, 10, 10, 10);
    // A margin of 10 on each side takes 20 off both dimensions: 400 - 20 = 380 and 200 - 20 = 180.
    EXPECT_EQ(fill.Rect().Size(), (Vec2{380, 180}));

    panel.Rect().SetLocalRotation(90);
    panel.Rect().SetLocalScale(2);
    // Scaling by 2 turns the offset into (400, 200), a quarter turn counter-clockwise makes it
    // (-200, 400), and adding the panel's centre (100, 50) gives (-100, 450).
    Vec2 p = corner.Rect().CanvasPosition(); // was (+200, +100) from the panel's centre
    EXPECT_NEAR(p.x, 100 - 200, 1e-3);
    EXPECT_NEAR(p.y, 50 + 400, 1e-3);
    EXPECT_NEAR(corner.Rect().WorldPosition().y, 450 / PIXELS_PER_WORLD_UNIT, 1e-5);

    // The panel is still rotated and scaled, so the setter has to undo both to reach the requested
    // point. The expected 192 is one world unit in canvas units.
    corner.Rect().SetWorldPosition({1, -1});
    EXPECT_NEAR(corner.Rect().CanvasPosition().x, 192, 1e-3);
    EXPECT_NEAR(corner.Rect().CanvasPosition().y, -192, 1e-3);
}

TEST(SceneTest, ViewportStretchesTheCanvasToTheWindowShape) {
    struct Case {
        int w, h;
        Vec2 canvas;
    };
    // The scale is the smaller of w/1080 and h/1920, and the canvas is the window divided by it.
    // For 1280x720 that is min(1.185, 0.375) = 0.375, giving 3413.333 by 1920.
    const Case cases[] = {
        {540, 960, {1080, 1920}},                                   // the reference shape
        {1080, 2400, {1080, 2400}},                                 // taller: the width is kept
        {720, 1280, {1080, 1920}},      {1536, 2048, {1440, 1920}}, // wider: the height is kept
        {1280, 720, {3413.333f, 1920}}, {2400, 1080, {4266.667f, 1920}}, {1000, 960, {2000, 1920}},
    };
    for (const Case& c : cases) {
        // Adds the window size to failure messages, since the same checks run for each case.
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const Viewport v{c.w, c.h};
        EXPECT_NEAR(v.CanvasSize().x, c.canvas.x, 1e-2);
        EXPECT_NEAR(v.CanvasSize().y, c.canvas.y, 1e-2);
        // The canvas covers the window: its corners are the window's corners.
        const Vec2 topLeft = v.WindowToCanvas({0, 0});
        // Window y grows downwards from the top left, canvas y grows upwards from the centre, so
        // the window's origin maps to negative x and positive y.
        EXPECT_NEAR(topLeft.x, -c.canvas.x / 2, 1e-2);
        EXPECT_NEAR(topLeft.y, c.canvas.y / 2, 1e-2);
        const Vec2 bottomRight = v.WindowToCanvas({float(c.w), float(c.h)});
        EXPECT_NEAR(bottomRight.x, c.canvas.x / 2, 1e-2);
        EXPECT_NEAR(bottomRight.y, -c.canvas.y / 2, 1e-2);
        const Vec2 centre = v.WindowToCanvas({c.w / 2.f, c.h / 2.f});
        EXPECT_NEAR(centre.x, 0, 1e-3);
        EXPECT_NEAR(centre.y, 0, 1e-3);
        const Vec2 back = v.CanvasToWindow({100, -200});
        // At 540x960 the scale is 0.5, so canvas (100, -200) becomes window (270 + 50, 480 + 100)
        // = (320, 580).
        EXPECT_NEAR(back.x, c.w / 2.f + 100 * v.Scale(), 1e-2);
        EXPECT_NEAR(back.y, c.h / 2.f + 200 * v.Scale(), 1e-2);
    }
    // The reference shape is exact, so layouts there stay pixel for pixel as designed.
    EXPECT_EQ(Viewport{}.CanvasSize().x, CANVAS_WIDTH);
    EXPECT_EQ(Viewport{}.CanvasSize().y, CANVAS_HEIGHT);
    EXPECT_EQ((Viewport{0, 0}.CanvasSize().y), CANVAS_HEIGHT); // a minimised window keeps a canvas
}

TEST(SceneTest, TheRootFollowsTheViewportsCanvas) {
    Scene scene;
    EXPECT_EQ(scene.Root().Rect().Size().x, CANVAS_WIDTH);
    EXPECT_EQ(scene.Root().Rect().Size().y, CANVAS_HEIGHT);
    Node& full = scene.Root().AddChild("full");
    full.Rect().SetStretch();
    scene.SetViewport({1080, 2400});
    EXPECT_NEAR(full.Rect().CanvasRect().h, 2400, 1e-3);
    // The canvas origin is its centre, so a height of 2400 puts the lower edge at -1200.
    EXPECT_NEAR(full.Rect().CanvasRect().y, -1200, 1e-3);
    scene.SetViewport({1280, 720});
    EXPECT_NEAR(full.Rect().CanvasRect().w, 3413.333f, 1e-2);
    EXPECT_NEAR(full.Rect().CanvasRect().h, 1920, 1e-3);
}

TEST(SceneTest, PointerEventsGoToTheTopmostTargetAndAClickNeedsNoDrag) {
    Scene scene;
    Node& under = scene.Root().AddChild("under");
    under.Rect().SetCentered({300, 300});
    auto& lower = under.AddComponent<Pad>();
    Node& over = scene.Root().AddChild("over");
    over.Rect().SetCentered({100, 100});
    auto& upper = over.AddComponent<Pad>();

    // Both pads cover the origin and the later sibling wins. "over" reaches 50 units from the
    // centre and "under" 150, so x = 120 hits just the lower one and x = 500 neither.
    EXPECT_EQ(scene.HitTest({0, 0}), &over);
    EXPECT_EQ(scene.HitTest({120, 0}), &under);
    EXPECT_EQ(scene.HitTest({500, 0}), nullptr);
    // A target scaled down to nothing (a window closed by a scale tween) takes no point.
    over.Rect().SetLocalScale(0.f);
    EXPECT_EQ(scene.HitTest({0, 0}), &under);
    EXPECT_EQ(scene.HitTest({500, 0}), nullptr);
    over.Rect().SetLocalScale(1.f);

    scene.PointerDown({0, 0});
    // Five units away is still on the pad and too short for a drag, so the release counts as a
    // click.
    scene.PointerUp({5, 0});
    scene.Tick(DT);
    EXPECT_EQ(upper.events, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_TRUE(lower.events.empty());

    // Released outside the pressed target: no click.
    upper.events.clear();
    scene.PointerDown({0, 0});
    // x = 130 is outside "over" but on "under". The pressed pad still gets its "up", and the pad
    // beneath the release point gets nothing.
    scene.PointerUp({130, 0});
    scene.Tick(DT);
    EXPECT_EQ(upper.events, (std::vector<std::string>{"down", "up"}));

    // A group that does not block raycasts lets the point through; a non-interactable one swallows it.
    auto& group = over.AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    EXPECT_EQ(scene.HitTest({0, 0}), &under);
    group.blocksRaycasts = true;
    group.interactable = false;
    upper.events.clear();
    scene.PointerDown({0, 0});
    scene.PointerUp({0, 0});
    scene.Tick(DT);
    EXPECT_TRUE(upper.events.empty());
    // This list is never cleared, so it also covers the earlier strokes.
    EXPECT_TRUE(lower.events.empty());
}

TEST(SceneTest, ADragBeyondTheThresholdGoesToTheScrollingAncestorAndCancelsTheClick) {
    Scene scene;
    Node& list = scene.Root().AddChild("list");
    list.Rect().SetCentered({400, 400});
    auto& scroller = list.AddComponent<Pad>();
    scroller.drags = true;
    Node& row = list.AddChild("row");
    // The row is a child lying over the list, so the press lands on it first. Its pad leaves drags
    // false, which passes the drag up to the list.
    row.Rect().SetCentered({400, 100});
    auto& button = row.AddComponent<Pad>();

    scene.PointerDown({0, 0});
    scene.PointerMove({0, 5}); // within the threshold
    scene.PointerMove({0, 40});
    scene.PointerMove({0, 60});
    scene.PointerUp({0, 60});
    scene.Tick(DT);
    EXPECT_EQ(button.events, (std::vector<std::string>{"down", "up"}));
    // The move to 40 crosses the threshold and yields both "begin" and the first "drag"; the move
    // to 60 yields the second.
    EXPECT_EQ(scroller.events, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
}

TEST(SceneTest, MultiTouchIsOffAndPollingSeesOneFinger) {
    Scene scene;
    scene.PointerDown({10, 10});
    scene.Tick(DT);
    EXPECT_TRUE(scene.GetInput().Pressed());
    EXPECT_TRUE(scene.GetInput().Held());
    scene.PointerDown({300, 300}); // a second finger is ignored
    scene.Tick(DT);
    // Pressed holds for the frame of the press alone, while Held lasts until the release.
    EXPECT_FALSE(scene.GetInput().Pressed());
    EXPECT_EQ(scene.GetInput().Position(), (Vec2{10, 10}));
    scene.PointerUp({20, 20});
    scene.Tick(DT);
    EXPECT_TRUE(scene.GetInput().Released());
    EXPECT_FALSE(scene.GetInput().Held());
    // The release also updates the position, here from 10 to 20.
    EXPECT_NEAR(scene.GetInput().WorldPosition().x, 20 / PIXELS_PER_WORLD_UNIT, 1e-6);
}

namespace {
struct Tile : Component {};
} // namespace

TEST(SceneTest, InstancePoolReusesInactiveInstances) {
    Scene scene;
    Node& parent = scene.Root().AddChild("tiles");
    int made = 0;
    // The factory creates the node and hands back its component. The last argument makes the pool
    // call it twice up front, before the first Get.
    InstancePool<Tile> pool(parent, [&](Node& p) -> Tile& {
        ++made;
        return p.AddChild("tile_" + std::to_string(made)).AddComponent<Tile>();
    }, 2);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(pool.ActiveCount(), 0u);
    Tile& a = pool.Get();
    Tile& b = pool.Get();
    Tile& c = pool.Get();
    // The third Get finds no spare instance, so the factory runs once more.
    EXPECT_EQ(made, 3);
    EXPECT_NE(&a, &b);
    pool.Return(b);
    // b is the one inactive instance at this point, so Get has to hand back that same object.
    EXPECT_EQ(&pool.Get(), &b);
    pool.ReturnAll();
    EXPECT_EQ(pool.ActiveCount(), 0u);
    // Returning switches the node off without destroying it, so the reference c can still be used.
    EXPECT_FALSE(c.GetNode().ActiveSelf());
}

namespace {
// Counts back requests and by default stays open; the base class Back, which closes the screen,
// runs when closeOnBack is set.
class TestScreen : public ScreenBase {
public:
    int backs = 0;
    bool closeOnBack = false;
    void Back() override {
        ++backs;
        if (closeOnBack)
            ScreenBase::Back();
    }
};
} // namespace

TEST(SceneTest, NavigatorShowsOneScreenAndSendsTheBackKeyToIt) {
    Scene scene;
    auto& nav = scene.Root().AddChild("screens").AddComponent<ScreenNavigator>();
    auto makeScreen = [&](const std::string& id) -> TestScreen& {
        Node& n = nav.GetNode().AddChild(id);
        // Switched off before the component is added, so the screen's creation waits until the
        // navigator first shows it.
        n.SetActive(false);
        auto& s = n.AddComponent<TestScreen>();
        s.screenId = id;
        nav.Register(s);
        return s;
    };
    auto& menu = makeScreen("menu");
    auto& game = makeScreen("game");
    scene.Tick(DT);
    EXPECT_TRUE(nav.Show("menu"));
    EXPECT_TRUE(nav.Show("game"));
    // An unknown id returns false and leaves the current screen in place.
    EXPECT_FALSE(nav.Show("nowhere"));
    EXPECT_EQ(nav.CurrentScreenId(), "game");
    EXPECT_FALSE(menu.GetNode().ActiveSelf());

    scene.KeyPress(Key::Escape);
    scene.Tick(DT);
    EXPECT_EQ(game.backs, 1);
    EXPECT_EQ(nav.CurrentScreenId(), "game"); // the screen decided to stay

    // A component holding the keyboard takes the back key itself.
    struct Holder : KeyboardFocusHandler {
        int escapes = 0;
        void OnTextInput(const std::string&) override {}
        void OnKey(Key k) override { escapes += k == Key::Escape; }
    } holder;
    scene.SetKeyboardFocus(&holder);
    scene.KeyPress(Key::Escape);
    scene.Tick(DT);
    // The count stays at 1: a key taken by the focus holder is not sent on to the screen as well.
    EXPECT_EQ(game.backs, 1);
    EXPECT_EQ(holder.escapes, 1);
    // holder is declared after scene and so is destroyed first; clearing the focus keeps the scene
    // from holding a pointer to a dead object.
    scene.SetKeyboardFocus(nullptr);

    game.closeOnBack = true;
    scene.KeyPress(Key::Escape);
    scene.Tick(DT);
    // Closing "game" brings back "menu", the screen shown before it.
    EXPECT_EQ(nav.CurrentScreenId(), "menu");
    EXPECT_TRUE(menu.GetNode().ActiveSelf());
}
