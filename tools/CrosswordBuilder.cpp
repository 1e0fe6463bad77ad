/*
 * Builds a crossword greedily from a ranked word pool, several times over, and returns the
 * best-scoring board. Each attempt puts the first pool word in the middle of a large canvas, then
 * keeps adding the word and position with the highest score among those that cross a placed word
 * and pass Fits. The result is moved to its own origin, checked by Crossword::Check and scored as
 * a whole. Random noise and the direction of the first word make the attempts differ, and the seed
 * drives the noise.
 */
#include "tools/CrosswordBuilder.h"

#include <algorithm>
#include <random>

namespace tools {

namespace {

// The side of the working area. The first word is centred in it, which leaves room to grow in
// every direction before the final shift to (0, 0).
constexpr int CANVAS = 40;

// The working area of one attempt. Callers test a position with Fits and then call Place, which
// checks nothing itself and indexes the arrays directly.
struct Canvas {
    char32_t cell[CANVAS][CANVAS] = {};
    // Bit 1: covered by a horizontal word, bit 2: by a vertical word.
    unsigned char dir[CANVAS][CANVAS] = {};
    // The bounds start inside out, so the first Place sets all four through min and max. They mean
    // nothing while words is empty.
    int minL = CANVAS, maxL = -1, minC = CANVAS, maxC = -1;
    int filled = 0;
    std::vector<WordPlacement> words;

    char32_t At(int l, int c) const {
        return (l < 0 || l >= CANVAS || c < 0 || c >= CANVAS) ? 0 : cell[l][c];
    }

    // Number of crossings if the word fits at (l, c), -1 when it breaks a rule or the size limits.
    int Fits(const std::u32string& w, bool vertical, int l, int c, int maxLines, int maxCells) const {
        int n = static_cast<int>(w.size());
        int dl = vertical ? 1 : 0, dc = vertical ? 0 : 1;
        int endL = l + dl * (n - 1), endC = c + dc * (n - 1);
        // The outermost ring stays free, so the direct array reads below are within range.
        if (l < 1 || c < 1 || endL >= CANVAS - 1 || endC >= CANVAS - 1) {
            return -1;
        }
        if (!words.empty()) {
            // The limits apply to the box around all words including the new one, not to the word
            // alone.
            int nl = std::max(maxL, endL) - std::min(minL, l) + 1;
            int nc = std::max(maxC, endC) - std::min(minC, c) + 1;
            if (nl > maxLines || nc > maxCells) {
                return -1;
            }
        } else if (n > (vertical ? maxLines : maxCells)) {
            return -1;
        }
        // The cells just before and just after the word must be empty, or it would merge with a
        // neighbour into a longer run.
        if (At(l - dl, c - dc) != 0 || At(endL + dl, endC + dc) != 0) {
            return -1;
        }
        int crossings = 0;
        unsigned char bit = vertical ? 2 : 1;
        for (int i = 0; i < n; ++i) {
            int pl = l + dl * i, pc = c + dc * i;
            char32_t here = cell[pl][pc];
            if (here != 0) {
                // A filled cell is usable only if it holds the same letter and no word of this
                // direction covers it yet.
                if (here != w[i] || (dir[pl][pc] & bit)) {
                    return -1;
                }
                ++crossings;
            } else {
                // A new letter must not touch anything sideways.
                if (At(pl + dc, pc + dl) != 0 || At(pl - dc, pc - dl) != 0) {
                    return -1;
                }
            }
        }
        // The word would add no new letter, because all its cells are already filled.
        if (crossings == n) {
            return -1;
        }
        // Each word after the first has to cross something, which keeps the board in one piece.
        if (!words.empty() && crossings == 0) {
            return -1;
        }
        return crossings;
    }

    void Place(const std::u32string& w, bool vertical, int l, int c) {
        int dl = vertical ? 1 : 0, dc = vertical ? 0 : 1;
        for (size_t i = 0; i < w.size(); ++i) {
            int pl = l + dl * static_cast<int>(i), pc = c + dc * static_cast<int>(i);
            // Counts new cells only; a crossing cell was counted with the earlier word.
            if (cell[pl][pc] == 0) {
                ++filled;
            }
            cell[pl][pc] = w[i];
            dir[pl][pc] |= vertical ? 2 : 1;
        }
        minL = std::min(minL, l);
        minC = std::min(minC, c);
        maxL = std::max(maxL, l + dl * (static_cast<int>(w.size()) - 1));
        maxC = std::max(maxC, c + dc * (static_cast<int>(w.size()) - 1));
        words.push_back({w, vertical, l, c});
    }
};

struct Attempt {
    Crossword board;
    double score = -1e18;
};

} // namespace

Crossword CrosswordBuilder::Build(const std::vector<std::u32string>& pool, size_t maxWords,
                                  uint64_t seed) const {
    if (pool.empty() || maxWords == 0) {
        return {};
    }
    std::mt19937_64 rng(seed);
    Attempt best;
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        // Attempt 0 is purely greedy. The others cycle through four noise strengths: attempts 1,
        // 2, 3 and 4 use 3.0, 5.5, 8.0 and 0.5.
        double noise = attempt == 0 ? 0.0 : 0.5 + 2.5 * (attempt % 4);
        std::uniform_real_distribution<double> jitter(0.0, 1.0);
        Canvas canvas;
        bool firstVertical = attempt % 2 == 1;
        const std::u32string& first = pool[0];
        // Centres the word along its direction: with 7 letters it starts at 20 - 3 = 17 and ends
        // at 23.
        int start = CANVAS / 2 - static_cast<int>(first.size()) / 2;
        if (canvas.Fits(first, firstVertical, firstVertical ? start : CANVAS / 2,
                        firstVertical ? CANVAS / 2 : start, MAX_LINES, MAX_CELLS) < 0) {
            // A word too long for one direction may still fit the other. If both fail, no attempt
            // could place it, so an empty board is returned.
            firstVertical = !firstVertical;
            if (canvas.Fits(first, firstVertical, firstVertical ? start : CANVAS / 2,
                            firstVertical ? CANVAS / 2 : start, MAX_LINES, MAX_CELLS) < 0) {
                return {};
            }
        }
        canvas.Place(first, firstVertical, firstVertical ? start : CANVAS / 2,
                     firstVertical ? CANVAS / 2 : start);
        std::vector<bool> used(pool.size(), false);
        used[0] = true;
        while (canvas.words.size() < maxWords) {
            double bestScore = -1e18;
            size_t bestWord = 0;
            WordPlacement bestPlace;
            bool found = false;
            // Index 0 is skipped because the first pool word is already on the canvas.
            for (size_t k = 1; k < pool.size(); ++k) {
                if (used[k]) {
                    continue;
                }
                const std::u32string& w = pool[k];
                // Crossing candidates: every placed letter equal to one of the word's letters.
                for (const WordPlacement& p : canvas.words) {
                    for (size_t i = 0; i < p.word.size(); ++i) {
                        for (size_t j = 0; j < w.size(); ++j) {
                            if (p.word[i] != w[j]) {
                                continue;
                            }
                            bool vertical = !p.vertical;
                            int cl = p.line + (p.vertical ? static_cast<int>(i) : 0);
                            int cc = p.cell + (p.vertical ? 0 : static_cast<int>(i));
                            // Steps back from the shared cell to the new word's start. If a
                            // horizontal word at (20, 17) shares its letter i = 2, the cell is
                            // (20, 19); with j = 1 the vertical word starts at (19, 19).
                            int l = cl - (vertical ? static_cast<int>(j) : 0);
                            int c = cc - (vertical ? 0 : static_cast<int>(j));
                            int crossings = canvas.Fits(w, vertical, l, c, MAX_LINES, MAX_CELLS);
                            if (crossings < 0) {
                                continue;
                            }
                            int endL = l + (vertical ? static_cast<int>(w.size()) - 1 : 0);
                            int endC = c + (vertical ? 0 : static_cast<int>(w.size()) - 1);
                            int nl = std::max(canvas.maxL, endL) - std::min(canvas.minL, l) + 1;
                            int nc = std::max(canvas.maxC, endC) - std::min(canvas.minC, c) + 1;
                            // Growth is the increase in the box's area: from 5x7 to 6x7 it is 42 -
                            // 35 = 7.
                            int oldArea = (canvas.maxL - canvas.minL + 1) * (canvas.maxC - canvas.minC + 1);
                            double growth = nl * nc - oldArea;
                            // Crossings make a board feel like a crossword; growth makes it sparse;
                            // earlier pool words are the more common ones.
                            double score = 12.0 * crossings - 0.9 * growth - 0.35 * static_cast<double>(k) -
                                           0.6 * std::abs(nl - nc) + 0.8 * static_cast<double>(w.size());
                            if (noise > 0) {
                                score += noise * jitter(rng);
                            }
                            // The strict comparison keeps the first candidate on a tie.
                            if (score > bestScore) {
                                bestScore = score;
                                bestWord = k;
                                bestPlace = {w, vertical, l, c};
                                found = true;
                            }
                        }
                    }
                }
            }
            // No unused word fits any more, so the board stays smaller than maxWords.
            if (!found) {
                break;
            }
            used[bestWord] = true;
            canvas.Place(bestPlace.word, bestPlace.vertical, bestPlace.line, bestPlace.cell);
        }
        // Move the board to its own origin.
        std::vector<WordPlacement> words = canvas.words;
        // Shifts the box so that its top left cell becomes (0, 0), as the board's grid expects.
        for (WordPlacement& w : words) {
            w.line -= canvas.minL;
            w.cell -= canvas.minC;
        }
        Crossword board(std::move(words), canvas.maxL - canvas.minL + 1, canvas.maxC - canvas.minC + 1);
        // A board with any defect is dropped whole. A pool that repeats a word can cause this,
        // since used goes by index.
        if (!board.Check().empty()) {
            continue;
        }
        double placedRank = 0;
        for (const WordPlacement& w : board.Words()) {
            // Adds up pool positions, so boards made of earlier words lose less: positions 0, 2
            // and 5 sum to 7 and cost 1.4.
            placedRank += static_cast<double>(std::find(pool.begin(), pool.end(), w.word) - pool.begin());
        }
        // The word count dominates: one more word is worth 100, while a crossing brings 6.
        double score = 100.0 * static_cast<double>(board.Words().size()) + 6.0 * board.Crossings() +
                       40.0 * board.Density() - 0.2 * placedRank -
                       1.5 * std::abs(board.Lines() - board.Cells());
        if (score > best.score) {
            best.score = score;
            // Moving the board is fine here because its score has already been computed.
            best.board = std::move(board);
        }
    }
    // Still the default empty board if every attempt was dropped.
    return best.board;
}

} // namespace tools
