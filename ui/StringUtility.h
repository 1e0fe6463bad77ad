#pragma once
// Text helpers every screen uses: two-digit numbers, minute:second clocks, rich-text colour tags,
// comparisons and white-space trimming. Pure functions of their arguments (CreateString keeps one
// shared builder, so it is for the main thread only); they never touch the scene or the log.
#include <sstream>
#include <string>
#include <string_view>

#include "platform/Math.h"

class StringUtility {
public:
    // The text forms of the values joined without separators.
    template <class... T>
    static std::string CreateString(const T&... values) {
        std::ostringstream& b = Builder();
        b.str({});
        b.clear();
        (b << ... << values);
        return b.str();
    }

    // Two digits for 0..9 ("05"); a negative number is written as it is ("-5", never "0-5").
    static std::string ConvertNumber(int n);
    static std::string DisplayTimeMinuteSecond(float t);
    // "#RRGGBBAA" rich-text colour tag around the text.
    static std::string CreateTextColor(std::string_view infor, ww::Color color);
    static std::string CreateTextColorClear(std::string_view text);
    // An invisible dot that keeps its width.
    static std::string Space();
    static bool IsEmpty(std::string_view text);
    static bool CompareString(std::string_view a, std::string_view b);
    static std::string ReverseString(std::string_view text);
    // Cuts trailing white space only; leading white space stays.
    static std::string RemoveWhiteSpace(std::string_view text);
    static std::string RemoveAllWhiteSpaceWord(std::string_view text);
    static std::string ToLower(std::string_view text);
    // Eight hexadecimal digits RRGGBBAA.
    static std::string ColorToHex(ww::Color color);

private:
    static std::ostringstream& Builder();
};
