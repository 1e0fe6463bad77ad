#pragma once
// The grid file of a classic level: board size, wheel letters and three nested list texts (word
// positions, coin cells, grid letters), each a list in the wrapper form of JsonArray. Reading never
// throws: a malformed file or list gives an error message, and the list readers answer an empty list
// (with a diagnostic line) rather than a partial one, so the board is either whole or not built.
//
// Limits, far above what the packaged files hold (at most 3.5 KB, a 10 x 10 board, 14 words, 7
// wheel letters) and what the board lays out (30 x 30, WordNormalMode): MAX_FILE_BYTES 64 KiB;
// "x" and "y" from 0 to MAX_SIDE 100; at most MAX_WHEEL_LETTERS characters in "lettersInLevel",
// the game's wheel of seven (ConstValue::MAX_LETTER_IN_GAME); at most MAX_WORDS 100 word positions,
// each start a number an int holds. The file and each nested list are read within LIMITS (20,000
// values, 16 members per object). FromJson refuses a file past any of them, so nothing of it reaches
// the board or the wheel; whether the lists fit the board is the board's check.
#include <cstddef>
#include <string>
#include <vector>

#include "core/ConstValue.h"
#include "core/WordPosition.h"
#include "platform/JsonLimits.h"

struct LevelDataJson {
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t{64} << 10;
    static constexpr int MAX_SIDE = 100;
    static constexpr int MAX_WHEEL_LETTERS = ConstValue::MAX_LETTER_IN_GAME;
    static constexpr std::size_t MAX_WORDS = 100;
    static constexpr ww::JsonLimits LIMITS{.maxBytes = MAX_FILE_BYTES, .maxValues = 20'000, .maxMembers = 16};

    int x = 0;
    int y = 0;
    std::string lettersInLevel;
    std::string dataWords;
    std::string datalettersHasCoinBonus;
    std::string dataGridCharacters;

    // Reads a grid file's text; false with the reason when it is not a grid record within the limits.
    static bool FromJson(const std::string& text, LevelDataJson& out, std::string* error = nullptr);

    // The word positions in file order.
    std::vector<WordPosition> GetWordPositions() const;
    // x lines of y flags, top line first; empty when the list is shorter than the board.
    std::vector<std::vector<bool>> GetCoinBonus() const;
    // x lines of y upper-cased letters ("" for a cell without a letter); empty when too short.
    std::vector<std::vector<std::string>> GetGridCharacters() const;
};
