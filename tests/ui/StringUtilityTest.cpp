/*
 * Checks the text helpers by comparing their results with literal strings: number and clock
 * formatting, colour tags, comparison, trimming, reversing and joining. The helpers are called as
 * static functions, so the cases need no scene.
 */
#include "ui/StringUtility.h"

#include <gtest/gtest.h>

namespace {

TEST(StringUtilityTest, NumbersAndClocks) {
    // Padding fills up to two characters and never cuts: 5 becomes 05, 123 stays whole, and -5
    // already has two.
    const std::pair<int, const char*> numbers[] = {{0, "00"},  {5, "05"},    {9, "09"}, {10, "10"},
                                                   {12, "12"}, {123, "123"}, {-5, "-5"}};
    for (auto [n, text] : numbers)
        EXPECT_EQ(StringUtility::ConvertNumber(n), text) << n;
    // Fractions of a second are dropped, so 59.9 stays at 00:59. 187 is 3 * 60 + 7, and minutes
    // run past 59 instead of turning into hours.
    const std::pair<float, const char*> clocks[] = {
        {0.f, "00:00"}, {59.9f, "00:59"}, {187.f, "03:07"}, {3600.f, "60:00"}};
    for (auto [t, text] : clocks)
        EXPECT_EQ(StringUtility::DisplayTimeMinuteSecond(t), text) << t;
}

TEST(StringUtilityTest, ColourTags) {
    EXPECT_EQ(StringUtility::CreateTextColor("hi", ww::Color::FromRgba(0xFF8000CCu)),
              "<color=#FF8000CC>hi</color>");
    EXPECT_EQ(StringUtility::CreateTextColorClear("x"), "<color=#00000000>x</color>");
    EXPECT_EQ(StringUtility::Space(), "<color=#00000000>.</color>");
}

// Equality ignores case, also beyond ASCII, but blank texts never count as equal, not even to
// themselves.
TEST(StringUtilityTest, ComparisonsAndEmptiness) {
    struct Case {
        const char *a, *b;
        bool equal;
    } cases[] = {{"Word", "word", true}, {"", "", false},        {"  ", "  ", false},
                 {"word", "", false},    {"ÜBER", "über", true}, {"word", "words", false}};
    for (const auto& c : cases)
        EXPECT_EQ(StringUtility::CompareString(c.a, c.b), c.equal) << c.a << "|" << c.b;
    EXPECT_TRUE(StringUtility::IsEmpty(""));
    EXPECT_TRUE(StringUtility::IsEmpty(" \t\n"));
    EXPECT_FALSE(StringUtility::IsEmpty(" a "));
}

TEST(StringUtilityTest, WhiteSpaceAndReverse) {
    // Just the trailing blanks go; the leading ones stay.
    EXPECT_EQ(StringUtility::RemoveWhiteSpace("  good word  "), "  good word");
    EXPECT_EQ(StringUtility::RemoveWhiteSpace("text  \n"), "text");
    EXPECT_EQ(StringUtility::RemoveAllWhiteSpaceWord(" a b\tc\n"), "abc");
    EXPECT_EQ(StringUtility::ReverseString("abc"), "cba");
    // Reversal works on characters, since swapping the bytes of the ñ would break its UTF-8
    // encoding.
    EXPECT_EQ(StringUtility::ReverseString("año"), "oña");
    EXPECT_EQ(StringUtility::CreateString("Level ", 3, '/', 2.5), "Level 3/2.5");
    EXPECT_EQ(StringUtility::CreateString("again"), "again"); // the shared builder starts empty each time
}

} // namespace
