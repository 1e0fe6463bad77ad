#pragma once

#include "tools/Crossword.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// A classic level as the generator made it: the wheel letters, the board and its coin cells.
struct ClassicLevel {
    int id = 0;
    std::u32string wheel;
    Crossword board;
    // coins[line][cell]: the cell carries a coin bonus.
    std::vector<std::vector<bool>> coins;
};

// A daily level: a quotation with the target words taken from it as written.
struct DailyLevel {
    std::string title;
    std::string quote;
    std::string author;
    std::vector<std::string> words;
    // Where the quote came from; written on the file's last line, which the game never reads.
    std::string source;
};

// A level grid file read back: what the game's board builder would see, or why it cannot read it.
struct GridFile {
    std::string error;
    int lines = 0;
    int cells = 0;
    std::string lettersInLevel;
    std::vector<WordPlacement> words;
    // Upper-cased cell letters; each entry of a line is one cell's text (normally one letter).
    std::vector<std::vector<std::string>> cellTexts;
    std::vector<std::vector<bool>> coins;
    bool Ok() const { return error.empty(); }
};

// Writes and reads the game's packaged level files: the level text file, the level grid file with its
// nested JSON texts, and the extra-word list. Readers follow the game's own reading rules exactly and
// report a malformed file as a message; they never throw.
class LevelFiles {
public:
    static std::string ClassicText(const ClassicLevel& level);
    static std::string ClassicGrid(const ClassicLevel& level);
    static std::string DailyText(const DailyLevel& level);
    static std::string WordList(const std::vector<std::string>& words);

    // Splits at line feeds; a carriage return stays part of its line.
    static std::vector<std::string> SplitLines(std::string_view text);
    // The game's word count of a level text file.
    static int WordLength(std::string_view text);
    // The daily level's word list as the game reads it (lines 3 to the one before the last).
    static std::vector<std::string> DailyWords(std::string_view text);
    static GridFile ReadGrid(std::string_view text);

    static std::optional<std::string> ReadFile(const std::string& path, std::string* error = nullptr);
    // Writes through a temporary file and a rename so that an interrupted run leaves no half file.
    static bool WriteFile(const std::string& path, std::string_view content, std::string* error = nullptr);
};

} // namespace tools
