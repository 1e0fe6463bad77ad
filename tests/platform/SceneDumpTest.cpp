/*
 * Checks the JSON listing of a scene's nodes and the conversions that turn a node path or a
 * reference pixel into a canvas point. The scenes are built by hand and read without a tick.
 */
#include "platform/SceneDump.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/CanvasGroup.h"
#include "platform/Scene.h"
#include "platform/Text.h"

using namespace ww;

TEST(SceneDumpTest, ListsEveryNodeWithFlagsWorldRectAlphaAndText) {
    Scene scene;
    Node& panel = scene.Root().AddChild("panel");
    panel.Rect().SetCentered({384, 192}, {192, -96});
    panel.AddComponent<CanvasGroup>().alpha = 0.5f;
    Node& label = panel.AddChild("label");
    label.Rect().SetStretch();
    label.AddComponent<Text>().text = "Héllo <color=#FF0000FF>red</color>";
    Node& off = scene.Root().AddChild("off");
    off.AddChild("child");
    off.SetActive(false);

    auto doc = nlohmann::json::parse(SceneDump::Json(scene));
    auto& nodes = doc.at("nodes");
    // Four nodes, so the root is not listed. A parent comes right before its children: panel,
    // panel/label, off, off/child.
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes[0]["path"], "panel");
    // The centre (192, -96) less half the size gives the lower left corner (0, -192). At 192
    // canvas units per world unit that is (0, -1), with size 2 by 1.
    EXPECT_EQ(nodes[0]["rect"], (nlohmann::json{{"x", 0.0}, {"y", -1.0}, {"w", 2.0}, {"h", 1.0}}));
    EXPECT_EQ(nodes[0]["alpha"], 0.5);
    EXPECT_FALSE(nodes[0].contains("text"));
    EXPECT_EQ(nodes[1]["path"], "panel/label");
    EXPECT_EQ(nodes[1]["text"], "Héllo <color=#FF0000FF>red</color>");
    // Inherited from the panel's group; the label has none.
    EXPECT_EQ(nodes[1]["alpha"], 0.5);
    EXPECT_EQ(nodes[3]["path"], "off/child");
    EXPECT_EQ(nodes[3]["active"], false);
    EXPECT_EQ(nodes[3]["activeSelf"], true);
    EXPECT_EQ(nodes[2]["activeSelf"], false);
}

TEST(SceneDumpTest, TapPointsAndReferencePixels) {
    Scene scene;
    Node& b = scene.Root().AddChild("b");
    b.Rect().SetCentered({100, 100}, {200, 300});
    EXPECT_EQ(SceneDump::TapPoint(scene, "b"), (Vec2{200, 300}));
    EXPECT_FALSE(SceneDump::TapPoint(scene, "nope"));
    EXPECT_FALSE(SceneDump::TapPoint(scene, ""));
    b.SetActive(false);
    EXPECT_FALSE(SceneDump::TapPoint(scene, "b"));
    // Reference pixels start at the top left with y downwards, the canvas at its centre with y
    // upwards: (x - 540, 960 - y).
    EXPECT_EQ(SceneDump::ReferenceToCanvas({0, 0}), (Vec2{-540, 960}));
    EXPECT_EQ(SceneDump::ReferenceToCanvas({1080, 1920}), (Vec2{540, -960}));
}
