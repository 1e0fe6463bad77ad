/*
 * Tests writing and reading of the level files: the classic level's text, its JSON grid and the
 * daily level's text. A small level is written, read back and compared, and hand-written input
 * covers what the writers do not produce. Damaged grids must come back as a GridFile whose Ok() is
 * false, with no exception leaving the reader.
 */
#include "tools/LevelFiles.h"

#include <gtest/gtest.h>

using namespace tools;

namespace {

ClassicLevel SampleLevel() {
    // C A T
    // . . E
    // . . A
    ClassicLevel level;
    // Ids count from 0 and titles from 1, so 41 is written as "Level 42".
    level.id = 41;
    level.wheel = U"TAEC";
    level.board = Crossword({{U"CAT", false, 0, 0}, {U"TEA", true, 0, 2}}, 3, 3);
    level.coins = {{false, true, false}, {false, false, false}, {false, false, true}};
    return level;
}

} // namespace

TEST(LevelFilesTest, WordLengthFollowsTheGamesCountingRule) {
    // The count covers the non-blank lines after the number, less the last one, which is the wheel
    // in a real level: CAT, DOG and TIGER give 2.
    EXPECT_EQ(LevelFiles::WordLength("title\nx\n12\nCAT\nDOG\nTIGER"), 2);
    // With no number line, counting starts right after the title.
    EXPECT_EQ(LevelFiles::WordLength("title\nCAT\nDOG\nTIGER"), 2);
    EXPECT_EQ(LevelFiles::WordLength("7\n  \nCAT\n\n DOG \n"), 1);
    // A padded negative number still ends the header; taken as a word, it would raise the result
    // to 2.
    EXPECT_EQ(LevelFiles::WordLength("title\n -3 \nCAT\nDOG"), 1);
    // A lone title gives -1, not 0, so callers must expect a negative count.
    EXPECT_EQ(LevelFiles::WordLength("title"), -1);
}

TEST(LevelFilesTest, ClassicTextCountsExactlyTheBoardWords) {
    ClassicLevel level = SampleLevel();
    std::string text = LevelFiles::ClassicText(level);
    // The wheel comes last, after the words, because the counting rule leaves out the last line.
    EXPECT_EQ(text, "Level 42\n2\nCAT\nTEA\nTAEC");
    EXPECT_EQ(LevelFiles::WordLength(text), 2);
}

TEST(LevelFilesTest, GridFileReadsBackAsWritten) {
    ClassicLevel level = SampleLevel();
    std::string text = LevelFiles::ClassicGrid(level);
    // Members in the order the game's record declares them.
    EXPECT_LT(text.find("\"x\""), text.find("\"y\""));
    EXPECT_LT(text.find("\"lettersInLevel\""), text.find("\"dataWords\""));
    EXPECT_LT(text.find("\"datalettersHasCoinBonus\""), text.find("\"dataGridCharacters\""));
    GridFile grid = LevelFiles::ReadGrid(text);
    ASSERT_TRUE(grid.Ok()) << grid.error;
    EXPECT_EQ(grid.lines, 3);
    EXPECT_EQ(grid.cells, 3);
    EXPECT_EQ(grid.lettersInLevel, "TAEC");
    ASSERT_EQ(grid.words.size(), 2u);
    EXPECT_EQ(grid.words[1].word, U"TEA");
    EXPECT_TRUE(grid.words[1].vertical);
    EXPECT_EQ(grid.words[1].line, 0);
    EXPECT_EQ(grid.words[1].cell, 2);
    EXPECT_EQ(grid.cellTexts[2][2], "A");
    EXPECT_EQ(grid.cellTexts[1][0], "");
    EXPECT_TRUE(grid.coins[0][1]);
    EXPECT_FALSE(grid.coins[0][0]);
}

TEST(LevelFilesTest, GridReaderUpperCasesAndHandlesSpanishLetters) {
    ClassicLevel level;
    level.wheel = U"AÑO";
    level.board = Crossword({{U"AÑO", false, 0, 0}}, 1, 3);
    level.coins = {{true, false, false}};
    std::string text = LevelFiles::ClassicGrid(level);
    GridFile grid = LevelFiles::ReadGrid(text);
    ASSERT_TRUE(grid.Ok());
    EXPECT_EQ(grid.cellTexts[0][1], "Ñ");
    // The lists are JSON text inside JSON strings, and each coin or letter row is a string holding
    // JSON once more, hence the layers of backslashes. Lower-case input has to be written by hand
    // here to show that the reader raises ñ to Ñ.
    GridFile lower =
        LevelFiles::ReadGrid(R"({"x":1,"y":1,"lettersInLevel":"a","dataWords":"{\"private_ad\":[]}",
        "datalettersHasCoinBonus":"{\"private_ad\":[\"{\\\"private_ad\\\":[false]}\"]}",
        "dataGridCharacters":"{\"private_ad\":[\"{\\\"private_ad\\\":[\\\"ñ\\\"]}\"]}"})");
    ASSERT_TRUE(lower.Ok()) << lower.error;
    EXPECT_EQ(lower.cellTexts[0][0], "Ñ");
}

TEST(LevelFilesTest, MalformedGridFilesAreReportedNotThrown) {
    // The cases fail at different depths: no JSON at all, a wrong top-level type, a size given as
    // a string, absent lists, inner text that is not JSON, a word entry without members, short
    // lists and a negative size.
    const char* bad[] = {
        "",
        "[1,2]",
        "{\"x\":\"3\",\"y\":3}",
        "{\"x\":2,\"y\":2,\"lettersInLevel\":\"AB\"}",
        "{\"x\":2,\"y\":2,\"lettersInLevel\":\"AB\",\"dataWords\":\"not json\"}",
        "{\"x\":2,\"y\":2,\"lettersInLevel\":\"AB\",\"dataWords\":\"{\\\"private_ad\\\":[\\\"{}\\\"]}\"}",
        // Coin list shorter than the board.
        "{\"x\":2,\"y\":2,\"lettersInLevel\":\"AB\",\"dataWords\":\"{\\\"private_ad\\\":[]}\","
        "\"datalettersHasCoinBonus\":\"{\\\"private_ad\\\":[]}\",\"dataGridCharacters\":\"{\\\"private_"
        "ad\\\":[]}\"}",
        "{\"x\":-1,\"y\":2}",
    };
    for (const char* text : bad) {
        GridFile grid = LevelFiles::ReadGrid(text);
        EXPECT_FALSE(grid.Ok()) << text;
    }
}

// Spaces inside a line are removed too, so " f l y " reads as fly, and the later FLY counts as its
// repeat despite the capitals.
TEST(LevelFilesTest, DailyWordsAreReadLikeTheGameReadsThem) {
    DailyLevel level{"Wisdom", "Time flies, so do we.", "Someone", {"Time", "flies"}, "source: test"};
    std::string text = LevelFiles::DailyText(level);
    EXPECT_EQ(LevelFiles::DailyWords(text), (std::vector<std::string>{"Time", "flies"}));
    // Blank, one-letter and repeated lines are skipped; the last line is never read.
    EXPECT_EQ(LevelFiles::DailyWords("t\nq\na\n f l y \nx\nFLY\ntime\nlast"),
              (std::vector<std::string>{"fly", "time"}));
    // Title, quote and author alone leave no word lines, which gives an empty list.
    EXPECT_TRUE(LevelFiles::DailyWords("t\nq\na").empty());
}

TEST(LevelFilesTest, SplitKeepsCarriageReturns) {
    // Only the line feed splits, and text ending in one yields a final empty item.
    EXPECT_EQ(LevelFiles::SplitLines("a\r\nb\n"), (std::vector<std::string>{"a\r", "b", ""}));
}
