// The settle-then-notify rule of the layout notifier and the reactions of the scaling components.
#include <gtest/gtest.h>

#include "platform/Node.h"
#include "platform/Scene.h"
#include "support/GameHarness.h"
#include "ui/AdjustActionRectTransformChanged.h"
#include "ui/AdjustSizeDelta.h"
#include "ui/UIScaleRect.h"
#include "ui/UIScaleScreen.h"

namespace {

// The count is never reset, so later expectations in a test are running totals, not per-round
// numbers.
struct CountingObserver : ILayoutChangeObserver {
    int told = 0;
    void NotifyLayoutChange() override { ++told; }
};

// Build has to run first in a test: until then game and notifier are null. The notifier belongs to
// the scene inside the harness, so the raw pointer is good only as long as game lives.
struct Layout : ::testing::Test {
    std::unique_ptr<GameHarness> game;
    AdjustActionRectTransformChanged* notifier = nullptr;

    // The height comes from integer arithmetic at 16:9, so 540 gives 960 and 1080 gives 1920. The
    // notifier is put on the root before extra adds its nodes, so components built there already
    // find it above them. The one frame at the end lets the new components start.
    void Build(int width, const std::function<void(ww::Node&)>& extra = {}) {
        GameHarnessOptions o;
        o.width = width;
        o.height = width * 16 / 9;
        o.build = [&, this](ww::Scene&, ww::Node& root) {
            notifier = &root.AddComponent<AdjustActionRectTransformChanged>();
            if (extra)
                extra(root);
        };
        game = std::make_unique<GameHarness>(o);
        game->Frames(1);
    }
    // Only the width changes; the height stays what Build chose. The viewport is edited as a copy,
    // so nothing changes in the scene until SetViewport hands it back.
    void SetWidth(int width) {
        ww::Viewport v = game->GetScene().GetViewport();
        v.windowWidth = width;
        game->GetScene().SetViewport(v);
    }
    // Stand-in for the watcher's update stream: one update per frame.
    void Updates(int n) {
        // Calling the notifier directly lets a test stop exactly between the ninth and the tenth
        // update, which advancing game time could not promise.
        for (int i = 0; i < n; ++i)
            notifier->OnScreenSizeUpdate();
    }
};

// Settling is counted in updates, not in seconds. Since a is listed twice and b once, the first
// round adds 2 to a and 1 to b. After one entry of a is removed, the second round adds 1 to each,
// giving 3 and 2.
TEST_F(Layout, ObserversAreToldOnceAfterTenUpdatesWithAnUnchangedWidth) {
    Build(540);
    CountingObserver a, b;
    notifier->AddLayoutChangeObserver(a);
    notifier->AddLayoutChangeObserver(b);
    notifier->AddLayoutChangeObserver(a); // duplicates are allowed
    // The width stays at 540 here, so the first update already counts as unchanged and the tenth
    // one ends the wait.
    notifier->OnScreenSizeChangeStarted();
    Updates(9);
    EXPECT_EQ(a.told, 0);
    Updates(1);
    EXPECT_EQ(a.told, 2);
    EXPECT_EQ(b.told, 1);
    Updates(30);
    EXPECT_EQ(b.told, 1);                    // not again without a change
    notifier->RemoveLayoutChangeObserver(a); // the first occurrence only
    notifier->OnScreenSizeChangeStarted();
    Updates(10);
    EXPECT_EQ(a.told, 3);
    EXPECT_EQ(b.told, 2);
}

// A new width starts the count again, so observers hear once about the final size and not about
// the sizes passed on the way.
TEST_F(Layout, ARotationNotifiesOnTheTenthUpdateAfterTheLastWidthChange) {
    Build(540);
    CountingObserver o;
    notifier->AddLayoutChangeObserver(o);
    notifier->OnScreenSizeChangeStarted();
    // Each width gets one update that sees the change and five that find it unchanged. That makes
    // 24 updates in total, far more than ten, yet no run of unchanged ones gets past five, so
    // nobody may be told yet.
    for (int w : {600, 700, 800, 960}) {
        SetWidth(w);
        Updates(1);
        Updates(5);
    }
    EXPECT_EQ(o.told, 0);
    Updates(4);
    EXPECT_EQ(o.told, 0);
    // The update that noticed 960 does not count. After it come 5 in the loop, 4 more without a
    // notice, and this one as the tenth.
    Updates(1);
    EXPECT_EQ(o.told, 1);
}

// The short-lived observer is destroyed at the end of the inner block without an explicit removal.
// It was registered first, so the round has to get past its former place to reach the one that
// stays; a leftover entry would mean a call on a dead object.
TEST_F(Layout, ADepartedObserverIsNotCalled) {
    Build(540);
    CountingObserver stays;
    {
        CountingObserver goes;
        notifier->AddLayoutChangeObserver(goes);
        notifier->AddLayoutChangeObserver(stays);
    }
    notifier->OnScreenSizeChangeStarted();
    Updates(10);
    EXPECT_EQ(stays.told, 1);
}

// Observers that take themselves (or another) off the list while being told must not make the
// round skip the observer behind them.
TEST_F(Layout, RemovalDuringARoundSkipsNobody) {
    Build(540);
    // Removes itself from inside its own callback, while the notifier is still walking the list.
    // The pointer from must be set before the first round, as the callback uses it unchecked.
    struct Leaving : ILayoutChangeObserver {
        AdjustActionRectTransformChanged* from = nullptr;
        int told = 0;
        void NotifyLayoutChange() override {
            ++told;
            from->RemoveLayoutChangeObserver(*this);
        }
    };
    // Two leavers in a row are the telling case. If removal closed the gap at once, second would
    // move from index 0 + 1 to index 0 while the walk went on to index 1, and second would be
    // missed.
    Leaving first, second;
    first.from = second.from = notifier;
    CountingObserver last;
    notifier->AddLayoutChangeObserver(first);
    notifier->AddLayoutChangeObserver(second);
    notifier->AddLayoutChangeObserver(last);
    notifier->OnScreenSizeChangeStarted();
    Updates(10);
    EXPECT_EQ(first.told, 1);
    EXPECT_EQ(second.told, 1);
    EXPECT_EQ(last.told, 1);
    ASSERT_EQ(notifier->layoutChangeObservers.size(), 1u); // the gaps are closed after the round
    EXPECT_EQ(notifier->layoutChangeObservers[0], &last);
    // Another round shows that the removals last: the leavers stay at 1 and only the remaining
    // observer goes up to 2.
    notifier->OnScreenSizeChangeStarted();
    Updates(10);
    EXPECT_EQ(first.told, 1);
    EXPECT_EQ(last.told, 2);
}

// Covers both moments at which the components compute their size: once after the start, each with
// its own delay, and again when the notifier reports a settled layout. The pointers are filled
// while the scene is built and belong to its nodes.
TEST_F(Layout, ScalingComponentsReactAtStartAndOnChange) {
    UIScaleRect* byWidth = nullptr;
    UIScaleRect* fit = nullptr;
    UIScaleScreen* screen = nullptr;
    AdjustSizeDelta* size = nullptr;
    ww::Node* reference = nullptr;
    Build(1080, [&](ww::Node& root) {
        reference = &root.AddChild("reference");
        reference->Rect().SetCentered({400, 200});
        auto& a = root.AddChild("byWidth");
        a.Rect().SetCentered({540, 100});
        byWidth = &a.AddComponent<UIScaleRect>();
        byWidth->scaleRectType = ScaleRectType::Only_Width_Screen;
        auto& b = root.AddChild("fit");
        b.Rect().SetCentered({100, 100});
        fit = &b.AddComponent<UIScaleRect>();
        fit->rectOrigin = &reference->Rect();
        // A longer wait than that of byWidth, so the two starts can be told apart: at 0.25 s only
        // byWidth has scaled, at 0.55 s both have.
        fit->waitTimeStartGame = 0.5f;
        auto& c = root.AddChild("screen");
        c.Rect().SetCentered({540, 480});
        screen = &c.AddComponent<UIScaleScreen>();
        auto& d = root.AddChild("size");
        size = &d.AddComponent<AdjustSizeDelta>();
        size->rectReference = &reference->Rect();
    });
    EXPECT_FLOAT_EQ(screen->GetRect().LocalScale().x, 2.f);  // at once: 1080 / 540
    EXPECT_FLOAT_EQ(byWidth->GetRect().LocalScale().x, 1.f); // waits 0.2 s first
    game->Advance(0.25f);
    EXPECT_FLOAT_EQ(byWidth->GetRect().LocalScale().x, 2.f); // 1080 px screen / 540 wide
    EXPECT_EQ(size->GetRect().SizeDelta(), (ww::Vec2{400, 200}));
    EXPECT_FLOAT_EQ(fit->GetRect().LocalScale().x, 1.f);
    game->Advance(0.3f);
    // The smaller ratio wins so that the rect fits inside: 400 / 100 is 4, 200 / 100 is 2, hence
    // 2.
    EXPECT_FLOAT_EQ(fit->GetRect().LocalScale().x, 2.f); // 100x100 into 400x200
    SetWidth(540);
    // The reference is resized before the notification, because the components read it again only
    // when told. The new results are 540 / 540 = 1 for the width, 300 / 100 = 3 for the fit, and
    // the plain size 300x300.
    reference->Rect().SetCentered({300, 300});
    notifier->OnScreenSizeChangeStarted();
    Updates(1); // sees the new width
    Updates(10);
    EXPECT_FLOAT_EQ(byWidth->GetRect().LocalScale().x, 1.f);
    EXPECT_FLOAT_EQ(fit->GetRect().LocalScale().x, 3.f);
    EXPECT_EQ(size->GetRect().SizeDelta(), (ww::Vec2{300, 300}));
}

} // namespace

#include "platform/HorizontalLayoutGroup.h"
#include "ui/GridLayoutGroupScale.h"

namespace {

// The row is 400 wide and its reference 800, so the factor is 2. With childStart at 1 the first
// item keeps its scale and the other two take the factor.
TEST_F(Layout, GridScalerScalesChildrenFromItsStartAndRelaysThem) {
    GridLayoutGroupScale* grid = nullptr;
    ww::HorizontalLayoutGroup* row = nullptr;
    Build(540, [&](ww::Node& root) {
        auto& reference = root.AddChild("reference");
        reference.Rect().SetCentered({800, 100});
        auto& n = root.AddChild("row");
        n.Rect().SetCentered({400, 100});
        row = &n.AddComponent<ww::HorizontalLayoutGroup>();
        // Set to true so that the test can see the scaler switch it off for a moment and then back
        // on, which is how the row is made to lay out its children again.
        row->childScaleHeight = true;
        for (int i = 0; i < 3; ++i)
            n.AddChild("item" + std::to_string(i)).Rect().SetCentered({100, 100});
        grid = &n.AddComponent<GridLayoutGroupScale>();
        grid->rectOrigin = &reference.Rect();
        // The heights are both 100, a ratio of 1, so a result of 2 can come only from the widths.
        grid->scaleOnlyWidth = true;
        grid->childStart = 1;
    });
    game->Advance(0.21f);
    ww::Node& n = grid->GetNode();
    EXPECT_FLOAT_EQ(n.Child(0).Rect().LocalScale().x, 1.f);
    EXPECT_FLOAT_EQ(n.Child(1).Rect().LocalScale().x, 2.f); // 800 / 400
    EXPECT_FLOAT_EQ(n.Child(2).Rect().LocalScale().x, 2.f);
    EXPECT_FALSE(row->childScaleHeight);
    // At 0.21 s the flag is still off and at 0.25 s it is on again. The check in between relies on
    // this short gap, so a change to the scaler's delays has to be matched here.
    game->Advance(0.04f);
    EXPECT_TRUE(row->childScaleHeight);
}

} // namespace

#include "ui/AdjustRectTransformForSafeArea.h"

namespace {

// The aspect is the long side over the short one, about 1.33, 1.78, 2 and 2.17 for the four cases.
// Only these typical values are pinned, not the exact borders between the classes.
TEST(AdjustRectTransformForSafeAreaTest, DeviceClassesByAspect) {
    using D = AdjustRectTransformForSafeArea::DeviceClass;
    const std::pair<float, D> cases[] = {
        {4.f / 3.f, D::Tablet}, {16.f / 9.f, D::Phone}, {2.f, D::RatioTwoPhone}, {19.5f / 9.f, D::TallPhone}};
    for (auto [aspect, device] : cases)
        EXPECT_EQ(AdjustRectTransformForSafeArea::Classify(aspect), device) << aspect;
}

TEST_F(Layout, SafeAreaKeepsTheBannerAllowanceWhenAsked) {
    AdjustRectTransformForSafeArea* area = nullptr;
    Build(540, [&](ww::Node& root) {
        area = &root.AddChild("panel").AddComponent<AdjustRectTransformForSafeArea>();
        area->adjustForBannerAd = true;
    });
    // A 540x960 window has an aspect of about 1.78, which Classify puts among the phones, so the
    // phone banner height is the one taken off.
    EXPECT_FLOAT_EQ(area->GetRect().Size().y, ww::CANVAS_HEIGHT - area->bannerHeightPhone);
    area->adjustForBannerAd = false;
    // Called directly, as the notifier would do in a round; the changed flag takes effect when the
    // area is computed again.
    area->NotifyLayoutChange();
    EXPECT_FLOAT_EQ(area->GetRect().Size().y, ww::CANVAS_HEIGHT);
}

} // namespace

namespace {

// The real watcher drives the notifier: a window resize in a running game tells observers once.
TEST_F(Layout, AWindowResizeReachesObserversThroughTheWatcher) {
    Build(540);
    CountingObserver o;
    notifier->AddLayoutChangeObserver(o);
    SetWidth(700);
    // One second of frames leaves room for the watcher to notice the new width and for the ten
    // unchanged updates after it. The next second proves that a settled window stays quiet.
    game->Advance(1.f);
    EXPECT_EQ(o.told, 1);
    game->Advance(1.f);
    EXPECT_EQ(o.told, 1);
}

} // namespace

#include "platform/Canvas.h"
#include "ui/UICanvasRenderModePlaying.h"

namespace {

// No frame is run in this bare scene, so the values checked below must have been applied while the
// component was being created.
TEST(UICanvasRenderModePlayingTest, SetsTheCanvasOnItsObjectWhenCreated) {
    ww::Scene scene;
    ww::Node& popups = scene.Root().AddChild("popups");
    auto& canvas = popups.AddComponent<ww::Canvas>();
    // The canvas is already on the node at this point, and the fields are set in the callback
    // because values assigned after creation would come too late to be applied.
    auto& setup = popups.AddComponentWith<UICanvasRenderModePlaying>([](UICanvasRenderModePlaying& c) {
        c.renderMode = ww::Canvas::RenderMode::ScreenSpaceCamera;
        c.canvasLayer = 7;
    });
    EXPECT_EQ(setup.canvas, &canvas);
    EXPECT_EQ(canvas.sortingOrder, 7);
    EXPECT_EQ(canvas.renderMode, ww::Canvas::RenderMode::ScreenSpaceCamera);
    // A node without a canvas of its own answers with the order of the canvas above it.
    EXPECT_EQ(ww::Canvas::SortingOrderOf(popups.AddChild("win")), 7);

    // Without a canvas on its object it changes nothing and does not fail.
    ww::Node& bare = scene.Root().AddChild("bare");
    EXPECT_EQ(bare.AddComponent<UICanvasRenderModePlaying>().canvas, nullptr);
}

} // namespace
