/*
 * Keeps named values in memory and stores them as one JSON text under a single preference key.
 * LoadData decodes that text at creation; RegisterData appends entries to datasDictionary, and
 * index maps each name to its position there, so the two must change together. Getters and setters
 * reach entries through Find, which adds a missing one. A save lets the listeners of
 * SaveDataAction write their values first, then encodes every entry. A record that cannot be read
 * fully is copied under another key before a later save replaces it.
 */
#include "core/DataManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/JsonArray.h"
#include "platform/DateTimeSource.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Services.h"

using nlohmann::ordered_json;

void DataManager::OnCreated() {
    // The store is read here, before any other manager's start-up step runs. No SetInstance: the
    // manager is found on first use.
    LoadData();
}

void DataManager::OnPause(bool paused) {
    (void)paused; // both directions save
    SaveData();
}

void DataManager::OnQuit() {
    SaveData();
}

void DataManager::LoadData() {
    if (loaded)
        return;
    // Set before the early returns below, so a missing store or an unreadable record is not tried
    // again and a second call cannot load over values changed since.
    loaded = true;
    auto* prefs = GetServices().prefs;
    if (!prefs) {
        ww::Log::Warn("[DataManager] No preference store; the game starts without saved data.");
        isDefault = true;
        return;
    }
    const std::string text = prefs->GetString(PREFERENCE_KEY, "");
    if (text.empty()) {
        isDefault = true;
        return;
    }
    RecordContents contents = DecodeRecord(text);
    if (!contents.readable) {
        // An unreadable result holds the parser's error as its problem, so front() is valid here.
        ww::Log::Warn("[DataManager] The saved record cannot be read (" + contents.problems.front() +
                      "); it is kept under \"" + CopyRecordAside(text) + "\" and the game starts afresh.");
        isDefault = true;
        return;
    }
    for (auto& data : contents.values)
        if (!index.contains(data.dataName)) // the first occurrence of a key wins, silently
            RegisterData(std::move(data));
    if (!contents.problems.empty()) {
        std::string why = contents.problems.front();
        // With three problems the message gives the first one and "2 more".
        if (contents.problems.size() > 1)
            why += " and " + std::to_string(contents.problems.size() - 1) + " more";
        // The copy is made from the original text, not from the decoded entries, so it still has
        // the parts that were dropped.
        ww::Log::Warn("[DataManager] The saved record could not be read fully (" + why +
                      "); it is kept under \"" + CopyRecordAside(text) + "\" and its readable keys load.");
    }
    // A partly read record still counts as saved data, even if none of its elements had a usable
    // key.
    isDefault = false;
}

// Separates two kinds of damage. If the text does not parse, readable stays false and nothing is
// returned but the error. Otherwise each fault adds a problem and costs as little as possible: an
// element without a string dataName is skipped, while a bad field keeps its default and the rest
// of its entry loads.
DataManager::RecordContents DataManager::DecodeRecord(const std::string& text) {
    RecordContents out;
    std::vector<ordered_json> elements;
    std::string error;
    std::size_t deepValues = 0;
    if (!JsonArray::FromJson(text, elements, &error, JsonArray::LIMITS, &deepValues)) {
        out.problems.push_back(error);
        return out;
    }
    out.readable = true;
    if (deepValues > 0)
        out.problems.push_back(std::to_string(deepValues) + " value(s) nested deeper than " +
                               std::to_string(JsonArray::LIMITS.maxDepth) + " were dropped");
    auto& problems = out.problems;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const auto& e = elements[i];
        // Gives null for an absent member. The value fields below treat that as normal and keep
        // the default without noting a problem.
        auto member = [&](const char* name) -> const ordered_json* {
            auto it = e.find(name);
            return it == e.end() ? nullptr : &*it;
        };
        const ordered_json* name = e.is_object() ? member("dataName") : nullptr;
        if (!name || !name->is_string()) {
            problems.push_back("element " + std::to_string(i) + " has no key");
            continue;
        }
        DataObject data(name->get<std::string>(), std::string(), 0, 0.f);
        if (auto* s = member("valueString")) {
            if (s->is_string())
                data.valueString = s->get<std::string>();
            else
                problems.push_back(data.dataName + ": valueString is not a string");
        }
        if (auto* n = member("valueInt")) {
            if (n->is_number_integer()) {
                // An unsigned number may exceed the signed 64-bit range, so it is capped before
                // the cast; otherwise a huge value could turn negative and be clamped to the wrong
                // end.
                const std::int64_t big =
                    n->is_number_unsigned()
                        ? static_cast<std::int64_t>(std::min<std::uint64_t>(
                              n->get<std::uint64_t>(), std::numeric_limits<std::int64_t>::max()))
                        : n->get<std::int64_t>();
                // For example, 3000000000 becomes 2147483647 and is noted as out of range, which
                // makes LoadData keep a copy of the record.
                const auto clamped = std::clamp<std::int64_t>(big, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max());
                if (clamped != big)
                    problems.push_back(data.dataName + ": valueInt out of range");
                data.valueInt = static_cast<std::int32_t>(clamped);
            } else {
                problems.push_back(data.dataName + ": valueInt is not an integer");
            }
        }
        if (auto* f = member("valueFloat")) {
            if (JsonArray::IsFloat(*f))
                data.valueFloat = JsonArray::ToFloat(f->get<double>());
            else
                problems.push_back(data.dataName + ": valueFloat is not a float");
        }
        out.values.push_back(std::move(data));
    }
    return out;
}

// Stores the text under a key that is still free and returns that key. Callers must have checked
// that the preference store exists, as it is used here without a test. No save is requested, so
// the copy waits in the store for the next one.
std::string DataManager::CopyRecordAside(const std::string& text) {
    auto* prefs = GetServices().prefs;
    std::string stamp = "unknown";
    if (auto* clock = GetServices().clock)
        stamp = clock->Now().ToIso();
    std::string key = BROKEN_KEY_PREFIX + stamp;
    // If the stamped key is taken, the suffixes _2, _3 and so on are tried, so an earlier copy is
    // never overwritten.
    for (int n = 2; prefs->HasKey(key); ++n)
        key = BROKEN_KEY_PREFIX + stamp + "_" + std::to_string(n);
    prefs->SetString(key, text);
    brokenRecordKey = key;
    return key;
}

// Makes sure the saved form of a value its owner could not use is kept, and returns the key of the
// copy. The result is empty when there is nothing to keep or no store, so the caller must allow
// for that. Call it before writing a new value under the name.
std::string DataManager::KeepBrokenValue(const std::string& name) {
    if (!HasKey(name))
        return {}; // nothing of it is in the store, so nothing of it was saved
    if (!brokenRecordKey.empty())
        return brokenRecordKey; // the copy kept this run holds the value as it was saved
    auto* prefs = GetServices().prefs;
    if (!prefs)
        return {};
    // Until the next save this is the text the store was loaded from; after one, it still holds the
    // value unchanged, since its owner has not written it yet.
    const std::string text = prefs->GetString(PREFERENCE_KEY, "");
    return text.empty() ? std::string() : CopyRecordAside(text);
}

// Refuses a name that is already present: the existing entry stays as it is, a warning is logged
// and the result is false.
bool DataManager::RegisterData(DataObject data) {
    if (index.contains(data.dataName)) {
        ww::Log::Warn("<color=#FF0000FF>" + data.dataName +
                      " Not Found In Dictionary Data.Please Set Other Key</color>");
        return false;
    }
    // The size before the append is the position the new entry will get. The name is copied into
    // the index first, because the next line moves the data away.
    index.emplace(data.dataName, datasDictionary.size());
    datasDictionary.push_back(std::move(data));
    return true;
}

// Returns the entry for the name, registering the given one if there is none. Use the reference at
// once, since a later registration may move the entries.
DataObject& DataManager::Find(const std::string& name, const DataObject& created) {
    auto it = index.find(name);
    if (it == index.end()) {
        RegisterData(created);
        it = index.find(name);
    }
    return datasDictionary[it->second];
}

// Reading a missing key also stores the default, which then goes into the next save. After
// GetInt("gold", 100) on a new record, GetInt("gold", 5) returns 100.
int DataManager::GetInt(const std::string& name, int defaultValue) {
    return Find(name, DataObject(name, static_cast<std::int32_t>(defaultValue))).valueInt;
}
void DataManager::SetInt(const std::string& name, int value) {
    Find(name, DataObject(name, static_cast<std::int32_t>(value))).valueInt = value;
}
// Only a stored 1 reads as true; any other number, such as 2, is false.
bool DataManager::GetBool(const std::string& name, bool defaultValue) {
    return GetInt(name, defaultValue ? 1 : 0) == 1;
}
void DataManager::SetBool(const std::string& name, bool value) {
    SetInt(name, value ? 1 : 0);
}
float DataManager::GetFloat(const std::string& name, float defaultValue) {
    return Find(name, DataObject(name, defaultValue)).valueFloat;
}
void DataManager::SetFloat(const std::string& name, float value) {
    Find(name, DataObject(name, value)).valueFloat = value;
}
std::string DataManager::GetString(const std::string& name, const std::string& defaultValue) {
    return Find(name, DataObject(name, defaultValue)).valueString;
}
// An entry has a string, an int and a float side by side, so setting the string of an existing
// name leaves its two numbers alone.
void DataManager::SetString(const std::string& name, const std::string& value) {
    Find(name, DataObject(name, value)).valueString = value;
}

namespace {

// Appends a JSON string exactly as the JSON library writes it compactly. Plain ASCII, which nearly
// every saved text is, is escaped here; a text with other bytes goes through the library, which also
// replaces broken UTF-8.
void AppendJsonString(std::string& out, const std::string& text) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and never
    // pass the test.
    if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        out += ordered_json(text).dump(-1, ' ', false, ordered_json::error_handler_t::replace);
        return;
    }
    static constexpr char HEX[] = "0123456789abcdef";
    out += '"';
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\\u00";
                out += HEX[(c >> 4) & 0xF];
                out += HEX[c & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

} // namespace

// Writes the entries in the order they were registered. The wrapper and member names must stay in
// step with what JsonArray and DecodeRecord read back, or existing records no longer load.
std::string DataManager::EncodeRecord() const {
    // Written by hand rather than through JSON values: a long-time player's record has thousands of
    // entries and is encoded at every save, on the frame that saves. The text is the one the JSON
    // library writes for the same entries (the tests compare them).
    std::string out;
    // An estimate that avoids repeated growth: 1,000 entries reserve 80,064 bytes, and longer
    // texts simply grow the string.
    out.reserve(64 + datasDictionary.size() * 80);
    out += "{\"private_ad\":[";
    char number[32];
    for (std::size_t i = 0; i < datasDictionary.size(); ++i) {
        const DataObject& d = datasDictionary[i];
        if (i > 0)
            out += ',';
        out += "{\"dataName\":";
        AppendJsonString(out, d.dataName);
        out += ",\"valueString\":";
        AppendJsonString(out, d.valueString);
        out += ",\"valueInt\":";
        // The longest value, -2147483648, takes 11 characters, so the buffer cannot run out.
        // to_chars adds no terminator, hence the append up to written.ptr.
        const auto written = std::to_chars(number, number + sizeof number, d.valueInt);
        out.append(number, written.ptr);
        out += ",\"valueFloat\":";
        // A shortcut for plain zero. Negative zero compares equal to zero, so the sign test sends
        // it to the library instead.
        if (d.valueFloat == 0.f && !std::signbit(d.valueFloat))
            out += "0.0";
        else
            out += ordered_json(JsonArray::FloatValue(d.valueFloat)).dump();
        out += '}';
    }
    out += "]}";
    return out;
}

void DataManager::SaveData() {
    Save(false);
}

void DataManager::SaveDataInBackground() {
    Save(true);
}

// The listeners run before the record is encoded, so what they set is part of this save; they run
// even when there is no store.
void DataManager::Save(bool inBackground) {
    SaveDataAction.Invoke();
    auto* prefs = GetServices().prefs;
    if (!prefs) {
        ww::Log::Warn("[DataManager] No preference store; nothing saved.");
        return;
    }
    prefs->SetString(PREFERENCE_KEY, EncodeRecord());
    // A failure is only logged. The values stay in memory, and the next save encodes all of them
    // again.
    std::string error;
    if (!(inBackground ? prefs->SaveInBackground(&error) : prefs->Save(&error)))
        ww::Log::Error("[DataManager] Saving failed: " + error);
}
