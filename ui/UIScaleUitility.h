#pragma once
// Scale formulas that fit one rectangle to another; used by the layout components and by animations
// that size a flying tile like the letter it starts from. Pure: they read rectangles, change nothing.
// A zero width or height on the divisor side gives a factor of 1 times the ratio rather than infinity.
#include "platform/Math.h"

namespace ww {
class RectTransform;
struct Viewport;
} // namespace ww

class UIScaleUitility {
public:
    // The uniform factor that makes rectScale fit inside rectOrigin, both local scales (x) included.
    static float ScaleRect(const ww::RectTransform& rectOrigin, const ww::RectTransform& rectScale,
                           float ratio);
    static float ScaleRect(const ww::RectTransform& rectOrigin, ww::Vec2 size, float ratio);
    static float ScaleRectValueMax(const ww::RectTransform& rectOrigin, const ww::RectTransform& rectScale,
                                   float ratio);
    static float ScaleRectWidthOnly(const ww::RectTransform& rectOrigin, const ww::RectTransform& rectScale,
                                    float ratio);
    static float ScaleRectWidthOnly(const ww::RectTransform& rectOrigin, float width, float ratio);
    // Fits the rectangle into the screen (output pixels of the viewport).
    static float AutoScalePopup(const ww::RectTransform& rect, const ww::Viewport& screen, float ratio);
};
