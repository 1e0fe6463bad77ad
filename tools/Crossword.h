#pragma once

#include <string>
#include <vector>

namespace tools {

// One target word on a board: `line` is the board line of its first letter (0 = top), `cell` its
// position within the line (0 = leftmost). A vertical word advances in the line index.
struct WordPlacement {
    std::u32string word;
    bool vertical = false;
    int line = 0;
    int cell = 0;
};

// A finished crossword board: the words, the board size and the letter of every cell. It checks the
// rules every level board must keep (one connected grid, words cross only at equal letters, no word
// touches another sideways or end to end) and measures the board; it does not search for layouts.
class Crossword {
public:
    Crossword() = default;
    // Builds the cells from the words; a word that conflicts with another still gets written so that
    // Check reports the conflict.
    Crossword(std::vector<WordPlacement> words, int lines, int cells);
    // Takes the cells as they were stored, for checking a board read back from a file.
    Crossword(std::vector<WordPlacement> words, std::vector<std::u32string> grid);

    const std::vector<WordPlacement>& Words() const { return words; }
    int Lines() const { return lines; }
    int Cells() const { return cells; }
    // The letter at (line, cell), 0 for an empty cell or a position outside the board.
    char32_t At(int line, int cell) const;

    // Every broken rule as one readable sentence; empty when the board is sound.
    std::vector<std::string> Check() const;

    int FilledCells() const;
    // Cells shared by two words.
    int Crossings() const;
    // Average number of other words each word crosses.
    double CrossingsPerWord() const;
    // Filled cells over the area of the board.
    double Density() const;

private:
    std::vector<WordPlacement> words;
    std::vector<std::u32string> grid;
    int lines = 0;
    int cells = 0;
};

} // namespace tools
