#pragma once

#include <string>
#include <string_view>

namespace tools {

// UTF-8 helpers for the content tools: words are handled as code points so that a letter such as Ñ is
// one wheel letter and one board cell. Only the Latin letters the game's languages use are known to
// the case mapping; it must not be taken for a general Unicode library.
class Utf8 {
public:
    // Decodes UTF-8; malformed bytes decode to U+FFFD and set *valid to false when given.
    static std::u32string Decode(std::string_view text, bool* valid = nullptr);
    static std::string Encode(std::u32string_view text);
    static std::string Encode(char32_t c) { return Encode(std::u32string_view(&c, 1)); }
    static char32_t ToUpper(char32_t c);
    static char32_t ToLower(char32_t c);
    static std::u32string ToUpper(std::u32string_view text);
    static std::u32string ToLower(std::u32string_view text);
    static std::string ToUpper(std::string_view text) { return Encode(ToUpper(Decode(text))); }
    // A Latin letter (ASCII or Latin-1 Supplement / Latin Extended-A).
    static bool IsLetter(char32_t c);
    static bool IsSpace(char32_t c);
    static size_t Length(std::string_view text) { return Decode(text).size(); }
};

} // namespace tools
