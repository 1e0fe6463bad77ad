#pragma once
// The English meanings packaged with the game (data/dictionary/english.dict, made by tools/ from
// WordNet 3.0; the format is in data/README.md): a small header, a sorted index of fixed-size records
// and the meanings of each word as lines of "part of speech TAB text". Opening reads the header only;
// a lookup binary-searches the index by seeking, then reads that one word's block, so the file is
// never held in memory. The file is outside data: every number in it is checked against the file's
// size and the limits below before it is used, and a broken file gives a clean failure that names it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "services/WordInkData.h"

class OfflineDictionary {
public:
    static constexpr const char* MAGIC = "WWDICT1\n"; // 8 bytes
    static constexpr std::size_t HEADER_BYTES = 16;   // magic, word count (u32 LE), zero (u32)
    static constexpr std::size_t WORD_BYTES = 24;     // upper-case A-Z, zero-padded
    static constexpr std::size_t RECORD_BYTES = 32;   // word, offset (u32 LE), length (u32 LE)
    static constexpr std::uintmax_t MAX_FILE_BYTES = 64ull * 1024 * 1024;
    static constexpr std::uint32_t MAX_WORDS = 1'000'000;
    static constexpr std::uint32_t MAX_ENTRY_BYTES = 64 * 1024;
    static constexpr std::size_t MAX_MEANINGS = 32;
    static constexpr const char* SOURCE = "wordnet";

    struct Lookup {
        bool found = false;
        std::vector<WordInkData> meanings; // numbered from 1, parts of speech in parentheses
        std::string error;                 // the file is broken (names it); empty otherwise
    };

    // Checks the header; nullptr with `error` (naming the file) when it is missing or broken.
    static std::unique_ptr<OfflineDictionary> Open(const std::filesystem::path& file, std::string* error);
    // The same over bytes in memory (tests and the fuzz target); `name` stands for the file in errors.
    static std::unique_ptr<OfflineDictionary> FromBytes(std::string bytes, const std::string& name,
                                                        std::string* error);

    // The meanings of a word in any letter case; a word with characters outside A-Z (after upper-casing
    // ASCII letters) or longer than the index holds is simply not found.
    Lookup Find(const std::string& word);
    std::uint32_t WordCount() const { return count; }

    // The key the index sorts by, or empty when the word cannot be in it.
    static std::string IndexKey(const std::string& word);

private:
    OfflineDictionary(std::unique_ptr<std::istream> in, std::uintmax_t size, std::string name);
    static std::unique_ptr<OfflineDictionary> Check(std::unique_ptr<OfflineDictionary> dictionary,
                                                    std::string* error);
    bool ReadAt(std::uintmax_t offset, char* out, std::size_t bytes);
    std::string Broken(const std::string& why) const;

    std::unique_ptr<std::istream> in;
    std::uintmax_t size = 0;
    std::string name;
    std::uint32_t count = 0;
};
