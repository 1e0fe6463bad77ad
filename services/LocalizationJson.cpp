#include "services/LocalizationJson.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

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

// Reads a table of the packaged form straight into the table, without the JSON library's document (a
// map per entry, then every text copied out of it) and its lexer (which keeps every byte of every token
// for its messages): together most of the game's first step. It takes only the plain form: the members
// it knows, each once, of the kinds they must be, texts of well-formed UTF-8 with the simple escapes,
// indexes as plain whole numbers an int holds, within the limits. Anything else (an unknown or repeated
// member, a value of another kind, a \u escape, a text that is not JSON) stops it, and the text is read
// the long way, which gives the same table or the message for what is wrong.
class PlainReader {
public:
    PlainReader(const char* begin, const char* end) : p(begin), end(end) {}

    bool Table(LocalizationJson& out) {
        Space();
        if (!Object([&](std::string_view name, unsigned& seen) {
                return Member(name, "localizationGroups", GROUPS, seen) &&
                       Array([&] {
                           LocalizationGroup& group = out.localizationGroups.emplace_back();
                           return Group(group);
                       });
            }, GROUPS))
            return false;
        Space();
        return p == end;
    }

private:
    static constexpr unsigned GROUPS = 1, NAME = 2, DATAS = 4, KEY = 8, TEXT = 16, INDEX = 32;

    bool Group(LocalizationGroup& group) {
        return Object(
            [&](std::string_view name, unsigned& seen) {
                if (Member(name, "localizationName", NAME, seen))
                    return String(group.localizationName);
                return Member(name, "localizationDatas", DATAS, seen) && Array([&] {
                           LocalizationData& data = group.localizationDatas.emplace_back();
                           return Data(data);
                       });
            },
            NAME | DATAS);
    }
    bool Data(LocalizationData& data) {
        return Object(
            [&](std::string_view name, unsigned& seen) {
                if (Member(name, "key", KEY, seen))
                    return String(data.key);
                if (Member(name, "localization", TEXT, seen))
                    return String(data.localization);
                return Member(name, "index", INDEX, seen) && Index(data.index);
            },
            KEY | TEXT);
    }

    // The member's name is this one, met for the first time in its object.
    static bool Member(std::string_view name, std::string_view wanted, unsigned bit, unsigned& seen) {
        if (name != wanted || (seen & bit))
            return false;
        seen |= bit;
        return true;
    }
    bool Count() { return ++values <= LocalizationJson::LIMITS.maxValues; }
    void Space() {
        while (p != end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t'))
            ++p;
    }
    bool Take(char c) {
        Space();
        if (p == end || *p != c)
            return false;
        ++p;
        return true;
    }
    // An object of members (each read by `member`, which fails on a name it does not know), holding at
    // least the members in `need`.
    template <class F>
    bool Object(F&& member, unsigned need) {
        if (!Count() || !Take('{'))
            return false;
        unsigned seen = 0;
        if (Take('}'))
            return (seen & need) == need;
        std::string name;
        do {
            Space();
            if (!String(name, false) || !Take(':'))
                return false;
            Space();
            if (!member(std::string_view(name), seen))
                return false;
        } while (Take(','));
        return Take('}') && (seen & need) == need;
    }
    template <class F>
    bool Array(F&& element) {
        Space();
        if (!Count() || !Take('['))
            return false;
        if (Take(']'))
            return true;
        do {
            Space();
            if (!element())
                return false;
        } while (Take(','));
        return Take(']');
    }
    bool Index(int& out) {
        if (!Count() || p == end)
            return false;
        const bool negative = *p == '-';
        if (negative)
            ++p;
        if (p == end || *p < '0' || *p > '9')
            return false;
        std::int64_t v = 0;
        int digits = 0;
        const char* first = p;
        while (p != end && *p >= '0' && *p <= '9' && digits < 12) {
            v = v * 10 + (*p++ - '0');
            ++digits;
        }
        if ((*first == '0' && digits > 1) || (p != end && ((*p >= '0' && *p <= '9') || *p == '.' || *p == 'e' || *p == 'E')))
            return false; // a leading zero, a long or a fractional number: the long way judges it
        v = negative ? -v : v;
        if (v < INT_MIN || v > INT_MAX)
            return false;
        out = static_cast<int>(v);
        return true;
    }
    // A text (counted as a value unless it is a member's name).
    bool String(std::string& out, bool value = true) {
        if ((value && !Count()) || p == end || *p != '"')
            return false;
        ++p;
        out.clear();
        for (;;) {
            const char* run = p;
            while (p != end && *p != '"' && *p != '\\' && static_cast<unsigned char>(*p) >= 0x20 &&
                   static_cast<unsigned char>(*p) < 0x80)
                ++p;
            out.append(run, p);
            if (p == end)
                return false;
            const auto c = static_cast<unsigned char>(*p);
            if (c == '"') {
                ++p;
                return true;
            }
            if (c < 0x20)
                return false;
            if (c == '\\') {
                if (++p == end)
                    return false;
                const char* from = "\"\\/bfnrt";
                const char* to = "\"\\/\b\f\n\r\t";
                const char* at = std::strchr(from, *p);
                if (!at || !*p)
                    return false; // \u and anything else
                out += to[at - from];
                ++p;
                continue;
            }
            const int n = Utf8Length(p, end);
            if (n == 0)
                return false;
            out.append(p, p + n);
            p += n;
        }
    }
    // The length of the well-formed UTF-8 sequence of two bytes or more at p, 0 when there is none.
    static int Utf8Length(const char* p, const char* end) {
        auto byte = [&](int i) { return p + i < end ? static_cast<unsigned char>(p[i]) : 0u; };
        auto in = [](unsigned b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; };
        const unsigned b0 = byte(0);
        if (in(b0, 0xC2, 0xDF))
            return in(byte(1), 0x80, 0xBF) ? 2 : 0;
        if (in(b0, 0xE0, 0xEF)) {
            const unsigned lo = b0 == 0xE0 ? 0xA0 : 0x80, hi = b0 == 0xED ? 0x9F : 0xBF;
            return in(byte(1), lo, hi) && in(byte(2), 0x80, 0xBF) ? 3 : 0;
        }
        if (in(b0, 0xF0, 0xF4)) {
            const unsigned lo = b0 == 0xF0 ? 0x90 : 0x80, hi = b0 == 0xF4 ? 0x8F : 0xBF;
            return in(byte(1), lo, hi) && in(byte(2), 0x80, 0xBF) && in(byte(3), 0x80, 0xBF) ? 4 : 0;
        }
        return 0;
    }

    const char* p;
    const char* end;
    std::size_t values = 0;
};

} // namespace

bool LocalizationJson::ReadPlainForm(const std::string& text, LocalizationJson& out) {
    if (text.size() > LIMITS.maxBytes)
        return false;
    LocalizationJson table;
    PlainReader reader(text.data(), text.data() + text.size());
    if (!reader.Table(table))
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
