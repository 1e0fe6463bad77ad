/*
 * Builds a sorted, duplicate-free word list and searches it. FromWords sorts indexes instead of
 * strings, then packs the words into one text; Find relies on that order, and at and contains rely
 * on Find. Matching is by exact bytes, so callers must pass upper-case words for lists made by
 * ReadExtraWords.
 */
#include "core/WordList.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

WordList WordList::FromWords(std::vector<std::pair<std::string, int>> words) {
    // Sorted by word, the first one read first among equals; then each word kept once.
    std::vector<std::uint32_t> order(words.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return words[a].first < words[b].first; });
    WordList list;
    std::size_t bytes = 0;
    for (const auto& w : words)
        bytes += w.first.size();
    list.text_.reserve(bytes);
    list.entries_.reserve(words.size());
    const std::string* last = nullptr;
    for (std::uint32_t i : order) {
        const auto& [word, line] = words[i];
        if (last && *last == word)
            continue;
        last = &word;
        // The offset is the text's length before the word is appended; ANT then CAT get offsets 0
        // and 3.
        list.entries_.push_back({static_cast<std::uint32_t>(list.text_.size()),
                                 static_cast<std::uint32_t>(word.size()), static_cast<std::int32_t>(line)});
        list.text_ += word;
    }
    list.text_.shrink_to_fit();
    list.entries_.shrink_to_fit();
    return list;
}

const WordList::Entry* WordList::Find(std::string_view word) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), word,
                               [&](const Entry& e, std::string_view w) { return Word(e) < w; });
    // lower_bound may stop at a greater word, hence the equality test.
    return it != entries_.end() && Word(*it) == word ? &*it : nullptr;
}

int WordList::at(std::string_view word) const {
    const Entry* e = Find(word);
    if (!e)
        throw std::out_of_range("word not in the list");
    return e->line;
}

// The views point into text_ and must not outlive or survive a change of this list.
std::vector<std::pair<std::string_view, int>> WordList::Pairs() const {
    std::vector<std::pair<std::string_view, int>> out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_)
        out.emplace_back(Word(e), e.line);
    return out;
}
