/*
 * Sizes and centres one rectangle over the root canvas, writing each property only when it differs
 * from the wanted value.
 */
#include "ui/CoverScreen.h"

#include <cmath>

#include "platform/Node.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"

void CoverScreen::Cover() {
    ww::RectTransform& rect = GetRect();
    const ww::Vec2 canvas = GetScene().Root().Rect().Size();
    // The margin counts on both sides: a 1080 by 1920 canvas with margin 8 asks for 1096 by 1936.
    const ww::Vec2 size{canvas.x + 2 * margin, canvas.y + 2 * margin};
    if (rect.AnchorMin() != ww::Vec2{0.5f, 0.5f} || rect.AnchorMax() != ww::Vec2{0.5f, 0.5f} ||
        rect.Pivot() != ww::Vec2{0.5f, 0.5f})
        rect.SetCentered(rect.Size());
    if (rect.Size() != size)
        rect.SetSize(size);
    const ww::Vec2 centre = GetScene().Root().Rect().CanvasRect().Center();
    const ww::Vec2 at = rect.CanvasPosition();
    if (std::abs(at.x - centre.x) > 1e-3f || std::abs(at.y - centre.y) > 1e-3f)
        rect.SetCanvasPosition(centre);
}
