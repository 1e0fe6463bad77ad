/*
 * Tests level generation on a vocabulary of nineteen short words: the growth plan, the numbering
 * and order of the levels, distinct wheels, and coin placement. MakeClassic returns the levels it
 * could make and puts what went wrong into the messages. The seed alone may decide the outcome, so
 * runs with different thread counts are compared through the files they would write.
 */
#include "tools/LevelGenerator.h"

#include "tools/Utf8.h"

#include <gtest/gtest.h>

#include <set>

using namespace tools;

namespace {

// Ranks follow the list order, from 0 for ARE. Each word goes into both lists, as targets in
// decoded form and as extra words in UTF-8.
LanguageWords Words() {
    LanguageWords w;
    int rank = 0;
    for (const char* s : {"ARE", "CAR", "CARE", "RACE", "CAT", "TEA", "EAT", "ART", "EAR", "ACT", "ATE",
                          "TRACE", "CRATE", "ERA", "ARC", "ACRE", "RATE", "TEAR", "CART"}) {
        w.targets.push_back({Utf8::Decode(s), rank++});
        w.extra.push_back(s);
    }
    return w;
}

} // namespace

TEST(LevelGeneratorTest, PlanRampsUpFromSmallWheelsToFullOnes) {
    LevelGenerator::Plan first = LevelGenerator::PlanFor(0);
    EXPECT_EQ(first.wheel, 4);
    EXPECT_EQ(first.maxWords, 4);
    EXPECT_EQ(LevelGenerator::PlanFor(1699).wheel, 7);
    EXPECT_EQ(LevelGenerator::PlanFor(1699).maxWords, 14);
    // Neighbouring ids are compared, so the plan may stay level between its two ends but must not
    // drop at any step.
    for (int id = 1; id < 1700; ++id) {
        EXPECT_GE(LevelGenerator::PlanFor(id).wheel, LevelGenerator::PlanFor(id - 1).wheel);
        EXPECT_GE(LevelGenerator::PlanFor(id).maxWords, LevelGenerator::PlanFor(id - 1).maxWords);
    }
}

TEST(LevelGeneratorTest, LevelsUseDistinctWheelsAndSoundBoards) {
    LevelGenerator gen;
    gen.LEVELS = 5;
    std::vector<std::string> messages;
    std::vector<ClassicLevel> levels = gen.MakeClassic(Words(), 5, messages);
    // Only four letter sets exist (ACER, AERT, ACRT, ACERT): the fifth level cannot be made and says so.
    ASSERT_EQ(levels.size(), 4u);
    // A level that cannot be made shortens the result instead of failing the run. The message
    // counts from 1, so "level 5" is the one that would have had id 4.
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages[0].find("level 5"), std::string::npos);
    std::set<std::u32string> sets;
    for (const ClassicLevel& l : levels) {
        EXPECT_TRUE(l.board.Check().empty());
        EXPECT_GE(l.board.Words().size(), 3u);
        // Sorting makes the key independent of the shuffle: wheels made from CARE and RACE both
        // give ACER. The insertion reports false for a set seen before.
        std::u32string key = l.wheel;
        std::sort(key.begin(), key.end());
        EXPECT_TRUE(sets.insert(key).second);
    }
    EXPECT_EQ(levels[0].wheel.size(), 4u);
}

TEST(LevelGeneratorTest, SequenceIsNumberedInOrderAndNeverStepsBackInWords) {
    LevelGenerator gen;
    gen.LEVELS = 4;
    gen.FIRST_CHAPTER_LEVELS = 1;
    std::vector<std::string> messages;
    std::vector<ClassicLevel> levels = gen.MakeClassic(Words(), 5, messages);
    ASSERT_EQ(levels.size(), 4u);
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i].id, static_cast<int>(i));
        // The comparison starts with level 2 against level 1. Level 0 is the whole first chapter
        // here, so the step from it to level 1 is not held to the rule.
        if (i > 1) {
            EXPECT_GE(levels[i].board.Words().size(), levels[i - 1].board.Words().size());
        }
    }
    // The newline in the pattern keeps a longer number, such as 40, from matching.
    EXPECT_NE(LevelFiles::ClassicText(levels[3]).find("Level 4\n"), std::string::npos);
}

TEST(LevelGeneratorTest, OutputDoesNotDependOnTheNumberOfThreads) {
    LevelGenerator one, many;
    one.LEVELS = many.LEVELS = 2;
    one.THREADS = 1;
    many.THREADS = 4;
    std::vector<std::string> m1, m2;
    auto a = one.MakeClassic(Words(), 11, m1);
    auto b = many.MakeClassic(Words(), 11, m2);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        // Comparing the written text covers words, positions, coins and wheel together.
        EXPECT_EQ(LevelFiles::ClassicGrid(a[i]), LevelFiles::ClassicGrid(b[i]));
        EXPECT_EQ(LevelFiles::ClassicText(a[i]), LevelFiles::ClassicText(b[i]));
    }
}

TEST(LevelGeneratorTest, WheelIsShuffledAndCoinsSitOnLetters) {
    // An unshuffled wheel would spell out the answer, so the result must differ from the word, yet
    // be the same again for the same second argument.
    EXPECT_NE(LevelGenerator::ShuffleWheel(U"HOUSE", 3), U"HOUSE");
    EXPECT_EQ(LevelGenerator::ShuffleWheel(U"HOUSE", 3), LevelGenerator::ShuffleWheel(U"HOUSE", 3));
    Crossword board({{U"CAT", false, 0, 0}, {U"TEA", true, 0, 2}}, 3, 3);
    auto coins = LevelGenerator::PlaceCoins(board, 1);
    int n = 0;
    for (int l = 0; l < 3; ++l) {
        for (int c = 0; c < 3; ++c) {
            if (coins[l][c]) {
                ++n;
                // At gives 0 for a cell without a letter, and a coin there could not be collected
                // by filling in a word.
                EXPECT_NE(board.At(l, c), 0u);
            }
        }
    }
    EXPECT_EQ(n, 1);
}
