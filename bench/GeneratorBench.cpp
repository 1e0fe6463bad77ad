// Generator timings: the whole classic sequence of each language from the word sources, and the
// crossword layout alone on the word sets of the shipped levels (the same sample that
// bench/layout-compare/compare.js gives to crossword-layout-generator).
#include "tools/CrosswordBuilder.h"
#include "tools/Language.h"
#include "tools/LevelFiles.h"
#include "tools/LevelGenerator.h"
#include "tools/WordSources.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

using namespace tools;

namespace {

// The environment variable wins when it is set and not empty, then the path compiled in through
// the macro. The last resort, "data", is relative, so it depends on the directory the benchmark is
// started from.
std::string DataDir() {
    const char* env = std::getenv("WORDWHEEL_DATA_DIR");
    if (env && *env) {
        return env;
    }
#ifdef WORDWHEEL_SOURCE_DATA_DIR
    return WORDWHEEL_SOURCE_DATA_DIR;
#else
    return "data";
#endif
}

// Tries WORDWHEEL_SOURCES, then XDG_CACHE_HOME, then HOME, and treats an empty value of the first
// two as unset. Without HOME the cache path starts at the current directory.
std::string SourcesDir() {
    const char* env = std::getenv("WORDWHEEL_SOURCES");
    if (env && *env) {
        return env;
    }
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && *xdg) {
        return std::string(xdg) + "/wordwheel-sources";
    }
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.cache/wordwheel-sources";
}

// Every SAMPLE_STEP-th classic level of a language, as the word sets the layout is asked to place.
constexpr int SAMPLE_STEP = 10;

// Level files are numbered from 1, so ids 0, 10, ..., 1690 read 1_Data, 11_Data, ..., 1691_Data:
// at most 170 sets. Unreadable or unparsable levels are skipped, so callers must use the size of
// the result as the sample count.
std::vector<std::vector<std::u32string>> SampleWordSets(const Language& lang) {
    std::vector<std::vector<std::u32string>> sets;
    for (int id = 0; id < 1700; id += SAMPLE_STEP) {
        std::string path =
            DataDir() + "/levels/" + lang.code + "/classic/" + std::to_string(id + 1) + "_Data";
        std::optional<std::string> text = LevelFiles::ReadFile(path);
        if (!text) {
            continue;
        }
        GridFile grid = LevelFiles::ReadGrid(*text);
        if (!grid.Ok()) {
            continue;
        }
        std::vector<std::u32string> words;
        for (const WordPlacement& w : grid.words) {
            words.push_back(w.word);
        }
        // Longest first, as the generator starts from the word that spells the whole wheel.
        std::stable_sort(words.begin(), words.end(), [](const std::u32string& a, const std::u32string& b) {
            // The strict comparison with a stable sort leaves words of equal length in file order,
            // which keeps the input the same from run to run.
            return a.size() > b.size();
        });
        sets.push_back(words);
    }
    return sets;
}

void BM_GenerateClassic(benchmark::State& state) {
    const Language& lang = Language::All()[state.range(0)];
    state.SetLabel(lang.code);
    // The blocklist is located relative to the data directory, so WORDWHEEL_DATA_DIR moves both.
    WordSources sources(SourcesDir(), "/usr/share/dict", DataDir() + "/../tools/blocklist");
    std::vector<std::string> messages;
    // Loading happens before the clock starts, so only generation is timed.
    std::optional<LanguageWords> words = sources.Load(lang, messages);
    if (!words) {
        state.SkipWithError("word sources missing: run tools/fetch-sources.sh");
        return;
    }
    size_t levels = 0;
    auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // A new generator for each iteration keeps state from one run out of the next.
        LevelGenerator gen;
        std::vector<std::string> m;
        std::vector<ClassicLevel> out = gen.MakeClassic(*words, 1, m);
        levels = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    state.counters["levels"] = static_cast<double>(levels);
    // Wall-clock time: the generator uses every core.
    state.counters["ms_per_level"] = ms / static_cast<double>(levels * state.iterations());
}

void BM_LayoutShippedWordSets(benchmark::State& state) {
    const Language& lang = Language::All()[state.range(0)];
    state.SetLabel(lang.code);
    std::vector<std::vector<std::u32string>> sets = SampleWordSets(lang);
    if (sets.empty()) {
        state.SkipWithError("no classic levels under data/levels");
        return;
    }
    CrosswordBuilder builder;
    double words = 0, placed = 0, crossings = 0, density = 0;
    auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Each pass restarts the sums, so the quality counters describe one pass, while the clock
        // covers them all. That is why only ms_per_level is divided by the iterations.
        words = placed = crossings = density = 0;
        for (size_t i = 0; i < sets.size(); ++i) {
            // The arguments depend only on i, so each pass asks for the same boards.
            Crossword board = builder.Build(sets[i], sets[i].size(), 1000 + i);
            words += static_cast<double>(sets[i].size());
            placed += static_cast<double>(board.Words().size());
            crossings += board.CrossingsPerWord();
            density += board.Density();
        }
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    double n = static_cast<double>(sets.size());
    // This pools words over all boards: 9 of 10 placed and 5 of 5 placed give 14/15, about 93.3,
    // not the mean of 95. The next two counters are means per board.
    state.counters["placed_pct"] = 100.0 * placed / words;
    state.counters["crossings_per_word"] = crossings / n;
    state.counters["density"] = density / n;
    // One thread, the same word sets as bench/layout-compare/compare.js.
    state.counters["ms_per_level"] = ms / (n * static_cast<double>(state.iterations()));
}

} // namespace

// DenseRange includes both ends, so the indices 0 to 3 need at least four entries in
// Language::All(). Real time is used because CPU time of the main thread would miss work done on
// other threads.
BENCHMARK(BM_GenerateClassic)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_LayoutShippedWordSets)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
