#pragma once

#include "tools/Language.h"
#include "tools/LevelFiles.h"
#include "tools/WordSources.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// One attributed quotation read from a fortune file.
struct Quote {
    std::string text;
    std::string author;
    std::string source;
    std::string title;
};

// Turns fortune files into daily levels: reads the attributed entries, keeps the short clean ones that
// fit the quote screen, and picks target words that are tokens of the quote exactly as written. Which
// fortune files are clean enough is fixed in FilesFor; the offensive collections are never read.
class QuoteSource {
public:
    int MIN_QUOTE_LETTERS = 20;
    int MAX_QUOTE_LETTERS = 110;
    int MAX_TOKEN_LETTERS = 13;
    int MAX_AUTHOR_LETTERS = 40;
    int MIN_WORDS = 2;
    int MAX_WORDS = 6;
    // Target words ranked above this are function words, chosen only when nothing better is there.
    int VERY_COMMON_RANK = 120;
    // A quote that shouts (this many all-capital words) reads badly as a puzzle.
    int MAX_CAPITAL_WORDS = 1;
    // The studio's review list: a quote with a word that starts with one of these (lower case) is left
    // out, so that crude jokes of otherwise clean files never become daily levels. An entry with a space
    // is a phrase and matches anywhere in the quote.
    std::vector<std::u32string> reviewStems;

    // When not empty, only quotes whose author's family name is in this set are used. The Italian
    // collections mix quotations with jokes; authors quoted in the other languages' collections too are
    // the writers and wits whose lines are quotations.
    std::set<std::string> trustedAuthors;
    // The key of an author in trustedAuthors: the last word of the name, lower case ("" when too short).
    static std::string AuthorKey(std::string_view author);

    // Reads a review list: one stem a line, # starts a comment.
    static std::vector<std::u32string> ParseReviewList(std::string_view text);

    struct File {
        std::string path;
        std::string source;
        std::string title;
    };

    // The clean fortune files of a language under the fortunes folder, with the title each level shows.
    static std::vector<File> FilesFor(const Language& language, const std::string& fortunesDir);

    // Entries with an attribution line ("-- Author"); the quote's lines are joined with single spaces.
    static std::vector<Quote> Parse(std::string_view text, const File& file, const Language& language);
    // "Mark Twain, \"Pudd'nhead Wilson\"" -> "Mark Twain"; "Averroes. (1126-1198) Filósofo" -> "Averroes".
    static std::string CleanAuthor(std::string_view raw);
    // The Italian fortunes write accents as a following apostrophe (e' perche'); the game shows "è perché".
    static std::string ItalianAccents(std::string_view text);

    // A daily level for the quote, or nullopt with the reason.
    std::optional<DailyLevel> MakeLevel(const Quote& quote, const Language& language,
                                        const LanguageWords& words, std::string& reason) const;
    // `count` levels from the quotes, in a seeded order that mixes the files.
    std::vector<DailyLevel> MakeLevels(const std::vector<Quote>& quotes, const Language& language,
                                       const LanguageWords& words, int count, uint64_t seed) const;
};

} // namespace tools
