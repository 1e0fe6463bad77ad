/*
 * Tests how ordinary spelling becomes wheel letters and in which order the languages are listed.
 * An empty result means the word cannot be spelled with that language's letters.
 */
#include "tools/Language.h"

#include <gtest/gtest.h>

using tools::Language;

TEST(LanguageTest, WordsAreSpelledWithTheLanguagesWheelLetters) {
    struct Case {
        const char* code;
        const char* word;
        const char* wheel;
    };
    // The language decides what happens to a letter: ñ stays in Spanish but rules the word out in
    // Italian, and ü becomes U in Spanish but UE in German. German words can grow: the six letters
    // of grüßen become the eight of GRUESSEN.
    const Case cases[] = {
        {"en", "house", "HOUSE"},     {"en", "café", ""},
        {"en", "don't", ""},          {"es", "año", "AÑO"},
        {"es", "está", "ESTA"},       {"es", "pingüino", "PINGUINO"},
        {"de", "grüßen", "GRUESSEN"}, {"de", "Öl", "OEL"},
        {"de", "façade", ""},         {"it", "città", "CITTA"},
        {"it", "perché", "PERCHE"},   {"it", "año", ""},
        {"en", "x-ray", ""},          {"es", "", ""},
    };
    for (const Case& c : cases) {
        std::optional<Language> lang = Language::FromCode(c.code);
        ASSERT_TRUE(lang);
        EXPECT_EQ(lang->ToWheelLetters(std::string(c.word)), c.wheel) << c.code << " " << c.word;
    }
}

TEST(LanguageTest, TableIsInTheGamesLanguageOrder) {
    const auto& all = Language::All();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].code, "en");
    EXPECT_EQ(all[1].code, "es");
    EXPECT_EQ(all[2].code, "de");
    EXPECT_EQ(all[3].code, "it");
    EXPECT_FALSE(Language::FromCode("fr"));
    EXPECT_TRUE(all[1].IsWheelLetter(U'Ñ'));
    EXPECT_FALSE(all[0].IsWheelLetter(U'Ñ'));
}
