#pragma once
// One level of a level set: its id, its set's mode number, the text of its level file and of its grid
// file (none when the level has no grid file), and its target words, which the mode that builds the
// level fills. The word state lives only here, in memory; completion is saved elsewhere.
//
// Limits of a level text file (classic and daily levels alike): MAX_TEXT_BYTES 64 KiB and
// MAX_TEXT_LINES 1,000. The packaged files hold at most 216 bytes and 17 lines (a title, a quotation
// and its author, a few words); a file past either is refused as a whole when the level is read.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/LevelDataJson.h"
#include "core/WordData.h"

class LevelData {
public:
    static constexpr std::size_t MAX_TEXT_BYTES = std::size_t{64} << 10;
    static constexpr std::size_t MAX_TEXT_LINES = 1000;

    std::string levelName;
    int ID = 0;
    int gameMode = 0; // the level set's GameMode value minus 1: classic 0, daily 1
    std::string lettersInLevel;
    std::string asset;                        // the level text file
    std::optional<std::string> levelDataJson; // the grid file; none when there is no such file
    std::string gridFileError; // why the grid file was refused unread (too large); empty otherwise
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
    // `error`, when given, receives why the text is not a usable grid record.
    std::optional<LevelDataJson> GetLevelDataJson(std::string* error = nullptr) const;
    // Why a level text file cannot be used as one (beyond the limits above); empty when it can.
    static std::string CheckText(std::string_view text);
    // The level text file split at line feeds.
    std::vector<std::string> Lines() const;

    static std::string CompletionKey(int modeNumber, int levelId, int language);

private:
    std::string Line(std::size_t index) const;
};
