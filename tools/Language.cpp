/*
 * Holds the table of four content languages and turns words into the letters a crossword wheel can
 * show. The UTF-8 overload of ToWheelLetters decodes, passes the code points to the other
 * overload, which applies the rules of the language, and encodes the result. Both give an empty
 * string for a refused word, so a caller cannot tell it from an empty input.
 */
#include "tools/Language.h"

#include "tools/Utf8.h"

namespace tools {

const std::vector<Language>& Language::All() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<Language> LANGUAGES = {
        {Id::English, 0, "en", "English"},
        {Id::Spanish, 1, "es", "Spanish"},
        {Id::German, 2, "de", "German"},
        {Id::Italian, 3, "it", "Italian"},
    };
    return LANGUAGES;
}

// The match is exact and case-sensitive: "es" finds Spanish, "ES" gives nullopt.
std::optional<Language> Language::FromCode(std::string_view code) {
    for (const Language& l : All()) {
        if (l.code == code) {
            return l;
        }
    }
    return std::nullopt;
}

bool Language::IsWheelLetter(char32_t c) const {
    if (c >= U'A' && c <= U'Z') {
        return true;
    }
    return id == Id::Spanish && c == 0xD1; // Ñ
}

std::u32string Language::ToWheelLetters(std::u32string_view word) const {
    std::u32string out;
    for (char32_t raw : word) {
        char32_t c = Utf8::ToUpper(raw);
        if (c >= U'A' && c <= U'Z') {
            out.push_back(c);
            continue;
        }
        switch (id) {
        case Id::English:
            return {};
        case Id::German:
            // One letter becomes two, so the result can be longer than the word: "Straße" has 6
            // letters, STRASSE 7.
            if (c == 0xC4) {
                out += U"AE";
            } else if (c == 0xD6) {
                out += U"OE";
            } else if (c == 0xDC) {
                out += U"UE";
            } else if (c == 0xDF || c == 0x1E9E) {
                out += U"SS";
            } else {
                return {};
            }
            break;
        case Id::Spanish:
        case Id::Italian:
            // Ü is the one vowel that divides these two languages: "pingüino" becomes PINGUINO in
            // Spanish, while Italian refuses the whole word.
            if (c == 0xC1 || c == 0xC0) {
                out.push_back(U'A');
            } else if (c == 0xC9 || c == 0xC8) {
                out.push_back(U'E');
            } else if (c == 0xCD || c == 0xCC || c == 0xCE) {
                out.push_back(U'I');
            } else if (c == 0xD3 || c == 0xD2) {
                out.push_back(U'O');
            } else if (c == 0xDA || c == 0xD9 || (c == 0xDC && id == Id::Spanish)) {
                out.push_back(U'U');
            } else if (c == 0xD1 && id == Id::Spanish) {
                out.push_back(c);
            } else {
                return {};
            }
            break;
        }
    }
    return out;
}

std::string Language::ToWheelLetters(std::string_view utf8Word) const {
    bool valid = true;
    std::u32string w = Utf8::Decode(utf8Word, &valid);
    if (!valid) {
        return {};
    }
    return Utf8::Encode(ToWheelLetters(w));
}

} // namespace tools
