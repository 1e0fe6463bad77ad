#pragma once
// Builds the game's packaged English dictionary (data/dictionary/english.dict; the format is in
// data/README.md) from the WordNet 3.0 database files (index.noun, data.noun, ... and the *.exc
// exception lists, as Debian's wordnet-base installs them). For each word it takes up to
// MAX_MEANINGS senses: the most frequent sense of each part of speech (noun, verb, adjective, adverb),
// then the second of each, and so on; a
// word that WordNet lists only in an inflected form (RAN, BOXES, HAPPIER) is looked up by its base form
// through the exception lists and the usual suffix rules. Glosses keep their definition and drop their
// quoted examples. Words WordNet does not know are left out.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tools {

struct DictionaryMeaning {
    std::string partOfSpeech; // "noun", "verb", "adjective", "adverb"
    std::string text;
};

class DictionaryFile {
public:
    static constexpr std::size_t MAX_MEANINGS = 4;
    static constexpr std::size_t WORD_BYTES = 24;
    static constexpr std::size_t MAX_TEXT_BYTES = 400;

    // Reads the WordNet folder; false with a message when a file is missing.
    bool LoadWordNet(const std::filesystem::path& folder, std::string* error);
    // The meanings of an upper-case A-Z word (empty when WordNet does not know it).
    std::vector<DictionaryMeaning> Meanings(const std::string& upperWord) const;
    // The file's bytes for the words (each upper-case A-Z, at most WORD_BYTES long), sorted, unique.
    static std::string Encode(const std::map<std::string, std::vector<DictionaryMeaning>>& entries);

private:
    struct Part {
        std::string name;
        std::map<std::string, std::vector<std::uint32_t>> index; // lemma -> synset offsets
        std::string data;                                        // data.<pos>, whole
        std::map<std::string, std::vector<std::string>> exceptions;
    };
    std::vector<std::string> BaseForms(const Part& part, const std::string& lower,
                                       std::size_t partIndex) const;
    std::string Gloss(const Part& part, std::uint32_t offset) const;
    std::vector<Part> parts;
};

} // namespace tools
