#pragma once
// The rules of a name shown on the leaderboards and kept for the player's account: control characters
// (and bytes that are no UTF-8) are dropped, white space is trimmed at both ends, and the name is cut to
// MAX_CHARACTERS code points, the most that the name field and the rows show at a readable size. An
// empty result is no name: the rename refuses it.
#include <string>

class RankingName {
public:
    static constexpr int MAX_CHARACTERS = 14;

    static std::string Clean(const std::string& raw);
};
