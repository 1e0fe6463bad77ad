/*
 * Turns collections of quotations into daily puzzle levels. FilesFor lists the collections of a
 * language, Parse cuts the text of one into quotes with an author, and MakeLevels removes repeats,
 * orders the quotes by a seeded hash and hands them to MakeLevel until enough are accepted.
 * MakeLevel either refuses a quote with a reason or picks its target words. It depends on
 * words.extra being sorted, and on reviewStems and trustedAuthors being in the lower-case forms
 * that ParseReviewList and AuthorKey return. No function here opens a file; the caller passes the
 * text in.
 */
#include "tools/QuoteSource.h"

#include "tools/QuoteTokenizer.h"
#include "tools/Utf8.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace tools {

namespace {

// Keeps the half-open range from a to b. For text that is all white space the two meet and the
// result is empty.
std::string TrimSpaces(std::string_view s) {
    std::u32string t = Utf8::Decode(s);
    size_t a = 0, b = t.size();
    while (a < b && Utf8::IsSpace(t[a])) {
        ++a;
    }
    while (b > a && Utf8::IsSpace(t[b - 1])) {
        --b;
    }
    return Utf8::Encode(t.substr(a, b - a));
}

// Joins with single spaces and drops control characters.
std::string Collapse(std::string_view s) {
    std::u32string out;
    bool space = false;
    for (char32_t c : Utf8::Decode(s)) {
        if (Utf8::IsSpace(c)) {
            // A space is only remembered here and written when the next kept character arrives.
            // Leading and trailing white space therefore vanish, and "  a   b " becomes "a b".
            space = !out.empty();
            continue;
        }
        // Runs after the white-space test, so a line break or tab that IsSpace accepts becomes a
        // space instead of being dropped. 0xFFFD is the Unicode replacement character, which
        // stands for text that could not be decoded.
        if (c < 0x20 || c == 0x7F || c == 0xFFFD) {
            continue;
        }
        if (space) {
            out.push_back(U' ');
            space = false;
        }
        out.push_back(c);
    }
    return Utf8::Encode(out);
}

// The 64-bit finalizer of MurmurHash3. It spreads a change in any input bit over the whole value,
// so similar quotes do not end up close together in the sorted order.
uint64_t Mix(uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

// The seed changes the starting value, so each seed gives its own order of the same quotes.
// Changing any constant here or in Mix would change which quotes are chosen for an existing seed.
uint64_t Hash(std::string_view s, uint64_t seed) {
    uint64_t h = 1469598103934665603ULL ^ seed;
    // Reading the bytes as unsigned keeps those above 0x7F from being sign-extended, so the hash
    // is the same whether char is signed or not.
    for (unsigned char c : s) {
        h = (h ^ c) * 1099511628211ULL;
    }
    return Mix(h);
}

} // namespace

// Gives path, source label and title for each collection; Parse copies the last two into the
// quotes. A language without a case gets an empty list. If the files are parsed in this order, a
// quote found in two of them keeps the title of the earlier one, because MakeLevels keeps the
// first copy.
std::vector<QuoteSource::File> QuoteSource::FilesFor(const Language& language, const std::string& dir) {
    std::vector<File> files;
    switch (language.id) {
    case Language::Id::English: {
        // The first string names the file and ends the source label; the second becomes the level
        // title. English files lie directly in dir, while the other languages have a folder of
        // their own.
        static const std::pair<const char*, const char*> EN[] = {{"wisdom", "Wisdom"},
                                                                 {"literature", "Literature"},
                                                                 {"people", "People"},
                                                                 {"art", "Art"},
                                                                 {"education", "Education"},
                                                                 {"science", "Science"},
                                                                 {"humorists", "Humor"},
                                                                 {"platitudes", "Platitudes"},
                                                                 {"love", "Love"},
                                                                 {"sports", "Sports"},
                                                                 {"food", "Food"},
                                                                 {"pets", "Pets"},
                                                                 {"work", "Work"}};
        for (const auto& [name, title] : EN) {
            files.push_back({dir + "/" + name, std::string("fortunes/") + name, title});
        }
        break;
    }
    case Language::Id::Spanish: {
        // The ".fortunes" ending belongs to the path alone and is left out of the source label.
        static const std::pair<const char*, const char*> ES[] = {{"amistad", "Amistad"},
                                                                 {"arte", "Arte"},
                                                                 {"ciencia", "Ciencia"},
                                                                 {"familia", "Familia"},
                                                                 {"filosofia", "Filosofía"},
                                                                 {"humanos", "Humanos"},
                                                                 {"libertad", "Libertad"},
                                                                 {"poder", "Poder"},
                                                                 {"proverbios", "Proverbios"},
                                                                 {"sabiduria", "Sabiduría"},
                                                                 {"sentimientos", "Sentimientos"},
                                                                 {"verdad", "Verdad"},
                                                                 {"vida", "Vida"},
                                                                 {"famosos", "Famosos"},
                                                                 {"varios", "Frase del día"}};
        for (const auto& [name, title] : ES) {
            files.push_back({dir + "/es/" + name + ".fortunes", std::string("fortunes-es/") + name, title});
        }
        break;
    }
    case Language::Id::German:
        files.push_back({dir + "/de/zitate", "fortunes-de/zitate", "Zitat des Tages"});
        break;
    case Language::Id::Italian:
        // These three collections share one title, so only the source label tells their quotes
        // apart.
        for (const char* name : {"italia", "formiche", "definizioni"}) {
            files.push_back(
                {dir + "/it/" + name, std::string("fortunes-it/") + name, "Citazione del giorno"});
        }
        break;
    }
    return files;
}

// The key is the last run of letters in lower case, found by walking back from the end: "The
// Poet." skips the full stop and gives "poet". Names that end in the same word share a key.
std::string QuoteSource::AuthorKey(std::string_view author) {
    std::u32string name = Utf8::Decode(author);
    size_t end = name.size();
    while (end > 0 && !Utf8::IsLetter(name[end - 1])) {
        --end;
    }
    size_t start = end;
    while (start > 0 && Utf8::IsLetter(name[start - 1])) {
        --start;
    }
    std::u32string last = Utf8::ToLower(name.substr(start, end - start));
    // A last word of three letters or fewer gives an empty key, as it is too short to tell authors
    // apart.
    return last.size() > 3 ? Utf8::Encode(last) : std::string();
}

// Entries are lower-cased because MakeLevel compares them with lower-cased text. Spaces inside an
// entry are kept, since they decide whether it is treated as a phrase or as the start of a word.
std::vector<std::u32string> QuoteSource::ParseReviewList(std::string_view text) {
    std::vector<std::u32string> stems;
    for (const std::string& line : LevelFiles::SplitLines(text)) {
        std::string t = TrimSpaces(line);
        if (!t.empty() && t[0] != '#') {
            stems.push_back(Utf8::ToLower(Utf8::Decode(t)));
        }
    }
    return stems;
}

std::string QuoteSource::CleanAuthor(std::string_view raw) {
    std::string a = TrimSpaces(raw);
    // Each mark is searched in what the earlier cuts left, and the text from its first occurrence
    // on is dropped: "A. Poet (1900), Letters" becomes "A. Poet". A name that begins with a comma
    // or quotation mark ends up empty, and Parse then discards the quote.
    for (const char* cut : {" (", ",", " - ", ";", "\""}) {
        size_t p = a.find(cut);
        if (p != std::string::npos) {
            a = a.substr(0, p);
        }
    }
    a = TrimSpaces(a);
    // Only marks at the very end go, so the full stop of an initial stays. The last trim is needed
    // because removing a mark can expose a space, as in "Poet .".
    while (!a.empty() && (a.back() == '.' || a.back() == ':')) {
        a.pop_back();
    }
    return TrimSpaces(a);
}

// Italian typed without accents writes an apostrophe after the final vowel. This puts the accented
// letter in place of the pair: "citta'" becomes "città" and "perche'" becomes "perché".
std::string QuoteSource::ItalianAccents(std::string_view text) {
    std::u32string t = Utf8::Decode(text);
    std::u32string out;
    for (size_t i = 0; i < t.size(); ++i) {
        char32_t c = t[i];
        // The apostrophe must close the word, at the end of the text or before something other
        // than a letter. In "l'arte" a letter follows, so the elision is left alone.
        bool apostropheEnd =
            i + 1 < t.size() && t[i + 1] == U'\'' && (i + 2 >= t.size() || !Utf8::IsLetter(t[i + 2]));
        if (!apostropheEnd) {
            out.push_back(c);
            continue;
        }
        // Walks back to the start of the word, because the whole word and not just its last vowel
        // decides the accent.
        size_t k = i;
        while (k > 0 && Utf8::IsLetter(t[k - 1])) {
            --k;
        }
        std::u32string lower = Utf8::ToLower(t.substr(k, i - k + 1));
        char32_t lc = Utf8::ToLower(c);
        char32_t accented = 0;
        // A lone "e'" is the verb form "è". Other single letters fail the length test below and
        // stay as they are.
        if (lower == U"e") {
            accented = 0xE8;
        } else if (lower.size() >= 2 && lower != U"po" && lower != U"ne" && lower != U"de") {
            // Words ending in "che", and "se" itself, take the acute accent, other words in e the
            // grave one: "perche'" gets 0xE9 and "caffe'" gets 0xE8. The clipped words "po", "ne"
            // and "de" were excluded above and keep their apostrophe.
            bool closedE = lower.size() >= 3 && lower.substr(lower.size() - 3) == U"che";
            if (lc == U'a') {
                accented = 0xE0;
            } else if (lc == U'e') {
                accented = closedE || lower == U"se" ? 0xE9 : 0xE8;
            } else if (lc == U'i') {
                accented = 0xEC;
            } else if (lc == U'o') {
                accented = 0xF2;
            } else if (lc == U'u') {
                accented = 0xF9;
            }
        }
        // No accent applies, so the character is copied as it is and the loop deals with the
        // apostrophe on its next turn.
        if (accented == 0) {
            out.push_back(c);
            continue;
        }
        // c equals its lower-case form only when it was lower case, so "E'" becomes "È". The extra
        // step that follows skips the apostrophe now contained in the accent.
        out.push_back(c == lc ? accented : Utf8::ToUpper(accented));
        ++i;
    }
    return Utf8::Encode(out);
}

// A line holding just "%" ends an entry. The lines between separators are gathered in entry, and
// finish turns them into a quote if they have both a text and an attribution.
std::vector<Quote> QuoteSource::Parse(std::string_view text, const File& file, const Language& language) {
    std::vector<Quote> quotes;
    std::vector<std::string> lines = LevelFiles::SplitLines(text);
    std::vector<std::string> entry;
    auto finish = [&]() {
        // The attribution starts at the last line that begins with "--" after white space.
        int attribution = -1;
        // Searching from the end leaves earlier lines that start with dashes in the body of the
        // quote.
        for (int i = static_cast<int>(entry.size()) - 1; i >= 0; --i) {
            std::string t = TrimSpaces(entry[i]);
            if (t.rfind("--", 0) == 0) {
                attribution = i;
                break;
            }
        }
        // This refuses two cases: -1, where no attribution was found, and 0, where there is no
        // text before it.
        if (attribution > 0) {
            std::string body, author;
            for (int i = 0; i < attribution; ++i) {
                body += entry[i] + " ";
            }
            // The attribution may run over several lines, so everything from its first line to the
            // end of the entry is joined.
            for (size_t i = attribution; i < entry.size(); ++i) {
                author += entry[i] + " ";
            }
            // Trimming first puts the "--" at index 0. The search above has shown that it is
            // there, so substr(2) stays within the string.
            author = TrimSpaces(author).substr(2);
            Quote q;
            q.text = Collapse(body);
            q.author = CleanAuthor(Collapse(author));
            if (language.id == Language::Id::Italian) {
                q.text = ItalianAccents(q.text);
                q.author = ItalianAccents(q.author);
            }
            q.source = file.source;
            q.title = file.title;
            // Cleaning can leave either part empty, so this is tested after it and not before.
            if (!q.text.empty() && !q.author.empty()) {
                quotes.push_back(q);
            }
        }
        // Cleared for refused entries too, otherwise their lines would run into the next quote.
        entry.clear();
    };
    for (const std::string& l : lines) {
        std::string line = l;
        // In a file with Windows line ends a separator could arrive as "%\r" and would not equal
        // "%".
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line == "%") {
            finish();
        } else {
            entry.push_back(line);
        }
    }
    // The last entry need not be followed by a separator. If the text did end with one, entry is
    // empty and this call adds nothing.
    finish();
    return quotes;
}

// The first test that fails sets reason and returns nothing; on success reason is left unchanged.
// Tests on the whole text come before those on single tokens, and target words are chosen only
// after all of them have passed.
std::optional<DailyLevel> QuoteSource::MakeLevel(const Quote& quote, const Language& language,
                                                 const LanguageWords& words, std::string& reason) const {
    bool valid = true;
    std::u32string text = Utf8::Decode(quote.text, &valid);
    if (!valid) {
        reason = "not UTF-8";
        return std::nullopt;
    }
    // Measured on the decoded text, so accented letters count once.
    if (static_cast<int>(text.size()) < MIN_QUOTE_LETTERS ||
        static_cast<int>(text.size()) > MAX_QUOTE_LETTERS) {
        reason = "length";
        return std::nullopt;
    }
    if (static_cast<int>(Utf8::Length(quote.author)) > MAX_AUTHOR_LETTERS ||
        !std::any_of(quote.author.begin(), quote.author.end(),
                     [](char c) { return std::isalpha(static_cast<unsigned char>(c)); })) {
        reason = "author";
        return std::nullopt;
    }
    static const std::u32string BAD_CHARACTERS = U"\"\u201C\u201D\u00AB\u00BB*^[]{}|<>~@#$%=+_/\\";
    // An empty set turns this filter off. Otherwise the key of the author must be listed, so a
    // name whose key comes out empty passes only if the set holds an empty entry.
    if (!trustedAuthors.empty() && !trustedAuthors.count(AuthorKey(quote.author))) {
        reason = "author";
        return std::nullopt;
    }
    for (char32_t c : text) {
        // Digits, quotation marks and markup read badly as a puzzle; tabs were collapsed already.
        if ((c >= U'0' && c <= U'9') || BAD_CHARACTERS.find(c) != std::u32string::npos) {
            reason = "characters";
            return std::nullopt;
        }
    }
    // Dialogue jokes ("- Why ...? - Because ...") and fragments that start in lower case are not quotes.
    if (text[0] == U'-' || text[0] == 0x2013 || Utf8::ToUpper(text[0]) != text[0] ||
        quote.text.find("? -") != std::string::npos || quote.text.find("! -") != std::string::npos ||
        quote.text.find(". -") != std::string::npos || quote.text.find(":)") != std::string::npos ||
        quote.text.find(";)") != std::string::npos || quote.text.find(":-)") != std::string::npos) {
        reason = "not a quotation";
        return std::nullopt;
    }
    // Review entries with a space are phrases, looked for anywhere in the quote.
    std::u32string lowerText = Utf8::ToLower(text);
    // Only entries with a space are tested here; single words are compared with the start of each
    // word further down.
    for (const std::u32string& stem : reviewStems) {
        if (stem.find(U' ') != std::u32string::npos && lowerText.find(stem) != std::u32string::npos) {
            reason = "review list";
            return std::nullopt;
        }
    }
    std::vector<QuoteTokenizer::Token> tokens = QuoteTokenizer::Tokens(quote.text);
    std::map<std::string, int> upperCount;
    int capitalWords = 0;
    for (const QuoteTokenizer::Token& t : tokens) {
        // Comes before the punctuation test, so the width limit holds for punctuation tokens as
        // well.
        if (static_cast<int>(Utf8::Length(t.text)) > MAX_TOKEN_LETTERS) {
            reason = "long token";
            return std::nullopt;
        }
        if (t.punctuation) {
            continue;
        }
        // The counts ignore case and must cover the whole quote before a target is chosen, which
        // is why the candidates are picked in a second loop.
        upperCount[Utf8::ToUpper(t.text)]++;
        // Family-friendly: no blocked word anywhere in the quote, in any spelling.
        std::u32string letters;
        // Dropping everything but letters joins the parts of a token, so a blocked word split by a
        // hyphen or apostrophe is still recognised.
        for (char32_t c : Utf8::Decode(t.text)) {
            if (Utf8::IsLetter(c)) {
                letters.push_back(c);
            }
        }
        std::string upper = Utf8::Encode(Utf8::ToUpper(letters));
        // Looked up both as written and in wheel letters, because the two spellings can differ for
        // accented words.
        if (words.blocked.count(upper) || words.blocked.count(language.ToWheelLetters(upper))) {
            reason = "blocked word";
            return std::nullopt;
        }
        // Each run of letters counts as a word of its own, so "all'alcolismo" is checked as "alcolismo".
        std::u32string lower = Utf8::ToLower(Utf8::Decode(t.text));
        // The loop header has no step: i moves by one over a character that is not a letter, and
        // otherwise jumps to the end of the run just checked.
        for (size_t i = 0; i < lower.size();) {
            if (!Utf8::IsLetter(lower[i])) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < lower.size() && Utf8::IsLetter(lower[j])) {
                ++j;
            }
            std::u32string part = lower.substr(i, j - i);
            std::string partUpper = Utf8::Encode(Utf8::ToUpper(part));
            bool blocked =
                words.blocked.count(partUpper) || words.blocked.count(language.ToWheelLetters(partUpper));
            for (const std::u32string& stem : reviewStems) {
                // A single-word entry matches at the start of a word: "alcol" stops "alcolismo"
                // but not "analcolico". A word shorter than the entry cannot match.
                blocked = blocked || (stem.find(U' ') == std::u32string::npos &&
                                      part.compare(0, stem.size(), stem) == 0);
            }
            if (blocked) {
                reason = "review list";
                return std::nullopt;
            }
            i = j;
        }
        // The increment comes last, so it happens only for words of two or more letters that are
        // all capitals; "I" and "A" do not count. The limit itself is allowed: if it were 2, the
        // third such word would refuse the quote.
        if (letters.size() >= 2 && Utf8::ToUpper(letters) == letters && ++capitalWords > MAX_CAPITAL_WORDS) {
            reason = "capitals";
            return std::nullopt;
        }
    }
    struct Candidate {
        size_t position;
        std::string text;
        int score;
    };
    std::vector<Candidate> candidates;
    // Counts all word tokens, suitable as targets or not, since the length of the quote decides
    // how many targets it should get.
    int wordTokens = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const QuoteTokenizer::Token& t = tokens[i];
        if (t.punctuation || t.text.empty()) {
            continue;
        }
        ++wordTokens;
        // A word that occurs twice in any mix of cases is passed over, because it would not be
        // clear which place in the quote it belongs to. CheckDaily reports such a target as a
        // defect.
        if (!QuoteTokenizer::IsTargetCandidate(t.text) || upperCount[Utf8::ToUpper(t.text)] != 1) {
            continue;
        }
        std::string wheel = language.ToWheelLetters(t.text);
        // binary_search gives meaningful answers only if words.extra is sorted in plain string
        // order.
        if (wheel.empty() || !std::binary_search(words.extra.begin(), words.extra.end(), wheel)) {
            continue; // names and foreign words make poor puzzle words
        }
        size_t len = Utf8::Length(t.text);
        // Very short words are dropped as targets, yet they have already been counted in
        // wordTokens.
        if (len < 3) {
            continue;
        }
        // Content words make better puzzles than the very commonest function words (que, the, und).
        auto r = words.rankOf.find(wheel);
        // A smaller rank means a commoner word. A word without a rank is not treated as a function
        // word and gets the bonus below.
        bool functionWord = r != words.rankOf.end() && r->second < VERY_COMMON_RANK;
        // Words of 4 to 6 letters score 10 plus their length, others just their length, and all
        // but function words get 6 more. A 5-letter content word scores 21, a 7-letter one 13 and
        // a 3-letter one 9. A 5-letter function word scores 15, so length outweighs rarity.
        int score = static_cast<int>(len >= 4 && len <= 6 ? 10 + len : len) + (functionWord ? 0 : 6);
        candidates.push_back({i, t.text, score});
    }
    // One target for every four words plus one, kept within the limits: 12 to 15 words ask for 4
    // before clamping. The upper limit must not be below the lower one, as clamp requires.
    int want = std::clamp(wordTokens / 4 + 1, MIN_WORDS, MAX_WORDS);
    if (static_cast<int>(candidates.size()) < MIN_WORDS) {
        reason = "too few target words";
        return std::nullopt;
    }
    // The sort is stable, so among equal scores the word that comes earlier in the quote is
    // preferred.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    // The minimum makes this a cut and not an extension: with fewer candidates than wanted, all
    // are kept.
    candidates.resize(std::min(candidates.size(), static_cast<size_t>(want)));
    // Back to the order of the quote, so the level lists its words as they are met when reading.
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.position < b.position; });
    DailyLevel level;
    level.title = quote.title;
    level.quote = quote.text;
    level.author = quote.author;
    level.source = "source: " + quote.source;
    // Words are copied with their original case, which CheckDaily needs to find them among the
    // tokens.
    for (const Candidate& c : candidates) {
        level.words.push_back(c.text);
    }
    return level;
}

// The place of a quote depends on its text and the seed and not on its position in the input, so
// adding quotes does not change the relative order of the others. The result holds fewer than
// count levels when too many quotes are refused.
std::vector<DailyLevel> QuoteSource::MakeLevels(const std::vector<Quote>& quotes, const Language& language,
                                                const LanguageWords& words, int count, uint64_t seed) const {
    std::vector<std::pair<uint64_t, size_t>> order;
    std::set<std::string> seen;
    for (size_t i = 0; i < quotes.size(); ++i) {
        // Only an exact repeat is dropped; a copy that differs in one character is a quote of its
        // own.
        if (seen.insert(quotes[i].text).second) {
            order.push_back({Hash(quotes[i].text, seed), i});
        }
    }
    // Pairs compare by hash and then by index, so even equal hashes have a fixed order and a run
    // can be repeated exactly.
    std::sort(order.begin(), order.end());
    std::vector<DailyLevel> levels;
    for (const auto& [h, i] : order) {
        // Tested before a quote is tried, so a count of 0 gives an empty list.
        if (static_cast<int>(levels.size()) >= count) {
            break;
        }
        // MakeLevel must have somewhere to write its reason, but here a refused quote is just
        // passed over.
        std::string reason;
        if (std::optional<DailyLevel> level = MakeLevel(quotes[i], language, words, reason)) {
            levels.push_back(*level);
        }
    }
    return levels;
}

} // namespace tools
