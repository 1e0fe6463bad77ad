#include "services/LocalizationJson.h"

#include <climits>
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/JsonLimits.h"

namespace {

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

// Reads a table of the packaged form straight from the parser's events into the table, without building
// the document first (that was most of the game's first step: a map per entry, then every text copied
// out of it). It takes only the plain form: the members it knows, each once, of the kinds they must be,
// within the limits; anything else (an unknown or repeated member, a value of another kind, a text that
// is not JSON) stops it, and the text is read the long way, which gives the same table or the message
// for what is wrong.
class TableReader {
public:
    using json = nlohmann::json;
    explicit TableReader(LocalizationJson& out) : out(out) {}

    bool null() { return false; }
    bool boolean(bool) { return false; }
    bool number_integer(json::number_integer_t v) {
        return Count() && want == Want::Index && v >= INT_MIN && v <= INT_MAX && SetIndex(static_cast<int>(v));
    }
    bool number_unsigned(json::number_unsigned_t v) {
        return Count() && want == Want::Index && v <= json::number_unsigned_t(INT_MAX) && SetIndex(static_cast<int>(v));
    }
    bool number_float(json::number_float_t, const json::string_t&) { return false; }
    bool binary(json::binary_t&) { return false; }
    bool string(json::string_t& s) {
        if (!Count())
            return false;
        switch (want) {
        case Want::Name:
            out.localizationGroups.back().localizationName = std::move(s);
            break;
        case Want::Key:
            out.localizationGroups.back().localizationDatas.back().key = std::move(s);
            break;
        case Want::Text:
            out.localizationGroups.back().localizationDatas.back().localization = std::move(s);
            break;
        default:
            return false;
        }
        want = Want::Nothing;
        return true;
    }
    bool start_object(std::size_t) {
        if (!Count())
            return false;
        if (at.empty() && want == Want::Nothing) {
            at.push_back(At::Top);
        } else if (!at.empty() && at.back() == At::Groups) {
            out.localizationGroups.emplace_back();
            at.push_back(At::Group);
        } else if (!at.empty() && at.back() == At::Datas) {
            out.localizationGroups.back().localizationDatas.emplace_back();
            at.push_back(At::Data);
        } else {
            return false;
        }
        seen.push_back(0);
        return true;
    }
    bool end_object() {
        // Every member a group or an entry must have is there (the index may be left out).
        const unsigned need = at.back() == At::Group ? (NAME | DATAS) : at.back() == At::Data ? (KEY | TEXT) : GROUPS;
        if ((seen.back() & need) != need)
            return false;
        at.pop_back();
        seen.pop_back();
        done = at.empty();
        return true;
    }
    bool start_array(std::size_t) {
        if (!Count())
            return false;
        if (want == Want::Groups)
            at.push_back(At::Groups);
        else if (want == Want::Datas)
            at.push_back(At::Datas);
        else
            return false;
        want = Want::Nothing;
        return true;
    }
    bool end_array() {
        at.pop_back();
        return true;
    }
    bool key(json::string_t& name) {
        struct Member {
            At in;
            const char* name;
            unsigned bit;
            Want value;
        };
        static constexpr Member members[] = {
            {At::Top, "localizationGroups", GROUPS, Want::Groups}, {At::Group, "localizationName", NAME, Want::Name},
            {At::Group, "localizationDatas", DATAS, Want::Datas},  {At::Data, "key", KEY, Want::Key},
            {At::Data, "localization", TEXT, Want::Text},          {At::Data, "index", INDEX, Want::Index},
        };
        for (const Member& m : members)
            if (m.in == at.back() && name == m.name) {
                if (seen.back() & m.bit)
                    return false; // repeated: the long way keeps the last one
                seen.back() |= m.bit;
                want = m.value;
                return true;
            }
        return false;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    bool done = false; // the whole table was read

private:
    enum class At { Top, Groups, Group, Datas, Data };
    enum class Want { Nothing, Groups, Name, Datas, Key, Text, Index };
    static constexpr unsigned GROUPS = 1, NAME = 2, DATAS = 4, KEY = 8, TEXT = 16, INDEX = 32;
    bool Count() { return ++values <= LocalizationJson::LIMITS.maxValues; }
    bool SetIndex(int v) {
        out.localizationGroups.back().localizationDatas.back().index = v;
        want = Want::Nothing;
        return true;
    }
    LocalizationJson& out;
    std::vector<At> at;
    std::vector<unsigned> seen; // members met, per open object
    Want want = Want::Nothing;
    std::size_t values = 0;
};

} // namespace

bool LocalizationJson::ReadPlainForm(const std::string& text, LocalizationJson& out) {
    if (text.size() > LIMITS.maxBytes)
        return false;
    LocalizationJson table;
    TableReader reader(table);
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &reader) || !reader.done)
        return false;
    out = std::move(table);
    return true;
}

bool LocalizationJson::FromJson(const std::string& text, LocalizationJson& out, std::string& error) {
    if (ReadPlainForm(text, out))
        return true;
    return FromDocument(text, out, error);
}

bool LocalizationJson::FromDocument(const std::string& text, LocalizationJson& out, std::string& error) {
    nlohmann::json doc;
    if (const auto read = ww::ReadJson(text, LIMITS, doc); !read.Ok()) {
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
            if (auto idx = jd.find("index"); idx != jd.end()) {
                if (!idx->is_number_integer() ||
                    (idx->is_number_unsigned()
                         ? idx->get<std::uint64_t>() > INT_MAX
                         : idx->get<std::int64_t>() < INT_MIN || idx->get<std::int64_t>() > INT_MAX)) {
                    error = at + ": \"index\" is not a whole number an int holds";
                    return false;
                }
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
    nlohmann::ordered_json groups = nlohmann::ordered_json::array();
    for (const auto& g : localizationGroups) {
        nlohmann::ordered_json datas = nlohmann::ordered_json::array();
        for (const auto& d : g.localizationDatas)
            datas.push_back({{"key", d.key}, {"localization", d.localization}, {"index", d.index}});
        groups.push_back({{"localizationName", g.localizationName}, {"localizationDatas", std::move(datas)}});
    }
    nlohmann::ordered_json doc;
    doc["localizationGroups"] = std::move(groups);
    return doc.dump(2);
}
