/*
 * Turns leaderboard users into JSON text and back. Encoding copies the fields straight out, while
 * decoding checks size, count and then each record, collecting users in a local list that replaces
 * the caller's only at the end.
 */
#include "progression/UserRanking.h"

#include <nlohmann/json.hpp>

#include "core/JsonArray.h"

std::string UserRanking::EncodeList(const std::vector<UserRanking>& users) {
    std::vector<nlohmann::ordered_json> records;
    records.reserve(users.size());
    for (const UserRanking& u : users) {
        nlohmann::ordered_json r;
        r["userName"] = u.userName;
        r["avatarIndex"] = u.avatarIndex;
        r["userScore"] = u.userScore;
        // Written as a constant whatever the field holds; DecodeList checks this member but drops
        // its value.
        r["ranking"] = 0;
        r["visibleHighLight"] = u.visibleHighLight;
        records.push_back(std::move(r));
    }
    return JsonArray::ToJson(records);
}

namespace {

// False means a wrong kind or a value outside int, with out unchanged. A missing member returns
// true, so the caller's default stands; 3.0 is refused because it is not stored as an integer.
bool ReadInt(const nlohmann::ordered_json& record, const char* member, int& out) {
    auto it = record.find(member);
    if (it == record.end())
        return true; // a missing member keeps its default
    if (!it->is_number_integer())
        return false;
    // Unsigned values are tested as unsigned first, since a huge one read as signed could turn
    // negative and pass. 2147483647 is accepted, 2147483648 is refused, and -2147483648 is the
    // lowest value taken.
    if (it->is_number_unsigned()
            ? it->get<std::uint64_t>() > 0x7FFFFFFFu
            : (it->get<std::int64_t>() > 0x7FFFFFFF || it->get<std::int64_t>() < -0x7FFFFFFF - 1))
        return false;
    out = it->get<int>();
    return true;
}

} // namespace

bool UserRanking::DecodeList(const std::string& text, std::vector<UserRanking>& out, std::string* error) {
    std::vector<nlohmann::ordered_json> records;
    std::string reason;
    // Gives every refusal one exit: it stores the reason if the caller asked for one and returns
    // false.
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    // LIMITS bounds the text while it is parsed; MAX_USERS then bounds the records that came out.
    if (!JsonArray::FromJson(text, records, &reason, LIMITS))
        return fail(reason);
    if (records.size() > MAX_USERS)
        return fail(std::to_string(records.size()) + " users, more than " + std::to_string(MAX_USERS));
    std::vector<UserRanking> users;
    users.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& r = records[i];
        const std::string at = "user " + std::to_string(i);
        if (!r.is_object())
            return fail(at + " is not a record");
        UserRanking u;
        auto name = r.find("userName");
        // Unlike the other members, the name has no default, so a record without it is refused. An
        // empty name passes.
        if (name == r.end() || !name->is_string())
            return fail(at + " has no name");
        u.userName = name->get<std::string>();
        // Counts bytes, not characters, so a name in accented or non-Latin letters reaches the
        // limit sooner.
        if (u.userName.size() > MAX_NAME_BYTES)
            return fail(at + " has a name of " + std::to_string(u.userName.size()) + " bytes");
        if (!ReadInt(r, "avatarIndex", u.avatarIndex) || u.avatarIndex < 0)
            return fail(at + " has a bad avatar");
        if (!ReadInt(r, "userScore", u.userScore))
            return fail(at + " has a bad score");
        int ranking = 0;
        if (!ReadInt(r, "ranking", ranking))
            return fail(at + " has a bad ranking");
        if (auto h = r.find("visibleHighLight"); h != r.end()) {
            if (!h->is_boolean())
                return fail(at + " has a bad highlight");
            u.visibleHighLight = h->get<bool>();
        }
        users.push_back(std::move(u));
    }
    // Reached only when every record has passed, which keeps out untouched on failure.
    out = std::move(users);
    return true;
}
