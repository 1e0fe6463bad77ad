#include "core/JsonArray.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/JsonLimits.h"

using nlohmann::ordered_json;

namespace {

template <class T>
std::string Wrap(const std::vector<T>& array) {
    ordered_json items = ordered_json::array();
    for (const auto& v : array)
        items.push_back(v);
    ordered_json wrapper = ordered_json::object();
    wrapper[JsonArray::WRAPPER] = std::move(items);
    // Text that is not valid UTF-8 is written with replacement characters rather than failing the save.
    return wrapper.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

bool Fail(std::string* error, std::string why) {
    if (error)
        *error = std::move(why);
    return false;
}

// The array inside the wrapper, or null with the reason.
ordered_json* Unwrap(const std::string& json, ordered_json& holder, std::string* error,
                     const ww::JsonLimits& limits, std::size_t* deepValues = nullptr) {
    const ww::JsonReadResult read = ww::ReadJson(json, limits, holder);
    if (!read.Ok()) {
        Fail(error, read.error);
        return nullptr;
    }
    if (deepValues)
        *deepValues = read.deepValues;
    if (!holder.is_object()) {
        Fail(error, "not an object");
        return nullptr;
    }
    auto it = holder.find(JsonArray::WRAPPER);
    if (it == holder.end() || !it->is_array()) {
        Fail(error, std::string("no \"") + JsonArray::WRAPPER + "\" array");
        return nullptr;
    }
    return &*it;
}

template <class T, class Check, class Get>
bool Decode(const std::string& json, std::vector<T>& out, std::string* error, const ww::JsonLimits& limits,
            const char* kind, Check check, Get get, std::size_t* deepValues = nullptr) {
    ordered_json holder;
    ordered_json* items = Unwrap(json, holder, error, limits, deepValues);
    if (!items)
        return false;
    std::vector<T> result;
    result.reserve(items->size());
    for (std::size_t i = 0; i < items->size(); ++i) {
        auto& v = (*items)[i];
        if (!check(v))
            return Fail(error, "element " + std::to_string(i) + " is not " + kind);
        result.push_back(get(v));
    }
    out = std::move(result);
    return true;
}

} // namespace

ordered_json JsonArray::FloatValue(float value) {
    if (!std::isfinite(value))
        return 0.0; // JSON has no form for these; a saved float is never meant to be one
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    // The shortest decimal of the float, read as a double, prints back as the same decimal.
    const double shortest = std::strtod(std::string(buf, res.ptr).c_str(), nullptr);
    // A reader gets the float back through that double, rounded a second time. For a few floats
    // (7.038531e-26 is one) the second rounding lands on the neighbour; those are written as the
    // double that is exactly the float, a longer text that reads back unchanged.
    if (ToFloat(shortest) != value)
        return static_cast<double>(value);
    return shortest;
}

bool JsonArray::IsFloat(const ordered_json& value) {
    if (!value.is_number())
        return false;
    // Every number that rounds to a finite float: up to halfway between the largest float and the
    // next power of two, which would round to infinity. The shortest text of the largest float,
    // 3.4028235e+38, lies above the float itself.
    constexpr double FLOAT_ROUNDING_LIMIT = 0x1.ffffffp+127;
    const double d = value.get<double>();
    return std::isfinite(d) && std::fabs(d) < FLOAT_ROUNDING_LIMIT;
}

float JsonArray::ToFloat(double value) {
    constexpr double LARGEST = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -LARGEST, LARGEST));
}

std::string JsonArray::ToJson(const std::vector<std::string>& array) {
    return Wrap(array);
}
std::string JsonArray::ToJson(const std::vector<int>& array) {
    return Wrap(array);
}
std::string JsonArray::ToJson(const std::vector<bool>& array) {
    return Wrap(array);
}
std::string JsonArray::ToJson(const std::vector<ordered_json>& records) {
    return Wrap(records);
}
std::string JsonArray::ToJson(const std::vector<float>& array) {
    std::vector<ordered_json> values;
    values.reserve(array.size());
    for (float f : array)
        values.push_back(FloatValue(f));
    return Wrap(values);
}

bool JsonArray::FromJson(const std::string& json, std::vector<std::string>& out, std::string* error,
                         const ww::JsonLimits& limits) {
    return Decode(
        json, out, error, limits, "a string", [](const ordered_json& v) { return v.is_string(); },
        [](const ordered_json& v) { return v.get<std::string>(); });
}

bool JsonArray::FromJson(const std::string& json, std::vector<int>& out, std::string* error,
                         const ww::JsonLimits& limits) {
    return Decode(
        json, out, error, limits, "a 32-bit integer",
        [](const ordered_json& v) {
            if (v.is_number_unsigned())
                return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
            if (v.is_number_integer()) {
                auto n = v.get<std::int64_t>();
                return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
            }
            return false;
        },
        [](const ordered_json& v) { return static_cast<int>(v.get<std::int64_t>()); });
}

bool JsonArray::FromJson(const std::string& json, std::vector<float>& out, std::string* error,
                         const ww::JsonLimits& limits) {
    return Decode(
        json, out, error, limits, "a float", [](const ordered_json& v) { return IsFloat(v); },
        [](const ordered_json& v) { return ToFloat(v.get<double>()); });
}

bool JsonArray::FromJson(const std::string& json, std::vector<bool>& out, std::string* error,
                         const ww::JsonLimits& limits) {
    return Decode(
        json, out, error, limits, "a boolean", [](const ordered_json& v) { return v.is_boolean(); },
        [](const ordered_json& v) { return v.get<bool>(); });
}

bool JsonArray::FromJson(const std::string& json, std::vector<ordered_json>& records, std::string* error,
                         const ww::JsonLimits& limits, std::size_t* deepValues) {
    // Moved out of the parsed text, which is thrown away afterwards.
    return Decode(
        json, records, error, limits, "a value", [](const ordered_json&) { return true; },
        [](ordered_json& v) { return std::move(v); }, deepValues);
}
