#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// One of the game's content languages and the way its crosswords spell words with wheel letters:
// Spanish and Italian drop the accents of vowels (Spanish keeps Ñ), German writes Ä Ö Ü as AE OE UE and
// ß as SS. It decides only spelling; which words are good level words is the word sources' business.
class Language {
public:
    enum class Id { English = 0, Spanish = 1, German = 2, Italian = 3 };

    static const std::vector<Language>& All();
    static std::optional<Language> FromCode(std::string_view code);

    Id id;
    int index = 0;
    std::string code;
    std::string name;

    // The word in wheel letters (upper case), or an empty string when it holds anything that is not a
    // letter of this language (digits, apostrophes, hyphens, foreign letters).
    std::u32string ToWheelLetters(std::u32string_view word) const;
    std::string ToWheelLetters(std::string_view utf8Word) const;
    // Whether an upper-case code point is one of this language's wheel letters.
    bool IsWheelLetter(char32_t c) const;
};

} // namespace tools
