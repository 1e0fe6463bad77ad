#pragma once
// The names opponents and leaderboard users go by: one group per interface language, in the order of
// the language indices (English, Spanish, German, Italian), read from the packaged file
// "botnames.json". The names are invented first names that sound right in each language; none is a
// real person's. A group the language index does not reach, or an empty one, falls back to the first
// group with names.
//
// The file is a list in the game's list wrapper ({"private_ad": [...]}) of groups {"name": label,
// "botNames": [names]}. LIMITS: the file holds four groups of some eighty short names (about 6 KB);
// 256 KiB, 20,000 values and 8 members per group leave ample room and keep a damaged file cheap to
// refuse. A name that is not a string, empty, or longer than MAX_NAME_BYTES is dropped; a group that
// is not an object or has no list of names is kept empty, so the groups keep their language order.
#include <string>
#include <vector>

#include "core/MonoHandler.h"
#include "platform/JsonLimits.h"

namespace ww {
class DataFiles;
}

struct BotNameGroup {
    std::string name;
    std::vector<std::string> botNames;
};

class RegisterBotName : public MonoHandler {
public:
    static constexpr const char* FILE_PATH = "botnames.json";
    static constexpr ww::JsonLimits LIMITS{
        .maxBytes = std::size_t{256} << 10, .maxValues = 20'000, .maxMembers = 8};
    static constexpr std::size_t MAX_NAME_BYTES = 64;

    std::vector<BotNameGroup> botNameGroups;

    // A name drawn uniformly from the group of that language index; "Player" when no group has one.
    std::string GetBotName(int currentLocalization) const;
    // LEADER_BOARD_COUNT (150) distinct names drawn from the names of all groups, in draw order (all of
    // them, shuffled, when there are fewer).
    std::vector<std::string> GetNameLeaderBoard() const;

    // Reads a names file's text. False (out untouched, `error` says why) when it is not such a list;
    // `problems` gets one line for each name or group dropped or emptied.
    static bool FromJson(const std::string& text, std::vector<BotNameGroup>& out, std::string& error,
                         std::vector<std::string>* problems = nullptr);
    // Reads the packaged file into botNameGroups; false (with a log line naming the file) when it is
    // missing or unreadable, leaving the groups as they were.
    bool Load(const ww::DataFiles& files);
};
