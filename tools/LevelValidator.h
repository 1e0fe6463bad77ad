#pragma once

#include "tools/Language.h"

#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tools {

// Checks the packaged content of data/ exactly as the game reads it: every classic and daily level of
// every language, the extra-word lists and the house-ads file. A malformed file is reported as a defect,
// never a crash. It only reads; it never repairs a file.
class LevelValidator {
public:
    int CLASSIC_LEVELS = 1700;
    int DAILY_LEVELS_MIN = 365;
    int MAX_WHEEL_LETTERS = 7;
    int MIN_TARGET_WORDS = 3;
    int MIN_WORD_LETTERS = 3;
    int MAX_BOARD_LINES = 10;
    int MAX_BOARD_CELLS = 10;
    int MIN_COINS = 1;
    int MAX_COINS = 4;
    int MIN_DAILY_WORDS = 2;
    int MAX_DAILY_WORDS = 6;
    // A daily quote must fit the play area: not too long, and no token wider than a row.
    int MAX_QUOTE_LETTERS = 150;
    int MAX_TOKEN_LETTERS = 16;

    struct Defect {
        std::string file;
        std::string message;
    };

    struct Summary {
        std::string language;
        int classicLevels = 0;
        int dailyLevels = 0;
        int extraWords = 0;
        int defects = 0;
    };

    explicit LevelValidator(std::string dataDir);
    // Optional review lists (<dir>/<code>.txt, one word a line) of words no level may use.
    void SetBlocklistDir(std::string dir) { blocklistDir = std::move(dir); }

    std::vector<Defect> ValidateAll();
    const std::vector<Summary>& Summaries() const { return summaries; }

    // One classic level's files; `letterSet` receives the sorted wheel letters for the uniqueness check.
    std::vector<std::string> CheckClassic(std::string_view text, std::string_view grid,
                                          const Language& language,
                                          const std::unordered_set<std::string>& extraWords,
                                          const std::set<std::string>& blocked, std::string& letterSet) const;
    std::vector<std::string> CheckDaily(std::string_view text, const std::set<std::string>& blocked) const;
    // The house-ads file: the list wrapper of objects whose two addresses are absolute http or https
    // addresses (what the URL opener accepts).
    static std::vector<std::string> CheckHouseAds(std::string_view text);
    // The extra-word list as the game loads it; bad lines are appended to `defects`.
    static std::unordered_set<std::string> ReadExtraWords(std::string_view text, const Language& language,
                                                          std::vector<std::string>& defects);

private:
    std::string dataDir;
    std::string blocklistDir;
    std::vector<Summary> summaries;
};

} // namespace tools
