// Level sets, level and grid files, word state, word counts and extra-word lists.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/ConstValue.h"
#include "core/LevelDataJson.h"
#include "core/TextCase.h"
#include "platform/Paths.h"
#include "support/LogCapture.h"
#include "tests/core/CoreScene.h"

namespace {

// Most tests here take a running core scene from this fixture. The harness options are built
// around core, so core is declared before h and outlives it. The harness is created in the
// constructor body, after log has been initialised, so log is already there for messages from
// start-up. Overrides set afterwards still count for level files, because a level is read only
// when it is first asked for.
struct Content {
    CoreScene core;
    std::unique_ptr<GameHarness> h;
    LogCapture log;
    explicit Content(int language = 0) {
        CoreSceneOptions o;
        o.withMode = false;
        o.language = language;
        h = std::make_unique<GameHarness>(coretest::Options(core, o));
        h->Advance(0.1f);
    }
};

} // namespace

// Ids start at 0 and file names at 1: id 0 is read from file 1, and id 1699 from 1700 together
// with 1700_Data, which holds the grid. The last level is overridden with known text so that its
// title and wheel letters can be checked.
TEST(LevelDataManager, LevelIdsNameTheirFiles) {
    Content c;
    c.h->Files().SetOverride("levels/en/classic/1700", "Last\n1\nEND\nEND");
    c.h->Files().SetOverride("levels/en/classic/1700_Data", coretest::GridText({"END"}, "END"));
    auto* classic = c.core.levels->GetLevelsNormal();
    ASSERT_NE(classic, nullptr);
    EXPECT_EQ(classic->totalLevels, 1700);
    auto* first = classic->GetLevelData(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTitle(), "Level 1");
    EXPECT_TRUE(first->levelDataJson.has_value());
    EXPECT_EQ(first->gameMode, 0);
    auto* last = classic->GetLevelData(1699);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetTitle(), "Last");
    ASSERT_TRUE(last->GetLevelDataJson());
    EXPECT_EQ(last->GetLevelDataJson()->lettersInLevel, "END");
    // The same pointer comes back on a second request, so an override set after a level was first
    // read would not reach it.
    EXPECT_EQ(classic->GetLevelData(0), first) << "read once, then kept";
}

// There are two kinds of failure. An id outside 0 to totalLevels - 1 gives null, while an id
// inside the range whose files are absent still gives a LevelData, with empty text and no grid,
// and both absent files are logged. Callers must therefore check for content as well as for null.
TEST(LevelDataManager, MissingOrOutOfRangeLevelsAreReportedNotFatal) {
    Content c;
    auto* classic = c.core.levels->GetLevelsNormal();
    EXPECT_EQ(classic->GetLevelData(1700), nullptr);
    EXPECT_EQ(classic->GetLevelData(-1), nullptr);
    auto* missing = classic->GetLevelData(5);
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->asset.empty());
    EXPECT_FALSE(missing->levelDataJson.has_value());
    EXPECT_TRUE(c.log.Has("levels/en/classic/6 is missing"));
    EXPECT_TRUE(c.log.Has("levels/en/classic/6_Data is missing"));
    EXPECT_EQ(missing->GetWordLength(), 0);
    EXPECT_EQ(missing->GetTitle(), "");
    // A mode without a level set gives null, so the result has to be checked before use.
    EXPECT_EQ(c.core.levels->GetLevelModeData(GameMode::MULTIPLAYER), nullptr);
}

TEST(LevelDataManager, MalformedGridFilesGiveEmptyLists) {
    Content c;
    const std::string good = coretest::GridText({"CAT", "ACT"}, "CAT");
    LevelDataJson grid;
    ASSERT_TRUE(LevelDataJson::FromJson(good, grid));
    EXPECT_EQ(grid.GetWordPositions().size(), 2u);
    EXPECT_EQ(grid.GetCoinBonus().size(), 2u);
    EXPECT_EQ(grid.GetGridCharacters()[1][2], "T");

    // The last two texts are valid JSON objects and still fail: one lacks members, the other has a
    // negative side. Each refusal must also give a reason.
    const std::vector<std::string> badFiles = {
        "", "[]", R"({"x":2})",
        R"({"x":-1,"y":3,"lettersInLevel":"","dataWords":"","datalettersHasCoinBonus":"","dataGridCharacters":""})"};
    for (auto& text : badFiles) {
        LevelDataJson out;
        std::string error;
        EXPECT_FALSE(LevelDataJson::FromJson(text, out, &error)) << text;
        EXPECT_FALSE(error.empty());
    }
    // The lists are kept as text and unpacked when a getter is called, so a side changed after
    // reading can disagree with them. Here x says 3 lines while the lists hold 2, and the getters
    // return nothing at all instead of a partial grid.
    LevelDataJson shortGrid = grid;
    shortGrid.x = 3; // more lines than the lists hold
    EXPECT_TRUE(shortGrid.GetCoinBonus().empty());
    EXPECT_TRUE(shortGrid.GetGridCharacters().empty());
    LevelDataJson badWords = grid;
    // Each element of the word list is itself a JSON text inside a string, hence the escaped
    // quotes. This one has a word but no direction or start, and that one bad element empties the
    // whole result.
    badWords.dataWords = R"({"private_ad":["{\"word\":\"CAT\"}"]})";
    EXPECT_TRUE(badWords.GetWordPositions().empty());
    EXPECT_TRUE(c.log.Has("word position 0 cannot be read"));

    LevelData level;
    // The grid text is stored raw and parsed on request, so the damage shows up only in
    // GetLevelDataJson. The level was given no ID, which is why the message speaks of level 0.
    level.levelDataJson = "{oops";
    EXPECT_FALSE(level.GetLevelDataJson().has_value());
    EXPECT_TRUE(c.log.Has("grid file of level 0 cannot be read"));
}

// The limits of the grid format, at and just past each one.
TEST(LevelDataJson, LimitsOfTheFormatAreRefusedJustPastThem) {
    // Replaces one member of a valid grid file and leaves the rest alone, so a refused case can be
    // put down to that member.
    auto with = [](const std::string& text, const std::string& member, nlohmann::ordered_json value) {
        auto j = nlohmann::ordered_json::parse(text);
        j[member] = value;
        return j.dump();
    };
    const std::string good = coretest::GridText({"CAT", "ACT"}, "CAT");
    std::vector<std::string> words;
    // Builds one entry more than the limit; the list named hundred then drops the last one, which
    // gives a pair exactly at the limit and just past it.
    for (std::size_t i = 0; i < LevelDataJson::MAX_WORDS + 1; ++i)
        words.push_back(nlohmann::ordered_json{
            {"word", "W" + std::to_string(i)},
            {"vertical", false},
            {"startX", 0},
            {"startY", 0}}.dump());
    const auto hundred = std::vector<std::string>(words.begin(), words.end() - 1);
    struct Case {
        const char* name;
        std::string text;
        const char* expect; // part of the reason; null: it reads
    };
    // Wheel letters are counted as characters, not bytes: ÑANDÚES is 7 letters in 9 bytes and
    // passes, ÑANDÚESS is 8 letters and fails. A side of 100 reads although the grid lists still
    // belong to two three-letter words, so FromJson checks the range of a side but not its
    // agreement with those lists.
    const std::vector<Case> cases = {
        {"seven letters, some of two bytes", with(good, "lettersInLevel", "ÑANDÚES"), nullptr},
        {"eight letters", with(good, "lettersInLevel", "ÑANDÚESS"), "8 wheel letters"},
        {"a side of 100", with(good, "y", 100), nullptr},
        {"a side of 101", with(good, "y", 101), "\"y\""},
        {"a side that is no whole number", with(good, "x", 2.5), "\"x\""},
        {"100 words", with(good, "dataWords", JsonArray::ToJson(hundred)), nullptr},
        {"101 words", with(good, "dataWords", JsonArray::ToJson(words)), "more than 100"},
        {"a start that is no whole number",
         with(good, "dataWords",
              JsonArray::ToJson(
                  std::vector<std::string>{R"({"word":"CAT","vertical":false,"startX":0.5,"startY":0})"})),
         "word position 0"},
        {"nested far too deep", with(good, "dataWords", std::string(30000, '[') + std::string(30000, ']')),
         "dataWords"},
    };
    for (const auto& c : cases) {
        LevelDataJson grid;
        std::string error;
        const bool read = LevelDataJson::FromJson(c.text, grid, &error);
        // Reading has to succeed exactly when no reason is expected; the reason is then searched
        // for a part of the text, so the rest of its wording may change.
        EXPECT_EQ(read, c.expect == nullptr) << c.name << ": " << error;
        if (c.expect) {
            EXPECT_NE(error.find(c.expect), std::string::npos) << c.name << ": " << error;
        }
    }
}

TEST(LevelData, WinSearchAndCompletion) {
    LevelData level;
    EXPECT_TRUE(level.IsWin()) << "a level without words is won";
    level.wordsOnLevel.push_back(std::make_unique<WordData>("CAT", false, 0, 0));
    level.wordsOnLevel.push_back(std::make_unique<WordData>("ACT", true, 0, 1));
    // The search ignores case but needs the whole word: "cat" finds CAT, the beginning "CA" finds
    // nothing, and neither does a blank text.
    EXPECT_EQ(level.SearchWordData("cat"), level.wordsOnLevel[0].get());
    EXPECT_EQ(level.SearchWordData(""), nullptr);
    EXPECT_EQ(level.SearchWordData("   "), nullptr);
    EXPECT_EQ(level.SearchWordData("CA"), nullptr);
    EXPECT_EQ(level.SearchWordDataNotComplete(), level.wordsOnLevel[0].get());

    // All cells revealed by crossing words: completed, and it stays so.
    LetterTextBase* a = reinterpret_cast<LetterTextBase*>(0x10);
    // These addresses point to no object. They work because VisibleLetter uses a cell only as a
    // key into lettersDictionary; if it ever looked inside the cell, this test would have to build
    // real ones.
    LetterTextBase* b = reinterpret_cast<LetterTextBase*>(0x20);
    auto& cat = *level.wordsOnLevel[0];
    EXPECT_FALSE(cat.IsCompleted()) << "no cells yet";
    // The two cells go from hidden and hidden to shown and hidden, which is not complete, and then
    // to shown and shown, which is. Hiding a again does not take the completion back. Five calls
    // on two cells leave two entries, since a repeated cell updates its own.
    cat.VisibleLetter(a, false);
    cat.VisibleLetter(b, false);
    cat.VisibleLetter(a, true);
    EXPECT_FALSE(cat.IsCompleted());
    cat.VisibleLetter(b, true);
    EXPECT_TRUE(cat.IsCompleted());
    cat.VisibleLetter(a, false);
    EXPECT_TRUE(cat.IsCompleted());
    EXPECT_EQ(cat.lettersDictionary.size(), 2u);
    level.wordsOnLevel[1]->SetFoundWord(true);
    EXPECT_TRUE(level.IsWin());
    // A replay resets the completion and the cells but keeps the words. Had it emptied the word
    // list, IsWin would be true, as the first check of this test shows.
    level.ClearDataWhenReplay();
    EXPECT_FALSE(level.IsWin());
    EXPECT_TRUE(cat.lettersDictionary.empty());
}

TEST(LevelData, WordLengthCountsFromTheEndToTheNumberLine) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"Title\n12\nCAT\nDOG\nTIGER", 2},
        {"Title\n 12 \r\nCAT\n\n  \nDOG\nTIGER\n", 2},
        {"Title\nCAT\nDOG\nTIGER", 2},         // no number line after line 0
        {"7\nCAT\nDOG", 1},                    // line 0 is never looked at
        {"Title\n3\nYOUR\nYOU\nOUR\nUOYR", 3}, // the classic form: words, then the letters
        {"Title\n-4\nA\nB", 1},
        {"Title", 0},
    };
    for (auto& [text, expected] : cases) {
        LevelData level;
        level.asset = text;
        EXPECT_EQ(level.GetWordLength(), expected) << text;
    }
}

TEST(LevelData, CompletionKeys) {
    {
        // The key is made of game mode, level ID and language, so ID 7 in mode 0 under language 2
        // gives level_0_7_2. The language comes from the running scene, not from the level, and
        // the inner block ends this scene before the next one starts.
        Content c(2);
        LevelData classic;
        classic.ID = 7;
        classic.gameMode = 0;
        EXPECT_EQ(classic.KeyLevelCompleteNormalMode(), "level_0_7_2");
    }
    Content d(0);
    auto* daily = d.core.levels->GetLevelModeData(GameMode::DAILY);
    ASSERT_NE(daily, nullptr);
    LevelData third;
    third.ID = 3;
    // A level stores its mode as one less than the enum value, so DAILY becomes the 1 in
    // level_1_3_0. A change to this offset would change the completion keys.
    third.gameMode = static_cast<int>(GameMode::DAILY) - 1;
    EXPECT_EQ(third.KeyLevelCompleteNormalMode(), "level_1_3_0");
}

TEST(LevelDataManager, ExtraWordListsUpperCaseStripAndKeepTheFirstLine) {
    auto words = LevelDataManager::ReadExtraWords("Cat\nC A T\ncat\n\n dog\r\nñandú\n");
    EXPECT_EQ(words.size(), 3u);
    EXPECT_EQ(words.at("CAT"), 0);
    EXPECT_EQ(words.at("DOG"), 4);
    EXPECT_EQ(words.at("ÑANDÚ"), 5);
    EXPECT_THROW(words.at("BIRD"), std::out_of_range);
    Content c;
    EXPECT_EQ(c.core.levels->extraWords.size(), 4u);
    EXPECT_TRUE(c.core.levels->GetExtraWords().contains("TAC"));
    EXPECT_FALSE(c.core.levels->GetExtraWords().contains(""));
}

// Only the current language's list is held; after the language changes the next look-up reads that
// language's list and lets the previous one go.
TEST(LevelDataManager, OnlyTheCurrentLanguagesExtraWordsAreHeld) {
    Content c;
    auto& slots = c.core.levels->extraWords;
    ASSERT_EQ(slots.size(), 4u);
    // No look-up has been made in this test yet, so the list of the starting language is already
    // held once the scene has run.
    EXPECT_FALSE(slots[0].empty());
    for (std::size_t i = 1; i < slots.size(); ++i)
        EXPECT_TRUE(slots[i].empty()) << i;
    c.core.localization->ChangeLanguage(1);
    // The look-up itself makes the exchange, so it must come before the checks on the slots.
    EXPECT_TRUE(c.core.levels->GetExtraWords().contains("OSL"));
    EXPECT_TRUE(slots[0].empty());
    EXPECT_FALSE(slots[1].empty());
    c.core.localization->ChangeLanguage(0);
    EXPECT_TRUE(c.core.levels->GetExtraWords().contains("TAC"));
    EXPECT_TRUE(slots[1].empty());
}

// Found by fuzz/WordListFuzz (its corpus file regression-overlong-white-space): the two-byte forms of a
// space or a carriage return that UTF-8 forbids were upper-cased into the white space itself, and an
// overlong 'a' into a real word's letter.
TEST(LevelDataManager, ExtraWordListBytesThatAreNotUtf8NeverBecomeWhiteSpaceOrLetters) {
    const auto words = LevelDataManager::ReadExtraWords("wo\xC0\xA0od\ndo\xC0\x8Dwn\nc\xC1\xA1t\ncat");
    std::unordered_map<std::string, int> read;
    // The pairs are copied into a plain map so that the comparison does not depend on their order.
    for (const auto& [word, line] : words.Pairs())
        read.emplace(word, line);
    EXPECT_EQ(read, (std::unordered_map<std::string, int>{
                         {"WO\xC0\xA0OD", 0}, {"DO\xC0\x8DWN", 1}, {"C\xC1\xA1T", 2}, {"CAT", 3}}));
}

TEST(LevelDataManager, DailySetCountsTheFilesOfEveryLanguage) {
    Content c;
    for (auto lang : {"en", "es", "de", "it"})
        for (int i = 1; i <= 3; ++i)
            c.h->Files().SetOverride(std::string("levels/") + lang + "/daily/" + std::to_string(i),
                                     "T\nQ\nA\nword\nx");
    // German alone gets a fourth file, so the counts are 3, 3, 4 and 3. Id 3 must then give null
    // even though its German file exists.
    c.h->Files().SetOverride("levels/de/daily/4", "T\nQ\nA\nword\nx");
    auto sets = LevelDataManager::DefaultLevelSets();
    auto& daily = sets[1];
    // The files are counted during Setup, so the overrides have to be in place before it.
    daily.Setup(&c.h->Files(), 4);
    EXPECT_EQ(daily.totalLevels, 3) << "the smallest count: every id exists in every language";
    auto* level = daily.GetLevelData(2);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->gameMode, 1);
    EXPECT_FALSE(level->levelDataJson.has_value());
    EXPECT_EQ(level->GetQuoteFull(), "Q");
    EXPECT_EQ(level->GetAuthorQuote(), "A");
    EXPECT_EQ(daily.GetLevelData(3), nullptr);
}

// Level text files (classic and daily) and extra-word lists beyond their limits are refused with a
// message naming the file; the level then reads as one without that file.
TEST(LevelDataManager, TextFilesBeyondTheLimitsAreRefusedNamingTheFile) {
    struct Case {
        const char* name;
        std::string path;
        std::string text;
        std::string expect;
    };
    // Each text is meant to break one limit only. This one has 70,014 bytes in just four lines;
    // manyLines has about 2,000 lines but only 8,008 bytes.
    const std::string bigLevel = "Level 1\n1\nCAT\n" + std::string(70000, 'A');
    std::string manyLines = "Level 1\n";
    for (int i = 0; i < 2000; ++i)
        manyLines += "CAT\n";
    const std::vector<Case> cases = {
        {"a classic level larger than a level file can be", "levels/en/classic/1", bigLevel, "larger than"},
        {"a classic level of too many lines", "levels/en/classic/1", manyLines, "lines"},
        {"a daily level larger than a level file can be", "levels/en/daily/1", bigLevel, "larger than"},
    };
    // Every case gets a scene of its own, because a level once read is kept and messages from an
    // earlier case could satisfy the log checks.
    for (const auto& c : cases) {
        CoreScene core;
        CoreSceneOptions o;
        o.withMode = false;
        LogCapture log;
        GameHarness h(coretest::Options(core, o));
        h.Files().SetOverride(c.path, c.text);
        h.Advance(0.1f);
        auto* set = core.levels->GetLevelModeData(
            c.path.find("daily") != std::string::npos ? GameMode::DAILY : GameMode::NORMAL);
        ASSERT_NE(set, nullptr);
        set->Setup(&h.Files(), 1); // the daily set counts the files of every language it is set up for
        LevelData* level = set->GetLevelData(0);
        ASSERT_NE(level, nullptr) << c.name;
        EXPECT_TRUE(level->asset.empty()) << c.name;
        EXPECT_EQ(level->GetWordLength(), 0) << c.name;
        EXPECT_TRUE(log.Has(c.path)) << c.name;
        EXPECT_TRUE(log.Has(c.expect)) << c.name;
    }

    // Both lists begin with the valid word CAT, so an empty result shows that the whole list is
    // refused and not cut off at the limit. The first is over 9 MiB (9 << 20 bytes) in two lines.
    // The second is only about 1.1 million bytes, nearly all line ends, so blank lines count
    // towards the line limit although they give no words.
    const std::vector<std::pair<const char*, std::string>> lists = {
        {"larger than a word list can be", "CAT\n" + std::string(9 << 20, 'A')},
        {"more lines than a word list can have", "CAT\n" + std::string(1100000, '\n')},
    };
    for (const auto& [name, text] : lists) {
        CoreScene core;
        CoreSceneOptions o;
        o.withMode = false;
        LogCapture log;
        GameHarness h(coretest::Options(core, o));
        // The override must be set before the scene advances, as the starting language's list is
        // held from then on and would not be read again by the look-up below.
        h.Files().SetOverride("words/en.txt", text);
        h.Advance(0.1f);
        EXPECT_TRUE(core.levels->GetExtraWords().empty()) << name;
        EXPECT_TRUE(log.Has("words/en.txt")) << name;
    }
}

TEST(LevelDataManager, PackagedDataReadsInEveryLanguage) {
    const auto dataDir = ww::DefaultDataDirectory();
    // The grid of the last classic level stands for the whole package: without it the test is
    // skipped, not failed.
    if (!std::filesystem::exists(dataDir / "levels/en/classic/1700_Data"))
        GTEST_SKIP() << "no packaged levels";
    // No scene runs here, so the sets read straight from this object. It is declared before them
    // and so outlives them.
    ww::DataFiles files(dataDir);
    auto sets = LevelDataManager::DefaultLevelSets();
    sets[0].Setup(&files, 4);
    sets[1].Setup(&files, 4);
    EXPECT_EQ(sets[0].totalLevels, 1700);
    EXPECT_GT(sets[1].totalLevels, 0);
    // Outside a scene the language is 0; the first and last classic levels parse and agree with the
    // word count of their text file.
    for (int id : {0, 1699}) {
        auto* level = sets[0].GetLevelData(id);
        ASSERT_NE(level, nullptr);
        auto grid = level->GetLevelDataJson();
        ASSERT_TRUE(grid.has_value()) << id;
        auto words = grid->GetWordPositions();
        EXPECT_FALSE(words.empty());
        // Ties the two files of a level together: the words placed in the grid must be as many as
        // the text file lists.
        EXPECT_EQ(static_cast<int>(words.size()), level->GetWordLength()) << id;
        EXPECT_EQ(grid->GetGridCharacters().size(), static_cast<std::size_t>(grid->x));
        // size() counts bytes, and the accented Latin letters take two each in UTF-8, hence twice
        // the letter limit. This is an upper bound, not an exact count of letters.
        EXPECT_LE(TextCase::ToUpper(grid->lettersInLevel).size(), 2u * ConstValue::MAX_LETTER_IN_GAME);
    }
    for (auto lang : {"en", "es", "de", "it"})
        EXPECT_FALSE(LevelDataManager::ReadExtraWords(
                         files.ReadText(std::string("words/") + lang + ".txt").value_or(""))
                         .empty())
            << lang;
}
