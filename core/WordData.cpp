/*
 * Tracks which cells of a word are revealed; IsCompleted turns true once all are, and stays so
 * until Setup or SetFoundWord clears it.
 */
#include "core/WordData.h"

void WordData::Setup() {
    lettersDictionary.clear();
    hintIndex = 0;
    completed = false;
}

void WordData::VisibleLetter(LetterTextBase* cell, bool visible) {
    for (auto& entry : lettersDictionary)
        if (entry.first == cell) {
            entry.second = visible;
            return;
        }
    lettersDictionary.emplace_back(cell, visible);
}

bool WordData::IsCompleted() {
    if (completed)
        return true;
    // Without this, a word with no cells would pass the loop as completed.
    if (lettersDictionary.empty())
        return false;
    for (const auto& entry : lettersDictionary)
        if (!entry.second)
            return false;
    completed = true;
    return true;
}
