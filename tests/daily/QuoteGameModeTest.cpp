// The quote mode on its own: how a quotation becomes tokens and target words, the rows it is laid out
// in, that only the selected word can be found, hints word by word, the win, a level that cannot be
// played, and a layout rebuilt with the letters already shown.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/GameManager.h"
#include "core/LevelData.h"
#include "core/LevelDataManager.h"
#include "core/LevelsModeData.h"
#include "core/WordData.h"
#include "daily/LetterSuggestQuoteModeObj.h"
#include "daily/QuoteBuilder.h"
#include "daily/QuoteGameMode.h"
#include "daily/WordQuoteMode.h"
#include "platform/DataFiles.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "tests/core/CoreScene.h"
#include "ui/BuildKit.h"
#include "ui/PoolsManager.h"

namespace {

// A daily level text file: title, quote, author, the words, and the source line that ends every file.
std::string QuoteText(const std::string& quote, const std::vector<std::string>& words) {
    std::string t = "Title\n" + quote + "\nAuthor\n";
    for (const auto& w : words)
        t += w + "\n";
    return t + "source: test";
}

struct QuoteScene {
    CoreScene core;
    PoolsManager* pools = nullptr;
    ww::Node* area = nullptr;
    QuoteGameMode* mode = nullptr;
    std::vector<std::string> failures; // why levels could not be played
};

// The core, the pools with the quote's templates, a quote area of the given size and the mode. The
// daily levels are the given files (file name = level id + 1) in English.
GameHarnessOptions Options(QuoteScene& s, std::vector<std::pair<int, std::string>> levels,
                           ww::Vec2 areaSize = {1020, 730}) {
    CoreSceneOptions o;
    o.withMode = false;
    o.languageCount = 1; // the daily set counts the files of every language; only English has them
    GameHarnessOptions h = coretest::Options(s.core, o);
    auto core = h.build;
    h.build = [&s, core, levels, areaSize](ww::Scene& scene, ww::Node& root) {
        core(scene, root);
        auto& files = *scene.GetServices().files;
        for (const auto& [file, text] : levels)
            files.SetOverride("levels/en/daily/" + std::to_string(file), text);
        s.pools = &root.AddChild("pools").AddComponent<PoolsManager>();
        s.pools->textQuoteTemplate.create = [](ww::Node& under) -> ww::Node& {
            return QuoteBuilder::BuildText(under);
        };
        s.pools->letterSuggestQuoteModeObjTemplate.create = [](ww::Node& under) -> ww::Node& {
            return QuoteBuilder::BuildCell(under).GetNode();
        };
        s.area = &kit::Child(root, "quote", areaSize);
        s.mode = &root.AddChild("quoteMode").AddComponentWith<QuoteGameMode>([&s](QuoteGameMode& m) {
            m.letterSuggetContainer = s.area;
            m.buttonTemplate = [](ww::Node& under) -> ButtonObj& { return QuoteBuilder::BuildButton(under); };
            m.heightQuoteMode = QuoteBuilder::ROW_HEIGHT;
            m.paddingQuoteMode = QuoteBuilder::PADDING;
            m.spaceRow = QuoteBuilder::ROW_GAP;
            m.spaceWord = QuoteBuilder::WORD_GAP;
            m.onLevelFailed = [&s](const std::string& why) { s.failures.push_back(why); };
        });
    };
    return h;
}

struct Fixture {
    QuoteScene s;
    GameHarness h;
    explicit Fixture(std::vector<std::pair<int, std::string>> levels, ww::Vec2 area = {1020, 730})
        : h(Options(s, std::move(levels), area)) {
        h.Advance(0.2f);
        // The preview strip starts the found-word animation in the game; here the test does.
        connection = GameManager::AnimationFoundWordAction.Subscribe(
            [this](const std::vector<LetterTextBase*>& cells) { s.mode->StartRoutine(s.mode->AnimationFoundWord(cells, {})); });
    }
    void Play(int levelId) {
        s.core.game->SetGameMode(GameMode::DAILY);
        LevelsModeData* daily = s.core.levels->GetLevelModeData(GameMode::DAILY);
        ASSERT_NE(daily, nullptr);
        s.core.game->PlayGameSelectedLevel(daily->GetLevelData(levelId));
        h.Advance(0.1f);
    }
    QuoteGameMode& Mode() { return *s.mode; }
    LevelData& Level() { return *s.core.game->GetCurrentLevelData(); }
    WordQuoteMode& Token(int i) { return *Mode().wordQuoteModes.at(static_cast<std::size_t>(i)); }
    // The letters a token's cells show (a hidden cell shows "_").
    std::string Shown(int i) {
        std::string out;
        for (auto* cell : Token(i).GetLetterSuggestQuoteModeObjs())
            out += cell->CanShowHint() ? cell->Letter() : "_";
        return out;
    }
    void Submit(const std::string& word) {
        s.core.game->CheckSelectWord(word, {});
        h.Advance(0.5f);
    }
    // The texts of the plain labels on screen, in quote order.
    std::vector<std::string> PlainTexts() {
        std::vector<std::string> out;
        for (ww::Node* n : s.pools->QuoteModeTexts())
            if (n->ActiveSelf())
                out.push_back(n->Find("label")->GetComponent<ww::Text>()->text);
        return out;
    }
    ww::Connection connection;
};

} // namespace

TEST(QuoteSplit, PunctuationAtAWordsEndStandsAloneAndEverySpaceCounts) {
    using Tokens = std::vector<std::pair<std::string, bool>>;
    struct Case {
        std::string quote;
        Tokens tokens;
    };
    const Case cases[] = {
        {"Time flies, so do we.",
         {{"Time", false}, {"flies", true}, {",", false}, {"so", false}, {"do", false}, {"we", true}, {".", false}}},
        // The en dash is one of the marks; the hyphen and the apostrophe are part of the word.
        {"well-known \xE2\x80\x93 l'homme", {{"well-known", false}, {"", true}, {"\xE2\x80\x93", false}, {"l'homme", false}}},
        {"Wait\xE2\x80\x93 now", {{"Wait", true}, {"\xE2\x80\x93", false}, {"now", false}}},
        // Doubled, leading and trailing spaces give empty tokens.
        {" a  b ", {{"", false}, {"a", false}, {"", false}, {"b", false}, {"", false}}},
        // Only the last character of a word is split off.
        {"(yes)!", {{"(yes)", true}, {"!", false}}},
        {"¿Qué?", {{"¿Qué", true}, {"?", false}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuoteGameMode::SplitQuote(c.quote), c.tokens) << c.quote;
}

TEST(QuoteWords, TheWordLinesGiveDistinctWordsOfTwoLettersOrMoreShortestFirst) {
    LevelData level;
    level.asset = QuoteText("q", {"Bürde", " lei ter ", "x", "bürde", "Welt", "macht", "ab"});
    QuoteGameMode::SetUpLevelData(level);
    std::vector<std::string> words;
    for (auto& w : level.wordsOnLevel) {
        words.push_back(w->word);
        EXPECT_FALSE(w->completed);
    }
    // White space removed, one-letter and repeated (in any case) words skipped, the source line not a
    // word; sorted by swapping the first shortest word forward.
    EXPECT_EQ(words, (std::vector<std::string>{"ab", "Welt", "macht", "Bürde", "leiter"}));
}

TEST(QuoteMode, TheQuoteBecomesTargetsAsCellsAndPlainTextAsLabels) {
    Fixture f({{1, QuoteText("Time flies, so do we.", {"time", "flies"})}});
    f.Play(0);
    ASSERT_EQ(f.Mode().wordQuoteModes.size(), 2u);
    EXPECT_EQ(f.Token(0).wordQuote, "Time");
    EXPECT_EQ(f.Token(1).wordQuote, "flies");
    EXPECT_TRUE(f.Token(1).isSpecialCharacter);
    EXPECT_EQ(f.PlainTexts(), (std::vector<std::string>{",", "so", "do", "we", "."}));
    // The cells write the word as the quote does; the last one carries the letter count.
    const auto& cells = f.Token(0).GetLetterSuggestQuoteModeObjs();
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0]->Letter(), "T");
    EXPECT_EQ(cells[3]->numText->text, "4");
    EXPECT_TRUE(cells[3]->hintObj->ActiveSelf());
    EXPECT_FALSE(cells[0]->hintObj->ActiveSelf());
    EXPECT_EQ(f.Shown(0), "____");
    EXPECT_EQ(f.Mode().currentSelectIndex, 0);
}

TEST(QuoteMode, CaseAndAccentsOfTheQuoteStayOnTheCells) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Will man geachtet werden, muß man unter Menschen leben.", "muß"},
        {"Niemand ist nutzlos, der einem anderen die Bürde leichter macht.", "Bürde"},
        {"Ähnlichkeit ist Identität der Qualitäten.", "Ähnlichkeit"},
        {"El niño sueña con el mañana.", "niño"},
        {"Está aquí la canción.", "canción"},
        {"La città è più bella.", "città"},
    };
    for (const auto& [quote, word] : cases) {
        Fixture f({{1, QuoteText(quote, {word})}});
        f.Play(0);
        ASSERT_EQ(f.Mode().wordQuoteModes.size(), 1u) << quote;
        std::string letters;
        for (auto* cell : f.Token(0).GetLetterSuggestQuoteModeObjs())
            letters += cell->Letter();
        EXPECT_EQ(letters, word);
    }
}

TEST(QuoteMode, OnlyTheSelectedWordCanBeFound) {
    Fixture f({{1, QuoteText("Time flies, so do we.", {"time", "flies"})}});
    f.Play(0);
    f.Mode().SelectWordFound(1, {});
    f.Submit("TIME");
    EXPECT_FALSE(f.Token(0).Complete()) << "time is a target, but flies is selected";
    EXPECT_EQ(f.Shown(0), "____");
    f.Submit("FLIES");
    EXPECT_TRUE(f.Token(1).Complete());
    EXPECT_EQ(f.Shown(1), "flies");
    // The next word not found is selected, and finding it wins.
    EXPECT_EQ(f.Mode().currentSelectIndex, 0);
    f.Submit("time");
    EXPECT_TRUE(f.s.core.game->IsWin());
    EXPECT_TRUE(f.Mode().IsResultRunning());
}

TEST(QuoteMode, HintsGoWordByWordInQuoteOrder) {
    Fixture f({{1, QuoteText("one two three four", {"one", "two", "three"})}});
    f.Play(0);
    ASSERT_EQ(f.Mode().wordQuoteModes.size(), 3u);
    EXPECT_TRUE(f.Mode().BoosterHint());
    EXPECT_TRUE(f.Mode().BoosterHint());
    f.h.Advance(0.6f);
    EXPECT_EQ(f.Shown(0), "o__");
    EXPECT_EQ(f.Shown(1), "t__");
    EXPECT_EQ(f.Shown(2), "_____");

    // With the pointer on the first word and only the third incomplete, the hint goes to the third.
    f.Token(0).wordData->SetFoundWord(true);
    f.Token(1).wordData->SetFoundWord(true);
    f.Mode().currentHint = 0;
    EXPECT_TRUE(f.Mode().BoosterHint());
    f.h.Advance(0.6f);
    EXPECT_EQ(f.Shown(2), "t____");
}

TEST(QuoteMode, HintsInQuickSuccessionOpenDifferentLettersAndTheLastOneWins) {
    Fixture f({{1, QuoteText("a cat sat", {"cat"})}});
    f.Play(0);
    // Within the sparkle's wait the first letter does not show yet; the second hint still takes the
    // next one, so no hint is wasted.
    EXPECT_TRUE(f.Mode().BoosterHint());
    EXPECT_TRUE(f.Mode().BoosterHint());
    f.h.Advance(0.6f);
    EXPECT_EQ(f.Shown(0), "ca_");
    EXPECT_TRUE(f.Mode().BoosterHint());
    EXPECT_TRUE(f.Token(0).Complete());
    f.h.Advance(0.7f);
    EXPECT_TRUE(f.s.core.game->IsWin()) << "a hint that opens the last letter ends the level";
    EXPECT_FALSE(f.Mode().BoosterHint()) << "nothing left to open";
}

TEST(QuoteMode, AListedWordThatIsNotInTheQuoteIsNotNeeded) {
    Fixture f({{1, QuoteText("Time flies.", {"time", "absent", "flies"})}});
    f.Play(0);
    ASSERT_EQ(f.Level().wordsOnLevel.size(), 2u);
    f.Submit("TIME");
    f.Submit("FLIES");
    EXPECT_TRUE(f.s.core.game->IsWin());
}

TEST(QuoteMode, AWordThatOccursTwiceKeepsBothPlaces) {
    // The quote reads whole: a plain word twice shows twice, and a target word twice is a target at
    // both places, found at both at once.
    Fixture f({{1, QuoteText("the sea and the sky and the sea", {"sea"})}});
    f.Play(0);
    EXPECT_EQ(f.PlainTexts(), (std::vector<std::string>{"the", "and", "the", "sky", "and", "the"}));
    ASSERT_EQ(f.Mode().wordQuoteModes.size(), 2u);
    EXPECT_EQ(f.Token(0).wordData, f.Token(1).wordData);
    f.Submit("SEA");
    EXPECT_EQ(f.Shown(0), "sea");
    EXPECT_EQ(f.Shown(1), "sea");
    EXPECT_TRUE(f.s.core.game->IsWin());
}

TEST(QuoteMode, RowsAreCentredAndStayInsideTheArea) {
    const std::string longQuote =
        "Die meisten Menschen sehen in dem Problem des Liebens in erster Linie das Problem, selbst geliebt zu "
        "werden.";
    const std::vector<std::pair<std::string, std::vector<std::string>>> quotes = {
        {longQuote, {"sehen", "erster", "Linie", "selbst", "werden"}},
        {"Bester Beweis.", {"Bester", "Beweis"}},
        {"Hay personas que no saben perder su tiempo completamente solas.", {"saben", "perder", "completamente"}}};
    for (ww::Vec2 area : {ww::Vec2{1020, 730}, ww::Vec2{1020, 1210}, ww::Vec2{1020, 300}, ww::Vec2{500, 730}}) {
        for (const auto& [quote, words] : quotes) {
            Fixture f({{1, QuoteText(quote, words)}}, area);
            f.Play(0);
            if (area.y < 400 && quote == longQuote) {
                EXPECT_LT(f.Mode().FitScale(), 1.f) << "the long quote is shrunk to fit a low area";
            }
            const ww::Rect box = f.s.area->Rect().CanvasRect();
            const auto& rows = f.Mode().wordQuoteRows;
            ASSERT_FALSE(rows.empty());
            float lastBottom = box.YMax() + 1;
            for (const auto& row : rows) {
                ww::Rect span{};
                bool first = true;
                for (WordQuoteMode* token : row) {
                    std::vector<ww::Node*> nodes;
                    if (token->quoteModeNode)
                        nodes.push_back(token->quoteModeNode);
                    for (auto* cell : token->GetLetterSuggestQuoteModeObjs())
                        nodes.push_back(&cell->GetNode());
                    for (ww::Node* n : nodes) {
                        const ww::Rect r = n->Rect().CanvasRect();
                        if (r.w <= 0)
                            continue;
                        EXPECT_GE(r.x, box.x - 0.5f) << quote << " in " << area.x << " x " << area.y;
                        EXPECT_LE(r.XMax(), box.XMax() + 0.5f) << quote;
                        EXPECT_GE(r.y, box.y - 0.5f) << quote << " in " << area.x << " x " << area.y;
                        EXPECT_LE(r.YMax(), box.YMax() + 0.5f) << quote;
                        if (first) {
                            span = r;
                            first = false;
                        } else {
                            const float x0 = std::min(span.x, r.x), x1 = std::max(span.XMax(), r.XMax());
                            span = {x0, std::min(span.y, r.y), x1 - x0, std::max(span.YMax(), r.YMax()) - std::min(span.y, r.y)};
                        }
                    }
                }
                if (first)
                    continue;
                // Centred: the margins left and right differ by no more than the trailing gap.
                const float left = span.x - box.x, right = box.XMax() - span.XMax();
                EXPECT_NEAR(left, right, QuoteBuilder::WORD_GAP * f.Mode().FitScale() + 1) << quote;
                EXPECT_LE(span.YMax(), lastBottom + 0.5f) << "rows do not overlap";
                lastBottom = span.y;
            }
        }
    }
}

TEST(QuoteMode, ALevelWithoutAReadableQuoteIsNotPlayed) {
    // File 2 is missing (the set holds three files: 1, 3 and 4), file 3 is past the size limit, file
    // 1 has no word of its quote to find.
    Fixture f({{1, QuoteText("Nothing to find here.", {"absent"})},
               {3, std::string(LevelData::MAX_TEXT_BYTES + 1, 'a')},
               {4, QuoteText("fine", {"fine"})}});
    for (int id : {0, 1, 2}) {
        f.Play(id);
        f.h.Advance(0.1f);
        EXPECT_TRUE(f.Mode().wordQuoteModes.empty()) << id;
        EXPECT_FALSE(f.Mode().LevelError().empty()) << id;
        EXPECT_FALSE(f.s.core.game->IsWin()) << id << ": an empty level is not won";
    }
    EXPECT_EQ(f.s.failures.size(), 3u);
}

TEST(QuoteMode, ANewLayoutKeepsTheLettersAlreadyShown) {
    Fixture f({{1, QuoteText("Time flies, so do we.", {"time", "flies"})}});
    f.Play(0);
    f.Submit("TIME");
    EXPECT_TRUE(f.Mode().BoosterHint());
    f.h.Advance(0.6f);
    EXPECT_EQ(f.Shown(1), "f____");
    f.s.area->Rect().SetSize({600, 900});
    f.Mode().LayoutChange();
    f.h.Advance(0.1f);
    EXPECT_EQ(f.Shown(0), "Time");
    EXPECT_EQ(f.Shown(1), "f____");
    EXPECT_GT(f.Mode().wordQuoteRows.size(), 1u);
}
