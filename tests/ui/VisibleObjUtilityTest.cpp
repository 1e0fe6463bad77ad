/*
 * Checks the helpers that switch nodes and canvas groups on and off, and the frame counter label.
 * The visibility part works on a bare scene, while the counter needs a running game because it
 * measures frames over time.
 */
#include "ui/VisibleObjUtility.h"

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/CanvasGroup.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "support/GameHarness.h"
#include "ui/FPSDisplayScript.h"

namespace {

TEST(VisibleObjUtilityTest, ShowsAndHidesObjectsAndGroups) {
    ww::Scene scene;
    ww::Node& a = scene.Root().AddChild("a");
    ww::Node& b = scene.Root().AddChild("b");
    // Null entries are skipped, and the nodes after them are still handled.
    VisibleObjUtility::VisibleObjs({&a, nullptr, &b}, false);
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_FALSE(b.ActiveSelf());
    auto& g = a.AddComponent<ww::CanvasGroup>();
    // Hiding a group sets its alpha to 0 and also turns off interaction and raycasts, so an
    // invisible group can't catch taps. The node's active flag plays no part in it.
    VisibleObjUtility::VisibleCanvasGroup({&g, nullptr}, false);
    EXPECT_EQ(g.alpha, 0.f);
    EXPECT_FALSE(g.interactable);
    EXPECT_FALSE(g.blocksRaycasts);
    VisibleObjUtility::VisibleCanvasGroupObj(&g, true);
    EXPECT_EQ(g.alpha, 1.f);
    EXPECT_TRUE(g.interactable);
    EXPECT_TRUE(g.blocksRaycasts);
    const std::array<ww::Node*, 2> fixed{&a, &b}; // screens keep some of their objects in fixed arrays
    VisibleObjUtility::VisibleObjs(fixed, true);
    EXPECT_TRUE(a.ActiveSelf());
    EXPECT_TRUE(b.ActiveSelf());
    VisibleObjUtility::VisibleCanvasGroup(std::array<ww::CanvasGroup*, 1>{&g}, false);
    EXPECT_EQ(g.alpha, 0.f);
}

TEST(FPSDisplayScriptTest, CountsFramesOnlyInTestMode) {
    // Each mode gets a fresh harness, so the label of one run can't appear in the other.
    for (bool testMode : {false, true}) {
        FPSDisplayScript* fps = nullptr;
        GameHarnessOptions o;
        o.build = [&](ww::Scene&, ww::Node& root) {
            root.AddChild("game").AddComponent<GameManager>().testMode = testMode;
            fps = &root.AddChild("fps").AddComponent<FPSDisplayScript>();
            fps->showResolution = true;
        };
        GameHarness game(o);
        // Runs a little over one second, enough for a frame count to be published.
        game.Advance(1.1f);
        auto* label = fps->GetNode().Find("fps");
        // Outside test mode the label isn't even created and the count stays 0.
        if (!testMode) {
            EXPECT_EQ(label, nullptr);
            EXPECT_EQ(fps->lastFPS, 0);
            continue;
        }
        ASSERT_NE(label, nullptr);
        EXPECT_NEAR(fps->lastFPS, 60, 2);
        // The text joins the count and the resolution with underscores, such as 60_540_960.
        EXPECT_EQ(label->GetComponent<ww::Text>()->text, std::to_string(fps->lastFPS) + "_540_960");
    }
}

} // namespace
