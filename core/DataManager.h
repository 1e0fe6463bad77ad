#pragma once
// The game's saved key/value store. Every key has an int, a float and a string slot; getters create a
// missing key with their default, so a value read once is saved from then on. The whole store is one
// JSON record under the preference key "data", read when the component is created and written on
// pause, on resume, on quit and whenever SaveData is called — never by the getters and setters.
// A record that cannot be read is kept aside under "data_broken_<date>" in the preferences, never
// overwritten, and the store starts empty as on a first run.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/DataObject.h"
#include "core/SingletonComponent.h"
#include "platform/Event.h"

class DataManager : public SingletonComponent<DataManager> {
public:
    static constexpr const char* PREFERENCE_KEY = "data";
    static constexpr const char* BROKEN_KEY_PREFIX = "data_broken_";

    // Raised at the start of every save, before the record is encoded, so that owners of composite
    // values can write them into the store.
    static inline ww::Event<> SaveDataAction;

    int GetInt(const std::string& name, int defaultValue = 0);
    void SetInt(const std::string& name, int value);
    bool GetBool(const std::string& name, bool defaultValue = false);
    void SetBool(const std::string& name, bool value);
    float GetFloat(const std::string& name, float defaultValue = 0.f);
    void SetFloat(const std::string& name, float value);
    std::string GetString(const std::string& name, const std::string& defaultValue = "");
    void SetString(const std::string& name, const std::string& value);

    bool HasKey(const std::string& name) const { return index.contains(name); }
    void SaveData();
    // True when no saved record existed at load (or it could not be read): the game's first run.
    bool IsDefault() const { return isDefault; }
    // The preference key that holds the unreadable record moved aside at load, or empty.
    const std::string& BrokenRecordKey() const { return brokenRecordKey; }

    // The JSON text of the whole store (what SaveData writes).
    std::string EncodeRecord() const;

protected:
    void OnCreated() override;
    void OnPause(bool paused) override;
    void OnQuit() override;

private:
    void LoadData();
    void KeepBrokenRecord(const std::string& text, const std::string& why);
    // Appends a new key; a key already present is refused with a diagnostic line.
    bool RegisterData(DataObject data);
    DataObject& Find(const std::string& name, const DataObject& created);

    std::vector<DataObject> datasDictionary; // in the order keys entered the store
    std::unordered_map<std::string, std::size_t> index;
    bool isDefault = true;
    bool loaded = false;
    std::string brokenRecordKey;
};
