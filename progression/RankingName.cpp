/*
 * Turns raw text into a name fit to show. Decode splits the UTF-8 into code points that keep their
 * original bytes, Clean filters, trims and cuts that list, and the kept bytes are joined again, so
 * a cut never splits a character.
 */
#include "progression/RankingName.h"

#include <vector>

namespace {

// The code points of UTF-8 text with their bytes; malformed bytes are skipped.
struct CodePoint {
    char32_t value;
    std::string bytes;
};

std::vector<CodePoint> Decode(const std::string& s) {
    std::vector<CodePoint> out;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length; 0 marks a stray continuation byte or an impossible lead.
        int n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + static_cast<std::size_t>(n) > s.size()) {
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits: for C3 A9, C3 & 1F = 3, then 3 << 6 | 29 =
        // E9 (hex).
        char32_t c = n == 1 ? b : b & (0x7F >> n);
        bool ok = true;
        for (int k = 1; k < n; ++k) {
            const auto cb = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cb & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (cb & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are no characters.
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || c < least[n] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            // Only one byte is skipped, so a good character after a broken lead survives: C3 41
            // still yields "A".
            ++i;
            continue;
        }
        out.push_back({c, s.substr(i, static_cast<std::size_t>(n))});
        i += static_cast<std::size_t>(n);
    }
    return out;
}

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

bool IsSpace(char32_t c) {
    return c == ' ' || c == 0xA0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200B) || c == 0xFEFF;
}

} // namespace

// Controls go first, so that spaces hidden behind them are trimmed too. Trimming precedes the cut,
// so leading spaces use up none of the allowed length; white space inside the name stays.
std::string RankingName::Clean(const std::string& raw) {
    std::vector<CodePoint> kept;
    for (CodePoint& c : Decode(raw))
        if (!IsControl(c.value))
            kept.push_back(std::move(c));
    std::size_t begin = 0, end = kept.size();
    while (begin < end && IsSpace(kept[begin].value))
        ++begin;
    while (end > begin && IsSpace(kept[end - 1].value))
        --end;
    if (end - begin > static_cast<std::size_t>(MAX_CHARACTERS))
        end = begin + MAX_CHARACTERS;
    // A cut may leave white space at the new end.
    while (end > begin && IsSpace(kept[end - 1].value))
        --end;
    std::string out;
    for (std::size_t i = begin; i < end; ++i)
        out += kept[i].bytes;
    return out;
}
