// The offline dictionary's builder on a tiny WordNet fixture (tests/tools/fixtures/wordnet): senses by
// part of speech, base forms through the exception lists and the suffix rules, glosses without their
// examples, and the file's bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "tools/DictionaryFile.h"

namespace {

const std::string WORDNET = std::string(WW_TOOLS_FIXTURES) + "/wordnet";

std::uint32_t U32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

TEST(DictionaryFileTest, MeaningsComeFromTheWordOrItsBaseForm) {
    tools::DictionaryFile dictionary;
    std::string error;
    ASSERT_TRUE(dictionary.LoadWordNet(WORDNET, &error)) << error;
    const struct {
        const char* word;
        std::vector<std::pair<std::string, std::string>> meanings;
    } cases[] = {
        // The example after the definition is dropped; a gloss that is only an example is left out.
        {"BOX",
         {{"noun", "a (usually rectangular) container; may have a lid"},
          {"noun", "private area in a theater or grandstand"}}},
        {"BOXES",
         {{"noun", "a (usually rectangular) container; may have a lid"},
          {"noun", "private area in a theater or grandstand"}}}, // the suffix rule "xes" -> "x"
        {"RAN", {{"verb", "move fast by using one's feet"}}},    // the exception list
        {"RUNS", {{"verb", "move fast by using one's feet"}}},
        {"CAT", {}},
    };
    for (const auto& c : cases) {
        const auto meanings = dictionary.Meanings(c.word);
        ASSERT_EQ(meanings.size(), c.meanings.size()) << c.word;
        for (std::size_t i = 0; i < meanings.size(); ++i) {
            EXPECT_EQ(meanings[i].partOfSpeech, c.meanings[i].first) << c.word;
            EXPECT_EQ(meanings[i].text, c.meanings[i].second) << c.word;
        }
    }
}

TEST(DictionaryFileTest, AMissingWordNetIsNamed) {
    tools::DictionaryFile dictionary;
    std::string error;
    EXPECT_FALSE(dictionary.LoadWordNet(WORDNET + "/nowhere", &error));
    EXPECT_NE(error.find("nowhere"), std::string::npos) << error;
}

TEST(DictionaryFileTest, TheFileHasAHeaderASortedIndexAndTheBlocks) {
    const std::string bytes = tools::DictionaryFile::Encode(
        {{"BOX", {{"noun", "a container"}, {"verb", "to fight"}}}, {"RUN", {{"verb", "to move fast"}}}});
    ASSERT_GE(bytes.size(), 16u + 64u);
    EXPECT_EQ(bytes.substr(0, 8), "WWDICT1\n");
    EXPECT_EQ(U32(bytes, 8), 2u);
    EXPECT_EQ(U32(bytes, 12), 0u);
    EXPECT_EQ(std::string(bytes.data() + 16), "BOX"); // zero-padded to 24 bytes
    EXPECT_EQ(std::string(bytes.data() + 48), "RUN");
    const std::uint32_t boxAt = U32(bytes, 16 + 24), boxLength = U32(bytes, 16 + 28);
    const std::uint32_t runAt = U32(bytes, 48 + 24), runLength = U32(bytes, 48 + 28);
    EXPECT_EQ(boxAt, 80u);
    EXPECT_EQ(bytes.substr(boxAt, boxLength), "noun\ta container\nverb\tto fight\n");
    EXPECT_EQ(runAt, boxAt + boxLength);
    EXPECT_EQ(bytes.substr(runAt, runLength), "verb\tto move fast\n");
    EXPECT_EQ(bytes.size(), runAt + runLength);
}

} // namespace
