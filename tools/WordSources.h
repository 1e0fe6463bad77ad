#pragma once

#include "tools/Language.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tools {

// A target-word candidate in wheel letters; a lower rank is a more common word.
struct RankedWord {
    std::u32string letters;
    int rank = 0;
};

// What the generator needs of one language's words.
struct LanguageWords {
    // Common, family-friendly words of 3 to 7 wheel letters, most common first, each spelling once.
    std::vector<RankedWord> targets;
    // The broad list of real words in wheel letters (upper-case UTF-8), sorted; holds every target.
    std::vector<std::string> extra;
    // Words no level may use: wheel-letter spelling and plain upper-case spelling.
    std::set<std::string> blocked;
    // Rank of each target by its wheel-letter spelling (upper-case UTF-8).
    std::unordered_map<std::string, int> rankOf;
};

// Reads one language's word sources from the Debian dictionaries and the downloaded npm packages and
// turns them into target and extra words. A missing or malformed source is reported by name in the
// messages; it does not choose levels.
class WordSources {
public:
    int MIN_LETTERS = 3;
    int MAX_LETTERS = 7;
    // English targets must be this common in the subtitle counts (about one in a million words).
    int MIN_SUBTLEX_COUNT = 40;

    // cacheDir: where tools/fetch-sources.sh put the npm packages; dictDir: the system word lists;
    // blocklistDir: the studio's own review lists (<code>.txt).
    WordSources(std::string cacheDir, std::string dictDir, std::string blocklistDir);

    std::optional<LanguageWords> Load(const Language& language, std::vector<std::string>& messages) const;

    // Building blocks, public for tests.
    static std::vector<std::string> ParseJsonStringArray(std::string_view text, std::string& error);
    // The profanity package's word table is a JavaScript module: a Map of language code to a list of
    // strings. It is read as text, never run.
    static std::map<std::string, std::vector<std::string>> ParseProfanityModule(std::string_view text);
    // SUBTLEX word counts: a JSON list of {"word", "count"} objects.
    static std::map<std::string, long long> ParseSubtlex(std::string_view text, std::string& error);

private:
    std::set<std::string> LoadBlocked(const Language& language, std::vector<std::string>& messages) const;

    std::string cacheDir;
    std::string dictDir;
    std::string blocklistDir;
};

} // namespace tools
