// An extra-word list, one word per line (core/LevelDataManager.h), read as the game reads the list of
// every language. A list beyond the limits gives no word and says why; otherwise every word is an
// upper-cased line without white space, mapped to the first line that holds it.
// The limits (8 MiB, 1,000,000 lines) are unit-tested; the inputs stay far below them.
// libFuzzer: -max_len=65536
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/LevelDataManager.h"
#include "core/TextCase.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    std::string error = "not cleared";
    const auto words = LevelDataManager::ReadExtraWords(text, &error);
    if (!error.empty()) {
        FUZZ_CHECK(words.empty());
        return 0;
    }
    std::vector<std::string> lines;
    for (std::size_t start = 0;;) {
        const auto end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    // Every word of a line is in the list, with the first line that holds it.
    std::unordered_map<std::string, int> firstLine;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (auto w = TextCase::ToUpper(TextCase::RemoveWhiteSpace(lines[i])); !w.empty())
            firstLine.emplace(std::move(w), static_cast<int>(i));
    FUZZ_CHECK(firstLine.size() == words.size());
    std::string_view previous;
    for (const auto& [word, line] : words.Pairs()) {
        FUZZ_CHECK(previous.empty() || previous < word); // sorted, each word once
        FUZZ_CHECK(words.at(word) == line);
        previous = word;
        FUZZ_CHECK(!word.empty() && TextCase::RemoveWhiteSpace(word) == word);
        FUZZ_CHECK(TextCase::ToUpper(word) == word);
        FUZZ_CHECK(line >= 0 && static_cast<std::size_t>(line) < lines.size());
        FUZZ_CHECK(TextCase::ToUpper(TextCase::RemoveWhiteSpace(lines[static_cast<std::size_t>(line)])) ==
                   word);
        // The first line that holds it.
        auto first = firstLine.find(std::string(word));
        FUZZ_CHECK(first != firstLine.end() && first->second == line);
    }
    return 0;
}
