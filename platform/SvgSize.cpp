/*
 * Scans the head of an SVG text with one index that only moves forward: past the prolog, onto the
 * root tag, then attribute by attribute to the end of that tag. Width and height values go through
 * a strict number parser on the way. Anything unexpected ends the scan with an empty optional, so
 * a result means both sides were read and the tag was seen to close.
 */
#include "platform/SvgSize.h"

#include <cmath>

namespace ww {
namespace {

bool Space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool NameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':' ||
           c == '-' || c == '.';
}

// A bare decimal number of pixels ("256", "12.5", "64px"); nothing else.
std::optional<float> Pixels(std::string_view v) {
    // Stripped first so the loop meets only digits and one point; a lone "px" leaves nothing and
    // fails the digits test.
    if (v.size() >= 2 && v.substr(v.size() - 2) == "px")
        v.remove_suffix(2);
    double whole = 0, scale = 1;
    bool digits = false, point = false;
    for (char c : v) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            digits = true;
            if (point) {
                scale /= 10;
                // "12.5": whole is 12 at the point, scale drops to 0.1, and 5 * 0.1 brings it to
                // 12.5.
                whole += (c - '0') * scale;
            } else {
                whole = whole * 10 + (c - '0');
                // Bounds a long run of digits early; "16384.5" passes here and is refused after
                // the loop.
                if (whole > SvgSize::MAX_SIDE)
                    return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
    }
    if (!digits || !(whole > 0) || whole > SvgSize::MAX_SIDE)
        return std::nullopt;
    return static_cast<float>(whole);
}

} // namespace

std::optional<Vec2> SvgSize::Declared(std::string_view svg) {
    const std::string_view text = svg.substr(0, MAX_HEADER_BYTES);
    std::size_t i = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        i = 3;
    auto skipSpace = [&] {
        while (i < text.size() && Space(text[i]))
            ++i;
    };
    auto at = [&](std::string_view s) { return text.substr(i, s.size()) == s; };
    // Past the XML declaration, processing instructions, comments and a doctype.
    for (;;) {
        skipSpace();
        // "<!--" must be tested before "<!", or a '>' inside a comment would end it too early.
        std::string_view close;
        if (at("<?"))
            close = "?>";
        else if (at("<!--"))
            close = "-->";
        else if (at("<!"))
            close = ">";
        else
            break;
        const std::size_t end = text.find(close, i + 2);
        if (end == std::string_view::npos)
            return std::nullopt;
        i = end + close.size();
    }
    // The whitespace test refuses longer names such as "<svgx", and also a bare "<svg>", which has
    // no attributes to read.
    if (!at("<svg") || i + 4 >= text.size() || !Space(text[i + 4]))
        return std::nullopt;
    i += 4;
    std::optional<float> width, height;
    for (;;) {
        skipSpace();
        if (i >= text.size())
            return std::nullopt; // the root element does not end within the header
        // Quoted values are skipped whole further down, so a '>' inside one is not taken for the
        // tag's end.
        if (text[i] == '>' || at("/>"))
            break;
        const std::size_t nameStart = i;
        while (i < text.size() && NameChar(text[i]))
            ++i;
        const std::string_view name = text.substr(nameStart, i - nameStart);
        skipSpace();
        if (name.empty() || i >= text.size() || text[i] != '=')
            return std::nullopt;
        ++i;
        skipSpace();
        if (i >= text.size() || (text[i] != '"' && text[i] != '\''))
            return std::nullopt;
        const char quote = text[i++];
        const std::size_t end = text.find(quote, i);
        if (end == std::string_view::npos)
            return std::nullopt;
        const std::string_view value = text.substr(i, end - i);
        i = end + 1;
        if (name == "width" || name == "height") {
            std::optional<float>& side = name == "width" ? width : height;
            if (side)
                return std::nullopt; // given twice: left to the decoder
            side = Pixels(value);
            if (!side)
                return std::nullopt;
        }
    }
    if (!width || !height)
        return std::nullopt;
    return Vec2{std::ceil(*width), std::ceil(*height)};
}

} // namespace ww
