/*
 * Formats, compares and trims short texts. Lower-casing and reversal keep multi-byte UTF-8 letters
 * whole, while the white-space helpers test single bytes. The colour helpers build on one another:
 * ColorToHex supplies the tag for CreateTextColor, which CreateTextColorClear and Space reuse.
 */
#include "ui/StringUtility.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace {

// The cast matters because std::isspace is undefined for negative values, which bytes of accented
// letters have where char is signed.
bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Lower-cases ASCII and the two-byte UTF-8 Latin-1 letters (À..Þ -> à..þ) that our languages use, so
// that "ÜBER" and "über" compare equal.
std::string LowerUtf8(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        if (c < 0x80) {
            out[i] = static_cast<char>(std::tolower(c));
        } else if (c == 0xC3 && i + 1 < out.size()) {
            unsigned char d = static_cast<unsigned char>(out[i + 1]);
            // The lower-case form lies 0x20 higher in the second byte: Ü is C3 9C and becomes C3
            // BC, which is ü.
            if (d >= 0x80 && d <= 0x9E && d != 0x97) // 0x97 is the multiplication sign
                out[i + 1] = static_cast<char>(d + 0x20);
            // Steps over the second byte, which has just been handled as part of its letter.
            ++i;
        }
    }
    return out;
}

} // namespace

std::ostringstream& StringUtility::Builder() {
    // Built on first use and kept for the whole run; CreateString empties it before writing.
    static std::ostringstream builder;
    return builder;
}

std::string StringUtility::ConvertNumber(int n) {
    std::string digits = std::to_string(n);
    if (n >= 0 && n <= 9)
        digits.insert(digits.begin(), '0');
    return digits;
}

std::string StringUtility::DisplayTimeMinuteSecond(float t) {
    // 125.7 seconds gives 2 and 5, so "02:05". Minutes do not roll over into hours: 3725 gives
    // "62:05".
    const int minutes = static_cast<int>(std::floor(t / 60.f));
    const int seconds = static_cast<int>(std::floor(std::fmod(t, 60.f)));
    return ConvertNumber(minutes) + ":" + ConvertNumber(seconds);
}

std::string StringUtility::ColorToHex(ww::Color color) {
    // Clamping first keeps each channel within 0 to 255, so it fits two digits: 0.5 becomes 127.5,
    // rounds to 128 and prints as 80.
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(ww::Clamp01(v) * 255.f)); };
    // Eight digits and the terminating null.
    char buf[9];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b),
                  byte(color.a));
    return buf;
}

std::string StringUtility::CreateTextColor(std::string_view infor, ww::Color color) {
    return "<color=#" + ColorToHex(color) + ">" + std::string(infor) + "</color>";
}

std::string StringUtility::CreateTextColorClear(std::string_view text) {
    return CreateTextColor(text, ww::Color::Clear());
}

std::string StringUtility::Space() {
    return CreateTextColorClear(".");
}

bool StringUtility::IsEmpty(std::string_view text) {
    // Text of length zero also counts as empty, since all_of is true for an empty range.
    return std::all_of(text.begin(), text.end(), IsSpace);
}

bool StringUtility::CompareString(std::string_view a, std::string_view b) {
    // Blank texts match nothing, not even each other.
    if (IsEmpty(a) || IsEmpty(b))
        return false;
    return LowerUtf8(a) == LowerUtf8(b);
}

std::string StringUtility::ToLower(std::string_view text) {
    return LowerUtf8(text);
}

std::string StringUtility::ReverseString(std::string_view text) {
    // Reverse by UTF-8 characters, so that accented letters survive.
    std::string out;
    out.reserve(text.size());
    std::size_t end = text.size();
    while (end > 0) {
        std::size_t start = end - 1;
        // Moves back over continuation bytes (binary 10xxxxxx) to the lead byte. For "aé", bytes
        // 61 C3 A9, it copies C3 A9 first and then 61, giving "éa".
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
            --start;
        out.append(text.substr(start, end - start));
        end = start;
    }
    return out;
}

std::string StringUtility::RemoveWhiteSpace(std::string_view text) {
    std::size_t end = text.size();
    // Testing end first keeps the index valid when the text is empty or all white space.
    while (end > 0 && IsSpace(text[end - 1]))
        --end;
    return std::string(text.substr(0, end));
}

std::string StringUtility::RemoveAllWhiteSpaceWord(std::string_view text) {
    std::string out;
    std::copy_if(text.begin(), text.end(), std::back_inserter(out), [](char c) { return !IsSpace(c); });
    return out;
}
