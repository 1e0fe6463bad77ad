/*
 * Converts between UTF-8 bytes and code points, and maps or classifies single code points by fixed
 * ranges, without any locale. Decode replaces bad input by U+FFFD, and Encode turns code points
 * back into bytes. The string forms of ToUpper and ToLower apply the single-letter forms one by
 * one, so a text keeps its number of code points.
 */
#include "tools/Utf8.h"

namespace tools {

std::u32string Utf8::Decode(std::string_view text, bool* valid) {
    std::u32string out;
    out.reserve(text.size());
    if (valid) {
        *valid = true;
    }
    size_t i = 0;
    // Consumes one byte only, so decoding picks up again at the next byte and a damaged sequence
    // can give several U+FFFD.
    auto bad = [&]() {
        out.push_back(U'\uFFFD');
        if (valid) {
            *valid = false;
        }
        ++i;
    };
    while (i < text.size()) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t c = 0;
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            c = b & 0x07;
        } else {
            bad();
            continue;
        }
        // The sequence would run past the end; checking here keeps text[i + k] below in bounds.
        if (i + extra >= text.size()) {
            bad();
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char n = static_cast<unsigned char>(text[i + k]);
            if ((n & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // For ñ, bytes C3 B1, c goes from 3 to (3 << 6) | 0x31 = 0xF1.
            c = (c << 6) | (n & 0x3F);
        }
        // Smallest code point allowed for each count of extra bytes. C0 80 gives 0, below 0x80, so
        // this overlong form is refused, as are surrogates and values above 0x10FFFF.
        static const char32_t MIN_FOR[4] = {0, 0x80, 0x800, 0x10000};
        if (!ok || c < MIN_FOR[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            bad();
            continue;
        }
        out.push_back(c);
        i += extra + 1;
    }
    return out;
}

// Expects valid code points, such as Decode returns; a surrogate would be written as three bytes
// that Decode refuses.
std::string Utf8::Encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

char32_t Utf8::ToUpper(char32_t c) {
    if (c >= U'a' && c <= U'z') {
        return c - 32;
    }
    // 0xF7 is the division sign, not a letter. ß at 0xDF lies outside the range and is returned
    // unchanged.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) {
        return c - 32;
    }
    // ÿ has its capital in Latin Extended-A, so the offset of 32 does not hold.
    if (c == 0xFF) {
        return 0x178;
    }
    // Latin Extended-A pairs: even upper, odd lower, except the run 0x139-0x148 and 0x179-0x17E.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) {
        return (c % 2 == 1) ? c - 1 : c;
    }
    // In these runs odd is upper: ž, 0x17E, becomes 0x17D.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) {
        return (c % 2 == 0) ? c - 1 : c;
    }
    return c;
}

char32_t Utf8::ToLower(char32_t c) {
    if (c >= U'A' && c <= U'Z') {
        return c + 32;
    }
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {
        return c + 32;
    }
    if (c == 0x178) {
        return 0xFF;
    }
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) {
        return (c % 2 == 0) ? c + 1 : c;
    }
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) {
        return (c % 2 == 1) ? c + 1 : c;
    }
    return c;
}

std::u32string Utf8::ToUpper(std::u32string_view text) {
    std::u32string out(text);
    for (char32_t& c : out) {
        c = ToUpper(c);
    }
    return out;
}

std::u32string Utf8::ToLower(std::u32string_view text) {
    std::u32string out(text);
    for (char32_t& c : out) {
        c = ToLower(c);
    }
    return out;
}

bool Utf8::IsLetter(char32_t c) {
    if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) {
        return true;
    }
    if (c >= 0xC0 && c <= 0x17F) {
        // The multiplication and division signs sit in the middle of the letters.
        return c != 0xD7 && c != 0xF7;
    }
    return false;
}

bool Utf8::IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f' || c == 0xA0 ||
           c == 0x85 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}

} // namespace tools
