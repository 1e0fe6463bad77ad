#pragma once
// Case and blank handling of the game's words in UTF-8: upper-casing covers ASCII and the Latin letters
// of the game's languages (Latin-1 and Latin Extended-A), which is all the level files and word lists
// hold. Other characters, and bytes that are not UTF-8, pass through unchanged. It must not be used
// for anything that needs full Unicode rules.
#include <string>
#include <string_view>
#include <vector>

class TextCase {
public:
    static std::string ToUpper(std::string_view text);
    static bool IsBlank(std::string_view text);
    // Every white-space character removed.
    static std::string RemoveWhiteSpace(std::string_view text);
    // Equal after upper-casing both.
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
    static bool IsWhiteSpace(char c);
    // The characters of a UTF-8 text, one string each (level words hold Latin letters beyond ASCII); a
    // byte that starts no UTF-8 sequence, or a sequence cut off at the end, is a character of its own.
    static std::vector<std::string> Characters(std::string_view text);
};
