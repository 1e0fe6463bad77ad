/*
 * Divides the target's size by the element's size on each axis, then takes the smaller factor to
 * fit, the larger to cover, or the width alone, and multiplies by ratio. Only the ScaleRect
 * overload with two rectangles counts local scales; the other formulas compare plain sizes.
 */
#include "ui/UIScaleUitility.h"

#include <algorithm>

#include "platform/RectTransform.h"
#include "platform/Viewport.h"

namespace {
float Div(float a, float b) {
    return b != 0.f ? a / b : 1.f;
}
} // namespace

float UIScaleUitility::ScaleRect(const ww::RectTransform& rectOrigin, const ww::RectTransform& rectScale,
                                 float ratio) {
    const ww::Vec2 o = rectOrigin.Size(), s = rectScale.Size();
    const float so = rectOrigin.LocalScale().x, ss = rectScale.LocalScale().x;
    // An origin of 200 by 100 at scale 1 and an element of 50 by 50 at scale 2 give 100/100 and
    // 200/100, so the result is 1 times ratio.
    return std::min(Div(o.y * so, s.y * ss), Div(o.x * so, s.x * ss)) * ratio;
}

float UIScaleUitility::ScaleRect(const ww::RectTransform& rectOrigin, ww::Vec2 size, float ratio) {
    const ww::Vec2 o = rectOrigin.Size();
    return std::min(Div(o.y, size.y), Div(o.x, size.x)) * ratio;
}

float UIScaleUitility::ScaleRectValueMax(const ww::RectTransform& rectOrigin,
                                         const ww::RectTransform& rectScale, float ratio) {
    const ww::Vec2 o = rectOrigin.Size(), s = rectScale.Size();
    // For 200 by 100 over 50 by 50 the factors are 2 and 4; taking 4 covers both axes and
    // overflows the height.
    return std::max(Div(o.y, s.y), Div(o.x, s.x)) * ratio;
}

float UIScaleUitility::ScaleRectWidthOnly(const ww::RectTransform& rectOrigin,
                                          const ww::RectTransform& rectScale, float ratio) {
    return Div(rectOrigin.Size().x, rectScale.Size().x) * ratio;
}

float UIScaleUitility::ScaleRectWidthOnly(const ww::RectTransform& rectOrigin, float width, float ratio) {
    return Div(rectOrigin.Size().x, width) * ratio;
}

float UIScaleUitility::AutoScalePopup(const ww::RectTransform& rect, const ww::Viewport& screen,
                                      float ratio) {
    const ww::Vec2 r = rect.Size();
    // A window 1080 wide and 1920 high with a rectangle of 540 by 1200 gives 1.6 and 2, so 1.6
    // keeps the height inside.
    return std::min(Div(static_cast<float>(screen.windowHeight), r.y),
                    Div(static_cast<float>(screen.windowWidth), r.x)) *
           ratio;
}
