/*
 * Tests the builder through the boards it returns: they must pass Crossword::Check, stay within
 * the requested word count and the builder's size limits, and come out the same for the same
 * arguments. Words that cannot be joined or do not fit are left out without an error, so a board
 * may hold fewer words than asked for, or none.
 */
#include "tools/CrosswordBuilder.h"

#include <gtest/gtest.h>

using namespace tools;

TEST(CrosswordBuilderTest, BuildsASoundConnectedBoardFromThePool) {
    std::vector<std::u32string> pool = {U"PLANET", U"PLANT", U"PLATE", U"LEAN", U"PANEL", U"NEAT", U"TAPE",
                                        U"LATE",   U"PALE",  U"ANT",   U"NET",  U"PEN",   U"TEA",  U"APE"};
    CrosswordBuilder builder;
    Crossword board = builder.Build(pool, 10, 7);
    EXPECT_TRUE(board.Check().empty());
    EXPECT_GE(board.Words().size(), 8u);
    EXPECT_LE(board.Words().size(), 10u);
    EXPECT_EQ(board.Words()[0].word, U"PLANET");
    EXPECT_LE(board.Lines(), builder.MAX_LINES);
    EXPECT_LE(board.Cells(), builder.MAX_CELLS);
    EXPECT_GT(board.CrossingsPerWord(), 1.5);
}

TEST(CrosswordBuilderTest, SameInputGivesTheSameBoard) {
    std::vector<std::u32string> pool = {U"STONE", U"NOTES", U"TONE", U"ONES",
                                        U"NEST",  U"SENT",  U"TEN",  U"SON"};
    CrosswordBuilder builder;
    Crossword a = builder.Build(pool, 6, 99);
    Crossword b = builder.Build(pool, 6, 99);
    // Stops here on a mismatch, so the loop cannot index past the end of the shorter list.
    ASSERT_EQ(a.Words().size(), b.Words().size());
    for (size_t i = 0; i < a.Words().size(); ++i) {
        EXPECT_EQ(a.Words()[i].word, b.Words()[i].word);
        EXPECT_EQ(a.Words()[i].line, b.Words()[i].line);
        EXPECT_EQ(a.Words()[i].cell, b.Words()[i].cell);
        EXPECT_EQ(a.Words()[i].vertical, b.Words()[i].vertical);
    }
}

TEST(CrosswordBuilderTest, WordsThatShareNoLetterAreLeftOut) {
    CrosswordBuilder builder;
    // CAT and ACT share letters, DOG shares none with either, so two of the three requested words
    // remain.
    Crossword board = builder.Build({U"CAT", U"DOG", U"ACT"}, 3, 1);
    EXPECT_TRUE(board.Check().empty());
    EXPECT_EQ(board.Words().size(), 2u);
    EXPECT_TRUE(builder.Build({}, 3, 1).Words().empty());
    // Eight letters cannot fit a 4 by 4 limit in either direction, so the board stays empty.
    builder.MAX_CELLS = 4;
    builder.MAX_LINES = 4;
    EXPECT_TRUE(builder.Build({U"ELEPHANT"}, 3, 1).Words().empty());
}
