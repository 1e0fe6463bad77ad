#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/PreferenceStore.h"
#include "platform/PreferenceValues.h"

namespace ww {

class DateTimeSource;

// The preference store of the game: `prefs.json` in the save directory, one JSON object
// {"strings": {key: text}, "ints": {key: number}}. A save writes a temporary file in the same
// directory, flushes it to disk and renames it over the old file, so a crash or a kill at any moment
// leaves either the previous or the new file. A file that cannot be read or has the wrong shape is
// moved aside as `prefs.json.broken-<YYYYMMDDTHHMMSS>` (never deleted or overwritten) and the store
// starts empty; if it cannot be moved aside the store refuses to save rather than destroy it.
// Not thread-safe: the main thread owns it.
class FilePreferenceStore : public PreferenceStore {
public:
    static constexpr const char* FILE_NAME = "prefs.json";

    // Creates `dir` when missing and reads the file. Returns null only when the directory cannot be
    // made; `message` (when given) tells what happened to a broken file or why opening failed, and is
    // left empty when all went well. `clock` names the moved-aside file; by default local time.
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

    bool IsDirty() const { return dirty; }
    const std::filesystem::path& FilePath() const { return file; }
    // Text of the file as a save would write it.
    std::string Encode() const;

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
};

} // namespace ww
