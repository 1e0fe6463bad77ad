/*
 * Tests the path from a fortune-style text file to a daily level. Parse splits the file into
 * quotes with cleaned authors, and MakeLevel then picks target words from a quote or refuses it
 * and gives a reason. The word lists, the review stems and the trusted authors steer that choice,
 * so the tests change them between calls on the same QuoteSource.
 */
#include "tools/QuoteSource.h"

#include <gtest/gtest.h>

using namespace tools;

namespace {

// Entries are given in upper case, while the quotes keep their own spelling: FLIES is what lets
// "flies" become a target.
LanguageWords Words(std::vector<std::string> extra, std::set<std::string> blocked = {}) {
    LanguageWords w;
    w.extra = std::move(extra);
    w.blocked = std::move(blocked);
    return w;
}

} // namespace

TEST(QuoteSourceTest, ParsesAttributedEntriesOnly) {
    // A line with % separates the entries, and the last one needs none after it. The middle entry
    // has no line starting with dashes and is dropped, which leaves two.
    const char* text =
        "The early bird gets the worm,\nbut the second mouse\tgets the cheese.\n\t\t-- Steven Wright\n"
        "%\nNo attribution here.\n%\nLove conquers all.\n\t\t-- Virgil, \"Eclogues\"\n";
    QuoteSource::File file{"x", "fortunes/test", "Wisdom"};
    std::vector<Quote> quotes = QuoteSource::Parse(text, file, *Language::FromCode("en"));
    ASSERT_EQ(quotes.size(), 2u);
    // The line break and the tab inside the quote each become one space.
    EXPECT_EQ(quotes[0].text, "The early bird gets the worm, but the second mouse gets the cheese.");
    EXPECT_EQ(quotes[0].author, "Steven Wright");
    // The author ends at the comma, so the work's name is cut off.
    EXPECT_EQ(quotes[1].author, "Virgil");
    EXPECT_EQ(quotes[1].title, "Wisdom");
}

TEST(QuoteSourceTest, CleansAuthorsAndItalianAccents) {
    // The bracket and everything after it go, as do a closing full stop and the outer spaces.
    EXPECT_EQ(QuoteSource::CleanAuthor(" Averroes. (1126-1198) Filósofo hispanoarábigo. "), "Averroes");
    EXPECT_EQ(QuoteSource::CleanAuthor("Pierre Abélard (Logica ingredientibus)"), "Pierre Abélard");
    EXPECT_EQ(QuoteSource::CleanAuthor("Jiddu Krishnamurti. "), "Jiddu Krishnamurti");
    // The accent depends on the word: e' becomes è, but perche' becomes perché with the other
    // accent.
    EXPECT_EQ(QuoteSource::ItalianAccents("Il cervello e' un organo, perche' funziona."),
              "Il cervello è un organo, perché funziona.");
    // Not each apostrophe stands for an accent: po' and l'altra keep theirs, and a bare e stays as
    // it is.
    EXPECT_EQ(QuoteSource::ItalianAccents("un po' di citta' e l'altra"), "un po' di città e l'altra");
}

TEST(QuoteSourceTest, TargetsAreUniqueRealTokensAsWritten) {
    Quote q{"Time flies, so do we. Time heals.", "Someone", "fortunes/test", "Wisdom"};
    LanguageWords words = Words({"FLIES", "HEALS", "TIME", "WE"});
    QuoteSource qs;
    std::string reason;
    std::optional<DailyLevel> level = qs.MakeLevel(q, *Language::FromCode("en"), words, reason);
    ASSERT_TRUE(level) << reason;
    // "Time" occurs twice and "we" is too short to be preferred; the targets keep the quote's order.
    EXPECT_EQ(level->words, (std::vector<std::string>{"flies", "heals"}));
    EXPECT_EQ(level->source, "source: fortunes/test");
}

TEST(QuoteSourceTest, RejectsQuotesThatDoNotMakeAGoodPuzzle) {
    QuoteSource qs;
    std::string reason;
    const Language en = *Language::FromCode("en");
    // DARK is in both lists, and the blocklist wins.
    LanguageWords words = Words({"ALWAYS", "DARK", "NIGHT", "STARS"}, {"DARK"});
    EXPECT_FALSE(
        qs.MakeLevel({"The night is always dark before the stars.", "A", "s", "t"}, en, words, reason));
    EXPECT_EQ(reason, "blocked word");
    // From here on only the refusal is checked, not its reason: a very short quote, one with
    // digits and one with a word of twenty letters.
    EXPECT_FALSE(qs.MakeLevel({"Short.", "A", "s", "t"}, en, words, reason));
    EXPECT_FALSE(
        qs.MakeLevel({"The night has 1000 eyes and many stars too.", "A", "s", "t"}, en, words, reason));
    EXPECT_FALSE(
        qs.MakeLevel({"Supercalifragilistic nights and stars always.", "A", "s", "t"}, en, words, reason));
}

TEST(QuoteSourceTest, ReviewListAndTrustedAuthorsKeepJokesOut) {
    const Language it = *Language::FromCode("it");
    LanguageWords words = Words({"AMORE", "ODIO", "SEMPRE", "SPESSO"});
    QuoteSource qs;
    // The # line is a comment; the other two lines are a stem and a phrase.
    qs.reviewStems = QuoteSource::ParseReviewList("# comment\nalcolis\nmero strumento\n");
    std::string reason;
    // This quote is accepted first as a control, so the later refusals for the same author come
    // from the changed text.
    Quote clean{"L'amore spesso non è ricambiato, ma l'odio sempre.", "Oscar Wilde", "s", "t"};
    EXPECT_TRUE(qs.MakeLevel(clean, it, words, reason)) << reason;
    // A stem matches a word inside an elision; a phrase matches anywhere.
    EXPECT_FALSE(qs.MakeLevel({"L'amore spesso porta all'alcolismo, sempre.", "Oscar Wilde", "s", "t"}, it,
                              words, reason));
    EXPECT_EQ(reason, "review list");
    EXPECT_FALSE(qs.MakeLevel({"L'amore spesso è un mero strumento, sempre.", "Oscar Wilde", "s", "t"}, it,
                              words, reason));
    // The key made from an initial and a surname also matches the full first name. Once the list
    // has an entry, the same text is refused under another author; while it is empty, authors are
    // not checked.
    qs.trustedAuthors = {QuoteSource::AuthorKey("O. Wilde")};
    EXPECT_TRUE(qs.MakeLevel(clean, it, words, reason)) << reason;
    EXPECT_FALSE(qs.MakeLevel({clean.text, "Anonimo Comico", "s", "t"}, it, words, reason));
    EXPECT_EQ(QuoteSource::AuthorKey("Dan"), "");
    // Dialogue jokes and shouting are no quotations.
    qs.trustedAuthors.clear();
    // The author list is empty again, so the refusal must come from the text itself.
    EXPECT_FALSE(
        qs.MakeLevel({"- Amore? - Spesso, sempre odio.", "Oscar Wilde", "s", "t"}, it, words, reason));
    EXPECT_FALSE(qs.MakeLevel({"AMORE SPESSO, odio sempre ma non tanto.", "Oscar Wilde", "s", "t"}, it, words,
                              reason));
}
