/*
 * Checks level files, word lists and the house-ads file against fixed rules and collects a message
 * for each broken one. ValidateAll drives a run: per language it loads the blocklist and the extra
 * words first, because the level checks take them as arguments, then reads the classic pairs and
 * the daily files. The check functions work on text already in memory and return bare messages;
 * ValidateAll adds the file path to each. The limits are public fields read during the checks, so
 * a caller who wants other limits sets them before the run.
 */
#include "tools/LevelValidator.h"

#include "tools/Crossword.h"
#include "tools/LevelFiles.h"
#include "tools/QuoteTokenizer.h"
#include "tools/Utf8.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

namespace tools {

namespace {

// An empty string counts as blank too. The text is decoded first so that white space is judged by
// character and not by byte.
bool Blank(std::string_view s) {
    for (char32_t c : Utf8::Decode(s)) {
        if (!Utf8::IsSpace(c)) {
            return false;
        }
    }
    return true;
}

} // namespace

LevelValidator::LevelValidator(std::string dataDir_) : dataDir(std::move(dataDir_)) {}

// White space is removed everywhere in a line, not just at its ends, and the rest is upper-cased:
// "ab c" is stored as "ABC". Lines that become equal this way merge in the set without a defect.
std::unordered_set<std::string> LevelValidator::ReadExtraWords(std::string_view text,
                                                               const Language& language,
                                                               std::vector<std::string>& defects) {
    std::unordered_set<std::string> words;
    std::vector<std::string> lines = LevelFiles::SplitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        bool valid = true;
        std::u32string raw = Utf8::Decode(lines[i], &valid);
        std::u32string w;
        for (char32_t c : raw) {
            if (!Utf8::IsSpace(c)) {
                w.push_back(Utf8::ToUpper(c));
            }
        }
        // Blank lines are skipped silently and do not count as bad lines.
        if (w.empty()) {
            continue;
        }
        // Starting from the decoder's flag rejects a line with malformed bytes even when the
        // characters that did decode are all wheel letters.
        bool letters = valid;
        for (char32_t c : w) {
            letters = letters && language.IsWheelLetter(c);
        }
        if (!letters) {
            // The cap counts what the list held on entry as well. Once it is full, bad lines are
            // still left out of the result but no longer reported.
            if (defects.size() < 20) {
                defects.push_back("line " + std::to_string(i + 1) + " '" + lines[i] +
                                  "' is not a word of wheel letters");
            }
            continue;
        }
        words.insert(Utf8::Encode(w));
    }
    return words;
}

// Only an unreadable grid ends the check early, and letterSet is then left as the caller passed
// it. Past that point the faults add up, so one call can report several.
std::vector<std::string> LevelValidator::CheckClassic(std::string_view text, std::string_view gridText,
                                                      const Language& language,
                                                      const std::unordered_set<std::string>& extraWords,
                                                      const std::set<std::string>& blocked,
                                                      std::string& letterSet) const {
    std::vector<std::string> defects;
    GridFile grid = LevelFiles::ReadGrid(gridText);
    if (!grid.Ok()) {
        defects.push_back("grid file: " + grid.error);
        return defects;
    }
    int count = LevelFiles::WordLength(text);
    if (count != static_cast<int>(grid.words.size())) {
        defects.push_back("the text file counts " + std::to_string(count) + " words, the grid holds " +
                          std::to_string(grid.words.size()));
    }
    std::vector<std::string> lines = LevelFiles::SplitLines(text);
    // For N words the text file needs N + 3 lines: a first line that is not compared here, the
    // count, the words and the wheel letters. With 4 words that is 7 lines, words at indexes 2 to
    // 5 and letters at 6. The comparisons below index on that layout, so they run only when the
    // line count fits.
    if (lines.size() != grid.words.size() + 3) {
        defects.push_back("the text file has " + std::to_string(lines.size()) + " lines, expected " +
                          std::to_string(grid.words.size() + 3));
    } else {
        // Compared as text, so "05" does not pass for 5.
        if (lines[1] != std::to_string(grid.words.size())) {
            defects.push_back("text line 2 should hold the word count");
        }
        for (size_t i = 0; i < grid.words.size(); ++i) {
            if (lines[2 + i] != Utf8::Encode(grid.words[i].word)) {
                defects.push_back("text line " + std::to_string(i + 3) + " '" + lines[2 + i] +
                                  "' differs from grid word " + std::to_string(i + 1));
            }
        }
        if (lines.back() != grid.lettersInLevel) {
            defects.push_back("the text file's last line differs from the wheel letters");
        }
    }

    bool valid = true;
    std::u32string wheel = Utf8::Decode(grid.lettersInLevel, &valid);
    // The size is taken from the decoded text, so an accented letter counts once although it takes
    // several bytes in UTF-8.
    if (!valid || wheel.empty() || static_cast<int>(wheel.size()) > MAX_WHEEL_LETTERS) {
        defects.push_back("the wheel must hold 1 to " + std::to_string(MAX_WHEEL_LETTERS) +
                          " letters, it holds '" + grid.lettersInLevel + "'");
    }
    for (char32_t c : wheel) {
        if (!language.IsWheelLetter(c)) {
            defects.push_back("wheel letter '" + Utf8::Encode(c) +
                              "' is not an upper-case letter of the language");
        }
    }
    // Sorting gives wheels with the same letters one key: "TAR" and "RAT" both become "ART".
    // ValidateAll relies on this to find levels that share a wheel.
    std::u32string sorted = wheel;
    std::sort(sorted.begin(), sorted.end());
    letterSet = Utf8::Encode(sorted);

    if (static_cast<int>(grid.words.size()) < MIN_TARGET_WORDS) {
        defects.push_back("only " + std::to_string(grid.words.size()) + " target words");
    }
    // The tests are independent of each other, so one word can produce several messages.
    for (const WordPlacement& w : grid.words) {
        std::string name = Utf8::Encode(w.word);
        if (static_cast<int>(w.word.size()) < MIN_WORD_LETTERS) {
            defects.push_back("word '" + name + "' is shorter than " + std::to_string(MIN_WORD_LETTERS) +
                              " letters");
        }
        if (Utf8::ToUpper(w.word) != w.word) {
            defects.push_back("word '" + name + "' is not upper case");
        }
        // Each letter used is taken out of a copy of the wheel, so a word may repeat a letter only
        // as often as the wheel holds it. With the wheel "TEAR", "TREAT" uses up T, R, E and A,
        // and its second T finds nothing left.
        std::u32string left = wheel;
        for (char32_t c : w.word) {
            auto it = std::find(left.begin(), left.end(), c);
            if (it == left.end()) {
                defects.push_back("word '" + name + "' cannot be formed from the wheel '" +
                                  grid.lettersInLevel + "'");
                // Stopping at the first letter that does not fit gives one message per word.
                break;
            }
            left.erase(it);
        }
        // ReadExtraWords stores upper case, so the name is raised before the lookup. A word in the
        // wrong case is then reported for its case and not also as missing.
        if (!extraWords.count(Utf8::ToUpper(name))) {
            defects.push_back("word '" + name + "' is missing from the extra-word list");
        }
        if (blocked.count(Utf8::ToUpper(name))) {
            defects.push_back("word '" + name + "' is on the blocklist");
        }
    }
    if (grid.lines > MAX_BOARD_LINES || grid.cells > MAX_BOARD_CELLS) {
        defects.push_back("board " + std::to_string(grid.lines) + " x " + std::to_string(grid.cells) +
                          " is larger than " + std::to_string(MAX_BOARD_LINES) + " x " +
                          std::to_string(MAX_BOARD_CELLS));
    }
    // Crossword gets one character per cell, with 0 for an empty one. A cell with more text is
    // reported and cut to its first letter, which keeps the rows equally long for the checks that
    // follow.
    std::vector<std::u32string> cells;
    for (int l = 0; l < grid.lines; ++l) {
        std::u32string row;
        for (int c = 0; c < grid.cells; ++c) {
            std::u32string t = Utf8::Decode(grid.cellTexts[l][c]);
            if (t.size() > 1) {
                defects.push_back("cell (" + std::to_string(l) + ", " + std::to_string(c) + ") holds '" +
                                  grid.cellTexts[l][c] + "', more than one letter");
            }
            row.push_back(t.empty() ? U'\0' : t[0]);
        }
        cells.push_back(row);
    }
    Crossword board(grid.words, cells);
    for (const std::string& d : board.Check()) {
        defects.push_back(d);
    }
    // A coin on an empty cell is reported and still counts towards the total, so the limits apply
    // to what the file holds and not to the usable coins.
    int coins = 0;
    for (int l = 0; l < grid.lines; ++l) {
        for (int c = 0; c < grid.cells; ++c) {
            if (grid.coins[l][c]) {
                ++coins;
                if (cells[l][c] == 0) {
                    defects.push_back("coin on the empty cell (" + std::to_string(l) + ", " +
                                      std::to_string(c) + ")");
                }
            }
        }
    }
    if (coins < MIN_COINS || coins > MAX_COINS) {
        defects.push_back(std::to_string(coins) + " coin cells, expected " + std::to_string(MIN_COINS) +
                          " to " + std::to_string(MAX_COINS));
    }
    return defects;
}

// Bad UTF-8 or too few lines end the check at once, because the later steps index the lines and
// split the quote. After that the faults are collected together.
std::vector<std::string> LevelValidator::CheckDaily(std::string_view text,
                                                    const std::set<std::string>& blocked) const {
    std::vector<std::string> defects;
    bool valid = true;
    // Decoded only for the flag; the characters themselves are not needed here.
    Utf8::Decode(text, &valid);
    if (!valid) {
        defects.push_back("not valid UTF-8");
        return defects;
    }
    std::vector<std::string> lines = LevelFiles::SplitLines(text);
    // The smallest file has one word: title, quote, author, word and last line. Passing this test
    // makes the fixed indexes 0 to 2 below valid.
    if (lines.size() < 5) {
        defects.push_back("needs a title, a quote, an author, words and a last line; has " +
                          std::to_string(lines.size()) + " lines");
        return defects;
    }
    const char* names[] = {"title", "quote", "author"};
    for (int i = 0; i < 3; ++i) {
        if (Blank(lines[i])) {
            defects.push_back(std::string("the ") + names[i] + " is empty");
        }
        // Searches the whole line, so a carriage return in the middle is found as well as one at
        // the end.
        if (lines[i].find('\r') != std::string::npos) {
            defects.push_back(std::string("the ") + names[i] + " holds a carriage return");
        }
    }
    std::vector<std::string> words = LevelFiles::DailyWords(text);
    if (static_cast<int>(words.size()) < MIN_DAILY_WORDS ||
        static_cast<int>(words.size()) > MAX_DAILY_WORDS) {
        defects.push_back(std::to_string(words.size()) + " target words, expected " +
                          std::to_string(MIN_DAILY_WORDS) + " to " + std::to_string(MAX_DAILY_WORDS));
    }
    std::vector<QuoteTokenizer::Token> tokens = QuoteTokenizer::Tokens(lines[1]);
    if (static_cast<int>(Utf8::Length(lines[1])) > MAX_QUOTE_LETTERS) {
        defects.push_back("the quote is longer than " + std::to_string(MAX_QUOTE_LETTERS) + " characters");
    }
    // Counts words without regard to case, so "The" and "the" share one entry. Punctuation tokens
    // are left out.
    std::map<std::string, int> upperCount;
    for (const QuoteTokenizer::Token& t : tokens) {
        if (static_cast<int>(Utf8::Length(t.text)) > MAX_TOKEN_LETTERS) {
            defects.push_back("token '" + t.text + "' is too wide for a row");
        }
        if (!t.punctuation && !t.text.empty()) {
            upperCount[Utf8::ToUpper(t.text)]++;
        }
    }
    for (const std::string& w : words) {
        if (!QuoteTokenizer::IsTargetCandidate(w)) {
            defects.push_back("word '" + w + "' must be 2 to 7 letters and letters only");
        }
        // A target must match a token letter for letter, case included. If the quote holds "Time"
        // and "time", the target "time" passes this test but has a count of 2 under "TIME", so it
        // is reported as occurring more than once.
        bool exact = std::any_of(tokens.begin(), tokens.end(), [&](const QuoteTokenizer::Token& t) {
            return !t.punctuation && t.text == w;
        });
        if (!exact) {
            defects.push_back("word '" + w + "' is not a token of the quote as written");
        } else if (upperCount[Utf8::ToUpper(w)] > 1) {
            defects.push_back("word '" + w + "' occurs more than once in the quote");
        }
        if (blocked.count(Utf8::ToUpper(w))) {
            defects.push_back("word '" + w + "' is on the blocklist");
        }
    }
    return defects;
}

// A file that cannot be read becomes a defect and the run goes on with the next one. The summaries
// of an earlier run are dropped first.
std::vector<LevelValidator::Defect> LevelValidator::ValidateAll() {
    namespace fs = std::filesystem;
    std::vector<Defect> all;
    summaries.clear();
    auto add = [&](const std::string& file, const std::string& message) { all.push_back({file, message}); };
    for (const Language& lang : Language::All()) {
        Summary s;
        s.language = lang.code;
        // The list is shared by all languages, so the size at the start is subtracted at the end:
        // 12 before and 15 after means 3 defects for this language.
        size_t before = all.size();
        std::set<std::string> blocked;
        // Without a directory the set stays empty and no word is flagged. Once a directory is set,
        // a language whose list cannot be read is a defect.
        if (!blocklistDir.empty()) {
            std::string path = blocklistDir + "/" + lang.code + ".txt";
            std::string err;
            if (std::optional<std::string> text = LevelFiles::ReadFile(path, &err)) {
                for (const std::string& line : LevelFiles::SplitLines(*text)) {
                    if (line.empty() || line[0] == '#') {
                        continue;
                    }
                    // Each entry is stored both in wheel letters and as plain upper case. Classic
                    // words are spelled in wheel letters while daily words keep the quote's
                    // spelling, so one form alone could miss a match.
                    std::string w = lang.ToWheelLetters(line);
                    if (!w.empty()) {
                        blocked.insert(w);
                    }
                    blocked.insert(Utf8::ToUpper(line));
                }
            } else {
                add(path, "blocklist " + err);
            }
        }
        std::string wordsPath = dataDir + "/words/" + lang.code + ".txt";
        std::unordered_set<std::string> extra;
        std::string err;
        if (std::optional<std::string> text = LevelFiles::ReadFile(wordsPath, &err)) {
            // A fresh list per language gives each word file its own allowance of reported bad
            // lines.
            std::vector<std::string> bad;
            extra = ReadExtraWords(*text, lang, bad);
            for (const std::string& b : bad) {
                add(wordsPath, b);
            }
            if (extra.empty()) {
                add(wordsPath, "the extra-word list is empty");
            }
        } else {
            // The set stays empty after this, so each classic target word of the language is
            // reported as missing from it too.
            add(wordsPath, err);
        }
        s.extraWords = static_cast<int>(extra.size());

        // Maps sorted wheel letters to the first grid file that used them. It starts empty for
        // each language, so two languages may share a wheel.
        std::map<std::string, std::string> letterSets;
        std::string classicDir = dataDir + "/levels/" + lang.code + "/classic";
        for (int id = 0; id < CLASSIC_LEVELS; ++id) {
            // File names start at 1: id 0 reads "1" and "1_Data".
            std::string textPath = classicDir + "/" + std::to_string(id + 1);
            std::string gridPath = textPath + "_Data";
            std::string e1, e2;
            std::optional<std::string> text = LevelFiles::ReadFile(textPath, &e1);
            std::optional<std::string> grid = LevelFiles::ReadFile(gridPath, &e2);
            // Both files have been read by now, but the text file is tested first, so when both
            // fail only that one is reported.
            if (!text) {
                add(textPath, e1);
                continue;
            }
            if (!grid) {
                add(gridPath, e2);
                continue;
            }
            std::string letterSet;
            for (const std::string& d : CheckClassic(*text, *grid, lang, extra, blocked, letterSet)) {
                add(gridPath, d);
            }
            // emplace keeps an existing entry, so later repeats all name the first level that used
            // the letters.
            auto [it, inserted] = letterSets.emplace(letterSet, gridPath);
            if (!inserted) {
                add(gridPath, "uses the same letters " + letterSet + " as " + it->second);
            }
            // Counts the pairs that could be read, with or without defects.
            ++s.classicLevels;
        }
        std::string dailyDir = dataDir + "/levels/" + lang.code + "/daily";
        // Every numbered file is checked; a gap in the numbering is a defect of its own.
        int highest = 0;
        std::error_code ec;
        // With an error code passed, a directory that cannot be opened gives an empty range
        // instead of an exception. highest then stays 0 and the minimum check below reports the
        // shortage.
        for (const auto& entry : fs::directory_iterator(dailyDir, ec)) {
            std::string name = entry.path().filename().string();
            // Other files are ignored. At most 8 digits are accepted, so the largest value is
            // 99999999 and stoi cannot overflow an int.
            if (!name.empty() && name.size() < 9 &&
                name.find_first_not_of("0123456789") == std::string::npos) {
                highest = std::max(highest, std::stoi(name));
            }
        }
        int daily = 0;
        // With files 1, 2 and 4 the loop runs to 4, reports 3 as unreadable and ends with a count
        // of 3.
        for (int n = 1; n <= highest; ++n) {
            std::string path = dailyDir + "/" + std::to_string(n);
            std::string e;
            std::optional<std::string> text = LevelFiles::ReadFile(path, &e);
            if (!text) {
                add(path, e);
                continue;
            }
            for (const std::string& d : CheckDaily(*text, blocked)) {
                add(path, d);
            }
            ++daily;
        }
        if (daily < DAILY_LEVELS_MIN) {
            add(dailyDir, "holds " + std::to_string(daily) + " daily levels, expected at least " +
                              std::to_string(DAILY_LEVELS_MIN));
        }
        s.dailyLevels = daily;
        // Taken after the last check of the language. Defects of the house-ads file come later and
        // belong to no summary.
        s.defects = static_cast<int>(all.size() - before);
        summaries.push_back(s);
    }
    const std::string houseAds = dataDir + "/adslocal.json";
    std::string err;
    if (std::optional<std::string> text = LevelFiles::ReadFile(houseAds, &err)) {
        for (const std::string& d : CheckHouseAds(*text)) {
            add(houseAds, d);
        }
    } else {
        add(houseAds, err);
    }
    return all;
}

// A broken outer structure returns a single message, since there is no list to walk. Faults inside
// the list are collected ad by ad.
std::vector<std::string> LevelValidator::CheckHouseAds(std::string_view text) {
    std::vector<std::string> defects;
    // The last argument turns parse exceptions off; bad JSON comes back as a discarded value,
    // tested next.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        return {"the house-ads file is not JSON"};
    }
    // The order matters: the lookup by key on a const object requires the key to exist, so it must
    // come after contains.
    if (!doc.is_object() || !doc.contains("private_ad") || !doc["private_ad"].is_array()) {
        return {"the house-ads file is not an object with a \"private_ad\" array"};
    }
    const auto& ads = doc["private_ad"];
    if (ads.empty()) {
        defects.push_back("the house-ads file lists no ad");
    }
    for (std::size_t i = 0; i < ads.size(); ++i) {
        const std::string ad = "ad " + std::to_string(i);
        if (!ads[i].is_object()) {
            defects.push_back(ad + " is not an object");
            continue;
        }
        // Both members are tested for each ad, so one ad can give two messages.
        for (const char* member : {"path_Android", "path_IOS"}) {
            auto it = ads[i].find(member);
            if (it == ads[i].end() || !it->is_string()) {
                defects.push_back(ad + ": " + member + " is missing or not a string");
                continue;
            }
            const std::string url = it->get<std::string>();
            const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
            const std::size_t host = url.find("://") + 3;
            if (!web || host >= url.size() || url[host] == '/' ||
                url.find_first_of(" \t\r\n\"<>\\") != std::string::npos) {
                defects.push_back(ad + ": " + member + " \"" + url +
                                  "\" is not an absolute http or https address");
            }
        }
    }
    return defects;
}

} // namespace tools
