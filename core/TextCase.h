#pragma once
// Case and blank handling of the game's words in UTF-8: upper-casing covers ASCII and the Latin letters
// of the game's languages (Latin-1 and Latin Extended-A), which is all the level files and word lists
// hold. Other characters, and bytes that are not UTF-8, pass through unchanged. It must not be used
// for anything that needs full Unicode rules.
#include <string>
#include <string_view>

class TextCase {
public:
    static std::string ToUpper(std::string_view text);
    static bool IsBlank(std::string_view text);
    // Every white-space character removed.
    static std::string RemoveWhiteSpace(std::string_view text);
    // Equal after upper-casing both.
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
    static bool IsWhiteSpace(char c);
};
