/*
 * Runs the word-list loader against fixture folders and checks the two lists it yields for a
 * language: ranked targets, and a broad sorted list. The cache, dictionary and blocklist folders
 * are passed in that order, and Load either returns both lists or leaves messages about what it
 * could not find. The static parsers are tested directly on small literals.
 */
#include "tools/WordSources.h"

#include "tools/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tools;

namespace {

// The build has to define WW_TOOLS_FIXTURES as the path of the fixture folder.
const std::string SOURCES = std::string(WW_TOOLS_FIXTURES) + "/sources";

// Encodes the targets to UTF-8 in rank order, so they can be compared with plain string literals.
std::vector<std::string> Targets(const LanguageWords& words) {
    std::vector<std::string> out;
    for (const RankedWord& w : words.targets) {
        out.push_back(Utf8::Encode(w.letters));
    }
    return out;
}

bool Contains(const std::vector<std::string>& list, const std::string& w) {
    return std::find(list.begin(), list.end(), w) != list.end();
}

} // namespace

TEST(WordSourcesTest, EnglishTargetsAreCommonCleanAndRankedBySubtitleCounts) {
    WordSources sources(SOURCES + "/cache", SOURCES + "/dict", SOURCES + "/blocklist");
    std::vector<std::string> messages;
    std::optional<LanguageWords> words = sources.Load(*Language::FromCode("en"), messages);
    ASSERT_TRUE(words);
    std::vector<std::string> targets = Targets(*words);
    // Ends the test here if the list is too short, because the next lines index into it.
    ASSERT_GE(targets.size(), 3u);
    EXPECT_EQ(targets[0], "ARE");
    EXPECT_EQ(targets[1], "CAR");
    // CATER is missing here but expected in the broad list below, so being a known word is not
    // enough to become a target.
    for (const char* gone : {"DAMN", "TAR", "RAT", "PARIS", "DONT", "THE", "CATER"}) {
        EXPECT_FALSE(Contains(targets, gone)) << gone;
    }
    // The broad list keeps rarer real words but never blocked ones, and holds every target.
    EXPECT_TRUE(std::binary_search(words->extra.begin(), words->extra.end(), "CATER"));
    // binary_search needs extra to be sorted by std::string's own ordering; a list in any other
    // order could fail these lookups.
    EXPECT_TRUE(std::binary_search(words->extra.begin(), words->extra.end(), "REACT"));
    EXPECT_FALSE(std::binary_search(words->extra.begin(), words->extra.end(), "DAMN"));
    for (const std::string& t : targets) {
        EXPECT_TRUE(std::binary_search(words->extra.begin(), words->extra.end(), t)) << t;
    }
}

TEST(WordSourcesTest, GermanKeepsNounsButNotNamesOrAbbreviations) {
    WordSources sources(SOURCES + "/cache", SOURCES + "/dict", SOURCES + "/blocklist");
    std::vector<std::string> messages;
    std::optional<LanguageWords> words = sources.Load(*Language::FromCode("de"), messages);
    ASSERT_TRUE(words);
    // The complete list in rank order. Umlauts and ß are spelled out, as in GRUEN and STRASSE. SEI
    // is not a target, though the broad list has it.
    EXPECT_EQ(Targets(*words), (std::vector<std::string>{"ZEIT", "ICH", "STRASSE", "GRUEN", "EIS", "SEITE"}));
    EXPECT_TRUE(std::binary_search(words->extra.begin(), words->extra.end(), "SEI"));
    EXPECT_FALSE(std::binary_search(words->extra.begin(), words->extra.end(), "CIA"));
    EXPECT_FALSE(std::binary_search(words->extra.begin(), words->extra.end(), "MIST"));
}

TEST(WordSourcesTest, MissingSourcesAreNamedInTheMessages) {
    WordSources sources(SOURCES + "/nowhere", SOURCES + "/nowhere", SOURCES + "/nowhere");
    std::vector<std::string> messages;
    EXPECT_FALSE(sources.Load(*Language::FromCode("it"), messages));
    ASSERT_FALSE(messages.empty());
    bool named = false;
    for (const std::string& m : messages) {
        // One message naming the Italian source's path is enough; the wording around it is free.
        named = named || m.find("nowhere/italian") != std::string::npos;
    }
    EXPECT_TRUE(named);
}

TEST(WordSourcesTest, ReadsTheProfanityTableAsTextAndRejectsBadJson) {
    // The first line is a comment that looks like an entry, and one word holds an escaped quote,
    // so the parser must skip the one and unescape the other.
    auto table = WordSources::ParseProfanityModule(
        "// \"not\", [\"this\"]\nexports.x = new Map([[\"en\", [\"a\\\"b\", \"c\"]], [\"de\", []]]);");
    EXPECT_EQ(table["en"], (std::vector<std::string>{"a\"b", "c"}));
    EXPECT_TRUE(table["de"].empty());
    // count does not insert the key it looks up, unlike the operator[] used above.
    EXPECT_EQ(table.count("not"), 0u);
    std::string error;
    EXPECT_TRUE(WordSources::ParseJsonStringArray("{oops", error).empty());
    EXPECT_FALSE(error.empty());
    error.clear();
    // The second entry has a number as its word and no count, so only the first is kept.
    EXPECT_EQ(WordSources::ParseSubtlex("[{\"word\":\"a\",\"count\":3},{\"word\":1}]", error).size(), 1u);
}
