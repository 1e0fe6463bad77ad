/*
 * Turns levels into the text and nested JSON that the game loads, and reads such files back for
 * checking. The writers build strings in memory and ReadFile and WriteFile alone touch the disk,
 * so text can be checked before it is saved. On the reading side SplitLines feeds both WordLength
 * and DailyWords, while ReadGrid unpacks the JSON layers that ClassicGrid packs, so a change of
 * format has to be made on both sides. ReadGrid stops at the first problem and leaves its message
 * in the result next to whatever was read before it.
 */
#include "tools/LevelFiles.h"

#include "tools/Utf8.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tools {

using ordered_json = nlohmann::ordered_json;
using json = nlohmann::json;

namespace {

// Wraps a list in an object with one member and returns it as text: the list [true,false] becomes
// {"private_ad":[true,false]}. Callers store that text as a string value, so each level of nesting
// is escaped once more and has to be parsed separately when read.
std::string JsonArrayText(const ordered_json& items) {
    ordered_json holder = ordered_json::object();
    holder["private_ad"] = items;
    return holder.dump();
}

// Strips white space at both ends, including the carriage return that SplitLines leaves on a line.
// The cast matters because std::isspace is undefined for negative values, which bytes of UTF-8
// letters can be where char is signed.
std::string Trim(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) {
        ++a;
    }
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) {
        --b;
    }
    return std::string(s.substr(a, b - a));
}

// Accepts one optional sign followed by digits, with white space around it: " +12 " is a number,
// while "", "-" and "1.5" are not. No value is computed, so long digit strings cannot overflow.
bool IsWholeNumber(std::string_view line) {
    std::string t = Trim(line);
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        ++i;
    }
    if (i >= t.size()) {
        return false;
    }
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') {
            return false;
        }
    }
    return true;
}

// Drops spaces inside the word as well as around it, working on code points so that a multi-byte
// space goes as a whole.
std::string RemoveWhitespace(std::string_view s) {
    std::u32string out;
    for (char32_t c : Utf8::Decode(s)) {
        if (!Utf8::IsSpace(c)) {
            out.push_back(c);
        }
    }
    return Utf8::Encode(out);
}

// Parses a nested "private_ad" list; nullopt with a message when it is not one.
std::optional<json> ParseJsonArray(const json& outer, const char* member, std::string& error) {
    if (!outer.contains(member) || !outer[member].is_string()) {
        error = std::string("member \"") + member + "\" is missing or not a string";
        return std::nullopt;
    }
    // The last argument turns exceptions off: bad text gives a discarded value, which has to be
    // tested before anything is looked up in it.
    json inner = json::parse(outer[member].get<std::string>(), nullptr, false);
    if (inner.is_discarded() || !inner.is_object() || !inner.contains("private_ad") ||
        !inner["private_ad"].is_array()) {
        error = std::string("member \"") + member + "\" is not a JSON text of a \"private_ad\" list";
        return std::nullopt;
    }
    return inner["private_ad"];
}

} // namespace

std::string LevelFiles::ClassicText(const ClassicLevel& level) {
    // Line 0 the title, line 1 the word count (the whole number that stops the game's count), then the
    // words, then the wheel letters: the count over lines 2..last is words + 1, and the game subtracts 1.
    std::string out = "Level " + std::to_string(level.id + 1) + "\n";
    out += std::to_string(level.board.Words().size()) + "\n";
    for (const WordPlacement& w : level.board.Words()) {
        out += Utf8::Encode(w.word) + "\n";
    }
    out += Utf8::Encode(level.wheel);
    return out;
}

// Three layers of JSON text are nested here. Each word position is dumped to a string, those
// strings form a list, and the list is dumped again into one string member of the top object. The
// coin and letter grids are packed the same way, one text per line. The ordered JSON type keeps
// members in the order they are added; the plain type would sort them by name.
std::string LevelFiles::ClassicGrid(const ClassicLevel& level) {
    const Crossword& b = level.board;
    ordered_json words = ordered_json::array();
    for (const WordPlacement& w : b.Words()) {
        ordered_json p = ordered_json::object();
        p["word"] = Utf8::Encode(w.word);
        p["vertical"] = w.vertical;
        // X counts lines and Y counts cells within a line, in agreement with the board's "x" and
        // "y" below.
        p["startX"] = w.line;
        p["startY"] = w.cell;
        words.push_back(p.dump());
    }
    ordered_json coinLines = ordered_json::array();
    ordered_json charLines = ordered_json::array();
    for (int l = 0; l < b.Lines(); ++l) {
        ordered_json coins = ordered_json::array();
        ordered_json chars = ordered_json::array();
        for (int c = 0; c < b.Cells(); ++c) {
            // A coin table that is shorter than the board, or empty, counts as having no coin in
            // the cells it lacks.
            bool coin = l < static_cast<int>(level.coins.size()) &&
                        c < static_cast<int>(level.coins[l].size()) && level.coins[l][c];
            coins.push_back(coin);
            char32_t ch = b.At(l, c);
            // An empty cell is written as an empty string so that every line keeps its full number
            // of cells.
            chars.push_back(ch == 0 ? std::string() : Utf8::Encode(ch));
        }
        coinLines.push_back(JsonArrayText(coins));
        charLines.push_back(JsonArrayText(chars));
    }
    ordered_json top = ordered_json::object();
    top["x"] = b.Lines();
    top["y"] = b.Cells();
    top["lettersInLevel"] = Utf8::Encode(level.wheel);
    top["dataWords"] = JsonArrayText(words);
    top["datalettersHasCoinBonus"] = JsonArrayText(coinLines);
    top["dataGridCharacters"] = JsonArrayText(charLines);
    return top.dump();
}

std::string LevelFiles::DailyText(const DailyLevel& level) {
    // No line feed after the last line: the game's word reader stops before the last line, and a
    // trailing line feed would make an empty last line and let the source line be read as a word.
    std::string out = level.title + "\n" + level.quote + "\n" + level.author + "\n";
    for (const std::string& w : level.words) {
        out += w + "\n";
    }
    out += level.source;
    return out;
}

// Each word ends with a line feed, the last one included, so an empty list gives an empty text.
std::string LevelFiles::WordList(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) {
        out += w;
        out += '\n';
    }
    return out;
}

// Returns at least one line, even for an empty text. A line feed at the very end adds an empty
// last line: "a\n" gives "a" and "".
std::vector<std::string> LevelFiles::SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    return lines;
}

int LevelFiles::WordLength(std::string_view text) {
    std::vector<std::string> lines = SplitLines(text);
    int count = 0;
    for (size_t i = lines.size(); i-- > 1;) {
        if (Trim(lines[i]).empty()) {
            continue;
        }
        if (IsWholeNumber(lines[i])) {
            break;
        }
        ++count;
    }
    return count - 1;
}

std::vector<std::string> LevelFiles::DailyWords(std::string_view text) {
    std::vector<std::string> lines = SplitLines(text);
    std::vector<std::string> words;
    // Written as i + 1 so that the unsigned size is never reduced below zero. Texts of four lines
    // or fewer give no words.
    for (size_t i = 3; i + 1 < lines.size(); ++i) {
        std::string w = RemoveWhitespace(lines[i]);
        if (Utf8::Length(w) <= 1) {
            continue;
        }
        // Duplicates are found without regard to case, and the first spelling is the one kept:
        // "Love" followed by "LOVE" leaves "Love".
        std::string upper = Utf8::ToUpper(w);
        bool dup = false;
        for (const std::string& taken : words) {
            dup = dup || Utf8::ToUpper(taken) == upper;
        }
        if (!dup) {
            words.push_back(w);
        }
    }
    return words;
}

// Checks the members in a fixed order, since the board size must be known before the grids can be
// measured against it. The caller has to test Ok() first, as a failed read can still carry a size,
// letters and some words.
GridFile LevelFiles::ReadGrid(std::string_view text) {
    GridFile g;
    json top = json::parse(text, nullptr, false);
    if (top.is_discarded() || !top.is_object()) {
        g.error = "not a JSON object";
        return g;
    }
    if (!top.contains("x") || !top["x"].is_number_integer() || !top.contains("y") ||
        !top["y"].is_number_integer()) {
        g.error = "\"x\" or \"y\" is missing or not an integer";
        return g;
    }
    long long x = top["x"].get<long long>(), y = top["y"].get<long long>();
    // The limits are tested on the wide type, before the narrowing to int, and they bound the
    // loops and allocations that follow.
    if (x <= 0 || y <= 0 || x > 1000 || y > 1000) {
        g.error = "board size " + std::to_string(x) + " x " + std::to_string(y) + " is out of range";
        return g;
    }
    g.lines = static_cast<int>(x);
    g.cells = static_cast<int>(y);
    if (!top.contains("lettersInLevel") || !top["lettersInLevel"].is_string()) {
        g.error = "\"lettersInLevel\" is missing or not a string";
        return g;
    }
    g.lettersInLevel = top["lettersInLevel"].get<std::string>();

    std::optional<json> words = ParseJsonArray(top, "dataWords", g.error);
    if (!words) {
        return g;
    }
    for (const json& item : *words) {
        // An entry that is not a string becomes a JSON null here, so the object test below refuses
        // it along with text that does not parse.
        json p = item.is_string() ? json::parse(item.get<std::string>(), nullptr, false) : json();
        if (p.is_discarded() || !p.is_object() || !p.contains("word") || !p["word"].is_string() ||
            !p.contains("vertical") || !p["vertical"].is_boolean() || !p.contains("startX") ||
            !p["startX"].is_number_integer() || !p.contains("startY") || !p["startY"].is_number_integer()) {
            g.error = "a \"dataWords\" entry is not a word position";
            return g;
        }
        bool valid = true;
        std::u32string w = Utf8::Decode(p["word"].get<std::string>(), &valid);
        if (!valid) {
            g.error = "a word is not valid UTF-8";
            return g;
        }
        long long sx = p["startX"].get<long long>(), sy = p["startY"].get<long long>();
        // Starts outside the board, even negative ones, are let through as data; the limit only
        // keeps the conversion to int exact.
        if (sx < -100000 || sx > 100000 || sy < -100000 || sy > 100000) {
            g.error = "a word starts far outside the board";
            return g;
        }
        g.words.push_back({w, p["vertical"].get<bool>(), static_cast<int>(sx), static_cast<int>(sy)});
    }

    // Reads one grid member and hands each cell to takeCell, which stores it or returns false for
    // a wrong type. Lines and cells beyond x and y are ignored, but too few of either is an error.
    auto readLines = [&](const char* member, auto&& takeCell) -> bool {
        std::optional<json> rows = ParseJsonArray(top, member, g.error);
        if (!rows) {
            return false;
        }
        if (static_cast<long long>(rows->size()) < x) {
            g.error = std::string("\"") + member + "\" has fewer than " + std::to_string(x) + " lines";
            return false;
        }
        for (long long l = 0; l < x; ++l) {
            const json& row = (*rows)[l];
            json cells = row.is_string() ? json::parse(row.get<std::string>(), nullptr, false) : json();
            if (cells.is_discarded() || !cells.is_object() || !cells.contains("private_ad") ||
                !cells["private_ad"].is_array() || static_cast<long long>(cells["private_ad"].size()) < y) {
                g.error = std::string("\"") + member + "\" line " + std::to_string(l) +
                          " is not a list of at least " + std::to_string(y) + " cells";
                return false;
            }
            for (long long c = 0; c < y; ++c) {
                if (!takeCell(static_cast<int>(l), cells["private_ad"][c])) {
                    g.error = std::string("\"") + member + "\" line " + std::to_string(l) + " cell " +
                              std::to_string(c) + " has the wrong type";
                    return false;
                }
            }
        }
        return true;
    };
    // One empty line per board line has to exist beforehand, because the callback appends to
    // g.coins[l] by index.
    g.coins.assign(g.lines, {});
    if (!readLines("datalettersHasCoinBonus", [&](int l, const json& v) {
            if (!v.is_boolean()) {
                return false;
            }
            g.coins[l].push_back(v.get<bool>());
            return true;
        })) {
        return g;
    }
    g.cellTexts.assign(g.lines, {});
    // The result needs no test: a failure has already set g.error, and nothing is read after this.
    readLines("dataGridCharacters", [&](int l, const json& v) {
        if (!v.is_string()) {
            return false;
        }
        g.cellTexts[l].push_back(Utf8::ToUpper(v.get<std::string>()));
        return true;
    });
    return g;
}

// Binary mode keeps carriage returns and the byte count as they are on disk. A null error pointer
// is allowed.
std::optional<std::string> LevelFiles::ReadFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) {
            *error = "cannot open: " + std::string(std::strerror(errno));
        }
        return std::nullopt;
    }
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) {
        if (error) {
            *error = "read error";
        }
        return std::nullopt;
    }
    return s.str();
}

bool LevelFiles::WriteFile(const std::string& path, std::string_view content, std::string* error) {
    std::error_code ec;
    std::filesystem::path p(path);
    if (p.has_parent_path()) {
        // A failure here is not reported by itself; it shows up when the temporary file cannot be
        // opened below.
        std::filesystem::create_directories(p.parent_path(), ec);
    }
    // The temporary file sits beside the target because a rename cannot be relied on to cross file
    // systems.
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        // Flushing before the test brings out errors of data still in the buffer, such as a full
        // disk. The block then closes the stream, so the file is complete and released before it
        // is renamed.
        out.flush();
        if (!out) {
            if (error) {
                *error = "cannot write " + tmp;
            }
            return false;
        }
    }
    std::filesystem::rename(tmp, p, ec);
    if (ec) {
        if (error) {
            *error = "cannot rename " + tmp + ": " + ec.message();
        }
        return false;
    }
    return true;
}

} // namespace tools
