/*
 * Looks up the experience a versus level needs and builds the default table from a quadratic
 * formula.
 */
#include "versus/LevelExpData.h"

#include <string>

#include "platform/Log.h"

int LevelExpData::GetLevelExp(int level) const {
    ww::Log::Info("Level Exp " + std::to_string(level));
    if (levelExpDatas.empty())
        return 0;
    if (level >= 0 && level < static_cast<int>(levelExpDatas.size()))
        return levelExpDatas[static_cast<std::size_t>(level)];
    return levelExpDatas.back();
}

std::vector<int> LevelExpData::DefaultTable() {
    std::vector<int> table;
    table.reserve(TABLE_LEVELS);
    for (int n = 0; n < TABLE_LEVELS; ++n) {
        const int need = 150 + 60 * n + 4 * n * n;
        // Adding 5 before the integer division rounds to the nearest ten: n = 1 needs 214, and 219
        // / 10 * 10 gives 210.
        table.push_back((need + 5) / 10 * 10);
    }
    return table;
}
