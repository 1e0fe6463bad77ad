/*
 * Cuts a quotation at plain spaces into display tokens, and tests which tokens can be puzzle
 * words. All the work is done on code points, so text is decoded on entry and each token is
 * encoded again on its way out.
 */
#include "tools/QuoteTokenizer.h"

#include "tools/Utf8.h"

namespace tools {

bool QuoteTokenizer::IsSpecialCharacter(char32_t c) {
    static const std::u32string SPECIAL = U",.!?[]&~;`@#$%^*()_\u2013+={}|:<>/";
    return SPECIAL.find(c) != std::u32string::npos;
}

std::vector<QuoteTokenizer::Token> QuoteTokenizer::Tokens(std::string_view quote) {
    std::vector<Token> tokens;
    std::u32string text = Utf8::Decode(quote);
    size_t start = 0;
    while (start <= text.size()) {
        size_t sp = text.find(U' ', start);
        std::u32string piece =
            text.substr(start, sp == std::u32string::npos ? std::u32string::npos : sp - start);
        std::u32string clean;
        for (char32_t c : piece) {
            if (!Utf8::IsSpace(c)) {
                clean.push_back(c);
            }
        }
        // Only the last character is split off: "Wait..." becomes "Wait.." and ".", and a lone ","
        // leaves an empty word token before it.
        if (!clean.empty() && IsSpecialCharacter(clean.back())) {
            tokens.push_back({Utf8::Encode(clean.substr(0, clean.size() - 1)), true, false});
            tokens.push_back({Utf8::Encode(clean.back()), false, true});
        } else {
            tokens.push_back({Utf8::Encode(clean), false, false});
        }
        if (sp == std::u32string::npos) {
            break;
        }
        start = sp + 1;
    }
    return tokens;
}

bool QuoteTokenizer::IsTargetCandidate(std::string_view token) {
    bool valid = true;
    std::u32string t = Utf8::Decode(token, &valid);
    // Lengths count code points, so "año" is 3 letters though it takes 4 bytes.
    if (!valid || t.size() < 2 || t.size() > 7) {
        return false;
    }
    for (char32_t c : t) {
        if (!Utf8::IsLetter(c)) {
            return false;
        }
    }
    return true;
}

} // namespace tools
