/*
 * Exercises the preference stores: a typed suite runs one contract against the memory and the file
 * store, and a second fixture tests what only the file store does. Those tests write a prefs.json
 * by hand or through a store, open it, and compare the loaded values, the message, and the copies
 * set aside under names starting with prefs.json.broken-. The recurring rule is that no content is
 * lost: unreadable input is kept before a save replaces it, and a failed or killed save leaves a
 * whole file behind.
 */
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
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

// A file that is missing or cannot be opened gives an empty string, so comparisons with expected
// text fail rather than crash. Binary mode keeps the bytes exact.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Truncates what was there; the stream closes on return, so the bytes are in the file before a
// store opens it.
void WriteAll(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Owns a fresh directory for one test and deletes it with its content afterwards.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "ww-prefs-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, which is why it gets the string's own
        // buffer and the path is built from the string afterwards.
        path = ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of a destructor.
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
        // The choice is made at compile time, per store type; both branches end with the base
        // pointer set, so the tests never name the concrete class.
        if constexpr (std::is_same_v<T, FilePreferenceStore>) {
            file = FilePreferenceStore::Open(dir.path, nullptr);
            store = file.get();
        } else {
            store = &memory;
        }
    }
    // Declared before the file store so that it is destroyed after it: the store's destructor may
    // still save into this directory.
    TempDir dir;
    std::unique_ptr<FilePreferenceStore> file;
    MemoryPreferenceStore memory;
    // Borrowed from one of the two members above, never deleted through this pointer.
    PreferenceStore* store = nullptr;
};

using StoreTypes = ::testing::Types<MemoryPreferenceStore, FilePreferenceStore>;
TYPED_TEST_SUITE(PreferenceStoreContract, StoreTypes);

TYPED_TEST(PreferenceStoreContract, KeysHoldOneKindAndFallBackToDefaults) {
    // The test body is compiled as a template, so the inherited member is only found through
    // this->.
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
    // Successful and failed saves are counted apart: three calls to Save give two and one.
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
            // rfind limited to position 0 is a prefix test; it does not search the rest of the
            // name.
            if (name.rfind("prefs.json.broken-", 0) == 0) {
                names.push_back(name);
            }
        }
        // Directory iteration has no fixed order. Sorted, the name without a counter comes first,
        // because a prefix sorts before its longer forms.
        std::sort(names.begin(), names.end());
        return names;
    }
    TempDir dir;
};

TEST_F(FilePreferenceStoreTest, WritesTheDocumentedFormatAndReadsItBack) {
    // Neither level exists yet, so Open has to create both.
    const fs::path nested = dir.path / "a" / "b";
    std::string message = "untouched";
    {
        auto store = FilePreferenceStore::Open(nested, &message);
        ASSERT_TRUE(store);
        // The text put in beforehand shows that Open clears the message when there is nothing to
        // report.
        EXPECT_EQ(message, "");
        store->SetString("data", "{\"private_ad\":[1]}");
        store->SetString("accent", "Café \"quoted\"");
        store->SetInt("gold", -42);
        store->SetInt("big", 2147483647);
        std::string error;
        ASSERT_TRUE(store->Save(&error)) << error;
        EXPECT_FALSE(store->IsDirty());
    }
    // Parsed documents are compared instead of text, which leaves member order and whitespace
    // free.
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
        // The block ends without a call to Save, so the value can only reach the second store
        // through the destructor.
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
    // A fixed clock makes the names of the copies predictable: this moment becomes
    // 20261222T183005.
    ManualDateTimeSource clock(DateTime{2026, 12, 22, 18, 30, 5});
    int expected = 0;
    for (const char* text : broken) {
        WriteAll(File(), text);
        std::string message;
        auto store = FilePreferenceStore::Open(dir.path, &message, &clock);
        ASSERT_TRUE(store) << text;
        EXPECT_FALSE(store->HasKey("a")) << text;
        EXPECT_NE(message.find("kept as"), std::string::npos) << message;
        // The file was moved, not copied: its name stays free until the next save.
        EXPECT_FALSE(fs::exists(File())) << text;
        ++expected;
        const auto names = BrokenFiles();
        // Copies pile up over the loop, so each text must add exactly one.
        ASSERT_EQ(names.size(), static_cast<std::size_t>(expected)) << text;
        // Same second every time: later copies get a counter instead of overwriting the first.
        const std::string first = "prefs.json.broken-20261222T183005";
        EXPECT_EQ(names.front(), first);
        // Checked in every round, so a later copy that overwrote the first would show at once.
        EXPECT_EQ(ReadAll(dir.path / first), broken[0]);
        store->SetInt("fresh", 1);
        ASSERT_TRUE(store->Save());
        store.reset();
        fs::remove(File());
    }
    // Nine texts give nine copies: the first has no counter, the other eight are numbered 1 to 8.
    EXPECT_TRUE(fs::exists(dir.path / "prefs.json.broken-20261222T183005-8"));
}

// Arrays nested `depth` deep around nothing.
std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

// A flipped byte can rename a member of the file; whatever the file held must survive the next save.
TEST_F(FilePreferenceStoreTest, AFileOfAnotherShapeIsKeptBeforeTheNextSave) {
    struct Case {
        const char* name;
        std::string text;
        std::map<std::string, std::string> strings; // what still loads
        std::map<std::string, int> ints;
    };
    // "strinfs" is a true one-bit change: g is 0x67, and clearing its lowest bit gives 0x66, which
    // is f.
    const std::vector<Case> cases = {
        {"strings renamed",
         R"({"strinfs": {"data": "{\"private_ad\":[]}"}, "ints": {"gold": 5}})",
         {},
         {{"gold", 5}}},
        {"ints renamed", R"({"strings": {"data": "x"}, "intz": {"gold": 5}})", {{"data", "x"}}, {}},
        {"an extra member",
         R"({"strings": {"data": "x"}, "ints": {"gold": 5}, "more": 1})",
         {{"data", "x"}},
         {{"gold", 5}}},
        {"only a renamed member", R"({"strinfs": {"data": "x"}})", {}, {}},
    };
    ManualDateTimeSource clock(DateTime{2026, 12, 22, 18, 30, 5});
    for (const auto& c : cases) {
        // Starting from an empty directory lets the check below demand exactly one copy per case.
        fs::remove_all(dir.path);
        fs::create_directories(dir.path);
        WriteAll(File(), c.text);
        std::string message;
        auto store = FilePreferenceStore::Open(dir.path, &message, &clock);
        ASSERT_TRUE(store) << c.name;
        EXPECT_NE(message.find("kept as"), std::string::npos) << c.name << ": " << message;
        // The defaults here and below differ from the expected values, so a key that failed to
        // load cannot pass unnoticed.
        for (const auto& [key, value] : c.strings)
            EXPECT_EQ(store->GetString(key, "missing"), value) << c.name;
        for (const auto& [key, value] : c.ints)
            EXPECT_EQ(store->GetInt(key, -1), value) << c.name;
        // A new value makes the save replace prefs.json; the original bytes must then survive in
        // the copy alone.
        store->SetInt("later", 1);
        ASSERT_TRUE(store->Save()) << c.name;
        store.reset();
        const auto names = BrokenFiles();
        ASSERT_EQ(names.size(), 1u) << c.name;
        EXPECT_EQ(ReadAll(dir.path / names[0]), c.text) << c.name;
    }
}

// One bad value costs only its own key: the rest of the store loads, and the file as it was is kept.
TEST_F(FilePreferenceStoreTest, ABadValueDropsOnlyItsOwnKeyAndTheFileIsKept) {
    // Both fragments begin with a comma because they are pasted behind a member that is already
    // there.
    struct Case {
        const char* name;
        std::string strings; // members added to "strings"
        std::string ints;    // members added to "ints"
    };
    // 4294967296 is 2 to the power 32: cut down to 32 bits it would become 0 and pass for a valid
    // value.
    const std::vector<Case> cases = {
        {"a number among the strings", R"(, "x": 1)", ""},
        {"a string among the ints", "", R"(, "x": "1")"},
        {"not an integer", "", R"(, "x": 1.5)"},
        {"out of range", "", R"(, "x": 4294967296)"},
        {"one key of both kinds", R"(, "x": "a")", R"(, "x": 1)"},
        {"nested far too deep among the strings", ", \"x\": " + Nested(100000), ""},
        {"nested far too deep among the ints", "", ", \"x\": " + Nested(100000)},
    };
    ManualDateTimeSource clock(DateTime{2026, 12, 22, 18, 30, 5});
    for (const auto& c : cases) {
        fs::remove_all(dir.path);
        fs::create_directories(dir.path);
        // For the "out of range" case the second object becomes {"gold": 7, "x": 4294967296}; the
        // good keys stand beside the bad one in every case.
        const std::string text = R"({"strings": {"data": "{\"private_ad\":[]}")" + c.strings +
                                 R"(}, "ints": {"gold": 7)" + c.ints + "}}";
        WriteAll(File(), text);
        std::string message;
        auto store = FilePreferenceStore::Open(dir.path, &message, &clock);
        ASSERT_TRUE(store) << c.name;
        EXPECT_EQ(store->GetString("data"), "{\"private_ad\":[]}") << c.name;
        EXPECT_EQ(store->GetInt("gold"), 7) << c.name;
        // For the key of both kinds this means that neither side wins: the string and the int are
        // both dropped.
        EXPECT_FALSE(store->HasKey("x")) << c.name;
        EXPECT_NE(message.find("\"x\""), std::string::npos) << c.name << ": " << message;
        EXPECT_NE(message.find("kept as"), std::string::npos) << c.name << ": " << message;
        // No key was set since Open, yet this save must write the reduced content, or the next
        // Open would not find a whole file with the gold in it.
        ASSERT_TRUE(store->Save()) << c.name;
        store.reset();
        const auto names = BrokenFiles();
        ASSERT_EQ(names.size(), 1u) << c.name;
        EXPECT_EQ(ReadAll(dir.path / names[0]), text) << c.name;
        // The next start finds a whole file: nothing dropped, nothing copied again.
        auto again = FilePreferenceStore::Open(dir.path, &message, &clock);
        EXPECT_EQ(message, "") << c.name;
        EXPECT_EQ(again->GetInt("gold"), 7) << c.name;
        EXPECT_EQ(BrokenFiles().size(), 1u) << c.name;
    }
}

TEST_F(FilePreferenceStoreTest, AFileBeyondTheLimitsIsMovedAsideUnread) {
    // Each case carries a function instead of a text, because the second one has to stretch the
    // file after writing it.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"nested far too deep", [&] { WriteAll(File(), Nested(120000)); }},
        {"larger than the store reads",
         [&] {
             WriteAll(File(), R"({"ints": {"gold": 1}})");
             // One byte past the limit is enough. The start of the file is valid JSON, so a store
             // that loaded it would show the gold key.
             fs::resize_file(File(), FilePreferenceStore::MAX_FILE_BYTES + 1); // sparse: no disk used
         }},
    };
    for (const auto& [name, write] : cases) {
        fs::remove_all(dir.path);
        fs::create_directories(dir.path);
        write();
        std::string message;
        auto store = FilePreferenceStore::Open(dir.path, &message);
        ASSERT_TRUE(store) << name;
        EXPECT_FALSE(store->HasKey("gold")) << name;
        EXPECT_NE(message.find("kept as"), std::string::npos) << name << ": " << message;
        EXPECT_FALSE(fs::exists(File())) << name;
        EXPECT_EQ(BrokenFiles().size(), 1u) << name;
    }
}

// A missing member is no damage, unlike an unknown one: there is no message and no copy.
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
    // With a plain file in the directory's place, creating anything below it fails whatever the
    // user's permissions, even for root.
    WriteAll(dir.path, "not a directory");
    store->SetInt("gold", 2);
    std::string error;
    EXPECT_FALSE(store->Save(&error));
    EXPECT_FALSE(error.empty());
    // The change has to stay marked as unsaved, so that a later save or the destructor tries
    // again.
    EXPECT_TRUE(store->IsDirty());
    fs::remove(dir.path);
    fs::rename(moved, dir.path);
    EXPECT_EQ(ReadAll(File()), before);
    EXPECT_TRUE(store->Save());
}

// Background saves land in the order they were asked for, and a plain save after them wins; a failed
// one is reported by the next save, and the store stays unsaved until a write succeeds.
TEST_F(FilePreferenceStoreTest, BackgroundSavesKeepTheirOrderAndReportAFailure) {
    {
        auto store = FilePreferenceStore::Open(dir.path, nullptr);
        for (int i = 1; i <= 50; ++i) {
            store->SetInt("gold", i);
            // The text grows from 1000 to 50000 characters, which gives the writes real work while
            // further saves are requested.
            store->SetString("data", std::string(static_cast<std::size_t>(i) * 1000, 'x'));
            ASSERT_TRUE(store->SaveInBackground());
            // The flag clears when the save is requested, not when the write is done.
            EXPECT_FALSE(store->IsDirty());
        }
        store->WaitForBackgroundSave();
        // Decode reads the text without a second Open, which would also clear temporary files in a
        // directory the first store is still using.
        auto reread = FilePreferenceStore::Decode(ReadAll(File()));
        EXPECT_EQ(reread.values.GetInt("gold", -1), 50);

        store->SetInt("gold", 51);
        ASSERT_TRUE(store->SaveInBackground());
        store->SetInt("gold", 52);
        // The write of 51 may still be under way here; if it finished after this one, the file
        // would end with the older value.
        ASSERT_TRUE(store->Save());
        EXPECT_EQ(FilePreferenceStore::Decode(ReadAll(File())).values.GetInt("gold", -1), 52);
    }

    auto store = FilePreferenceStore::Open(dir.path, nullptr);
    const fs::path moved = dir.path.string() + "-moved";
    fs::rename(dir.path, moved);
    WriteAll(dir.path, "not a directory");
    store->SetInt("gold", 60);
    // The call only hands the write over, so its result cannot tell how this write will end.
    EXPECT_TRUE(store->SaveInBackground()) << "nothing has failed yet";
    store->WaitForBackgroundSave();
    std::string error;
    store->SetInt("gold", 61);
    // This false reports the write of 60, requested by the previous call.
    EXPECT_FALSE(store->SaveInBackground(&error));
    EXPECT_FALSE(error.empty());
    store->WaitForBackgroundSave();
    EXPECT_TRUE(store->IsDirty()) << "quitting must still try to write it";
    fs::remove(dir.path);
    fs::rename(moved, dir.path);
    EXPECT_TRUE(store->Save());
    EXPECT_TRUE(store->SaveInBackground()) << "the failure is over once a write succeeded";
    store->WaitForBackgroundSave();
    EXPECT_EQ(FilePreferenceStore::Decode(ReadAll(File())).values.GetInt("gold", -1), 61);
}

TEST_F(FilePreferenceStoreTest, LeftoverTemporaryFilesAreClearedOnOpen) {
    // The text breaks off inside a string, as a write cut short would leave it.
    WriteAll(dir.path / "prefs.json.tmp-abc123", "{\"strings\": {\"half");
    auto store = FilePreferenceStore::Open(dir.path, nullptr);
    EXPECT_FALSE(fs::exists(dir.path / "prefs.json.tmp-abc123"));
}

TEST_F(FilePreferenceStoreTest, OpenFailsWithAMessageWhenTheDirectoryCannotBeMade) {
    // A plain file as parent makes it impossible to create the directory below it.
    WriteAll(dir.path / "file", "x");
    std::string message;
    EXPECT_FALSE(FilePreferenceStore::Open(dir.path / "file" / "sub", &message));
    EXPECT_FALSE(message.empty());
}

// A child process saves generation after generation, every key holding the generation number, and is
// killed at varied moments; it saves at once or in the background, as the game does. Whatever moment
// the kill hits, the file must be one whole generation.
TEST_F(FilePreferenceStoreTest, AKillAtAnyMomentLeavesAWholeFile) {
    for (int round = 0; round < 24; ++round) {
        // Odd rounds save in the background. Halving the round number below gives both ways the
        // same twelve delays, from 2000 to 42700 microseconds.
        const bool inBackground = round % 2 == 1;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child must never leave this block: its loop ends only by the kill or by _exit, which
        // skips destructors, so the directory the parent still needs is not deleted.
        if (child == 0) {
            auto store = FilePreferenceStore::Open(dir.path, nullptr);
            for (int generation = 1;; ++generation) {
                for (int k = 0; k < 200; ++k) {
                    store->SetInt("k" + std::to_string(k), generation);
                    // The letter follows the generation modulo 26: generation 1 gives b, and so
                    // does 27.
                    store->SetString("s" + std::to_string(k), std::string(50, 'a' + generation % 26));
                }
                if (!(inBackground ? store->SaveInBackground() : store->Save())) {
                    ::_exit(2);
                }
            }
        }
        ::usleep(static_cast<useconds_t>(2000 + (round / 2) * 3700));
        ::kill(child, SIGKILL);
        // Waiting for the child to end means that nothing writes to the directory while the file
        // is checked.
        int status = 0;
        ::waitpid(child, &status, 0);
        // A failed save ends the child with exit code 2, which is not a signal and so stops the
        // test here.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself";

        if (!fs::exists(File())) {
            continue; // killed before the first save finished
        }
        std::string message;
        // The directory is shared by all rounds, so this may be a file from an earlier round; it
        // must be whole all the same.
        auto store = FilePreferenceStore::Open(dir.path, &message);
        ASSERT_EQ(message, "") << "round " << round;
        // One key sets the expected generation; any other key that differs would reveal a mix of
        // two saves.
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
