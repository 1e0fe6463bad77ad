#include "tools/Crossword.h"

#include <gtest/gtest.h>

using namespace tools;

namespace {

bool HasDefect(const Crossword& board, const std::string& part) {
    for (const std::string& d : board.Check()) {
        if (d.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

TEST(CrosswordTest, SoundBoardPassesAndIsMeasured) {
    // C A T
    // . . E
    // . . A
    Crossword board({{U"CAT", false, 0, 0}, {U"TEA", true, 0, 2}}, 3, 3);
    EXPECT_TRUE(board.Check().empty());
    EXPECT_EQ(board.FilledCells(), 5);
    EXPECT_EQ(board.Crossings(), 1);
    EXPECT_DOUBLE_EQ(board.CrossingsPerWord(), 1.0);
    EXPECT_DOUBLE_EQ(board.Density(), 5.0 / 9.0);
}

TEST(CrosswordTest, EveryBrokenRuleIsReported) {
    // Side by side: CAT over ATE makes vertical runs CA, AT, TE.
    EXPECT_TRUE(
        HasDefect(Crossword({{U"CAT", false, 0, 0}, {U"ATE", false, 1, 0}}, 2, 3), "unintended vertical"));
    // End to end: CAT followed directly by TEA on the same line.
    EXPECT_TRUE(
        HasDefect(Crossword({{U"CAT", false, 0, 0}, {U"DOG", false, 0, 3}}, 1, 6), "unintended horizontal"));
    // Two words that never meet.
    EXPECT_TRUE(HasDefect(Crossword({{U"CAT", false, 0, 0}, {U"DOG", false, 2, 0}}, 3, 3), "unconnected"));
    // Crossing at different letters: the second word cannot be written over the first.
    EXPECT_TRUE(HasDefect(Crossword({{U"CAT", false, 0, 0}, {U"DOG", true, 0, 1}}, 3, 3), "does not match"));
    EXPECT_TRUE(HasDefect(Crossword({{U"CAT", false, 0, 1}}, 1, 3), "runs off"));
    EXPECT_TRUE(HasDefect(Crossword({{U"CAT", false, 0, 0}, {U"CAT", true, 0, 0}}, 3, 3), "twice"));
    EXPECT_TRUE(HasDefect(Crossword({{U"CAT", false, 0, 0}, {U"AT", false, 0, 1}}, 1, 3), "same direction"));
}

TEST(CrosswordTest, StrayLettersFromAFileAreReported) {
    std::vector<std::u32string> grid = {U"CAT", std::u32string(U"\0\0X", 3)};
    Crossword board({{U"CAT", false, 0, 0}}, grid);
    EXPECT_TRUE(HasDefect(board, "belongs to no word"));
}
