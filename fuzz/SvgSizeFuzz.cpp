// The size read from the start of an SVG sprite without decoding it (platform/SvgSize.h). The input is
// the file's text. An answer is two whole numbers of pixels from 1 to MAX_SIDE, found within the first
// MAX_HEADER_BYTES: the same input with anything appended past that gives the same answer.
// libFuzzer: -max_len=5000
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "platform/SvgSize.h"

using ww::SvgSize;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    const auto declared = SvgSize::Declared(text);
    if (!declared)
        return 0;
    for (float side : {declared->x, declared->y}) {
        FUZZ_CHECK(side >= 1.f && side <= SvgSize::MAX_SIDE);
        FUZZ_CHECK(side == std::floor(side));
    }
    if (text.size() >= SvgSize::MAX_HEADER_BYTES) {
        const auto longer = SvgSize::Declared(text + "<svg width=\"1\" height=\"1\">");
        FUZZ_CHECK(longer && longer->x == declared->x && longer->y == declared->y);
    }
    return 0;
}
