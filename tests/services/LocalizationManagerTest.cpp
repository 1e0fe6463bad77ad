/*
 * Runs the language manager in a headless scene and checks which language it starts with, what it
 * saves, how lookups treat keys and texts, and how a change reaches subscribers, labels and
 * strings. Each flow test describes its table and saved preferences, has the fixture build a scene
 * from them, and then advances the clock, because the manager reads its table and picks a language
 * only some frames after the build. The saved choice goes through DataManager, so tests read it
 * back there. The last test needs no scene: it reads the packaged table and compares its languages
 * with each other.
 */
#include "services/LocalizationManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "core/DataManager.h"
#include "platform/DataFiles.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "services/LocalizationString.h"
#include "services/LocalizationText.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"
#include "ui/StringUtility.h"

namespace {

// A small table: English and Spanish, with a key that differs only in letter case, padded texts
// and a key that only English has.
const char* FIXTURE = R"({"localizationGroups": [
  {"localizationName": "ENGLISH", "localizationDatas": [
    {"key": "level", "localization": "Level", "index": 0},
    {"key": "LEVEL", "localization": "Shadowed", "index": 1},
    {"key": "padded", "localization": "  Hello  \n", "index": 2},
    {"key": "onlyenglish", "localization": "Only here", "index": 3}]},
  {"localizationName": "SPANISH", "localizationDatas": [
    {"key": "level", "localization": "Nivel", "index": 0},
    {"key": "padded", "localization": "  Hola", "index": 1}]}]})";

// What one Build starts from. The defaults are the two-language fixture, language 0 and an empty
// preference store, which makes a first run.
struct Table {
    std::string text = FIXTURE;
    int languageFirstOpenApp = 0;
    std::map<std::string, std::string> prefStrings;
};

// Owns the scene under test. The manager pointer leads into that scene, so it is good only until
// the next Build or TearDown.
struct LocalizationFlow : ::testing::Test {
    std::unique_ptr<GameHarness> game;
    LocalizationManager* manager = nullptr;
    LogCapture log;

    // Members are destroyed in reverse order, which would end the log capture before the game.
    // Dropping the game here tears the scene down while the capture still exists.
    void TearDown() override { game.reset(); }

    // Builds the scene but leaves the frames to the caller, so a test can look at the state before
    // the manager starts.
    void Build(const Table& table, const std::function<void(ww::Node&)>& extra = {}) {
        GameHarnessOptions options;
        options.prefStrings = table.prefStrings;
        // Holds table and extra by reference, and Build({}) passes a temporary, so this callback
        // may run only while Build does.
        options.build = [&, this](ww::Scene& scene, ww::Node& root) {
            // With an empty text no file is put in place, which is how a test asks for a missing
            // table.
            if (!table.text.empty())
                scene.GetServices().files->SetOverride("fixture_localization.json", table.text);
            root.AddChild("data").AddComponent<DataManager>();
            auto& m = root.AddChild("localization").AddComponent<LocalizationManager>();
            m.pathLocalization = "fixture_localization.json";
            m.languageFirstOpenApp = table.languageFirstOpenApp;
            manager = &m;
            if (extra)
                extra(root);
        };
        // In a second Build the new harness is constructed in full before the assignment destroys
        // the old one, so two scenes overlap for a moment and DataManager::Instance() has to end
        // up on the later one.
        game = std::make_unique<GameHarness>(options);
    }
    // A save record holding just the language number, to be stored under the preference "data".
    // SavedRecord(7) holds "valueInt":7.
    static std::string SavedRecord(int language) {
        return R"({"private_ad":[{"dataName":"currentLanguage","valueString":"","valueInt":)" +
               std::to_string(language) + R"(,"valueFloat":0.0}]})";
    }
};

TEST_F(LocalizationFlow, FirstRunUsesTheFirstOpenLanguageAndSavesItAtTwentyMilliseconds) {
    Table table;
    table.languageFirstOpenApp = 1;
    Build(table);
    int raised = 0;
    auto c = LocalizationManagerBase::ChangeLocalizationAction.Subscribe([&] { ++raised; });
    // One frame is about 16.7 ms, short of the twenty. The 0 read next is therefore the value
    // before the start, not a chosen language; three more frames then pass the mark.
    game->Frames(1);
    EXPECT_EQ(manager->CurrentLocalization(), 0); // not yet started
    EXPECT_FALSE(DataManager::Instance()->HasKey("currentLanguage"));
    game->Advance(0.05f);
    EXPECT_EQ(manager->CurrentLocalization(), 1);
    EXPECT_EQ(raised, 1);
    // The default of -1 tells a key that was never saved from a saved language.
    EXPECT_EQ(DataManager::Instance()->GetInt("currentLanguage", -1), 1);
    EXPECT_EQ(manager->SearchLocalization("level"), "Nivel");
    EXPECT_EQ(manager->LanguageCount(), 2);
}

TEST_F(LocalizationFlow, SavedLanguageIsUsedAndAnUnplayableOneIsClamped) {
    // Pairs of saved and expected language. The fixture has languages 0 and 1, and anything
    // outside falls back to 0, not to the nearest: 7 gives 0, not 1.
    const std::pair<int, int> cases[] = {{1, 1}, {0, 0}, {7, 0}, {-3, 0}};
    for (auto [saved, expected] : cases) {
        Table table;
        table.prefStrings["data"] = SavedRecord(saved);
        Build(table);
        game->Advance(0.05f);
        EXPECT_EQ(manager->CurrentLocalization(), expected) << saved;
        // The corrected number also replaces the saved one.
        EXPECT_EQ(DataManager::Instance()->GetInt("currentLanguage"), expected) << saved;
    }
}

TEST_F(LocalizationFlow, AnUnplayableSavedLanguageIsKeptAsideBeforeTheClampedOneIsSaved) {
    Table table;
    table.prefStrings["data"] = SavedRecord(7);
    Build(table);
    game->Advance(0.05f);
    const std::string key = DataManager::Instance()->BrokenRecordKey();
    ASSERT_FALSE(key.empty());
    EXPECT_TRUE(log.Has(key));
    // The whole earlier record is kept under the separate key, so the 7 can still be found after 0
    // was saved in its place.
    EXPECT_EQ(game->Prefs().GetString(key), SavedRecord(7));
}

TEST_F(LocalizationFlow, LookupIgnoresCaseTrimsTheEndAndReportsMissingKeys) {
    Build({});
    game->Advance(0.05f);
    const std::pair<const char*, const char*> cases[] = {
        {"LEVEL", "Level"},    // case folded; the first of two case variants wins
        {"padded", "  Hello"}, // trailing blanks and line break cut, leading ones kept
        {"missing", ""}};
    for (auto [key, text] : cases)
        EXPECT_EQ(manager->SearchLocalization(key), text) << key;
    EXPECT_TRUE(log.Has("Not Found Localization Key :  <color=#FF0000FF>missing</color>"));
    // An entry renamed where it stands (the same entries in the same place) is found by its new name
    // only: what the lookups remembered of the table does not outlive it.
    for (auto& entry : manager->localizationGroups[0].localizationDatas)
        if (entry.key == "padded")
            entry.key = "renamed";
    // The loop above had already looked up "padded", so a remembered position would exist by now;
    // renaming before any lookup would not test that.
    EXPECT_EQ(manager->SearchLocalization("renamed"), "  Hello");
    EXPECT_EQ(manager->SearchLocalization("padded"), "");
    EXPECT_TRUE(manager->IsEnglish());
    manager->UpdateLocalization(1);
    EXPECT_FALSE(manager->IsEnglish());
    // A key the current language lacks gives an empty text; the English one is not used in its
    // stead.
    EXPECT_EQ(manager->SearchLocalization("onlyenglish"), "");
}

// Records each call, so a row that was never called can be told from one that was hidden.
struct FakeRow : ILocalizationItem {
    std::vector<bool> calls;
    void VisibleHighLight(bool visible) override { calls.push_back(visible); }
};

TEST_F(LocalizationFlow, ChangeHidesTheOldCheckMarkSavesAndTellsSubscribersInOrder) {
    Build({});
    game->Advance(0.05f);
    FakeRow row0, row1;
    manager->GetLocalizations()[0].localizationItem = &row0;
    manager->GetLocalizations()[1].localizationItem = &row1;
    std::vector<int> order;
    auto a = LocalizationManagerBase::ChangeLocalizationAction.Subscribe([&] { order.push_back(1); });
    auto b = LocalizationManagerBase::ChangeLocalizationAction.Subscribe([&] { order.push_back(2); });
    manager->UpdateLocalization(1);
    // Only the row of the language being left is called, once and with false. The manager does not
    // light the new row itself.
    EXPECT_EQ(row0.calls, std::vector<bool>{false});
    EXPECT_TRUE(row1.calls.empty());
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(DataManager::Instance()->GetInt("currentLanguage"), 1);
    EXPECT_EQ(manager->CurrentLocalization(), 1);
}

TEST_F(LocalizationFlow, TextCarriersFollowTheLanguage) {
    ww::Text* label = nullptr;
    ww::Text* missingLabel = nullptr;
    // The labels are made before the table is read, so their first texts show whether the start
    // reaches carriers that already exist.
    Build({}, [&](ww::Node& root) {
        auto& n = root.AddChild("title");
        label = &n.AddComponent<ww::Text>();
        label->text = "placeholder";
        n.AddComponent<LocalizationText>().nameLocalizationId = "level";
        auto& m = root.AddChild("other");
        missingLabel = &m.AddComponent<ww::Text>();
        missingLabel->text = "kept";
        m.AddComponent<LocalizationText>().nameLocalizationId = "onlyenglish";
    });
    game->Advance(0.05f);
    LocalizationString level("level"), onlyEnglish("onlyenglish");
    EXPECT_EQ(label->text, "Level");
    EXPECT_EQ(level.GetLocalizationText(), "Level");
    EXPECT_EQ(onlyEnglish.GetLocalizationText(), "Only here");
    EXPECT_EQ(missingLabel->text, "Only here");
    manager->UpdateLocalization(1);
    EXPECT_EQ(label->text, "Nivel");
    EXPECT_EQ(level.GetLocalizationText(), "Nivel");
    EXPECT_EQ(onlyEnglish.GetLocalizationText(), ""); // strings follow even to empty...
    EXPECT_EQ(missingLabel->text, "Only here");       // ...labels keep what they had
}

TEST_F(LocalizationFlow, AStringMadeBeforeTheTableIsReadWaitsForItQuietly) {
    std::unique_ptr<LocalizationString> early;
    // Made inside the build callback, before any frame has run, and held by pointer so that it
    // outlives the callback.
    Build({}, [&](ww::Node&) { early = std::make_unique<LocalizationString>("level"); });
    EXPECT_EQ(early->GetLocalizationText(), "");
    game->Advance(0.05f);
    EXPECT_EQ(early->GetLocalizationText(), "Level");
    // Waiting for the table must not be reported like a key the table lacks.
    EXPECT_FALSE(log.Has("Not Found Localization Key"));
}

TEST_F(LocalizationFlow, AMissingOrBrokenTableGivesEmptyTextsAndADiagnostic) {
    // Three stages of failure: no file at all, a text that is not JSON, and valid JSON whose group
    // lacks its name.
    const std::pair<const char*, const char*> cases[] = {
        {"", "not found"},
        {"{not json", "not a JSON object"},
        {R"({"localizationGroups": [{"x": 1}]})", "localizationName"}};
    for (auto [text, diagnostic] : cases) {
        // Otherwise a message from the previous case could satisfy this one.
        log.Clear();
        Table table;
        table.text = text;
        // With the two-language fixture a saved 2 would be reset to 0, so finding 2 afterwards
        // shows that no clamping took place.
        table.prefStrings["data"] = SavedRecord(2);
        Build(table);
        game->Advance(0.05f);
        EXPECT_EQ(manager->GetCurrentLocalizationGroup(), nullptr) << text;
        // Nothing to check the saved choice against: it is kept, not reset to the first language.
        EXPECT_EQ(DataManager::Instance()->GetInt("currentLanguage"), 2) << text;
        // The index offered to callers is 0 even though the saved choice stays 2.
        EXPECT_EQ(LocalizationManagerBase::CurrentLanguageIndex(), 0) << text;
        EXPECT_EQ(manager->SearchLocalization("level"), "") << text;
        EXPECT_TRUE(log.Has(diagnostic)) << text;
        LocalizationString s("level");
        EXPECT_EQ(s.GetLocalizationText(), "");
    }
}

TEST_F(LocalizationFlow, ATableBeyondTheLimitsIsRefusedWithADiagnostic) {
    // Brackets nested 100000 deep: a reader that recursed once per level without a limit could run
    // out of stack instead of returning an error.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The first text is a valid table followed by blanks, which JSON allows, so size alone refuses
    // it. In the second, group 0 is an array instead of an object. In the third the index is 2 to
    // the 32nd, which would pass as 0 if cut to 32 bits.
    const std::pair<std::string, const char*> cases[] = {
        {std::string(FIXTURE) + std::string(LocalizationJson::MAX_FILE_BYTES, ' '), "larger than"},
        {R"({"localizationGroups": )" + deep + "}", "group 0"},
        {R"({"localizationGroups": [{"localizationName": "ENGLISH", "localizationDatas": [)"
         R"({"key": "level", "localization": "Level", "index": 4294967296}]}]})",
         "index"},
    };
    for (const auto& [text, diagnostic] : cases) {
        log.Clear();
        Table table;
        table.text = text;
        Build(table);
        game->Advance(0.05f);
        EXPECT_EQ(manager->GetCurrentLocalizationGroup(), nullptr) << diagnostic;
        EXPECT_TRUE(log.Has("fixture_localization.json")) << diagnostic;
        EXPECT_TRUE(log.Has(diagnostic)) << diagnostic;
    }
}

// The packaged table: four languages in language-index order, every key in every language with a
// text, and the same placeholders wherever a text has any.
TEST(PackagedLocalizationTable, EveryLanguageHasEveryKey) {
    ww::DataFiles files(ww::DefaultDataDirectory());
    const auto text = files.ReadText("localization.json");
    ASSERT_TRUE(text.has_value()) << "data/localization.json is missing";
    LocalizationJson table;
    std::string error;
    ASSERT_TRUE(LocalizationJson::FromJson(*text, table, error)) << error;
    const std::vector<std::string> names = {"ENGLISH", "SPANISH", "GERMAN", "ITALIAN"};
    // Must stop the test on a mismatch, since the loop below indexes the groups by the names'
    // count.
    ASSERT_EQ(table.localizationGroups.size(), names.size());
    const std::regex placeholder(R"(\{[0-9]+\}|%[sd])");
    // Collects the {0}-style, %s and %d marks of a text. A multiset ignores order but counts
    // repeats, so "{1} of {0}" matches "{0}/{1}", while "{0}" does not match "{0} {0}".
    auto placeholders = [&](const std::string& s) {
        std::multiset<std::string> out;
        for (auto it = std::sregex_iterator(s.begin(), s.end(), placeholder); it != std::sregex_iterator();
             ++it)
            out.insert(it->str());
        return out;
    };
    std::map<std::string, std::string> english;
    for (const auto& d : table.localizationGroups[0].localizationDatas)
        EXPECT_TRUE(english.emplace(d.key, d.localization).second) << "duplicate key " << d.key;
    // The other checks only compare languages with each other, so a key missing from all of them
    // would go unnoticed without this list.
    for (const std::string key : {"level", "chapter", "round", "x2reward", "claim", "remain", "continue",
                                  "dailychallenge", "noconnection", "endgame", "languagename"})
        EXPECT_TRUE(english.contains(key)) << key;
    for (std::size_t g = 0; g < names.size(); ++g) {
        const auto& group = table.localizationGroups[g];
        EXPECT_EQ(group.localizationName, names[g]);
        std::set<std::string> keys, folded;
        for (const auto& d : group.localizationDatas) {
            keys.insert(d.key);
            // Lookups ignore letter case, so two keys that differ only in case would hide one text.
            EXPECT_TRUE(folded.insert(StringUtility::ToLower(d.key)).second) << names[g] << " " << d.key;
            EXPECT_FALSE(d.localization.empty()) << names[g] << " " << d.key;
            // Has to come before english[d.key] below, which would insert a missing key and so
            // change the count that the languages are measured against.
            ASSERT_TRUE(english.contains(d.key)) << names[g] << " has an extra key " << d.key;
            EXPECT_EQ(placeholders(d.localization), placeholders(english[d.key])) << names[g] << " " << d.key;
        }
        // Extra keys were ruled out above, so an equal count means that no English key is missing
        // here.
        EXPECT_EQ(keys.size(), english.size()) << names[g];
    }
}

} // namespace
