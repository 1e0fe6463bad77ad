#pragma once
// The experience table of versus accounts: entry n is the experience needed to complete level n + 1.
// A lookup outside the table gives its last entry, so levels past the table keep the last need. It
// knows nothing of accounts; the level rule lives with MultiplayerManager.
#include <vector>

#include "core/MonoHandler.h"

class LevelExpData : public MonoHandler {
public:
    static constexpr int TABLE_LEVELS = 50;

    std::vector<int> levelExpDatas = DefaultTable();

    // Writes the diagnostic line "Level Exp <level>"; 0 for an empty table.
    int GetLevelExp(int level) const;

    // Levels 1..50: 150 for level 1, growing by a little more each level (rounded to tens), so an
    // early level takes one match (every match awards 200) and level 50 some sixty.
    static std::vector<int> DefaultTable();
};
