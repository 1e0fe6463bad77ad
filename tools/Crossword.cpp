/*
 * Holds a crossword as a word list together with a letter grid, and checks that the two agree. The
 * grid is either written from the words or taken over as stored, with 0 marking an empty cell.
 * Check first maps each cell to the words that cover it, then uses that map to find bad overlaps,
 * stray letters and separate parts, and scans the grid itself for runs no word accounts for. The
 * measures at the end derive from the filled cells and the word lengths.
 */
#include "tools/Crossword.h"

#include "tools/Utf8.h"

#include <map>
#include <set>

namespace tools {

Crossword::Crossword(std::vector<WordPlacement> words_, int lines_, int cells_)
    : words(std::move(words_)), lines(lines_), cells(cells_) {
    // Negative sizes would turn into huge unsigned counts, so they are clamped to 0.
    grid.assign(std::max(lines, 0), std::u32string(std::max(cells, 0), U'\0'));
    for (const WordPlacement& w : words) {
        for (size_t i = 0; i < w.word.size(); ++i) {
            int l = w.line + (w.vertical ? static_cast<int>(i) : 0);
            int c = w.cell + (w.vertical ? 0 : static_cast<int>(i));
            // Letters off the board are skipped, and a filled cell keeps its first letter. In a
            // conflict the earlier word wins, and Check reports the mismatch on the later one.
            if (l >= 0 && l < lines && c >= 0 && c < cells && grid[l][c] == 0) {
                grid[l][c] = w.word[i];
            }
        }
    }
}

// The first row sets the width. Shorter rows are padded with empty cells and longer ones are cut,
// so each row can be indexed up to cells.
Crossword::Crossword(std::vector<WordPlacement> words_, std::vector<std::u32string> grid_)
    : words(std::move(words_)), grid(std::move(grid_)) {
    lines = static_cast<int>(grid.size());
    cells = grid.empty() ? 0 : static_cast<int>(grid[0].size());
    for (std::u32string& row : grid) {
        row.resize(cells, U'\0');
    }
}

char32_t Crossword::At(int line, int cell) const {
    if (line < 0 || line >= lines || cell < 0 || cell >= cells) {
        return 0;
    }
    return grid[line][cell];
}

std::vector<std::string> Crossword::Check() const {
    std::vector<std::string> defects;
    if (words.empty()) {
        defects.push_back("the board has no words");
        return defects;
    }
    // Which words cover each cell, per direction.
    std::map<std::pair<int, int>, std::vector<size_t>> cover;
    // Holds upper-case forms, so words that differ only in case count as the same word.
    std::set<std::u32string> seen;
    for (size_t k = 0; k < words.size(); ++k) {
        const WordPlacement& w = words[k];
        std::string name = Utf8::Encode(w.word);
        // A word this short is left out of the cover map, so its letter is also reported as stray
        // unless another word covers that cell.
        if (w.word.size() < 2) {
            defects.push_back("word '" + name + "' is shorter than two letters");
            continue;
        }
        if (!seen.insert(Utf8::ToUpper(w.word)).second) {
            defects.push_back("word '" + name + "' appears twice");
        }
        for (size_t i = 0; i < w.word.size(); ++i) {
            int l = w.line + (w.vertical ? static_cast<int>(i) : 0);
            int c = w.cell + (w.vertical ? 0 : static_cast<int>(i));
            if (l < 0 || l >= lines || c < 0 || c >= cells) {
                defects.push_back("word '" + name + "' runs off the board");
                // One report per word is enough; its remaining letters aren't recorded as covered.
                break;
            }
            if (grid[l][c] != w.word[i]) {
                defects.push_back("word '" + name + "' letter " + std::to_string(i + 1) +
                                  " does not match the board cell (" + std::to_string(l) + ", " +
                                  std::to_string(c) + ")");
            }
            // Recorded even when the letter differs, so that overlap and connection are judged by
            // position alone.
            cover[{l, c}].push_back(k);
        }
    }
    for (const auto& [pos, ks] : cover) {
        if (ks.size() > 2) {
            // Two words may share a cell only if one runs across and the other down.
            defects.push_back("cell (" + std::to_string(pos.first) + ", " + std::to_string(pos.second) +
                              ") is shared by more than two words");
        } else if (ks.size() == 2 && words[ks[0]].vertical == words[ks[1]].vertical) {
            defects.push_back("words '" + Utf8::Encode(words[ks[0]].word) + "' and '" +
                              Utf8::Encode(words[ks[1]].word) + "' overlap in the same direction");
        }
    }
    for (int l = 0; l < lines; ++l) {
        for (int c = 0; c < cells; ++c) {
            if (grid[l][c] != 0 && !cover.count({l, c})) {
                defects.push_back("cell (" + std::to_string(l) + ", " + std::to_string(c) +
                                  ") holds a letter that belongs to no word");
            }
        }
    }
    // Every run of two or more letters, across or down, must be exactly one word in that direction.
    std::set<std::tuple<bool, int, int, size_t>> wordRuns;
    // A run is identified by direction, start and length. CAT across at (0, 0) gives {false, 0, 0,
    // 3}; a stray S right behind it makes the run 4 long, which isn't in the set and is reported.
    for (const WordPlacement& w : words) {
        wordRuns.insert({w.vertical, w.line, w.cell, w.word.size()});
    }
    for (int dir = 0; dir < 2; ++dir) {
        // The first pass reads lines from left to right, the second reads columns from top to
        // bottom. The lambda below swaps the indices so that one loop serves both.
        bool vertical = dir == 1;
        int outer = vertical ? cells : lines;
        int inner = vertical ? lines : cells;
        for (int o = 0; o < outer; ++o) {
            int i = 0;
            while (i < inner) {
                auto at = [&](int k) { return vertical ? At(k, o) : At(o, k); };
                if (at(i) == 0) {
                    ++i;
                    continue;
                }
                int start = i;
                while (i < inner && at(i) != 0) {
                    ++i;
                }
                size_t len = static_cast<size_t>(i - start);
                // A single letter is normal here: it is a cell of a word that runs the other way.
                if (len < 2) {
                    continue;
                }
                int l = vertical ? start : o;
                int c = vertical ? o : start;
                if (!wordRuns.count({vertical, l, c, len})) {
                    std::u32string run;
                    for (int k = start; k < i; ++k) {
                        run.push_back(at(k));
                    }
                    defects.push_back(std::string("unintended ") + (vertical ? "vertical" : "horizontal") +
                                      " run '" + Utf8::Encode(run) + "' at (" + std::to_string(l) + ", " +
                                      std::to_string(c) + ")");
                }
            }
        }
    }
    // One connected grid: words linked through shared cells.
    std::vector<size_t> parent(words.size());
    // Union-find over word indices: each word starts as its own group, and words that share a cell
    // are merged.
    for (size_t k = 0; k < parent.size(); ++k) {
        parent[k] = k;
    }
    auto find = [&](size_t k) {
        while (parent[k] != k) {
            // Points k at its grandparent while climbing, which shortens the path for later
            // lookups.
            k = parent[k] = parent[parent[k]];
        }
        return k;
    };
    for (const auto& [pos, ks] : cover) {
        // Linking each further word to the first one is enough to join all words of the cell.
        for (size_t j = 1; j < ks.size(); ++j) {
            parent[find(ks[j])] = find(ks[0]);
        }
    }
    std::set<size_t> groups;
    for (size_t k = 0; k < words.size(); ++k) {
        groups.insert(find(k));
    }
    if (groups.size() > 1) {
        defects.push_back("the board falls into " + std::to_string(groups.size()) + " unconnected parts");
    }
    return defects;
}

int Crossword::FilledCells() const {
    int n = 0;
    for (const std::u32string& row : grid) {
        for (char32_t c : row) {
            n += c != 0 ? 1 : 0;
        }
    }
    return n;
}

// A cell shared by two words is counted twice in the letters but once in the grid. Words of 5 and
// 4 letters with one common cell give 9 - 8 = 1. This holds only for a board that passes Check.
int Crossword::Crossings() const {
    int letters = 0;
    for (const WordPlacement& w : words) {
        letters += static_cast<int>(w.word.size());
    }
    return letters - FilledCells();
}

// Each crossing belongs to two words, hence the factor 2: three words with two crossings average 4
// / 3.
double Crossword::CrossingsPerWord() const {
    return words.empty() ? 0.0 : 2.0 * Crossings() / static_cast<double>(words.size());
}

double Crossword::Density() const {
    return lines * cells == 0 ? 0.0 : FilledCells() / static_cast<double>(lines * cells);
}

} // namespace tools
