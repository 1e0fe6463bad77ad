#pragma once

#include "tools/Crossword.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// Searches a compact, well-crossed crossword for a pool of words. The first pool word is always placed
// first; the others are tried in pool order of preference (most wanted first). Every attempt is a
// greedy build with a little seeded noise; the best attempt wins. The same pool, settings and seed give
// the same board. It never returns a board that breaks the rules Crossword::Check enforces.
class CrosswordBuilder {
public:
    int MAX_LINES = 10;
    int MAX_CELLS = 10;
    int ATTEMPTS = 160;

    // Returns a board of at most maxWords words (empty Crossword when the first word cannot even start
    // one). Fewer words are placed when the pool does not allow more.
    Crossword Build(const std::vector<std::u32string>& pool, size_t maxWords, uint64_t seed) const;
};

} // namespace tools
