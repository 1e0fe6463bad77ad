// A shade inside the portrait column reaches the window's edges at every canvas shape and follows a
// resize at once.
#include "ui/CoverScreen.h"

#include <gtest/gtest.h>

#include "platform/Node.h"
#include "platform/Scene.h"

TEST(CoverScreen, ItsRectangleCoversTheWholeCanvasWhateverItsParent) {
    ww::Scene scene;
    ww::Node& column = scene.Root().AddChild("column");
    column.Rect().SetAnchors({0.5f, 0}, {0.5f, 1});
    column.Rect().SetSizeDelta({1080, 0});
    ww::Node& panel = column.AddChild("panel");
    panel.Rect().SetCentered({600, 400}, {0, 300}); // off the middle, to be moved
    auto& cover = panel.AddComponent<CoverScreen>();
    cover.margin = 8;
    const ww::Viewport shapes[] = {{540, 960}, {1280, 720}, {1080, 2400}, {2400, 1080}};
    for (const ww::Viewport& v : shapes) {
        SCOPED_TRACE(std::to_string(v.windowWidth) + "x" + std::to_string(v.windowHeight));
        scene.SetViewport(v);
        scene.Tick(1.f / 60.f);
        const ww::Vec2 canvas = v.CanvasSize();
        const ww::Rect r = panel.Rect().CanvasRect();
        EXPECT_NEAR(r.x, -canvas.x / 2 - 8, 1e-2);
        EXPECT_NEAR(r.y, -canvas.y / 2 - 8, 1e-2);
        EXPECT_NEAR(r.w, canvas.x + 16, 1e-2);
        EXPECT_NEAR(r.h, canvas.y + 16, 1e-2);
    }
}
