#pragma once
// The list codec of every saved or packaged list: the text of an object whose single member
// "private_ad" holds the array. Element kinds: strings, ints, floats, bools and records (records are
// passed as JSON values, written in their member order). Decoding returns false with a reason and
// leaves the output untouched when the text is not such an object or an element has the wrong kind;
// it never throws. Floats are written in their shortest form that reads back to the same float, with
// ".0" on whole numbers (0.1f is 0.1, 3.f is 3.0), which is how the game has always written them; the
// few floats whose shortest text would read back as their neighbour, once the reader has made a double
// of it, are written as that exact double instead. Every float written reads back to the bit.
//
// Limits of a list text (JsonLimits), the same for every list unless a caller passes its own. The
// largest list of the game is the saved record itself: a player who won every classic level in all
// four languages and looked up some forty thousand words holds about 50,000 entries of five values
// each, some 4 MB. LIMITS allows 32 MiB and 2,000,000 values, eight times that, and 64 members per
// record (a saved entry has 4, a date record 7). Records nested inside are bounded like any JSON
// text of the game; an element nested past that depth is an element of the wrong kind.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/JsonLimits.h"

class JsonArray {
public:
    static constexpr const char* WRAPPER = "private_ad";
    static constexpr ww::JsonLimits LIMITS{
        .maxBytes = std::size_t{32} << 20, .maxValues = 2'000'000, .maxMembers = 64};

    static std::string ToJson(const std::vector<std::string>& array);
    static std::string ToJson(const std::vector<int>& array);
    static std::string ToJson(const std::vector<float>& array);
    static std::string ToJson(const std::vector<bool>& array);
    static std::string ToJson(const std::vector<nlohmann::ordered_json>& records);

    static bool FromJson(const std::string& json, std::vector<std::string>& out, std::string* error = nullptr,
                         const ww::JsonLimits& limits = LIMITS);
    static bool FromJson(const std::string& json, std::vector<int>& out, std::string* error = nullptr,
                         const ww::JsonLimits& limits = LIMITS);
    static bool FromJson(const std::string& json, std::vector<float>& out, std::string* error = nullptr,
                         const ww::JsonLimits& limits = LIMITS);
    static bool FromJson(const std::string& json, std::vector<bool>& out, std::string* error = nullptr,
                         const ww::JsonLimits& limits = LIMITS);
    // Records: an element nested past the depth limit reads as a discarded value, for the caller to
    // refuse with the rest of what it checks; `deepValues` (when given) counts such values.
    static bool FromJson(const std::string& json, std::vector<nlohmann::ordered_json>& records,
                         std::string* error = nullptr, const ww::JsonLimits& limits = LIMITS,
                         std::size_t* deepValues = nullptr);

    // A float as a JSON number that prints in the shortest form (see above).
    static nlohmann::ordered_json FloatValue(float value);
    // A JSON number that a float can hold, rounded to the nearest float (a damaged text may carry
    // 1e300, which no float holds).
    static bool IsFloat(const nlohmann::ordered_json& value);
    // The nearest float to a number that IsFloat accepts.
    static float ToFloat(double value);
};
