// The list codec of every saved and packaged list (core/JsonArray.h), read as each of its element
// kinds: strings, ints, floats, bools and records. A refused text leaves the output untouched and
// says why; a list that was read is written and read back as the same list (floats to the bit).
// libFuzzer: -max_len=65536 -dict=fuzz/dict/json.dict
#include <cstdint>
#include <cstring>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/JsonArray.h"
#include "fuzz/FuzzCheck.h"

namespace {

template <class T>
bool Same(const std::vector<T>& a, const std::vector<T>& b) {
    return a == b;
}

bool Same(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
}

template <class T>
void Check(const std::string& text, const T& marker) {
    std::vector<T> list{marker};
    std::string error;
    if (!JsonArray::FromJson(text, list, &error)) {
        FUZZ_CHECK(!error.empty());
        FUZZ_CHECK(list.size() == 1 && Same(list, std::vector<T>{marker}));
        return;
    }
    std::vector<T> again;
    FUZZ_CHECK(JsonArray::FromJson(JsonArray::ToJson(list), again));
    FUZZ_CHECK(Same(again, list));
}

void CheckRecords(const std::string& text) {
    std::vector<nlohmann::ordered_json> records{nlohmann::ordered_json("marker")};
    std::string error;
    std::size_t deepValues = 0;
    if (!JsonArray::FromJson(text, records, &error, JsonArray::LIMITS, &deepValues)) {
        FUZZ_CHECK(!error.empty());
        FUZZ_CHECK(records.size() == 1 && records[0] == "marker");
        return;
    }
    if (deepValues > 0)
        return; // a cut-away value has no text of its own
    std::vector<nlohmann::ordered_json> again;
    FUZZ_CHECK(JsonArray::FromJson(JsonArray::ToJson(records), again));
    FUZZ_CHECK(again == records);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    Check<std::string>(text, "marker");
    Check<int>(text, 42);
    Check<float>(text, 4.2f);
    Check<bool>(text, true);
    CheckRecords(text);
    return 0;
}
