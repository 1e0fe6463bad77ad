/*
 * Runs FrameLoop over a real Scene with a headless backend and in-memory services, and checks how
 * a run ends. A run can end by the frame limit, the hook's status, a quit signal or an exception
 * while drawing. In the tests that look at it, the scene is told to quit and the preferences are
 * saved once. A failing save and the pumping of HTTP have tests of their own.
 */
#include "platform/FrameLoop.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/FontLibrary.h"
#include "platform/Graphic.h"
#include "platform/HeadlessBackend.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SpriteLibrary.h"
#include "support/FakeHttpClient.h"

using namespace ww;

namespace {
// Keeps a value in the store when the game quits, as the game's components do.
class SavesOnQuit : public Component {
protected:
    void OnQuit() override { GetServices().prefs->SetInt("quit_seen", 1); }
};

class ThrowsWhenDrawn : public Graphic {
public:
    void Draw(RenderContext&) const override { throw std::runtime_error("broken art"); }
};

class ThrowsInUpdate : public Component {
public:
    // Counted before the throw, so it shows how often Update was entered although no call
    // finishes.
    int updates = 0;

protected:
    void Update(float) override {
        ++updates;
        throw std::logic_error("bad state");
    }
};

struct LoopFixture : ::testing::Test {
    MemoryPreferenceStore prefs;
    FakeHttpClient http;
    FontLibrary fonts;
    SpriteLibrary sprites;
    HeadlessBackend backend{54, 96, fonts, sprites};
    // Declared after the stores and libraries its Services point to, so it is destroyed before
    // them.
    std::unique_ptr<Scene> scene;
    void SetUp() override {
        Services s;
        s.prefs = &prefs;
        s.http = &http;
        s.fonts = &fonts;
        s.sprites = &sprites;
        scene = std::make_unique<Scene>(s);
        scene->Root().AddChild("keeper").AddComponent<SavesOnQuit>();
        // The quit request is static state shared by all loops; one left over from an earlier test
        // would end the next run early.
        FrameLoop::ClearQuitSignal();
    }
    void TearDown() override { FrameLoop::ClearQuitSignal(); }
};
} // namespace

TEST_F(LoopFixture, RunsTheFramesThenQuitsTheSceneAndSavesOnce) {
    FrameLoop loop(backend, *scene, &prefs, &http);
    loop.maxFrames = 5;
    int hooks = 0;
    float stepped = 0;
    // An empty result lets the frame go on; a number ends the run with that status.
    loop.beforeFrame = [&]() -> std::optional<int> {
        ++hooks;
        return std::nullopt;
    };
    loop.afterStep = [&](float dt) { stepped += dt; };
    EXPECT_EQ(loop.Run(), 0);
    EXPECT_EQ(loop.FramesRun(), 5);
    EXPECT_EQ(hooks, 5);
    EXPECT_NEAR(stepped, 5.f / 60.f, 1e-6);
    EXPECT_EQ(scene->FrameCount(), 5u);
    EXPECT_TRUE(scene->QuitRequested());
    EXPECT_EQ(prefs.GetInt("quit_seen"), 1);
    EXPECT_EQ(prefs.SaveCount(), 1);
}

TEST_F(LoopFixture, TheHookEndsTheRunWithItsStatus) {
    FrameLoop loop(backend, *scene, &prefs, &http);
    loop.beforeFrame = [&]() -> std::optional<int> {
        // The hook runs ahead of the step, so after two finished frames its third call ends the
        // run and FramesRun stays at 2.
        if (scene->FrameCount() == 2)
            return 7;
        return std::nullopt;
    };
    EXPECT_EQ(loop.Run(), 7);
    EXPECT_EQ(loop.FramesRun(), 2);
    EXPECT_EQ(prefs.SaveCount(), 1);
}

TEST_F(LoopFixture, AFaultInAFrameIsCaughtReportedAndThePreferencesAreSaved) {
    scene->Root().AddChild("art").AddComponent<ThrowsWhenDrawn>();
    // Draw is reached only when frames are rendered. The exception then ends the first frame,
    // which is why FramesRun is 0.
    backend.renderEveryFrame = true;
    FrameLoop loop(backend, *scene, &prefs, &http);
    loop.maxFrames = 100;
    EXPECT_EQ(loop.Run(), 1);
    EXPECT_EQ(loop.Fault(), "broken art");
    EXPECT_EQ(loop.FramesRun(), 0);
    EXPECT_EQ(prefs.GetInt("quit_seen"), 1);
    EXPECT_EQ(prefs.SaveCount(), 1);
}

TEST_F(LoopFixture, AComponentThatThrowsDoesNotStopTheGame) {
    auto& bad = scene->Root().AddChild("bad").AddComponent<ThrowsInUpdate>();
    FrameLoop loop(backend, *scene, &prefs, &http);
    loop.maxFrames = 3;
    // Unlike a throw from Draw, one from Update does not end the run: the same component is
    // updated again on each of the three frames.
    EXPECT_EQ(loop.Run(), 0);
    EXPECT_EQ(bad.updates, 3);
    EXPECT_EQ(prefs.SaveCount(), 1);
}

TEST_F(LoopFixture, ASignalEndsTheRunNormally) {
    FrameLoop loop(backend, *scene, &prefs, &http);
    loop.beforeFrame = [&]() -> std::optional<int> {
        if (scene->FrameCount() == 3)
            FrameLoop::RequestQuit();
        return std::nullopt;
    };
    EXPECT_EQ(loop.Run(), 0);
    // The request comes from the hook of the fourth frame, and that frame is still finished.
    EXPECT_EQ(loop.FramesRun(), 4);
    EXPECT_TRUE(scene->QuitRequested());
    EXPECT_EQ(prefs.GetInt("quit_seen"), 1);
    EXPECT_EQ(prefs.SaveCount(), 1);
    EXPECT_TRUE(loop.SaveError().empty());
}

TEST_F(LoopFixture, AFailedLastSaveFailsTheRunButIsNotAFault) {
    // How the run ends, and the status it ends with when the preferences cannot be saved.
    struct Case {
        const char* name;
        std::optional<int> hookStatus; // the hook ends the run at the third frame with this
        bool signal;                   // a signal ends it at the third frame
        int expected;
    };
    // A failed save turns status 0 into 1 but leaves a failure status such as 7 alone, so the
    // first cause is not hidden.
    const Case cases[] = {
        {"frame limit", std::nullopt, false, 1},
        {"signal", std::nullopt, true, 1},
        {"script done", 0, false, 1},
        {"script failed", 7, false, 7},
    };
    for (const auto& c : cases) {
        // Gives each case a new scene whose frame count starts at 0. The fixture's prefs stay the
        // same object, so the failed saves of the four cases add up.
        SetUp();
        prefs.SetFailSaves(true);
        FrameLoop loop(backend, *scene, &prefs, &http);
        loop.maxFrames = 5;
        loop.beforeFrame = [&]() -> std::optional<int> {
            if (scene->FrameCount() == 2) {
                if (c.signal)
                    FrameLoop::RequestQuit();
                return c.hookStatus;
            }
            return std::nullopt;
        };
        EXPECT_EQ(loop.Run(), c.expected) << c.name;
        EXPECT_TRUE(loop.Fault().empty()) << c.name;
        EXPECT_EQ(loop.SaveError(), "saving is switched off for this test") << c.name;
        FrameLoop::ClearQuitSignal();
    }
    EXPECT_EQ(prefs.FailedSaveCount(), 4);
}

TEST_F(LoopFixture, HttpIsPumpedOncePerFrame) {
    http.AddResponse("https://example.org/a", FakeHttpClient::Ok("x"), 2); // answered by the third pump
    int answered = 0;
    HttpRequest req;
    req.url = "https://example.org/a";
    http.Get(req, [&](const HttpResponse& r) { answered += r.status == 200; });
    std::vector<int> seen;
    FrameLoop loop(backend, *scene, &prefs, &http);
    loop.maxFrames = 3;
    loop.beforeFrame = [&]() -> std::optional<int> {
        seen.push_back(answered);
        return std::nullopt;
    };
    loop.Run();
    // The hook sees 0 even on the third frame, since that frame's pump comes after it. Two pumps a
    // frame would have answered during the second frame and shown 1 here.
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(answered, 1);
}
