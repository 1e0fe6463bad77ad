#pragma once
// A language's extra words held compactly: every word once, in one block of text sorted byte by byte,
// with an entry (where it starts, its length, the line of the list it was first read from) per word.
// About a seventh of the bytes of a hash map of strings (the Spanish list: 73,000 words in about 1.4 MB
// instead of 5 MB), looked up by binary search.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class WordList {
public:
    WordList() = default;
    // The words with the line each was read from; a word given twice keeps its first line.
    static WordList FromWords(std::vector<std::pair<std::string, int>> words);

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    bool contains(std::string_view word) const { return Find(word) != nullptr; }
    // The line the word was read from; throws std::out_of_range when it is not in the list.
    int at(std::string_view word) const;
    // Every word with its line, in byte order of the words.
    std::vector<std::pair<std::string_view, int>> Pairs() const;
    // What the list holds in memory, for accounting.
    std::size_t Bytes() const { return text_.capacity() + entries_.capacity() * sizeof(Entry); }

private:
    struct Entry {
        std::uint32_t offset = 0, length = 0;
        std::int32_t line = 0;
    };
    std::string_view Word(const Entry& e) const { return std::string_view(text_).substr(e.offset, e.length); }
    const Entry* Find(std::string_view word) const;

    std::string text_;
    std::vector<Entry> entries_;
};
