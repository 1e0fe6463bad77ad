#pragma once

#include <string>

#include "platform/PreferenceStore.h"
#include "platform/PreferenceValues.h"

namespace ww {

// The preference store of tests: values stay in memory, Save only counts, and a test can make saves
// fail to check how the game copes. It never touches the disk.
class MemoryPreferenceStore : public PreferenceStore {
public:
    bool HasKey(const std::string& key) const override { return values.HasKey(key); }
    std::string GetString(const std::string& key, const std::string& def = "") const override {
        return values.GetString(key, def);
    }
    int GetInt(const std::string& key, int def = 0) const override { return values.GetInt(key, def); }
    void SetString(const std::string& key, const std::string& value) override {
        values.SetString(key, value);
    }
    void SetInt(const std::string& key, int value) override { values.SetInt(key, value); }
    void DeleteKey(const std::string& key) override { values.DeleteKey(key); }
    void DeleteAll() override { values.DeleteAll(); }
    bool Save(std::string* error = nullptr) override;

    // Successful saves so far (failed ones are not counted).
    int SaveCount() const { return saveCount; }
    int FailedSaveCount() const { return failedSaveCount; }
    void SetFailSaves(bool fail) { failSaves = fail; }

    const PreferenceValues& Values() const { return values; }
    // The values as the last successful save left them: what a file would hold.
    const PreferenceValues& SavedValues() const { return saved; }

private:
    PreferenceValues values;
    PreferenceValues saved;
    int saveCount = 0;
    int failedSaveCount = 0;
    bool failSaves = false;
};

} // namespace ww
