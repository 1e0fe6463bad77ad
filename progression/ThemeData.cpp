/*
 * Copies a set picture's look onto an image, so an empty gradient or sprite also replaces what the
 * image had before.
 */
#include "progression/ThemeData.h"

void ThemeImage::ApplyTo(ww::Image& image) const {
    if (!set)
        return;
    image.shape = shape;
    image.cornerRadius = cornerRadius;
    image.color = color;
    image.gradientTop = gradientTop;
    image.gradientBottom = gradientBottom;
    image.sprite = sprite;
    image.shadow = shadow;
    image.outlineWidth = outlineWidth;
    image.outlineColor = outlineColor;
}
