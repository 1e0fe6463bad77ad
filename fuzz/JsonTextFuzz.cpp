// The bounded JSON reader that every decoder of the game goes through (platform/JsonLimits.h), in
// both its forms (sorted and order-keeping), under the widest limits of the game's formats and under
// tight ones that every input can reach. What it builds must stay within the limits it was given, a
// refusal leaves a discarded value, and a text read without anything cut away prints and reads back
// to the same value.
// libFuzzer: -max_len=65536 -dict=fuzz/dict/json.dict
#include <cstdint>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/JsonArray.h"
#include "fuzz/FuzzCheck.h"
#include "platform/JsonLimits.h"

namespace {

struct Shape {
    std::size_t values = 0;
    std::size_t discarded = 0;
    std::size_t widestObject = 0;
    int depth = 0; // containers nested in one another
};

// Walks the value without recursion (a value may be as deep as the limits let it be).
template <class Json>
Shape Measure(const Json& root) {
    Shape shape;
    std::vector<std::pair<const Json*, int>> todo{{&root, 0}};
    while (!todo.empty()) {
        auto [value, depth] = todo.back();
        todo.pop_back();
        ++shape.values;
        if (value->is_discarded())
            ++shape.discarded;
        if (!value->is_structured())
            continue;
        shape.depth = std::max(shape.depth, depth + 1);
        if (value->is_object())
            shape.widestObject = std::max(shape.widestObject, value->size());
        for (const auto& child : *value)
            todo.emplace_back(&child, depth + 1);
    }
    return shape;
}

template <class Json>
void Check(std::string_view text, const ww::JsonLimits& limits) {
    Json value;
    const ww::JsonReadResult read = ww::ReadJson(text, limits, value);
    if (!read.Ok()) {
        FUZZ_CHECK(value.is_discarded());
        return;
    }
    FUZZ_CHECK(text.size() <= limits.maxBytes);
    const Shape shape = Measure(value);
    FUZZ_CHECK(shape.values <= limits.maxValues);
    FUZZ_CHECK(shape.widestObject <= limits.maxMembers);
    FUZZ_CHECK(shape.depth <= limits.maxDepth);
    // A repeated member name may replace a cut-away value, never add one.
    FUZZ_CHECK(shape.discarded <= read.deepValues);
    if (read.deepValues == 0) {
        FUZZ_CHECK(shape.discarded == 0);
        // Strings read from JSON are valid UTF-8, so printing never has to replace anything.
        const std::string printed = value.dump();
        FUZZ_CHECK(Json::parse(printed) == value);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The widest format of the game that the fuzzer's inputs fit in, and limits that a small input
    // reaches: a long text, many values, a wide object and a deep one are all refused or cut there.
    constexpr ww::JsonLimits tight{.maxBytes = 4096, .maxValues = 64, .maxMembers = 4, .maxDepth = 3};
    Check<nlohmann::json>(text, JsonArray::LIMITS);
    Check<nlohmann::ordered_json>(text, JsonArray::LIMITS);
    Check<nlohmann::json>(text, tight);
    Check<nlohmann::ordered_json>(text, tight);
    return 0;
}
