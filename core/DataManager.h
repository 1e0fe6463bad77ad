#pragma once
// The game's saved key/value store. Every key has an int, a float and a string slot; getters create a
// missing key with their default, so a value read once is saved from then on. The whole store is one
// JSON record under the preference key "data", read when the component is created and written on
// pause, on resume, on quit, at every step whose progress must not be lost (SaveDataInBackground) and
// whenever SaveData is called — never by the getters and setters.
//
// Nothing read from the record is lost without a copy. Whenever something of it is dropped, reset or
// clamped — the whole record (not a record, or beyond the limits of JsonArray), one entry or slot
// (no key, a value of the wrong kind, an int out of range, a value nested too deep), or a value inside
// an entry that its owner cannot use (a date record, the progress list, the extra words, a wallet value
// out of range) — the record text as it was saved is first copied unchanged to the preference key
// "data_broken_<date and time>" ("_2", "_3"... when taken), once per run, and the next save writes the
// record without the damage. An unreadable record leaves the store empty, as on a first run; otherwise
// the readable keys load.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/DataObject.h"
#include "core/SingletonComponent.h"
#include "platform/Event.h"

class DataManager : public SingletonComponent<DataManager> {
public:
    // What a record's text holds, as the load reads it.
    struct RecordContents {
        std::vector<DataObject> values;    // the entries that could be read, in record order
        std::vector<std::string> problems; // what was dropped, one line each; empty for a whole record
        bool readable = false;             // false: the text is no record at all
    };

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
    // Writes the saved record now (pause, resume, quit, the menu's quit).
    void SaveData();
    // The same at a step whose progress must not be lost (a level won, a payout, a purchase, a claim):
    // the record is encoded now and reaches the disk without holding up the frame.
    void SaveDataInBackground();
    // True when no saved record existed at load (or it could not be read): the game's first run.
    bool IsDefault() const { return isDefault; }
    // The preference key that holds the copy of the record kept this run, or empty.
    const std::string& BrokenRecordKey() const { return brokenRecordKey; }
    // For an owner that cannot use the value of key `name` as it was read and is about to write another
    // over it: the saved record holding the value is copied aside first (see above). Returns the key of
    // the copy, or empty when there is no saved record to copy (the value was never saved). It writes no
    // log line: the caller's own line should name the key of the copy.
    std::string KeepBrokenValue(const std::string& name);

    // The JSON text of the whole store (what SaveData writes).
    std::string EncodeRecord() const;
    // Reads a record's text as the load does, within JsonArray's limits; never throws.
    static RecordContents DecodeRecord(const std::string& text);

protected:
    void OnCreated() override;
    void OnPause(bool paused) override;
    void OnQuit() override;

private:
    void LoadData();
    void Save(bool inBackground);
    // Copies the text to the first free "data_broken_<date and time>" key; that key.
    std::string CopyRecordAside(const std::string& text);
    // Appends a new key; a key already present is refused with a diagnostic line.
    bool RegisterData(DataObject data);
    DataObject& Find(const std::string& name, const DataObject& created);

    std::vector<DataObject> datasDictionary; // in the order keys entered the store
    std::unordered_map<std::string, std::size_t> index;
    bool isDefault = true;
    bool loaded = false;
    std::string brokenRecordKey;
};
