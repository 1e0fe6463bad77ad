/*
 * Turns the text of a grid file into a checked record and unpacks the lists it carries. The lists
 * are JSON texts stored inside string members, so they are decoded a second time. FromJson checks
 * the sides, the wheel letters and the word positions before it fills the output, but keeps the
 * coin and character lists as raw text. Those two are first decoded by their getters, which log a
 * warning and return an empty list on failure, so a record accepted by FromJson can still yield an
 * empty board.
 */
#include "core/LevelDataJson.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/JsonArray.h"
#include "core/TextCase.h"
#include "platform/JsonLimits.h"
#include "platform/Log.h"

using nlohmann::ordered_json;

namespace {

// Returns false so that a check can give its reason and leave in one statement; the reason is
// dropped when no `error` was passed.
bool Fail(std::string* error, std::string why) {
    if (error)
        *error = std::move(why);
    return false;
}

// The value as an int when it is a whole number from `low` to `high`.
bool IntIn(const ordered_json& value, std::int64_t low, std::int64_t high, int& out) {
    // A number written with a fraction, such as 3.0, is parsed as a float and refused here.
    if (!value.is_number_integer())
        return false;
    // Large unsigned values must be compared as unsigned: 18446744073709551615 read as a signed
    // number would be -1 and pass as a start position. This branch does not test `low`, so it
    // relies on `low` being 0 or less and `high` not being negative.
    if (value.is_number_unsigned() ? value.get<std::uint64_t>() > static_cast<std::uint64_t>(high)
                                   : (value.get<std::int64_t>() < low || value.get<std::int64_t>() > high))
        return false;
    out = static_cast<int>(value.get<std::int64_t>());
    return true;
}

// UTF-8 characters: every byte that does not continue a character starts one.
std::size_t Characters(const std::string& text) {
    // Continuation bytes have the form 10xxxxxx, which the mask C0 reduces to 80. "É" is the bytes
    // C3 89, so it counts 1 + 0 = 1.
    std::size_t n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// The word positions of a dataWords text; false with the reason for the first one that cannot be read.
bool ReadWordPositions(const std::string& text, std::vector<WordPosition>& out, std::string& error) {
    std::vector<std::string> items;
    if (!JsonArray::FromJson(text, items, &error, LevelDataJson::LIMITS)) {
        error = "dataWords cannot be read: " + error;
        return false;
    }
    if (items.size() > LevelDataJson::MAX_WORDS) {
        error = "dataWords holds " + std::to_string(items.size()) + " words, more than " +
                std::to_string(LevelDataJson::MAX_WORDS);
        return false;
    }
    constexpr std::int64_t INT_LOW = std::numeric_limits<int>::min(),
                           INT_HIGH = std::numeric_limits<int>::max();
    std::vector<WordPosition> words;
    for (std::size_t i = 0; i < items.size(); ++i) {
        ordered_json w;
        WordPosition p;
        // Each item is itself the text of a JSON object. When it cannot be read, the lookups below
        // fall back to end() instead of searching a value that is not an object.
        const bool read = ww::ReadJson(items[i], LevelDataJson::LIMITS, w).Ok() && w.is_object();
        auto word = read ? w.find("word") : w.end();
        auto vertical = read ? w.find("vertical") : w.end();
        auto sx = read ? w.find("startX") : w.end();
        auto sy = read ? w.find("startY") : w.end();
        // The order matters: each end() test comes before the iterator is used. The start
        // positions are held to the range of int, not to the sides of the board.
        if (!read || word == w.end() || !word->is_string() || vertical == w.end() ||
            !vertical->is_boolean() || sx == w.end() || !IntIn(*sx, INT_LOW, INT_HIGH, p.startX) ||
            sy == w.end() || !IntIn(*sy, INT_LOW, INT_HIGH, p.startY)) {
            error = "word position " + std::to_string(i) + " cannot be read";
            return false;
        }
        p.word = word->get<std::string>();
        p.vertical = vertical->get<bool>();
        words.push_back(std::move(p));
    }
    // Assigned after the whole list has been read, so one bad word refuses the list and leaves
    // `out` as it was.
    out = std::move(words);
    return true;
}

// The x by y rows of a list of row texts, each row a JsonArray list of T.
template <class T>
std::vector<std::vector<T>> ReadRows(const std::string& text, int x, int y, const char* what) {
    // Two layers: the outer list holds x row texts, and each of those decodes to a list of y
    // cells.
    std::vector<std::string> rows;
    std::string error;
    if (!JsonArray::FromJson(text, rows, &error, LevelDataJson::LIMITS)) {
        ww::Log::Warn(std::string("[LevelDataJson] ") + what + " cannot be read: " + error);
        return {};
    }
    // Surplus rows are allowed and ignored: with x = 2, a list of three rows uses the first two.
    if (x < 0 || y < 0 || static_cast<int>(rows.size()) < x) {
        ww::Log::Warn(std::string("[LevelDataJson] ") + what + " has fewer lines than the board");
        return {};
    }
    std::vector<std::vector<T>> out;
    for (int i = 0; i < x; ++i) {
        std::vector<T> cells;
        // One unusable row drops the whole result, so a caller gets either exactly x rows of y
        // cells or nothing. An empty result alone does not prove a failure, since x = 0 gives one
        // too.
        if (!JsonArray::FromJson(rows[static_cast<std::size_t>(i)], cells, &error, LevelDataJson::LIMITS) ||
            static_cast<int>(cells.size()) < y) {
            ww::Log::Warn(std::string("[LevelDataJson] ") + what + " line " + std::to_string(i) +
                          " cannot be read or is shorter than the board");
            return {};
        }
        // Cuts surplus cells; the check above has ruled out a shorter row, so this never pads.
        cells.resize(static_cast<std::size_t>(y));
        out.push_back(std::move(cells));
    }
    return out;
}

} // namespace

bool LevelDataJson::FromJson(const std::string& text, LevelDataJson& out, std::string* error) {
    ordered_json j;
    if (const auto read = ww::ReadJson(text, LIMITS, j); !read.Ok())
        return Fail(error, read.error);
    if (!j.is_object())
        return Fail(error, "not a JSON object");
    LevelDataJson r;
    // Both sides go through the same check, with a pointer to the field each one fills. A side of
    // 0 is accepted.
    for (auto [name, field] : {std::pair{"x", &r.x}, std::pair{"y", &r.y}}) {
        auto it = j.find(name);
        if (it == j.end() || !IntIn(*it, 0, MAX_SIDE, *field))
            return Fail(error, std::string("\"") + name + "\" must be a whole number from 0 to " +
                                   std::to_string(MAX_SIDE));
    }
    // A missing member and one that is not text fail alike.
    auto str = [&](const char* name, std::string& field) {
        auto it = j.find(name);
        if (it == j.end() || !it->is_string())
            return false;
        field = it->get<std::string>();
        return true;
    };
    if (!str("lettersInLevel", r.lettersInLevel) || !str("dataWords", r.dataWords) ||
        !str("datalettersHasCoinBonus", r.datalettersHasCoinBonus) ||
        !str("dataGridCharacters", r.dataGridCharacters))
        return Fail(error, "a text member is missing");
    // Counted in characters, not bytes, so that accented letters do not use up the limit twice.
    if (const std::size_t letters = Characters(r.lettersInLevel); letters > MAX_WHEEL_LETTERS)
        return Fail(error, "it has " + std::to_string(letters) + " wheel letters, more than the " +
                               std::to_string(MAX_WHEEL_LETTERS) + " of the wheel");
    // Decoded here just to refuse a bad list early; the result is dropped and the record keeps the
    // text.
    std::vector<WordPosition> words;
    std::string why;
    if (!ReadWordPositions(r.dataWords, words, why))
        return Fail(error, why);
    // Reached after the checks have passed, so a refused text leaves `out` unchanged.
    out = std::move(r);
    return true;
}

std::vector<WordPosition> LevelDataJson::GetWordPositions() const {
    std::vector<WordPosition> words;
    std::string error;
    // Decodes the text again on each call, so a caller that needs the words repeatedly does better
    // to keep the result.
    if (!ReadWordPositions(dataWords, words, error)) {
        ww::Log::Warn("[LevelDataJson] " + error);
        return {};
    }
    return words;
}

std::vector<std::vector<bool>> LevelDataJson::GetCoinBonus() const {
    return ReadRows<bool>(datalettersHasCoinBonus, x, y, "datalettersHasCoinBonus");
}

std::vector<std::vector<std::string>> LevelDataJson::GetGridCharacters() const {
    auto rows = ReadRows<std::string>(dataGridCharacters, x, y, "dataGridCharacters");
    // Upper case matches what LetterTextBase::GetLetter returns, whatever case the file uses.
    for (auto& row : rows)
        for (auto& cell : row)
            cell = TextCase::ToUpper(cell);
    return rows;
}
