// The daily quote in the assembled game: a day's quote is played by typing its words on the wheel,
// whose letters keep the quotation's case and accents; the win shows the whole quote and its button
// leaves for the calendar; a day whose level file is missing or unreadable leaves the player off the
// board with the message popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "core/GameManager.h"
#include "core/LevelData.h"
#include "core/LevelDataManager.h"
#include "core/LevelsModeData.h"
#include "core/WordData.h"
#include "daily/LetterSuggestQuoteModeObj.h"
#include "daily/QuoteGameMode.h"
#include "daily/WordQuoteMode.h"
#include "platform/CanvasGroup.h"
#include "platform/DataFiles.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ScreenNavigator.h"
#include "platform/Text.h"
#include "play/LetterObj.h"
#include "play/LetterObjManager.h"
#include "services/LocalizationManager.h"
#include "support/GameHarness.h"
#include "ui/MessagePopup.h"
#include "ui/PopupManager.h"

namespace {

// Starts the whole game in a harness for one test. The member order matters: parts is declared
// before h, so it is already constructed if the build callback assigns to it while h is being
// constructed. Swapped, the initialisation of parts would come after that assignment.
struct Game {
    GameSceneParts parts;
    GameHarness h;
    explicit Game(int w = 1080, int h_ = 1920, std::function<void(ww::DataFiles&)> files = {})
        : h([this, w, h_, files] {
              GameHarnessOptions o;
              o.width = w;
              o.height = h_;
              o.build = [this, files](ww::Scene& scene, ww::Node& root) {
                  // The hook runs before GameScene::Build so that whatever reads level files while
                  // building already meets the overrides. An empty std::function would throw if
                  // called, hence the test.
                  if (files)
                      files(*scene.GetServices().files);
                  parts = GameScene::Build(scene, root);
              };
              return o;
          }()) {
        h.Advance(0.3f);
    }
    void Language(int language) {
        parts.localization->UpdateLocalization(language);
        h.Advance(0.1f);
    }
    // The day's level started as the calendar starts it.
    void PlayDaily(int levelId) {
        parts.game->SetGameMode(GameMode::DAILY);
        LevelsModeData* daily = LevelDataManager::Instance()->GetLevelModeData(GameMode::DAILY);
        // A fatal assertion in a helper returns only from the helper; the calling test goes on.
        ASSERT_NE(daily, nullptr);
        parts.game->PlayGameSelectedLevel(daily->GetLevelData(levelId));
        h.Advance(1.5f);
    }
    QuoteGameMode& Mode() { return *parts.quote; }
    // Sorted, since the order around the wheel is not under test; a repeated letter stays
    // repeated.
    std::vector<std::string> WheelLetters() {
        std::vector<std::string> out;
        for (LetterObj* l : parts.wheel->GetLetterObjs())
            out.push_back(l->GetLetterText()->text);
        std::sort(out.begin(), out.end());
        return out;
    }
    // A missing node counts as not ready, and so does one still fading in: the alpha must exceed
    // 0.99.
    bool Ready(const std::string& path) {
        ww::Node* n = h.Find(path);
        return n && n->ActiveInHierarchy() && ww::CanvasGroup::EffectiveAlpha(*n) > 0.99f;
    }
};

} // namespace

// The characters of a UTF-8 word, sorted.
std::vector<std::string> SortedCharacters(const std::string& word) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < word.size();) {
        const auto c = static_cast<unsigned char>(word[i]);
        // The lead byte gives the length of the character, so the word must be valid UTF-8. With
        // precomposed letters "läßt" is six bytes and gives four entries: one byte each for l and
        // t, two each for ä and ß.
        const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.push_back(word.substr(i, n));
        i += n;
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(QuoteFlow, AQuoteIsPlayedByTypingItsWordsAndItsWinLeavesForTheCalendar) {
    Game g;
    int daysWon = 0;
    g.Mode().calendarWinGame = [&daysWon] { ++daysWon; };
    g.PlayDaily(3); // "One expresses well the love he does not feel."
    EXPECT_EQ(g.parts.navigator->CurrentScreenId(), "game");
    ASSERT_NE(g.h.Find("game/quote"), nullptr);
    EXPECT_TRUE(g.h.Find("game/quote")->ActiveInHierarchy());
    EXPECT_FALSE(g.h.Find("game/board")->ActiveInHierarchy()) << "the quote stands in the board's place";
    // A copy of the list, so the loop below does not depend on the mode leaving its own vector
    // unchanged; the tokens themselves are still the mode's.
    const std::vector<WordQuoteMode*> tokens = g.Mode().wordQuoteModes;
    ASSERT_GE(tokens.size(), 2u);
    // A word that is not the selected one is not taken.
    g.h.Type(tokens[1]->wordQuote);
    g.h.Key(ww::Key::Enter);
    g.h.Advance(1.f);
    EXPECT_FALSE(tokens[1]->Complete());
    for (WordQuoteMode* token : tokens) {
        // Nothing in this loop selects a word, so this holds only if the mode itself moves the
        // selection on, in list order, after each solved word.
        EXPECT_EQ(g.Mode().wordQuoteModes[static_cast<std::size_t>(g.Mode().currentSelectIndex)], token);
        g.h.Type(token->wordQuote);
        g.h.Key(ww::Key::Enter);
        g.h.Advance(1.f);
        EXPECT_TRUE(token->Complete()) << token->wordQuote;
    }
    // Waits frame by frame for at most 600 frames, ten seconds at 60 a second, and stops as soon
    // as the button is ready. The assertion after it tells success from running out of frames.
    for (int i = 0; i < 10 * 60 && !g.Ready("popups/win/buttonArea/next"); ++i)
        g.h.Frames(1);
    ASSERT_TRUE(g.Ready("popups/win/buttonArea/next")) << "the win popup offers its button";
    g.h.Advance(1.f);
    LevelData* level = g.parts.game->GetCurrentLevelData();
    EXPECT_EQ(g.Mode().quoteText->text, level->GetQuoteFull());
    EXPECT_EQ(g.Mode().titleQuoteText->text, level->GetTitle());
    EXPECT_EQ(g.Mode().authorQuoteText->text, level->GetAuthorQuote());
    EXPECT_TRUE(g.Ready("game/quoteResult"));
    // Showing the win popup must not report the day; the callback is due only once the button is
    // tapped.
    EXPECT_EQ(daysWon, 0);
    ASSERT_TRUE(g.h.Tap("popups/win/buttonArea/next"));
    g.h.Advance(1.5f);
    EXPECT_EQ(daysWon, 1) << "the calendar records the day once";
    EXPECT_NE(g.parts.navigator->CurrentScreenId(), "game");
    EXPECT_TRUE(g.parts.popups->ActivePopups().empty());
}

TEST(QuoteFlow, TheWheelWritesTheSelectedWordAsTheQuoteDoes) {
    struct Case {
        int language, levelId;
        std::string word;
    };
    const Case cases[] = {{2, 0, "läßt"}, {2, 3, "über"}, {1, 2, "razón"}, {3, 15, "Lunedì"}, {3, 6, "così"}};
    for (const Case& c : cases) {
        // A new game for each case, so no solved word, selection or language carries over.
        Game g;
        // The language is set before PlayDaily, which then fetches the level under it.
        g.Language(c.language);
        g.PlayDaily(c.levelId);
        int index = -1;
        for (std::size_t i = 0; i < g.Mode().wordQuoteModes.size(); ++i)
            if (g.Mode().wordQuoteModes[i]->wordQuote == c.word)
                index = static_cast<int>(i);
        ASSERT_GE(index, 0) << c.word << " is a target of the day";
        // Selects the target directly, so the words before it need not be solved first.
        g.Mode().SelectWordFound(index, {});
        g.h.Advance(1.f);
        EXPECT_EQ(g.WheelLetters(), SortedCharacters(c.word));
        std::string cells;
        // Joined in cell order, so this checks the spelling, which the sorted wheel letters
        // cannot.
        for (auto* cell : g.Mode().wordQuoteModes[static_cast<std::size_t>(index)]->GetLetterSuggestQuoteModeObjs())
            cells += cell->Letter();
        EXPECT_EQ(cells, c.word);
        // Typed in capitals or not, the word is found.
        g.h.Type(c.word);
        g.h.Key(ww::Key::Enter);
        g.h.Advance(1.f);
        EXPECT_TRUE(g.Mode().wordQuoteModes[static_cast<std::size_t>(index)]->Complete()) << c.word;
    }
}

TEST(QuoteFlow, ADayWhoseLevelFileCannotBeReadLeavesThePlayerOffTheBoardWithTheMessage) {
    Game g(1080, 1920, [](ww::DataFiles& files) {
        // One byte over the size limit. Level id 0 is read from file 1, so this is the file of the
        // day played below.
        files.SetOverride("levels/en/daily/1", std::string(LevelData::MAX_TEXT_BYTES + 1, 'a'));
    });
    const std::string before = g.parts.navigator->CurrentScreenId();
    g.PlayDaily(0);
    EXPECT_NE(g.parts.navigator->CurrentScreenId(), "game");
    const auto& active = g.parts.popups->ActivePopups();
    // Fatal, because front() on an empty list would be undefined.
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active.front()->popupName, MessagePopup::POPUP_ID);
    EXPECT_TRUE(g.Mode().wordQuoteModes.empty());
}
