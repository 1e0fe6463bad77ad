#pragma once
// The grid file of a classic level: board size, wheel letters and three nested list texts (word
// positions, coin cells, grid letters), each a list in the wrapper form of JsonArray. Reading never
// throws: a malformed file or list gives an error message, and the list readers answer an empty list
// (with a diagnostic line) rather than a partial one, so the board is either whole or not built.
#include <string>
#include <vector>

#include "core/WordPosition.h"

struct LevelDataJson {
    int x = 0;
    int y = 0;
    std::string lettersInLevel;
    std::string dataWords;
    std::string datalettersHasCoinBonus;
    std::string dataGridCharacters;

    // Reads a grid file's text; false with the reason when it is not a grid record.
    static bool FromJson(const std::string& text, LevelDataJson& out, std::string* error = nullptr);

    // The word positions in file order.
    std::vector<WordPosition> GetWordPositions() const;
    // x lines of y flags, top line first; empty when the list is shorter than the board.
    std::vector<std::vector<bool>> GetCoinBonus() const;
    // x lines of y upper-cased letters ("" for a cell without a letter); empty when too short.
    std::vector<std::vector<std::string>> GetGridCharacters() const;
};
