#pragma once
// One entry of a leaderboard: an invented user of the crowd, or the player's own entry while a board
// is shown. It also holds the codec of a board's saved users (a JsonArray of records with the five
// members in field order). The decoder takes a list only when every element is such a record: a text
// that is not a list, a record with a member of the wrong kind, a name longer than MAX_NAME_BYTES, a
// negative avatar or more than MAX_USERS users is refused whole with its reason, so the board makes
// a new crowd instead of showing half a damaged one. It never throws.
//
// Limits of the saved text (JsonLimits): 512 KiB, 12,000 values, 16 members. A board keeps 150 users of
// six values (the record and its five members), about 900 values in some 15 KB; MAX_USERS allows a
// board of 1,000 users.
#include <string>
#include <vector>

#include "platform/JsonLimits.h"

struct UserRanking {
    static constexpr ww::JsonLimits LIMITS{
        .maxBytes = std::size_t{512} << 10, .maxValues = 12'000, .maxMembers = 16};
    static constexpr std::size_t MAX_USERS = 1000;
    static constexpr std::size_t MAX_NAME_BYTES = 256;

    std::string userName;
    int avatarIndex = 0;
    int userScore = 0;
    int ranking = 0; // not used; saved as 0
    bool visibleHighLight = false;

    static std::string EncodeList(const std::vector<UserRanking>& users);
    // False with the reason (and `out` untouched) when the text is not a list of users.
    static bool DecodeList(const std::string& text, std::vector<UserRanking>& out,
                           std::string* error = nullptr);
};
