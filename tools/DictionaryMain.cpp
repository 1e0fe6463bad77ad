// wwdict: builds data/dictionary/english.dict, the offline English meanings of every target word of the
// English classic levels and every English extra word, from WordNet 3.0 (Debian: wordnet-base).
//   wwdict --data data [--wordnet /usr/share/wordnet]
// The same WordNet and the same data give the same bytes.
#include "tools/DictionaryFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Trims the caller's string in place, so after a true result the same variable holds the cleaned
// word. The length limit is the width of the word column in Encode, where a longer word would be
// cut.
bool Word(std::string& w) {
    while (!w.empty() && (w.back() == '\r' || w.back() == ' '))
        w.pop_back();
    if (w.empty() || w.size() > tools::DictionaryFile::WORD_BYTES)
        return false;
    for (char c : w)
        if (c < 'A' || c > 'Z')
            return false;
    return true;
}
} // namespace

int main(int argc, char** argv) {
    fs::path data = "data", wordnet = "/usr/share/wordnet";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--data")
            data = argv[i + 1];
        else if (a == "--wordnet")
            wordnet = argv[i + 1];
        else {
            std::fprintf(stderr, "usage: wwdict --data DIR [--wordnet DIR]\n");
            return 2;
        }
    }
    tools::DictionaryFile dictionary;
    std::string error;
    if (!dictionary.LoadWordNet(wordnet, &error)) {
        std::fprintf(stderr, "wwdict: %s (Debian package wordnet-base)\n", error.c_str());
        return 1;
    }
    // The set merges words that occur both in the extra list and in levels, or in several levels.
    std::set<std::string> words;
    std::ifstream extra(data / "words/en.txt");
    for (std::string line; std::getline(extra, line);)
        if (Word(line))
            words.insert(line);
    // Levels are numbered from 1 without gaps; the first number that cannot be opened ends the
    // scan, so levels after a gap would not be read.
    for (int n = 1;; ++n) {
        std::ifstream level(data / "levels/en/classic" / std::to_string(n));
        if (!level)
            break;
        std::vector<std::string> lines;
        for (std::string line; std::getline(level, line);)
            lines.push_back(line);
        // The second line holds the word count and the words start on the third: a count of 3
        // reads lines[2] to lines[4]. The size test in the loop stops early when the file has
        // fewer lines than it announces.
        const int count = lines.size() > 1 ? std::atoi(lines[1].c_str()) : 0;
        for (int i = 0; i < count && 2 + i < static_cast<int>(lines.size()); ++i)
            if (Word(lines[2 + static_cast<std::size_t>(i)]))
                words.insert(lines[2 + static_cast<std::size_t>(i)]);
    }
    // Words without a meaning get no entry, which is why the closing message gives two counts.
    std::map<std::string, std::vector<tools::DictionaryMeaning>> entries;
    for (const auto& w : words) {
        auto meanings = dictionary.Meanings(w);
        if (!meanings.empty())
            entries.emplace(w, std::move(meanings));
    }
    const std::string bytes = tools::DictionaryFile::Encode(entries);
    fs::create_directories(data / "dictionary");
    const fs::path out = data / "dictionary/english.dict";
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // This also catches a file that could not be opened, since writing to such a stream leaves it
    // in a failed state.
    if (!file) {
        std::fprintf(stderr, "wwdict: cannot write %s\n", out.string().c_str());
        return 1;
    }
    std::printf("wwdict: %zu of %zu words have meanings; %s is %zu bytes\n", entries.size(), words.size(),
                out.string().c_str(), bytes.size());
    return 0;
}
