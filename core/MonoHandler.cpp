/*
 * Fetches the component's rectangle once and returns the kept pointer afterwards.
 */
#include "core/MonoHandler.h"

#include "platform/Node.h"

ww::RectTransform& MonoHandler::GetRect() {
    if (!cachedRect)
        cachedRect = &Rect();
    return *cachedRect;
}
