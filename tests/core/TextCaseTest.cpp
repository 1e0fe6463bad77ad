// Case and blanks of the game's words in UTF-8.
#include <gtest/gtest.h>

#include "core/TextCase.h"

TEST(TextCase, UpperCasesTheLatinLettersAndPassesEverythingElseThrough) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"down", "DOWN"},
        {"ñandú straße", "ÑANDÚ STRAßE"},
        {"çàÿ", "ÇÀŸ"},
        {"āăą ĳ ĺ ž", "ĀĂĄ Ĳ Ĺ Ž"},
        {"÷ ſ €", "÷ ſ €"},
        // Not UTF-8: a stray continuation byte, a lead byte at the end, and the overlong two-byte
        // forms of a space, a carriage return and an 'a' (found by fuzz/WordListFuzz) stay as they are.
        {"a\x80z\xC3", "A\x80Z\xC3"},
        {"wo\xC0\xA0od", "WO\xC0\xA0OD"},
        {"do\xC0\x8Dwn", "DO\xC0\x8DWN"},
        {"c\xC1\xA1t", "C\xC1\xA1T"},
    };
    for (const auto& [text, upper] : cases) {
        EXPECT_EQ(TextCase::ToUpper(text), upper) << text;
        EXPECT_EQ(TextCase::ToUpper(upper), upper) << "upper-casing twice changes nothing: " << text;
    }
}

TEST(TextCase, SplitsAWordIntoItsCharacters) {
    using V = std::vector<std::string>;
    const std::vector<std::pair<std::string, V>> cases = {
        {"", V{}},
        {"down", V{"d", "o", "w", "n"}},
        {"straße", V{"s", "t", "r", "a", "ß", "e"}},
        {"€1", V{"€", "1"}},
        // A stray continuation byte stands alone; a sequence cut off at the end keeps what is there.
        {"a\x80z", V{"a", "\x80", "z"}},
        {"o\xE2\x82", V{"o", "\xE2\x82"}},
    };
    for (const auto& [text, characters] : cases)
        EXPECT_EQ(TextCase::Characters(text), characters) << text;
}
