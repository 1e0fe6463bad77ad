#pragma once
// One target word of a level: where it lies on the board, how many of its letters hints revealed,
// whether it counts as found, and its board cells with whether each is revealed. The cells are owned
// by the board; the word only points at them and must be reset (Setup) before the board is rebuilt.
#include <string>
#include <utility>
#include <vector>

class LetterTextBase;

class WordData {
public:
    std::string word;
    bool vertical = false;
    int x = 0;
    int y = 0;
    int hintIndex = 0;
    bool completed = false;
    // The word's cells in the order they were registered, each with whether it is revealed.
    std::vector<std::pair<LetterTextBase*, bool>> lettersDictionary;

    WordData() = default;
    WordData(std::string w, bool isVertical, int line, int position)
        : word(std::move(w)), vertical(isVertical), x(line), y(position) {}

    void Setup();
    // Sets the cell's entry, adding it when missing.
    void VisibleLetter(LetterTextBase* cell, bool visible);
    void SetFoundWord(bool complete) { completed = complete; }
    // Found, or every cell revealed (which then marks it found for good).
    bool IsCompleted();
};
