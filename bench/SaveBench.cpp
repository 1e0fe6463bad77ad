// What one save of a long-time player's record costs: the record (every classic level of the four
// languages completed, the extra words collected, the wallet, the dates) encoded and written to
// prefs.json with the atomic write (temporary file, flush to disk, rename, flush of the folder).
// BM_SaveLongTimePlayer is the whole save, as at pause and quit; BM_SaveInBackgroundLongTimePlayer is
// what a frame pays at a step that saves in play (a level won, a payout, a claim): the record encoded
// and the store's values handed to its writer thread. Prints numbers; it passes or fails nothing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchServices.h"
#include "core/DataManager.h"
#include "core/JsonArray.h"
#include "platform/Node.h"
#include "platform/Scene.h"

namespace fs = std::filesystem;

namespace {

constexpr int LEVELS = 1700, LANGUAGES = 4, EXTRA_WORDS = 600;

// A record as a player who has finished every classic level in every language would have it.
void FillLongTimePlayer(DataManager& data) {
    for (int language = 0; language < LANGUAGES; ++language)
        for (int id = 0; id < LEVELS; ++id)
            data.SetBool("level_0_" + std::to_string(id) + "_" + std::to_string(language), true);
    std::vector<std::string> words;
    for (int i = 0; i < EXTRA_WORDS; ++i)
        words.push_back("word" + std::to_string(i));
    data.SetString("extraWordsData", JsonArray::ToJson(words));
    data.SetString("lastLevelLanguage", JsonArray::ToJson(std::vector<int>{1699, 1699, 1699, 1699}));
    data.SetInt("gold", 123456);
    data.SetInt("piggyBank", 730);
    data.SetString("life_dateTime", R"({"keySaveTemplate":"life_dateTime","day":15,"month":3,"year":2026,)"
                                    R"("hour":10,"minute":0,"second":0})");
}

// A save folder of its own holding a long-time player's record, saved once; removed at the end.
struct LongTimePlayerSave {
    fs::path dir;
    std::unique_ptr<BenchServices> services;
    std::unique_ptr<ww::Scene> scene;
    DataManager* data = nullptr;

    explicit LongTimePlayerSave(const std::string& name) : dir(fs::temp_directory_path() / name) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        services = std::make_unique<BenchServices>(dir);
        scene = std::make_unique<ww::Scene>(services->Table());
        data = &scene->Root().AddChild("data").AddComponent<DataManager>();
        FillLongTimePlayer(*data);
        data->SaveData();
    }
    ~LongTimePlayerSave() {
        scene.reset();
        services.reset(); // the store writes what is pending before it goes
        fs::remove_all(dir);
    }
};

void BM_SaveLongTimePlayer(benchmark::State& state) {
    LongTimePlayerSave save("wordwheel-savebench");
    for (auto _ : state)
        save.data->SaveData();
    std::error_code ec;
    state.counters["record_kB"] = static_cast<double>(fs::file_size(save.dir / "prefs.json", ec)) / 1024.0;
    state.counters["keys"] = LEVELS * LANGUAGES + 6;
}
BENCHMARK(BM_SaveLongTimePlayer)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SaveInBackgroundLongTimePlayer(benchmark::State& state) {
    LongTimePlayerSave save("wordwheel-savebench-background");
    int frame = 0;
    for (auto _ : state) {
        save.data->SetInt("gold", 123456 + ++frame); // a payout on this frame
        save.data->SaveDataInBackground();
    }
}
BENCHMARK(BM_SaveInBackgroundLongTimePlayer)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
