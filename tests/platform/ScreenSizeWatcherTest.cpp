/*
 * Changes a Scene's viewport, ticks it and counts the two events a ScreenSizeWatcher raises on the
 * way. A burst of changes is expected to give one start and an update per frame until the size has
 * held still. One test runs at 60 frames per second, the other at 10.
 */
#include "platform/ScreenSizeWatcher.h"

#include <gtest/gtest.h>

#include "platform/Scene.h"

using namespace ww;

namespace {
constexpr float DT = 1.f / 60.f;
}

TEST(ScreenSizeWatcherTest, ABurstOfChangesStartsOnceAndUpdatesUntilTheSizeSettles) {
    Scene scene;
    auto& watcher = scene.Root().AddComponent<ScreenSizeWatcher>();
    int starts = 0, updates = 0;
    Connection a = watcher.OnStartChange.Subscribe([&] { ++starts; });
    Connection b = watcher.OnUpdateChange.Subscribe([&] { ++updates; });
    scene.Tick(DT);
    EXPECT_EQ(updates, 0);

    // A rotation: the size changes over three frames.
    for (int w : {600, 800, 960}) {
        scene.SetViewport({w, 540});
        scene.Tick(DT);
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(updates, 3);
    EXPECT_TRUE(watcher.IsChanging());
    int frames = 0;
    // The 600 frame cap keeps a watcher that does not settle from hanging the test.
    while (watcher.IsChanging() && frames < 600) {
        scene.Tick(DT);
        ++frames;
    }
    // It settles 0.2 s (12 frames at 60 per second) after the last change.
    EXPECT_EQ(frames, ScreenSizeWatcher::MIN_SETTLE_FRAMES - 1);
    int settled = updates;
    for (int i = 0; i < 30; ++i)
        scene.Tick(DT);
    EXPECT_EQ(updates, settled);

    scene.SetViewport({960, 540}); // the same size: no change
    scene.Tick(DT);
    EXPECT_EQ(starts, 1);
    scene.SetViewport({540, 960});
    scene.Tick(DT);
    EXPECT_EQ(starts, 2);
}

TEST(ScreenSizeWatcherTest, AtALowFrameRateItStillGivesEnoughSteadyUpdates) {
    Scene scene;
    auto& watcher = scene.Root().AddComponent<ScreenSizeWatcher>();
    int updates = 0;
    Connection b = watcher.OnUpdateChange.Subscribe([&] { ++updates; });
    scene.SetViewport({600, 600});
    // At 0.1 s a frame, 0.2 s would pass in two frames, so the frame minimum decides the count.
    for (int i = 0; i < 40; ++i)
        scene.Tick(0.1f);
    EXPECT_EQ(updates, ScreenSizeWatcher::MIN_SETTLE_FRAMES);
}
