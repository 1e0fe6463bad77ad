#pragma once
// One level set (the classic levels, the daily quotations): per language, a folder of level text files
// and a folder of grid files, and a cache of the levels read so far. A level is read the first time its
// id is asked for in the current language and kept for the run. It refuses ids and languages it has no
// files for (null and a diagnostic line) instead of reading past its configuration.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/GameMode.h"
#include "core/LevelData.h"

namespace ww {
class DataFiles;
}

class LevelsModeData {
public:
    // totalLevels value that means "as many as the level folder of every language holds".
    static constexpr int COUNT_FILES = -1;

    std::string name;
    GameMode gameMode = GameMode::NONE;
    int totalLevels = 0;
    std::vector<std::string> pathsLevelData; // per language index
    std::vector<std::string> pathsLevelGrid; // per language index; an empty entry: no grid files
    std::map<int, std::vector<std::unique_ptr<LevelData>>> levels;

    // Prepares the cache for the languages and, with COUNT_FILES, counts the levels present.
    void Setup(const ww::DataFiles* files, int languageCount);
    // The level in the current language; null for an id or language outside the configuration.
    LevelData* GetLevelData(int levelId);
    int GetTotalLevels() const { return totalLevels; }

private:
    const ww::DataFiles* files = nullptr;
    bool countFiles = false;
};
