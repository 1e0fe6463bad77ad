#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tools {

// Splits a quotation into the tokens the daily puzzle shows: pieces between spaces with their white
// space removed, and one trailing punctuation character split off as a token of its own. It knows
// nothing of which tokens are target words.
class QuoteTokenizer {
public:
    struct Token {
        std::string text;
        // Directly followed by a punctuation token (no gap after it on screen).
        bool beforePunctuation = false;
        bool punctuation = false;
    };

    static std::vector<Token> Tokens(std::string_view quote);
    static bool IsSpecialCharacter(char32_t c);
    // A token that can be a daily target word: only letters, 2 to 7 of them.
    static bool IsTargetCandidate(std::string_view token);
};

} // namespace tools
