/*
 * Pins down how a quote is cut into tokens at spaces, with one trailing punctuation character
 * split off and flagged, and which words pass the separate test for target candidates. Both static
 * functions are called on literal text, so the tests share no state.
 */
#include "tools/QuoteTokenizer.h"

#include <gtest/gtest.h>

using tools::QuoteTokenizer;

TEST(QuoteTokenizerTest, SplitsOneTrailingPunctuationCharacter) {
    auto tokens = QuoteTokenizer::Tokens("Time flies, so do we.");
    std::vector<std::string> texts;
    for (const auto& t : tokens) {
        texts.push_back(t.text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Time", "flies", ",", "so", "do", "we", "."}));
    // beforePunctuation sits on the word in front of a split-off mark: index 1 is "flies" before
    // the comma, index 5 is "we" before the full stop.
    EXPECT_TRUE(tokens[1].beforePunctuation);
    EXPECT_TRUE(tokens[2].punctuation);
    EXPECT_FALSE(tokens[0].beforePunctuation);
    EXPECT_TRUE(tokens[5].beforePunctuation);
}

TEST(QuoteTokenizerTest, KeepsHyphensApostrophesAndInnerPunctuation) {
    auto tokens = QuoteTokenizer::Tokens("well-known  isn't (really)?! a\u2013");
    std::vector<std::string> texts;
    for (const auto& t : tokens) {
        texts.push_back(t.text);
    }
    // The doubled space gives an empty token; only the last "!" is split from "(really)?!".
    EXPECT_EQ(texts, (std::vector<std::string>{"well-known", "", "isn't", "(really)?", "!", "a", "\u2013"}));
}

TEST(QuoteTokenizerTest, TargetCandidatesAreTwoToSevenLetters) {
    EXPECT_TRUE(QuoteTokenizer::IsTargetCandidate("Zeit"));
    EXPECT_TRUE(QuoteTokenizer::IsTargetCandidate("perché"));
    EXPECT_TRUE(QuoteTokenizer::IsTargetCandidate("do"));
    EXPECT_FALSE(QuoteTokenizer::IsTargetCandidate("a"));
    // "isn't" and "(hello" would fit by length but hold a non-letter; "Schmetterling" is all
    // letters but has 13.
    EXPECT_FALSE(QuoteTokenizer::IsTargetCandidate("isn't"));
    EXPECT_FALSE(QuoteTokenizer::IsTargetCandidate("Schmetterling"));
    EXPECT_FALSE(QuoteTokenizer::IsTargetCandidate("(hello"));
}
