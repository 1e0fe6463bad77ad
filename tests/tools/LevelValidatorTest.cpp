/*
 * Tests the rules that finished level data must meet, first on single texts and then on a whole
 * data folder. CheckClassic, CheckDaily and CheckHouseAds return lists of defects, where an empty
 * list means the input passed, and ReadExtraWords adds to a list given to it. ValidateAll runs
 * over a folder on disk and ties each defect to a file. Most cases build a level, write it with
 * LevelFiles and look for a fragment of the expected message.
 */
#include "tools/LevelValidator.h"

#include "tools/LevelFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace tools;

namespace {

ClassicLevel Level(std::u32string wheel) {
    // C A T
    // . . E
    // . . A
    ClassicLevel level;
    level.wheel = std::move(wheel);
    level.board = Crossword({{U"CAT", false, 0, 0}, {U"TEA", true, 0, 2}, {U"ACE", true, 0, 1}}, 3, 3);
    level.coins = {{false, false, true}, {}, {}};
    return level;
}

// Looks for a fragment, so the tests depend neither on the full wording nor on the order of the
// defects.
bool Has(const std::vector<std::string>& defects, const std::string& part) {
    for (const std::string& d : defects) {
        if (d.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

TEST(LevelValidatorTest, AcceptsASoundClassicLevel) {
    // A C E over a vertical ACE at cell 1 would touch TEA; use a board that keeps the rules.
    ClassicLevel level;
    level.wheel = U"TCAE";
    level.board = Crossword({{U"CAT", false, 0, 0}, {U"TEA", true, 0, 2}, {U"ACE", false, 2, 2}}, 3, 5);
    // Only the first coin row is given; the rows left out count as rows without coins.
    level.coins = {{true, false, false, false, false}};
    LevelValidator v("unused");
    std::string letters;
    // The two word sets are the extra-word list and then the blocklist. The last argument receives
    // the wheel's letters in sorted order, so TCAE gives ACET and wheels with equal letters can be
    // recognised.
    auto defects = v.CheckClassic(LevelFiles::ClassicText(level), LevelFiles::ClassicGrid(level),
                                  *Language::FromCode("en"), {"CAT", "TEA", "ACE"}, {}, letters);
    EXPECT_TRUE(defects.empty()) << (defects.empty() ? "" : defects[0]);
    EXPECT_EQ(letters, "ACET");
}

TEST(LevelValidatorTest, ReportsEachRuleAClassicLevelBreaks) {
    LevelValidator v("unused");
    const Language en = *Language::FromCode("en");
    std::string letters;
    // Checking goes on after a defect, so this one level shows several broken rules at once.
    ClassicLevel level = Level(U"CAT");
    auto defects = v.CheckClassic(LevelFiles::ClassicText(level), LevelFiles::ClassicGrid(level), en,
                                  {"CAT", "TEA"}, {"ACE"}, letters);
    EXPECT_TRUE(Has(defects, "cannot be formed"));            // TEA needs an E
    EXPECT_TRUE(Has(defects, "missing from the extra-word")); // ACE
    EXPECT_TRUE(Has(defects, "blocklist"));                   // ACE
    EXPECT_TRUE(Has(defects, "unintended"));                  // ACE beside TEA
    // A text file whose count disagrees with the board.
    defects =
        v.CheckClassic("Level 1\n3\nCAT\nTEA\nCAT", LevelFiles::ClassicGrid(level), en, {}, {}, letters);
    // The 3 in the text is not what counts: of the lines CAT, TEA and CAT after it, the last is
    // taken as the wheel, which leaves 2 against the grid's 3.
    EXPECT_TRUE(Has(defects, "counts 2 words, the grid holds 3"));
    level.coins = {{}, {}, {}};
    // Eight lower-case letters break the length rule and the case rule together.
    level.wheel = U"cateeeee";
    defects =
        v.CheckClassic(LevelFiles::ClassicText(level), LevelFiles::ClassicGrid(level), en, {}, {}, letters);
    EXPECT_TRUE(Has(defects, "coin cells"));
    EXPECT_TRUE(Has(defects, "1 to 7 letters"));
    EXPECT_TRUE(Has(defects, "not an upper-case letter"));
    // An unreadable grid is reported as a defect like the others, not thrown.
    EXPECT_TRUE(Has(v.CheckClassic("x", "{broken", en, {}, {}, letters), "grid file"));
}

TEST(LevelValidatorTest, ChecksDailyLevelsAgainstTheQuoteTokens) {
    LevelValidator v("unused");
    auto ok = v.CheckDaily(
        LevelFiles::DailyText({"Wisdom", "Time flies, so do we.", "Someone", {"Time", "flies"}, "s"}), {});
    EXPECT_TRUE(ok.empty()) << ok[0];
    // Targets are compared with their case, so TIME is no token of a quote that has Time and time.
    // The blocklist works the other way: lower-case fly is found by the entry FLY. An author line
    // of one space counts as empty.
    auto bad = v.CheckDaily("Wisdom\nTime flies, so do we time.\n \nTIME\nfly\nsource", {"FLY"});
    EXPECT_TRUE(Has(bad, "author is empty"));
    EXPECT_TRUE(Has(bad, "not a token of the quote as written"));
    EXPECT_TRUE(Has(bad, "blocklist"));
    // Repeats are counted without regard to case: Time at the start and time at the end make two,
    // so the target would be ambiguous.
    EXPECT_TRUE(
        Has(v.CheckDaily("Wisdom\nTime flies, so do we time.\nX\nTime\nso\nsource", {}), "more than once"));
    EXPECT_TRUE(Has(v.CheckDaily("only\ntwo", {}), "lines"));
    EXPECT_TRUE(Has(v.CheckDaily("T\nWell done.\nA\ndone\ns", {}), "1 target words"));
}

TEST(LevelValidatorTest, ExtraWordListIsReadLikeTheGameReadsIt) {
    std::vector<std::string> defects;
    auto words = LevelValidator::ReadExtraWords("Cat\nC A T\ncat\n\nDOG\nno-way\n", *Language::FromCode("en"),
                                                defects);
    EXPECT_EQ(words.size(), 2u);
    EXPECT_TRUE(words.count("CAT"));
    ASSERT_EQ(defects.size(), 1u);
    EXPECT_NE(defects[0].find("line 6"), std::string::npos);
}

TEST(LevelValidatorTest, ValidatesAWholeDataFolderAndFindsMissingFiles) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time apart, and clearing the folder first removes
    // what an earlier run with that id left.
    fs::path dir = fs::temp_directory_path() / ("wwvalidate-test-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    ClassicLevel a;
    a.wheel = U"TCA";
    a.board = Crossword({{U"CAT", false, 0, 0}, {U"ACT", true, 0, 1}}, 3, 3);
    a.coins = {{true, false, false}};
    for (const Language& lang : Language::All()) {
        std::string base = (dir / "levels" / lang.code).string();
        LevelFiles::WriteFile((dir / "words" / (lang.code + ".txt")).string(), "CAT\nACT\n");
        for (int id = 0; id < 2; ++id) {
            // Files are numbered from 1. Both levels are the same one, which sets up the "same
            // letters" defect in each language.
            LevelFiles::WriteFile(base + "/classic/" + std::to_string(id + 1), LevelFiles::ClassicText(a));
            LevelFiles::WriteFile(base + "/classic/" + std::to_string(id + 1) + "_Data",
                                  LevelFiles::ClassicGrid(a));
        }
        LevelFiles::WriteFile(
            base + "/daily/1",
            LevelFiles::DailyText({"W", "Time flies, so do we.", "S", {"Time", "flies"}, "s"}));
    }
    LevelFiles::WriteFile(
        (dir / "adslocal.json").string(),
        R"({"private_ad":[{"path_Android":"https://a.example/x","path_IOS":"http://a.example/y"}]})");
    LevelValidator v(dir.string());
    // Three classic levels are expected but two are written, so the third is missing. The other
    // limits are lowered to fit the one daily level and the two-word boards.
    v.CLASSIC_LEVELS = 3;
    v.DAILY_LEVELS_MIN = 1;
    v.MIN_TARGET_WORDS = 2;
    auto defects = v.ValidateAll();
    int same = 0, missing = 0;
    for (const auto& d : defects) {
        same += d.message.find("same letters") != std::string::npos;
        // Matching the end of the path counts only the level's text file, not one ending in
        // "_Data".
        missing += d.file.ends_with("/classic/3");
    }
    EXPECT_EQ(same, 4);
    EXPECT_EQ(missing, 4);
    // Two defects for each of four languages make 8, so the total also shows that the house ads
    // file adds none, though one of its addresses is plain http.
    EXPECT_EQ(defects.size(), 8u);
    ASSERT_EQ(v.Summaries().size(), 4u);
    EXPECT_EQ(v.Summaries()[1].dailyLevels, 1);
    fs::remove_all(dir);
}

TEST(LevelValidatorTest, ChecksTheHouseAdsFileAsTheStripReadsIt) {
    struct Case {
        const char* text;
        std::size_t defects;
    };
    // Both addresses of an entry are checked separately. The entry list with 5 gives 2: one for
    // the number that is no object, one for the absent path_IOS. In the last two cases each
    // address has its own defect: a wrong scheme, no host, a space, and a number instead of a
    // string.
    const Case cases[] = {
        {R"({"private_ad":[{"path_Android":"https://a.example/x","path_IOS":"https://a.example/y"}]})", 0},
        {"", 1},
        {"not json", 1},
        {R"([{"path_Android":"https://a.example/x"}])", 1},
        {R"({"private_ad":[]})", 1},
        {R"({"private_ad":[5,{"path_Android":"https://a.example/x"}]})", 2},
        {R"({"private_ad":[{"path_Android":"file:///etc/passwd","path_IOS":"https:///x"}]})", 2},
        {R"({"private_ad":[{"path_Android":"https://a.example/x y","path_IOS":7}]})", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelValidator::CheckHouseAds(c.text).size(), c.defects) << c.text;
}
