/*
 * Fills a RankingAccounts table with lambdas that invent crowd users and read or rename the
 * player's account. The account lambdas parse the stored JSON again on each call, so they keep no
 * copy that could go stale. They hold the DataManager by reference, so it must outlive the
 * returned table.
 */
#include "app/RankingStandIn.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "ui/RandomUtility.h"

namespace {

constexpr const char* ACCOUNT_KEY = "myaccountdata";
constexpr int LANGUAGES = 4;
constexpr int AVATARS = 13;

// The row is the language index. Rows may differ in length, but each needs at least one name,
// since createUser indexes into it without an empty check.
const std::array<std::vector<const char*>, LANGUAGES> NAMES = {{
    {"Emma", "Liam", "Olivia", "Noah",  "Ava",  "Ethan", "Grace", "Lucas", "Chloe", "Mason", "Lily", "Owen",
     "Ruby", "Jack", "Zoe",    "Henry", "Ella", "Leo",   "Mia",   "Sam",   "Nora",  "Finn",  "Ivy",  "Max"},
    {"Lucía",  "Mateo",  "Sofía", "Hugo",   "Martina", "Pablo",  "Elena", "Diego",
     "Carmen", "Álvaro", "Paula", "Javier", "Noa",     "Marcos", "Julia", "Adrián",
     "Irene",  "Sergio", "Alba",  "Iker",   "Valeria", "Raúl"},
    {"Lena", "Jonas", "Mia", "Felix", "Hanna", "Paul",   "Lea",    "Lukas", "Emilia", "Moritz", "Clara",
     "Jan",  "Marie", "Tim", "Greta", "Ben",   "Frieda", "Niklas", "Ida",   "Jürgen", "Leonie", "Tobias"},
    {"Giulia",   "Marco",     "Chiara", "Luca",    "Sara",   "Matteo", "Alessia",
     "Davide",   "Francesca", "Paolo",  "Martina", "Andrea", "Elisa",  "Simone",
     "Beatrice", "Nicolò",    "Aurora", "Filippo", "Greta",  "Tommaso"},
}};

// Parsing runs with exceptions off, so malformed text, like JSON that is not an object, ends as an
// empty object and callers fall back to their defaults.
nlohmann::json ReadAccount(DataManager& data) {
    nlohmann::json record = nlohmann::json::parse(data.GetString(ACCOUNT_KEY, ""), nullptr, false);
    return record.is_object() ? record : nlohmann::json::object();
}

} // namespace

RankingAccounts RankingStandIn::Accounts(DataManager& data) {
    RankingAccounts a;
    a.languageCount = [] { return LANGUAGES; };
    a.createUser = [](int language) {
        // A language outside 0 to 3 uses row 0.
        const auto& names =
            NAMES[static_cast<std::size_t>(language >= 0 && language < LANGUAGES ? language : 0)];
        RankingUser user;
        // Indexing relies on the upper bound being excluded: 24 names must give 0 to 23.
        user.name = std::string(names[static_cast<std::size_t>(
                        RandomUtility::RandomIntHalvoEngine(0, static_cast<int>(names.size())))]) +
                    " " + static_cast<char>('A' + RandomUtility::RandomIntHalvoEngine(0, 26)) + ".";
        user.avatarIndex = RandomUtility::RandomIntHalvoEngine(1, AVATARS);
        return user;
    };
    a.myName = [&data] {
        const nlohmann::json record = ReadAccount(data);
        auto it = record.find("accountName");
        return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    a.myAvatarIndex = [&data] {
        const nlohmann::json record = ReadAccount(data);
        auto it = record.find("avatarIndex");
        return it != record.end() && it->is_number_integer() ? it->get<int>() : 0;
    };
    // Builds a fresh record with just the four members below; others in the old one are not
    // carried over. Renaming {"level":7} to "Ana" gives avatarIndex 0, level 7, levelExpEarn 0.
    a.renameMyAccount = [&data](const std::string& name) {
        // ordered_json keeps insertion order, where plain json would sort the members by name.
        nlohmann::ordered_json record;
        const nlohmann::json old = ReadAccount(data);
        auto number = [&old](const char* member, int fallback) {
            auto it = old.find(member);
            return it != old.end() && it->is_number_integer() ? it->get<int>() : fallback;
        };
        record["accountName"] = name;
        record["avatarIndex"] = number("avatarIndex", 0);
        record["level"] = number("level", 1);
        record["levelExpEarn"] = number("levelExpEarn", 0);
        // dump() throws if the name is not valid UTF-8, which leaves the stored record untouched.
        data.SetString(ACCOUNT_KEY, record.dump());
        data.SaveDataInBackground();
    };
    return a;
}
