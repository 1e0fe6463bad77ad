/*
 * Reads a level's text and grid file on first request and keeps the result in a slot per language
 * and id. Setup must run first: it stores the file source, settles the level count and sizes the
 * slots. GetLevelData then checks id and language and returns a filled slot at once, or builds the
 * level and stores it even when a file was refused or missing, so a bad file is logged once and
 * not read again.
 */
#include "core/LevelsModeData.h"

#include <algorithm>

#include "core/LevelDataJson.h"
#include "core/LocalizationManagerBase.h"
#include "platform/DataFiles.h"
#include "platform/Log.h"

void LevelsModeData::Setup(const ww::DataFiles* dataFiles, int languageCount) {
    files = dataFiles;
    // The flag outlives the marker, which the count below overwrites, so a later Setup counts
    // again.
    if (totalLevels == COUNT_FILES)
        countFiles = true;
    if (countFiles) {
        // The smallest count, so that every id exists in every language.
        int least = -1;
        // A least of -1 stands for no folder counted yet: counts of 30, 28 and 31 give 28, and no
        // folder at all ends as 0.
        for (int i = 0; i < languageCount && i < static_cast<int>(pathsLevelData.size()); ++i) {
            const int n = files ? files->CountFiles(pathsLevelData[static_cast<std::size_t>(i)]) : 0;
            least = least < 0 ? n : std::min(least, n);
        }
        totalLevels = std::max(least, 0);
    }
    // Destroys every cached level, so pointers obtained from GetLevelData dangle after this.
    levels.clear();
    for (int i = 0; i < languageCount; ++i)
        levels[i].resize(static_cast<std::size_t>(std::max(totalLevels, 0)));
}

LevelData* LevelsModeData::GetLevelData(int levelId) {
    const int language = LocalizationManagerBase::CurrentLanguageIndex();
    if (levelId < 0 || levelId >= totalLevels) {
        ww::Log::Warn("[LevelsModeData] " + name + ": no level id " + std::to_string(levelId) +
                      " (the set has " + std::to_string(totalLevels) + ")");
        return nullptr;
    }
    if (language < 0 || language >= static_cast<int>(pathsLevelData.size())) {
        ww::Log::Warn("[LevelsModeData] " + name + ": no level folder for language " +
                      std::to_string(language));
        return nullptr;
    }
    auto& slots = levels[language];
    if (slots.size() < static_cast<std::size_t>(totalLevels))
        slots.resize(static_cast<std::size_t>(totalLevels));
    auto& slot = slots[static_cast<std::size_t>(levelId)];
    if (slot)
        return slot.get();

    auto level = std::make_unique<LevelData>();
    // Ids start at 0 and file names at 1: id 0 reads "1" and, for the grid, "1_Data".
    const std::string fileName = std::to_string(levelId + 1);
    const std::string textPath = pathsLevelData[static_cast<std::size_t>(language)] + "/" + fileName;
    std::string error;
    auto text = files ? files->ReadText(textPath, LevelData::MAX_TEXT_BYTES, &error) : std::nullopt;
    if (text && error.empty())
        error = LevelData::CheckText(*text);
    if (!error.empty())
        ww::Log::Warn("[LevelsModeData] " + name + ": the level file " + textPath + " is refused: it is " +
                      error);
    else if (text)
        level->asset = std::move(*text);
    else
        ww::Log::Warn("[LevelsModeData] " + name + ": the level file " + textPath + " is missing");
    // An empty folder entry skips the grid without a warning, as for the daily set.
    if (language < static_cast<int>(pathsLevelGrid.size()) &&
        !pathsLevelGrid[static_cast<std::size_t>(language)].empty()) {
        const std::string gridPath =
            pathsLevelGrid[static_cast<std::size_t>(language)] + "/" + fileName + "_Data";
        std::string gridError;
        if (files && files->Exists(gridPath))
            level->levelDataJson = files->ReadText(gridPath, LevelDataJson::MAX_FILE_BYTES, &gridError);
        if (!gridError.empty()) {
            level->gridFileError = "is " + gridError;
            ww::Log::Warn("[LevelsModeData] " + name + ": the grid file " + gridPath + " is refused: it is " +
                          gridError);
        } else if (!level->levelDataJson) {
            ww::Log::Warn("[LevelsModeData] " + name + ": the grid file " + gridPath + " is missing");
        }
    }
    level->ID = levelId;
    level->gameMode = static_cast<int>(gameMode) - 1;
    slot = std::move(level);
    return slot.get();
}
