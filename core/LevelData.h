#pragma once
// One level of a level set: its id, its set's mode number, the text of its level file and of its grid
// file (none when the level has no grid file), and its target words, which the mode that builds the
// level fills. The word state lives only here, in memory; completion is saved elsewhere.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/LevelDataJson.h"
#include "core/WordData.h"

class LevelData {
public:
    std::string levelName;
    int ID = 0;
    int gameMode = 0; // the level set's GameMode value minus 1: classic 0, daily 1
    std::string lettersInLevel;
    std::string asset;                        // the level text file
    std::optional<std::string> levelDataJson; // the grid file; none when there is no such file
    std::vector<std::unique_ptr<WordData>> wordsOnLevel;
    int WordsLength = 0;

    std::string GetTitle();
    std::string GetQuoteFull() const { return Line(1); }
    std::string GetAuthorQuote() const { return Line(2); }
    int GetWordLength();
    bool IsWin() const;
    // "level_" + mode number + "_" + id + "_" + current language index.
    std::string KeyLevelCompleteNormalMode() const;
    WordData* SearchWordData(const std::string& selectedWord) const;
    WordData* SearchWordDataNotComplete() const;
    void ClearDataWhenReplay();

    // The grid record; none (with a diagnostic line when the text is malformed) without a usable file.
    std::optional<LevelDataJson> GetLevelDataJson() const;
    // The level text file split at line feeds.
    std::vector<std::string> Lines() const;

    static std::string CompletionKey(int modeNumber, int levelId, int language);

private:
    std::string Line(std::size_t index) const;
};
