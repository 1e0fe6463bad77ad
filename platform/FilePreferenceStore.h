#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/JsonLimits.h"
#include "platform/PreferenceStore.h"
#include "platform/PreferenceValues.h"

namespace ww {

class DateTimeSource;

// The preference store of the game: `prefs.json` in the save directory, one JSON object
// {"strings": {key: text}, "ints": {key: number}}. A save writes a temporary file in the same
// directory, flushes it to disk and renames it over the old file, so a crash or a kill at any moment
// leaves either the previous or the new file.
//
// What it cannot use is never lost: before anything could overwrite it, the file as it was, byte for
// byte, is kept beside the store as `prefs.json.broken-<YYYYMMDDTHHMMSS>` (`-1`, `-2`, ... when that
// name is taken). Recovery is by key: a value of the wrong kind, an int out of range, a key that is
// both a string and an int, a member or a section of another shape only drops itself; the other keys
// load, the file is copied aside, and the next save writes the store without what was dropped. When
// nothing in the file can be used (not JSON, not an object, beyond the limits below, or no key left)
// the file is moved aside instead and the store starts empty. If the copy cannot be made the store
// refuses to save rather than destroy the original.
//
// Limits (a player's file is far below them): MAX_FILE_BYTES 128 MiB, a larger file is not read; a
// long-time player's file holds the saved record of some 50,000 entries, about 5 MB, plus a copy of
// it for each time it was found damaged. 1,000,000 JSON values (keys, each one value: the file has a
// few dozen). Nesting as every JSON text of the game (JsonLimits): the file is 2 deep.
// The main thread owns it. SaveInBackground hands a copy of the values to the store's one writer
// thread, which encodes and writes it atomically as Save does; a copy that has not started writing is
// replaced by a newer one, and Save, the destructor and a later background save wait for the write in
// progress, so the file never goes back to an older state. The copy is the only thing the writer reads.
class FilePreferenceStore : public PreferenceStore {
public:
    static constexpr const char* FILE_NAME = "prefs.json";
    static constexpr std::uintmax_t MAX_FILE_BYTES = std::uintmax_t{128} << 20;
    static constexpr JsonLimits LIMITS{
        .maxBytes = MAX_FILE_BYTES, .maxValues = 1'000'000, .maxMembers = 1'000'000};

    // What a file's text holds for the store.
    struct Contents {
        PreferenceValues values;           // every key that could be read
        std::vector<std::string> problems; // what was dropped, one line each; empty for a whole file
        bool readable = false;             // false: nothing in the text is the store's (not JSON, ...)
    };
    // Reads a file's text as Open does; never throws.
    static Contents Decode(std::string_view text);

    // Creates `dir` when missing and reads the file. Returns null only when the directory cannot be
    // made; `message` (when given) tells what was dropped and where the file was kept, or why opening
    // failed, and is left empty when all went well. `clock` names the kept file; by default local time.
    static std::unique_ptr<FilePreferenceStore> Open(const std::filesystem::path& dir, std::string* message,
                                                     const DateTimeSource* clock = nullptr);
    ~FilePreferenceStore() override;

    bool HasKey(const std::string& key) const override { return values.HasKey(key); }
    std::string GetString(const std::string& key, const std::string& def = "") const override {
        return values.GetString(key, def);
    }
    int GetInt(const std::string& key, int def = 0) const override { return values.GetInt(key, def); }
    void SetString(const std::string& key, const std::string& value) override;
    void SetInt(const std::string& key, int value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    bool Save(std::string* error = nullptr) override;
    bool SaveInBackground(std::string* error = nullptr) override;
    // Waits until no background write is waiting or in progress.
    void WaitForBackgroundSave();

    bool IsDirty() const { return dirty; }
    const std::filesystem::path& FilePath() const { return file; }
    // Text of the file as a save would write it.
    std::string Encode() const;
    static std::string Encode(const PreferenceValues& values);

private:
    struct Token {}; // only Open makes stores, yet std::make_unique needs a public constructor
public:
    FilePreferenceStore(Token, std::filesystem::path dir, std::filesystem::path file);

private:
    std::filesystem::path dir;
    std::filesystem::path file;
    PreferenceValues values;
    bool dirty = false;
    std::string saveBlocked; // why saving is refused, when the old file could not be kept

    // Writes values atomically to the file; false with why.
    bool WriteFile(const PreferenceValues& values, std::string& why) const;
    void WriterLoop();

    // The background writer: the next copy to write, whether a write is in progress, the last failure.
    std::mutex writerMutex;
    std::condition_variable writerWake;
    std::optional<PreferenceValues> pendingWrite;
    bool writing = false;
    bool stopWriter = false;
    std::string backgroundError;
    std::thread writer;
};

} // namespace ww
