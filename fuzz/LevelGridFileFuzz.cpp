// The grid file of a classic level (core/LevelDataJson.h) and the board's check of it
// (play/WordNormalMode.h), as the game reads a level before it builds the board: the file, its three
// lists, then whether the grid fits its words. A file that is taken stays within its limits; lists
// that are read are the board's size; a grid the board accepts has every word inside it.
// Its limit is 64 KiB: the inputs may be a little longer, so that the limit is crossed too.
// libFuzzer: -max_len=66000 -dict=fuzz/dict/json.dict
#include <cstdint>

#include "core/LevelDataJson.h"
#include "fuzz/FuzzCheck.h"
#include "play/WordNormalMode.h"

namespace {

template <class Rows>
bool BoardSized(const Rows& rows, const LevelDataJson& grid) {
    if (rows.size() != static_cast<std::size_t>(grid.x))
        return false;
    for (const auto& row : rows)
        if (row.size() != static_cast<std::size_t>(grid.y))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    LevelDataJson grid;
    std::string error;
    if (!LevelDataJson::FromJson(text, grid, &error)) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    FUZZ_CHECK(text.size() <= LevelDataJson::MAX_FILE_BYTES);
    FUZZ_CHECK(grid.x >= 0 && grid.x <= LevelDataJson::MAX_SIDE && grid.y >= 0 &&
               grid.y <= LevelDataJson::MAX_SIDE);
    const auto words = grid.GetWordPositions();
    FUZZ_CHECK(words.size() <= LevelDataJson::MAX_WORDS);
    const auto coins = grid.GetCoinBonus();
    FUZZ_CHECK(coins.empty() || BoardSized(coins, grid));
    const auto letters = grid.GetGridCharacters();
    FUZZ_CHECK(letters.empty() || BoardSized(letters, grid));
    if (!WordNormalMode::CheckGrid(grid).empty())
        return 0;
    FUZZ_CHECK(grid.x >= 1 && grid.x <= WordNormalMode::MAX_GRID_SIDE && grid.y >= 1 &&
               grid.y <= WordNormalMode::MAX_GRID_SIDE);
    FUZZ_CHECK(!words.empty() && BoardSized(coins, grid) && BoardSized(letters, grid));
    for (const auto& word : words) {
        const auto length = static_cast<int>(WordNormalMode::SplitLetters(word.word).size());
        FUZZ_CHECK(length >= 1 && word.startX >= 0 && word.startY >= 0);
        FUZZ_CHECK((word.vertical ? word.startX + length : word.startX + 1) <= grid.x);
        FUZZ_CHECK((word.vertical ? word.startY + 1 : word.startY + length) <= grid.y);
    }
    return 0;
}
