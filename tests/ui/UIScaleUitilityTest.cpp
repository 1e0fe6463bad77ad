/*
 * Checks the factors that fit one rectangle into another, with sizes chosen so that each result
 * can be worked out by hand. The cases cover fitting by both sides, by the larger ratio, by width
 * alone and to the screen, and then sizes of zero.
 */
#include "ui/UIScaleUitility.h"

#include <gtest/gtest.h>

#include "platform/Node.h"
#include "platform/Scene.h"

namespace {

TEST(UIScaleUitilityTest, Formulas) {
    ww::Scene scene;
    ww::Node& origin = scene.Root().AddChild("origin");
    ww::Node& scaled = scene.Root().AddChild("scaled");
    origin.Rect().SetCentered({200, 100});
    scaled.Rect().SetCentered({100, 100});
    // Fit 100x100 into 200x100: height limits, factor 1.
    EXPECT_FLOAT_EQ(UIScaleUitility::ScaleRect(origin.Rect(), scaled.Rect(), 1.f), 1.f);
    // The last argument multiplies the fitted factor: 1 * 1.05.
    EXPECT_FLOAT_EQ(UIScaleUitility::ScaleRect(origin.Rect(), scaled.Rect(), 1.05f), 1.05f);
    // Takes the larger of 200 / 100 and 100 / 100, so the result covers instead of fitting inside.
    EXPECT_FLOAT_EQ(UIScaleUitility::ScaleRectValueMax(origin.Rect(), scaled.Rect(), 1.f), 2.f);
    EXPECT_FLOAT_EQ(UIScaleUitility::ScaleRectWidthOnly(origin.Rect(), scaled.Rect(), 0.5f), 1.f);
    EXPECT_FLOAT_EQ(UIScaleUitility::ScaleRectWidthOnly(origin.Rect(), 50.f, 1.f), 4.f);
    // 200 / 50 is 4 and 100 / 20 is 5; the smaller one wins.
    EXPECT_FLOAT_EQ(UIScaleUitility::ScaleRect(origin.Rect(), ww::Vec2{50, 20}, 1.f), 4.f);
    // Local scales count on both sides.
    origin.Rect().SetLocalScale(2.f);
    // The sizes become 400x200 and 50x50, so the factors are 8 and 4, and the height limits.
    scaled.Rect().SetLocalScale(0.5f);
    EXPECT_FLOAT_EQ(UIScaleUitility::ScaleRect(origin.Rect(), scaled.Rect(), 1.f), 4.f);
    // Screen fit in output pixels: a 540x480 popup on a 1080x960 window.
    ww::Viewport screen{1080, 960};
    scaled.Rect().SetCentered({540, 480});
    EXPECT_FLOAT_EQ(UIScaleUitility::AutoScalePopup(scaled.Rect(), screen, 1.f), 2.f);
}

// A side of zero would divide by zero, so the functions return the ratio argument itself, here 1
// and 2.
TEST(UIScaleUitilityTest, ZeroSizedRectanglesGiveTheRatioNotInfinity) {
    ww::Scene scene;
    ww::Node& origin = scene.Root().AddChild("origin");
    ww::Node& empty = scene.Root().AddChild("empty");
    origin.Rect().SetCentered({200, 100});
    empty.Rect().SetCentered({0, 0});
    EXPECT_FLOAT_EQ(UIScaleUitility::ScaleRect(origin.Rect(), empty.Rect(), 1.f), 1.f);
    EXPECT_FLOAT_EQ(UIScaleUitility::ScaleRectWidthOnly(origin.Rect(), 0.f, 2.f), 2.f);
}

} // namespace
