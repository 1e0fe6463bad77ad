// The saved record, the game's progress under the preference key "data" (core/DataManager.h): the
// text as the load reads it. A text that is no record yields no entry and says why. A record read
// into a store and saved again reads back as the same entries, the first of each key, with no
// problem: what the game writes it can always read.
// The record may be 32 MiB; the fuzzer's inputs stay far below, so the saved text of what they hold
// stays inside the limits too.
// libFuzzer: -max_len=65536 -dict=fuzz/dict/json.dict
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "core/DataManager.h"
#include "fuzz/FuzzCheck.h"

namespace {

bool SameEntries(const std::vector<DataObject>& a, const std::vector<DataObject>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].dataName != b[i].dataName || a[i].valueString != b[i].valueString ||
            a[i].valueInt != b[i].valueInt ||
            std::memcmp(&a[i].valueFloat, &b[i].valueFloat, sizeof(float)) != 0)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    const DataManager::RecordContents contents = DataManager::DecodeRecord(text);
    if (!contents.readable) {
        FUZZ_CHECK(contents.values.empty());
        FUZZ_CHECK(!contents.problems.empty());
        return 0;
    }
    // The store as the load fills it (the first entry of a key wins), then saved: no scene is needed
    // for a store that is only filled and encoded.
    DataManager store;
    std::vector<DataObject> loaded;
    std::set<std::string> seen;
    for (const DataObject& entry : contents.values) {
        if (!seen.insert(entry.dataName).second)
            continue;
        store.SetString(entry.dataName, entry.valueString);
        store.SetInt(entry.dataName, entry.valueInt);
        store.SetFloat(entry.dataName, entry.valueFloat);
        loaded.push_back(entry);
    }
    const DataManager::RecordContents again = DataManager::DecodeRecord(store.EncodeRecord());
    FUZZ_CHECK(again.readable);
    FUZZ_CHECK(again.problems.empty());
    FUZZ_CHECK(SameEntries(again.values, loaded));
    return 0;
}
