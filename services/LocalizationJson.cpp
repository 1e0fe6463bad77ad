/*
 * Converts the language table between its JSON text and the group and entry structures. Reading is
 * strict and all or nothing: the first fault stops it with a message that names the place, and the
 * caller's table is left as it was. Writing produces the same member names that reading expects.
 */
#include "services/LocalizationJson.h"

#include <climits>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/JsonLimits.h"

namespace {

// Absence and a wrong type are treated alike, and `out` is written only on success. The message
// starts with the place, as in: group 0, entry 3: "key" is missing or not a text.
bool ReadString(const nlohmann::json& o, const char* name, std::string& out, std::string& error,
                const std::string& where) {
    auto it = o.find(name);
    if (it == o.end() || !it->is_string()) {
        error = where + ": \"" + name + "\" is missing or not a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

} // namespace

bool LocalizationJson::FromJson(const std::string& text, LocalizationJson& out, std::string& error) {
    nlohmann::json doc;
    if (const auto read = ww::ReadJson(text, LIMITS, doc); !read.Ok()) {
        // rfind with position 0 tests only the start of the message, so it works as a "starts
        // with" check. Syntax errors get the wording used for a wrong top-level type; other
        // refusals, such as an exceeded limit, get the general one.
        error = read.error.rfind("not JSON", 0) == 0
                    ? "the language table is not a JSON object (" + read.error + ")"
                    : "the language table cannot be read: " + read.error;
        return false;
    }
    if (!doc.is_object()) {
        error = "the language table is not a JSON object";
        return false;
    }
    auto groups = doc.find("localizationGroups");
    if (groups == doc.end() || !groups->is_array()) {
        error = "the language table has no \"localizationGroups\" array";
        return false;
    }
    // Filled apart from `out` and moved there only at the end, so a fault in a late group cannot
    // leave the caller with half a table.
    LocalizationJson table;
    for (std::size_t g = 0; g < groups->size(); ++g) {
        const nlohmann::json& jg = (*groups)[g];
        const std::string where = "group " + std::to_string(g);
        if (!jg.is_object()) {
            error = where + " is not an object";
            return false;
        }
        LocalizationGroup group;
        if (!ReadString(jg, "localizationName", group.localizationName, error, where))
            return false;
        auto datas = jg.find("localizationDatas");
        if (datas == jg.end() || !datas->is_array()) {
            error = where + " has no \"localizationDatas\" array";
            return false;
        }
        for (std::size_t i = 0; i < datas->size(); ++i) {
            const nlohmann::json& jd = (*datas)[i];
            const std::string at = where + ", entry " + std::to_string(i);
            if (!jd.is_object()) {
                error = at + " is not an object";
                return false;
            }
            LocalizationData data;
            if (!ReadString(jd, "key", data.key, error, at) ||
                !ReadString(jd, "localization", data.localization, error, at))
                return false;
            // The index may be left out, and the entry then keeps the default of LocalizationData.
            // A present one must be an integer: 2.0 is refused, as is 2147483648, one above
            // INT_MAX.
            if (auto idx = jd.find("index"); idx != jd.end()) {
                // Unsigned values are compared as unsigned first, because a number above the
                // signed 64-bit range could turn negative when read as signed and slip past the
                // upper bound.
                if (!idx->is_number_integer() ||
                    (idx->is_number_unsigned()
                         ? idx->get<std::uint64_t>() > INT_MAX
                         : idx->get<std::int64_t>() < INT_MIN || idx->get<std::int64_t>() > INT_MAX)) {
                    error = at + ": \"index\" is not a whole number an int holds";
                    return false;
                }
                // Within int range by now, so neither conversion changes the value.
                data.index = static_cast<int>(idx->get<std::int64_t>());
            }
            group.localizationDatas.push_back(std::move(data));
        }
        table.localizationGroups.push_back(std::move(group));
    }
    out = std::move(table);
    return true;
}

std::string LocalizationJson::ToJson() const {
    // The ordered variant writes members in the order they are added, where the plain json type
    // would sort them by name.
    nlohmann::ordered_json groups = nlohmann::ordered_json::array();
    for (const auto& g : localizationGroups) {
        nlohmann::ordered_json datas = nlohmann::ordered_json::array();
        for (const auto& d : g.localizationDatas)
            datas.push_back({{"key", d.key}, {"localization", d.localization}, {"index", d.index}});
        // Each inner brace pair starts with a string, so the library builds an object from them
        // rather than a nested array. The finished entries are moved in, and `datas` starts afresh
        // for the next group.
        groups.push_back({{"localizationName", g.localizationName}, {"localizationDatas", std::move(datas)}});
    }
    nlohmann::ordered_json doc;
    doc["localizationGroups"] = std::move(groups);
    // Indents by two spaces. The library throws here if a text is not valid UTF-8.
    return doc.dump(2);
}
