#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/FilePreferenceStore.h"
#include "platform/ManualDateTimeSource.h"
#include "platform/MemoryPreferenceStore.h"

namespace ww {
namespace fs = std::filesystem;
namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteAll(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "ww-prefs-XXXXXX").string();
        path = ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// The behaviour every store shares, run against both.
template <class T>
class PreferenceStoreContract : public ::testing::Test {
protected:
    void SetUp() override {
        if constexpr (std::is_same_v<T, FilePreferenceStore>) {
            file = FilePreferenceStore::Open(dir.path, nullptr);
            store = file.get();
        } else {
            store = &memory;
        }
    }
    TempDir dir;
    std::unique_ptr<FilePreferenceStore> file;
    MemoryPreferenceStore memory;
    PreferenceStore* store = nullptr;
};

using StoreTypes = ::testing::Types<MemoryPreferenceStore, FilePreferenceStore>;
TYPED_TEST_SUITE(PreferenceStoreContract, StoreTypes);

TYPED_TEST(PreferenceStoreContract, KeysHoldOneKindAndFallBackToDefaults) {
    PreferenceStore& s = *this->store;
    EXPECT_FALSE(s.HasKey("gold"));
    EXPECT_EQ(s.GetInt("gold", 7), 7);
    EXPECT_EQ(s.GetString("name", "none"), "none");
    s.SetInt("gold", 120);
    s.SetString("data", "{\"private_ad\":[]}");
    EXPECT_TRUE(s.HasKey("gold"));
    EXPECT_EQ(s.GetInt("gold"), 120);
    EXPECT_EQ(s.GetString("data"), "{\"private_ad\":[]}");
    // A key is either a string or an int: setting the other kind replaces it.
    s.SetString("gold", "lots");
    EXPECT_EQ(s.GetInt("gold", -1), -1);
    EXPECT_EQ(s.GetString("gold"), "lots");
    s.SetInt("gold", 3);
    EXPECT_EQ(s.GetString("gold", "gone"), "gone");
    s.DeleteKey("gold");
    EXPECT_FALSE(s.HasKey("gold"));
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("data"));
    EXPECT_TRUE(s.Save());
}

TEST(MemoryPreferenceStoreTest, CountsSavesAndFailsWhenTold) {
    MemoryPreferenceStore store;
    EXPECT_TRUE(store.Save());
    store.SetFailSaves(true);
    std::string error;
    EXPECT_FALSE(store.Save(&error));
    EXPECT_FALSE(error.empty());
    store.SetFailSaves(false);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.SaveCount(), 2);
    EXPECT_EQ(store.FailedSaveCount(), 1);
}

class FilePreferenceStoreTest : public ::testing::Test {
protected:
    fs::path File() const { return dir.path / "prefs.json"; }
    std::vector<std::string> BrokenFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("prefs.json.broken-", 0) == 0) {
                names.push_back(name);
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    TempDir dir;
};

TEST_F(FilePreferenceStoreTest, WritesTheDocumentedFormatAndReadsItBack) {
    const fs::path nested = dir.path / "a" / "b";
    std::string message = "untouched";
    {
        auto store = FilePreferenceStore::Open(nested, &message);
        ASSERT_TRUE(store);
        EXPECT_EQ(message, "");
        store->SetString("data", "{\"private_ad\":[1]}");
        store->SetString("accent", "Café \"quoted\"");
        store->SetInt("gold", -42);
        store->SetInt("big", 2147483647);
        std::string error;
        ASSERT_TRUE(store->Save(&error)) << error;
        EXPECT_FALSE(store->IsDirty());
    }
    const auto doc = nlohmann::json::parse(ReadAll(nested / "prefs.json"));
    EXPECT_EQ(doc, nlohmann::json::parse(
                       R"({"strings": {"data": "{\"private_ad\":[1]}", "accent": "Café \"quoted\""},
                                              "ints": {"gold": -42, "big": 2147483647}})"));
    auto again = FilePreferenceStore::Open(nested, &message);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetString("accent"), "Café \"quoted\"");
    EXPECT_EQ(again->GetInt("gold"), -42);
    EXPECT_EQ(again->GetInt("big"), 2147483647);
    EXPECT_FALSE(again->IsDirty());
}

TEST_F(FilePreferenceStoreTest, DestructorSavesUnsavedChanges) {
    {
        auto store = FilePreferenceStore::Open(dir.path, nullptr);
        store->SetInt("level", 12);
    }
    auto store = FilePreferenceStore::Open(dir.path, nullptr);
    EXPECT_EQ(store->GetInt("level"), 12);
}

TEST_F(FilePreferenceStoreTest, BrokenFilesAreKeptAsideAndTheStoreStartsEmpty) {
    const char* broken[] = {
        "{\"strings\": {\"a\": \"b\"",                         // cut off mid-way
        "",                                                    // empty
        "[1, 2]",                                              // not an object
        "{\"strings\": [], \"ints\": {}}",                     // wrong member kind
        "{\"strings\": {\"a\": 1}}",                           // a number among the strings
        "{\"ints\": {\"a\": \"1\"}}",                          // a string among the ints
        "{\"ints\": {\"a\": 1.5}}",                            // not an integer
        "{\"ints\": {\"a\": 4294967296}}",                     // out of range
        "{\"strings\": {\"a\": \"x\"}, \"ints\": {\"a\": 1}}", // one key of both kinds
    };
    ManualDateTimeSource clock(DateTime{2026, 12, 22, 18, 30, 5});
    int expected = 0;
    for (const char* text : broken) {
        WriteAll(File(), text);
        std::string message;
        auto store = FilePreferenceStore::Open(dir.path, &message, &clock);
        ASSERT_TRUE(store) << text;
        EXPECT_FALSE(store->HasKey("a")) << text;
        EXPECT_NE(message.find("kept as"), std::string::npos) << message;
        EXPECT_FALSE(fs::exists(File())) << text;
        ++expected;
        const auto names = BrokenFiles();
        ASSERT_EQ(names.size(), static_cast<std::size_t>(expected)) << text;
        // Same second every time: later copies get a counter instead of overwriting the first.
        const std::string first = "prefs.json.broken-20261222T183005";
        EXPECT_EQ(names.front(), first);
        EXPECT_EQ(ReadAll(dir.path / first), broken[0]);
        store->SetInt("fresh", 1);
        ASSERT_TRUE(store->Save());
        store.reset();
        fs::remove(File());
    }
    EXPECT_TRUE(fs::exists(dir.path / "prefs.json.broken-20261222T183005-8"));
}

TEST_F(FilePreferenceStoreTest, AWellFormedFileWithMissingMembersIsAccepted) {
    WriteAll(File(), "{\"ints\": {\"gold\": 5}}");
    std::string message;
    auto store = FilePreferenceStore::Open(dir.path, &message);
    EXPECT_EQ(message, "");
    EXPECT_EQ(store->GetInt("gold"), 5);
    EXPECT_TRUE(BrokenFiles().empty());
}

TEST_F(FilePreferenceStoreTest, AFailedSaveReportsAndKeepsThePreviousFile) {
    auto store = FilePreferenceStore::Open(dir.path, nullptr);
    store->SetInt("gold", 1);
    ASSERT_TRUE(store->Save());
    const std::string before = ReadAll(File());
    // A directory where the temporary file would go cannot be written: make the save directory vanish
    // by replacing it with a file of the same name.
    const fs::path moved = dir.path.string() + "-moved";
    fs::rename(dir.path, moved);
    WriteAll(dir.path, "not a directory");
    store->SetInt("gold", 2);
    std::string error;
    EXPECT_FALSE(store->Save(&error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(store->IsDirty());
    fs::remove(dir.path);
    fs::rename(moved, dir.path);
    EXPECT_EQ(ReadAll(File()), before);
    EXPECT_TRUE(store->Save());
}

TEST_F(FilePreferenceStoreTest, LeftoverTemporaryFilesAreClearedOnOpen) {
    WriteAll(dir.path / "prefs.json.tmp-abc123", "{\"strings\": {\"half");
    auto store = FilePreferenceStore::Open(dir.path, nullptr);
    EXPECT_FALSE(fs::exists(dir.path / "prefs.json.tmp-abc123"));
}

TEST_F(FilePreferenceStoreTest, OpenFailsWithAMessageWhenTheDirectoryCannotBeMade) {
    WriteAll(dir.path / "file", "x");
    std::string message;
    EXPECT_FALSE(FilePreferenceStore::Open(dir.path / "file" / "sub", &message));
    EXPECT_FALSE(message.empty());
}

// A child process saves generation after generation, every key holding the generation number, and is
// killed at varied moments. Whatever moment the kill hits, the file must be one whole generation.
TEST_F(FilePreferenceStoreTest, AKillAtAnyMomentLeavesAWholeFile) {
    for (int round = 0; round < 12; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto store = FilePreferenceStore::Open(dir.path, nullptr);
            for (int generation = 1;; ++generation) {
                for (int k = 0; k < 200; ++k) {
                    store->SetInt("k" + std::to_string(k), generation);
                    store->SetString("s" + std::to_string(k), std::string(50, 'a' + generation % 26));
                }
                if (!store->Save()) {
                    ::_exit(2);
                }
            }
        }
        ::usleep(static_cast<useconds_t>(2000 + round * 3700));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself";

        if (!fs::exists(File())) {
            continue; // killed before the first save finished
        }
        std::string message;
        auto store = FilePreferenceStore::Open(dir.path, &message);
        ASSERT_EQ(message, "") << "round " << round;
        const int generation = store->GetInt("k0");
        ASSERT_GT(generation, 0);
        for (int k = 0; k < 200; ++k) {
            ASSERT_EQ(store->GetInt("k" + std::to_string(k)), generation);
        }
    }
    EXPECT_TRUE(BrokenFiles().empty());
}

} // namespace
} // namespace ww
