#pragma once
// Builds the core managers into a test scene (save store, level content, play controller, a language
// table with a settable language, a minimal play mode and an extra-word tracker) and small level
// fixtures laid over the data folder, so that flow tests of the core and of later layers start from
// the same game. Everything is owned by the harness's scene.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/BaseGameMode.h"
#include "core/DataManager.h"
#include "core/ExtraWordBase.h"
#include "core/GameManager.h"
#include "core/JsonArray.h"
#include "core/LetterTextBase.h"
#include "core/LevelData.h"
#include "core/LevelDataManager.h"
#include "core/LocalizationManagerBase.h"
#include "core/WordData.h"
#include "platform/DataFiles.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "support/GameHarness.h"

// A language table whose language and language count a test sets.
class TestLocalization : public LocalizationManagerBase {
public:
    static TestLocalization* Instance() {
        return static_cast<TestLocalization*>(LocalizationManagerBase::Instance());
    }
    void SetLanguageCount(int count) { languageCount = count; }
    void SetLanguage(int index) { currentLocalization = index; }
    // As the real table does after the player picked a language.
    void ChangeLanguage(int index) {
        currentLocalization = index;
        ChangeLocalizationAction.Invoke();
    }
};

// A play mode that builds one cell per letter of every grid word and reveals a whole word at once.
class TestGameMode : public BaseGameMode {
public:
    int setUpCount = 0, resultCount = 0, resetCount = 0, layoutChanges = 0;
    std::vector<std::string> calls; // "SetUp", "Result", "Reset" in order

    std::vector<LetterTextBase*> FoundWordMode(WordData& wordData,
                                               const std::vector<LetterTextBase*>&) override {
        if (wordData.IsCompleted())
            return {};
        std::vector<LetterTextBase*> cells;
        for (auto& [cell, shown] : wordData.lettersDictionary) {
            shown = true;
            cells.push_back(cell);
        }
        return cells;
    }
    void SetUp() override {
        BaseGameMode::SetUp();
        ++setUpCount;
        calls.push_back("SetUp");
        if (!currentLevel)
            return;
        currentLevel->wordsOnLevel.clear();
        if (auto grid = currentLevel->GetLevelDataJson()) {
            currentLevel->lettersInLevel = grid->lettersInLevel;
            for (auto& p : grid->GetWordPositions()) {
                auto w = std::make_unique<WordData>(p.word, p.vertical, p.startX, p.startY);
                for (std::size_t i = 0; i < p.word.size(); ++i) {
                    auto& node = GetNode().AddChild("cell");
                    w->VisibleLetter(&node.AddComponent<LetterTextBase>(), false);
                }
                currentLevel->wordsOnLevel.push_back(std::move(w));
            }
        }
    }
    void Result() override {
        ++resultCount;
        calls.push_back("Result");
    }
    void LayoutChange() override { ++layoutChanges; }
    void Reset() override {
        BaseGameMode::Reset();
        ++resetCount;
        calls.push_back("Reset");
    }
};

// An extra-word tracker that only remembers what it collected.
class TestExtraWord : public ExtraWordBase {
public:
    std::set<std::string> found;
    int effects = 0, rewardChecks = 0, pulses = 0;
    bool FoundExtraWord(const std::string& w) override { return found.insert(w).second; }
    void ShowEffect(const std::vector<LetterTextBase*>&) override { ++effects; }
    void CheckEarnRewardExtraWord() override { ++rewardChecks; }
    void PulseExtraWordPoint() override { ++pulses; }
};

struct CoreScene {
    DataManager* data = nullptr;
    GameManager* game = nullptr;
    LevelDataManager* levels = nullptr;
    TestLocalization* localization = nullptr;
    TestGameMode* mode = nullptr;
    TestExtraWord* extra = nullptr;
};

struct CoreSceneOptions {
    int languageCount = 4;
    int language = 0;
    bool withMode = true;
    bool withFixtures = true;
    std::function<void(GameManager&)> configure; // before the controller starts
};

namespace coretest {

// The grid file text of a level whose words run across, one per line, from the left.
inline std::string GridText(const std::vector<std::string>& words, const std::string& letters) {
    std::vector<std::string> positions;
    int width = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        nlohmann::ordered_json p = {
            {"word", words[i]}, {"vertical", false}, {"startX", static_cast<int>(i)}, {"startY", 0}};
        positions.push_back(p.dump());
        width = std::max(width, static_cast<int>(words[i].size()));
    }
    std::vector<std::string> coins, chars;
    for (const auto& w : words) {
        std::vector<bool> c(static_cast<std::size_t>(width), false);
        std::vector<std::string> g(static_cast<std::size_t>(width), "");
        for (std::size_t k = 0; k < w.size(); ++k)
            g[k] = std::string(1, w[k]);
        coins.push_back(JsonArray::ToJson(c));
        chars.push_back(JsonArray::ToJson(g));
    }
    nlohmann::ordered_json grid = {{"x", static_cast<int>(words.size())},
                                   {"y", width},
                                   {"lettersInLevel", letters},
                                   {"dataWords", JsonArray::ToJson(positions)},
                                   {"datalettersHasCoinBonus", JsonArray::ToJson(coins)},
                                   {"dataGridCharacters", JsonArray::ToJson(chars)}};
    return grid.dump();
}

// The level text file: title, the word count line, the words, the letters.
inline std::string LevelText(const std::string& title, const std::vector<std::string>& words,
                             const std::string& letters) {
    std::string t = title + "\n" + std::to_string(words.size()) + "\n";
    for (auto& w : words)
        t += w + "\n";
    return t + letters;
}

inline void AddClassicLevel(ww::DataFiles& files, const std::string& lang, int id,
                            const std::vector<std::string>& words, const std::string& letters) {
    const std::string base = "levels/" + lang + "/classic/" + std::to_string(id + 1);
    files.SetOverride(base, LevelText("Level " + std::to_string(id + 1), words, letters));
    files.SetOverride(base + "_Data", GridText(words, letters));
}

// Two English levels, one Spanish level and word lists; the data folder itself is empty in these tests.
inline void AddFixtures(ww::DataFiles& files) {
    AddClassicLevel(files, "en", 0, {"CAT", "ACT"}, "CAT");
    AddClassicLevel(files, "en", 1, {"DOG", "GOD"}, "DOG");
    AddClassicLevel(files, "es", 0, {"SOL", "LOS"}, "SOL");
    files.SetOverride("words/en.txt", "Cat\nTAC\nC A T\ncat\n");
    files.SetOverride("words/es.txt", "OSL\n");
    files.SetOverride("words/de.txt", "");
    files.SetOverride("words/it.txt", "");
}

// An empty folder to stand for the data folder, so that only the fixtures are seen.
inline std::filesystem::path EmptyDataDir() {
    auto dir = std::filesystem::temp_directory_path() / "wordwheel-core-tests-empty-data";
    std::filesystem::create_directories(dir);
    return dir;
}

inline void BuildCore(ww::Scene& scene, ww::Node& root, CoreScene& out, const CoreSceneOptions& o) {
    if (o.withFixtures)
        AddFixtures(*scene.GetServices().files);
    out.data = &root.AddChild("dataManager").AddComponent<DataManager>();
    out.localization = &root.AddChild("localization").AddComponent<TestLocalization>();
    out.localization->SetLanguageCount(o.languageCount);
    out.localization->SetLanguage(o.language);
    out.levels = &root.AddChild("levelDataManager").AddComponent<LevelDataManager>();
    auto& gameNode = root.AddChild("gameManager");
    out.game = &gameNode.AddComponent<GameManager>();
    out.extra = &gameNode.AddComponent<TestExtraWord>();
    out.game->extraWord = out.extra;
    if (o.configure)
        o.configure(*out.game);
    if (o.withMode) {
        out.mode = &root.AddChild("testMode").AddComponent<TestGameMode>();
        out.mode->gameMode = GameMode::NORMAL;
    }
}

// Harness options that build the core; prefStrings pre-fill the preference store.
inline GameHarnessOptions Options(CoreScene& out, CoreSceneOptions o = {},
                                  std::map<std::string, std::string> prefStrings = {}) {
    GameHarnessOptions h;
    h.dataDir = EmptyDataDir();
    h.prefStrings = std::move(prefStrings);
    h.build = [&out, o](ww::Scene& scene, ww::Node& root) { BuildCore(scene, root, out, o); };
    return h;
}

// The saved record text of a list of (key, string, int, float) values, as the game writes it.
inline std::string Record(const std::vector<std::tuple<std::string, std::string, int, float>>& values) {
    std::vector<nlohmann::ordered_json> items;
    for (auto& [k, s, i, f] : values)
        items.push_back(
            {{"dataName", k}, {"valueString", s}, {"valueInt", i}, {"valueFloat", JsonArray::FloatValue(f)}});
    return JsonArray::ToJson(items);
}

} // namespace coretest
