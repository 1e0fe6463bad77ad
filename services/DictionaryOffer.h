#pragma once
// What the dictionary popups are shown with: the word and whether the player has found it (a word not
// found yet is shown masked and costs more). A copy, so the popup never holds a board's word that a
// new level has replaced.
#include <string>

struct DictionaryOffer {
    std::string word;
    bool found = false;
};
