// Looking words up in the packaged offline dictionary (data/dictionary/english.dict): 1,000 English
// words spread over the extra-word list (about five in six have meanings), each a binary search of the
// index by seeking and one block read. Prints the time per lookup, the resident memory before opening,
// after opening and after the lookups (the reader keeps no part of the file), and the file's size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "services/DictionaryWordManager.h"
#include "services/OfflineDictionary.h"

namespace {

std::filesystem::path DictionaryPath() {
    return ww::DefaultDataDirectory() / DictionaryWordManager::OFFLINE_FILE;
}

std::vector<std::string> ThousandWords() {
    std::vector<std::string> all;
    std::ifstream in(ww::DefaultDataDirectory() / "words/en.txt");
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            all.push_back(line);
    std::vector<std::string> words;
    for (std::size_t i = 0; i < 1000 && !all.empty(); ++i)
        words.push_back(all[i * all.size() / 1000]);
    return words;
}

// Resident memory now (not the peak), from /proc.
long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

void BM_OfflineLookupOfAThousandWords(benchmark::State& state) {
    std::string error;
    auto dictionary = OfflineDictionary::Open(DictionaryPath(), &error);
    if (!dictionary) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto words = ThousandWords();
    std::size_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (const auto& word : words)
            found += dictionary->Find(word).found ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    // Seconds per lookup (shown with a prefix: 20u is 20 microseconds).
    state.counters["per_lookup"] =
        benchmark::Counter(static_cast<double>(words.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_OfflineLookupOfAThousandWords)->Unit(benchmark::kMillisecond);

void BM_OpenTheOfflineDictionary(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        auto dictionary = OfflineDictionary::Open(DictionaryPath(), &error);
        benchmark::DoNotOptimize(dictionary.get());
    }
}
BENCHMARK(BM_OpenTheOfflineDictionary)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Memory first, outside the timed loops.
    const long before = ResidentKb();
    std::string error;
    auto dictionary = OfflineDictionary::Open(DictionaryPath(), &error);
    const long opened = ResidentKb();
    const auto words = ThousandWords();
    const long withWords = ResidentKb();
    std::size_t found = 0;
    for (const auto& word : words)
        found += dictionary && dictionary->Find(word).found ? 1 : 0;
    const long after = ResidentKb();
    std::error_code ec;
    std::printf("dictionary_file_bytes %ju\n",
                static_cast<std::uintmax_t>(std::filesystem::file_size(DictionaryPath(), ec)));
    std::printf("dictionary_words %u\n", dictionary ? dictionary->WordCount() : 0u);
    std::printf("dictionary_rss_kb before_open %ld after_open %ld after_1000_lookups %ld (word list %ld)\n",
                before, opened, after, withWords - opened);
    std::printf("dictionary_found %zu of %zu\n", found, words.size());
    dictionary.reset();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
