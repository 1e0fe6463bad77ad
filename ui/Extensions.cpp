#include "ui/Extensions.h"

#include <cctype>

namespace {

// Letter case of one UTF-8 character starting at text[i]: +1 upper, -1 lower, 0 neither. Covers ASCII
// and the Latin-1 letters of our languages (two-byte sequences starting with 0xC3).
int CaseAt(std::string_view text, std::size_t& i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
        ++i;
        return std::isupper(c) ? 1 : (std::islower(c) ? -1 : 0);
    }
    if (c == 0xC3 && i + 1 < text.size()) {
        unsigned char d = static_cast<unsigned char>(text[i + 1]);
        i += 2;
        if (d >= 0x80 && d <= 0x9E && d != 0x97)
            return 1;
        if (d >= 0x9F && d <= 0xBF && d != 0xB7)
            return -1;
        return 0;
    }
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
        ++i;
    return 0;
}

} // namespace

bool Extensions::IsUpper(std::string_view text) {
    for (std::size_t i = 0; i < text.size();)
        if (CaseAt(text, i) < 0)
            return false;
    return true;
}

bool Extensions::IsLower(std::string_view text) {
    for (std::size_t i = 0; i < text.size();)
        if (CaseAt(text, i) > 0)
            return false;
    return true;
}
