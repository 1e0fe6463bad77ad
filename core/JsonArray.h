#pragma once
// The list codec of every saved or packaged list: the text of an object whose single member
// "private_ad" holds the array. Element kinds: strings, ints, floats, bools and records (records are
// passed as JSON values, written in their member order). Decoding returns false with a reason and
// leaves the output untouched when the text is not such an object or an element has the wrong kind;
// it never throws. Floats are written in their shortest form that reads back to the same float, with
// ".0" on whole numbers (0.1f is 0.1, 3.f is 3.0), which is how the game has always written them.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class JsonArray {
public:
    static constexpr const char* WRAPPER = "private_ad";

    static std::string ToJson(const std::vector<std::string>& array);
    static std::string ToJson(const std::vector<int>& array);
    static std::string ToJson(const std::vector<float>& array);
    static std::string ToJson(const std::vector<bool>& array);
    static std::string ToJson(const std::vector<nlohmann::ordered_json>& records);

    static bool FromJson(const std::string& json, std::vector<std::string>& out,
                         std::string* error = nullptr);
    static bool FromJson(const std::string& json, std::vector<int>& out, std::string* error = nullptr);
    static bool FromJson(const std::string& json, std::vector<float>& out, std::string* error = nullptr);
    static bool FromJson(const std::string& json, std::vector<bool>& out, std::string* error = nullptr);
    static bool FromJson(const std::string& json, std::vector<nlohmann::ordered_json>& records,
                         std::string* error = nullptr);

    // A float as a JSON number that prints in the shortest form (see above).
    static nlohmann::ordered_json FloatValue(float value);
    // A JSON number that a float can hold (a damaged text may carry 1e300, which no float holds).
    static bool IsFloat(const nlohmann::ordered_json& value);
};
