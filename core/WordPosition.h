#pragma once
// One word as the grid file stores it: the word, its direction and the cell of its first letter
// (startX is the board line, startY the position within the line).
#include <string>

struct WordPosition {
    std::string word;
    bool vertical = false;
    int startX = 0;
    int startY = 0;
};
