// Decoder timings: the saved record of a long-time player (every classic level won in four languages
// and 40,000 words looked up: 46,800 entries, 3.8 MB), the preferences file around it, the library's
// own parse of the same record for comparison, and the largest packaged grid file.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/DataManager.h"
#include "core/JsonArray.h"
#include "core/LevelDataJson.h"
#include "platform/FilePreferenceStore.h"
#include "platform/JsonLimits.h"

namespace {

// Builds the text on the first call and returns the same string afterwards, so the three
// benchmarks of this record read identical bytes.
const std::string& LongTimeRecord() {
    static const std::string text = [] {
        // ordered_json keeps the four fields in the order they are written below, where plain json
        // would sort them by name.
        std::vector<nlohmann::ordered_json> entries;
        auto add = [&](const std::string& key) {
            entries.push_back({{"dataName", key}, {"valueString", ""}, {"valueInt", 1}, {"valueFloat", 0.0}});
        };
        // 4 x 1,700 gives 6,800 entries, from level_0_0_0 to level_0_1699_3, with the level before
        // the language in the key.
        for (int language = 0; language < 4; ++language)
            for (int level = 0; level < 1700; ++level)
                add("level_0_" + std::to_string(level) + "_" + std::to_string(language));
        // Dictionary_word0 to Dictionary_word39999 bring the total to 46,800 entries, no two with
        // the same key.
        for (int word = 0; word < 40000; ++word)
            add("Dictionary_word" + std::to_string(word));
        return JsonArray::ToJson(entries);
    }();
    return text;
}

// The record sits here as a string inside another JSON document, so dump() escapes every quote in
// it and the text grows beyond the record's own size.
const std::string& LongTimePreferences() {
    static const std::string text =
        nlohmann::json{{"strings", {{"data", LongTimeRecord()}}}, {"ints", nlohmann::json::object()}}.dump();
    return text;
}

void BM_DecodeRecordOfALongTimePlayer(benchmark::State& state) {
    for (auto _ : state) {
        auto contents = DataManager::DecodeRecord(LongTimeRecord());
        benchmark::DoNotOptimize(contents.values.data());
    }
    // Total bytes over all iterations; the library turns them into a throughput, set the same way
    // in all three record benchmarks so they compare directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LongTimeRecord().size()));
}
BENCHMARK(BM_DecodeRecordOfALongTimePlayer)->Unit(benchmark::kMillisecond);

void BM_LibraryParseOfTheSameRecord(benchmark::State& state) {
    for (auto _ : state) {
        // No callback, and exceptions off: text that does not parse would give a discarded value
        // instead of a throw.
        auto value = nlohmann::ordered_json::parse(LongTimeRecord(), nullptr, false);
        benchmark::DoNotOptimize(value.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LongTimeRecord().size()));
}
BENCHMARK(BM_LibraryParseOfTheSameRecord)->Unit(benchmark::kMillisecond);

// Fills an ordered_json from the same text as BM_LibraryParseOfTheSameRecord, so the gap between
// the two is the difference between the readers.
void BM_BoundedReadOfTheSameRecord(benchmark::State& state) {
    for (auto _ : state) {
        nlohmann::ordered_json value;
        auto result = ww::ReadJson(LongTimeRecord(), JsonArray::LIMITS, value);
        benchmark::DoNotOptimize(result.deepValues);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LongTimeRecord().size()));
}
BENCHMARK(BM_BoundedReadOfTheSameRecord)->Unit(benchmark::kMillisecond);

void BM_DecodePreferencesOfALongTimePlayer(benchmark::State& state) {
    for (auto _ : state) {
        auto contents = ww::FilePreferenceStore::Decode(LongTimePreferences());
        benchmark::DoNotOptimize(contents.values.Strings().size());
    }
}
BENCHMARK(BM_DecodePreferencesOfALongTimePlayer)->Unit(benchmark::kMillisecond);

void BM_DecodeTheLargestGridFile(benchmark::State& state) {
    // The file is read once, before the loop, so disk time stays out of the figure.
    std::ifstream in(std::string(WORDWHEEL_SOURCE_DATA_DIR) + "/levels/es/classic/1586_Data");
    std::stringstream text;
    text << in.rdbuf();
    const std::string grid = text.str();
    for (auto _ : state) {
        LevelDataJson out;
        if (!LevelDataJson::FromJson(grid, out)) {
            state.SkipWithError("the grid file does not read");
            // SkipWithError does not end a range-for loop by itself, hence the break.
            break;
        }
        benchmark::DoNotOptimize(out.GetWordPositions().size());
        benchmark::DoNotOptimize(out.GetCoinBonus().size());
        benchmark::DoNotOptimize(out.GetGridCharacters().size());
    }
}
BENCHMARK(BM_DecodeTheLargestGridFile)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
