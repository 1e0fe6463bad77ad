#pragma once
// The size an SVG picture declares on its root element (width="256" height="256"), read from the
// start of its text without decoding the picture: fitting a sprite to its box needs only that, and
// decoding a whole SVG just to learn it cost the menu's first frame a quarter of its time. Only the
// plain form is taken: the root element within the first MAX_HEADER_BYTES (after an XML declaration,
// comments or a doctype), width and height as positive numbers of pixels (a bare number or one ending
// in "px") up to MAX_SIDE. Anything else (other units, percentages, a missing attribute, a size given
// by the viewBox only) gives no answer and the caller decodes the picture instead, which knows every
// form. The size is the decoder's own: each side rounded up to whole pixels.
#include <optional>
#include <string_view>

#include "platform/Math.h"

namespace ww {

struct SvgSize {
    static constexpr std::size_t MAX_HEADER_BYTES = 4096;
    static constexpr float MAX_SIDE = 16384.f;

    static std::optional<Vec2> Declared(std::string_view svg);
};

} // namespace ww
