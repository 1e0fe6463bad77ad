#pragma once
// The daily challenge's way to play: a quotation laid out in centred rows, its target words as rows
// of hidden letter cells and everything else as plain text. The player works on one target at a
// time: its letters go on the wheel and only that word can be found. Hints open one letter of one
// word at a time, going round the words in quote order. When every target is found the full quote,
// its title and author are shown, and the win popup's button takes the player back to the calendar,
// which records the day.
//
// Sizes are canvas pixels at the quote's full size. A quote that does not fit its area (a long quote
// on a wide, low window; a word wider than a row) is shrunk as a whole, in steps of FIT_STEP down to
// MIN_FIT, until every row fits across and the rows fit from top to bottom; the rows stay centred.
//
// Every quote word keeps its place: a word that occurs twice stays where the quotation has it, and a
// target word that occurs twice is a target at each place, both filled when the word is found. A
// layout rebuilt after a change of window shape keeps the letters already shown.
//
// A daily level whose file is missing or unreadable, or that holds no word to find, is not played: the
// player is told in the message popup and stays on the calendar (onLevelFailed), never on an empty
// board.
//
// It only lays out, animates and judges its own quote; the calendar decides which level a day plays
// and records the day (calendarWinGame, the calendar manager's WinGame).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/BaseGameMode.h"
#include "platform/InstancePool.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace ww {
class CanvasGroup;
class Node;
class Text;
} // namespace ww
class ButtonObj;
class LetterSuggestQuoteModeObj;
class WordQuoteMode;

class QuoteGameMode : public BaseGameMode {
public:
    static constexpr float LAYOUT_DELAY = 0.02f;
    // The feature suggestions whose look the quote unlocks at its set-up (the hint, the wand).
    static constexpr int QUOTE_UNLOCKED_SUGGESTIONS[2] = {2, 3};
    static constexpr float FIRST_SELECT_DELAY = 0.04f;
    static constexpr float NEXT_SELECT_DELAY = 0.2f;
    static constexpr float INTRO_DELAY = 0.2f;
    static constexpr float FADE_OUT_SECONDS = 0.1f;
    static constexpr float FADE_IN_SECONDS = 0.2f, FADE_IN_DELAY = 0.5f;
    static constexpr float RESULT_FADE_DELAY = 0.7f, RESULT_FADE_SECONDS = 0.2f;
    static constexpr float WIN_POPUP_DELAY = 1.9f;
    static constexpr float RESULT_MOVE_DELAY = 0.2f, RESULT_MOVE_SECONDS = 1.f, RESULT_MOVE_DOWN = 0.6f;
    static constexpr float RESULT_SCALE_SECONDS = 0.3f, SHADE_SECONDS = 0.3f;
    static constexpr float FLY_GROW_SECONDS = 0.2f, FLY_LAND_SECONDS = 0.05f, FLY_MOVE_SECONDS = 0.2f;
    static constexpr float FLY_START_SCALE = 0.8f, FLY_GROW = 1.4f, FLY_FIT = 1.05f, LETTER_STEP = 0.04f;
    static constexpr float FIT_STEP = 0.92f, MIN_FIT = 0.3f;
    static constexpr int ACHIEVEMENT_WIN_DAILY_GAME = 6;
    static constexpr int ACHIEVEMENT_PLAYED = 7;
    static constexpr const char* CALENDAR_SCREEN = "calendar";
    static constexpr const char* LEVEL_UNAVAILABLE_TEXT = "dailyunavailable";
    // The characters that, ending a word, stand as a token of their own right after it.
    static const std::vector<std::string>& SpecialCharacters();

    // Scene configuration.
    std::function<ButtonObj&(ww::Node& parent)> buttonTemplate;
    ww::Node* letterSuggetContainer = nullptr; // the area that holds the quote
    float heightQuoteMode = 60;
    int paddingQuoteMode = 20;
    float spaceRow = 10;
    float spaceWord = 1.5f;
    float buttonHeight = 70;
    std::vector<ww::CanvasGroup*> animationFade;
    std::vector<ww::Node*> showObjs;
    ww::Node* resultObj = nullptr;
    ww::CanvasGroup* resultShade = nullptr; // the shade under the result panel; optional
    ww::Text* titleQuoteText = nullptr;
    ww::Text* quoteText = nullptr;
    ww::Text* authorQuoteText = nullptr;

    // Optional links, set by the scene builder.
    // The calendar's record of the won day (the calendar manager's WinGame).
    std::function<void()> calendarWinGame;
    // The dictionary entry of a tapped word that is selected already (the dictionary feature's own
    // check of the language and of a purchase decides what it shows).
    std::function<void(WordData& word)> showDictionary;
    // Leaves a level that cannot be played; without it the mode shows the calendar itself.
    std::function<void(const std::string& why)> onLevelFailed;

    // State.
    std::vector<WordQuoteMode*> wordQuoteModes; // owned by the layout (allTokens)
    std::vector<std::vector<WordQuoteMode*>> wordQuoteRows;
    int currentSelectIndex = -1;
    int currentHint = 0;
    int startHint = 0;
    float width = 0;

    QuoteGameMode();
    ~QuoteGameMode() override;

    void SetUp() override;
    void Reset() override;
    WordData* SearchWordData(const std::string& selectedWord) override;
    std::vector<LetterTextBase*> FoundWordMode(WordData& wordData,
                                               const std::vector<LetterTextBase*>& lettersSelect) override;
    ww::Routine AnimationFoundWord(std::vector<LetterTextBase*> letters,
                                   std::vector<ww::Vec2> pointsStart) override;
    bool BoosterHint() override;
    void Result() override;
    ww::Routine ShowAds() override;
    ww::Routine ShowWinReward() override;
    void LayoutChange() override;

    // The token buttons' action: selects the target token at index (its letters go on the wheel), or,
    // when it is selected already, runs callDictionary.
    void SelectWordFound(int index, const std::function<void()>& callDictionary);
    // The win popup's button: the calendar records the day and shows.
    void OnEventReturnCalendar();
    // The first target token not found yet, or 0 when all are.
    int FindCurrentSelect() const;

    // Reads the level's target words (line 3 up to the line before the last), shortest first.
    static void SetUpLevelData(LevelData& level);
    // The characters of a UTF-8 text, one string each (a byte that is no UTF-8 stands for itself).
    static std::vector<std::string> Characters(std::string_view text);
    // The quote split into tokens' texts, each with whether it is directly followed by punctuation.
    static std::vector<std::pair<std::string, bool>> SplitQuote(const std::string& quote);

    // The scale the quote is drawn at (1: full size).
    float FitScale() const { return fitScale; }
    // Why the last set-up could not play its level (empty when it plays).
    const std::string& LevelError() const { return levelError; }
    bool IsResultRunning() const { return winRunning; }

protected:
    void Start() override;

private:
    void ResetQuote();
    void ClearTokens();
    void SettingWordQuoteMode();
    void AddWordQuote(const std::string& text, bool special);
    void Layout();
    void CreateRow(float rowWidth);
    void PlaceRows(float areaHeight);
    void DropPlainTokens();
    void SelectWhenReady(int index);
    void RevealCompletedTwins();
    void PlayAnimFadeAll(float value, float delay, float duration);
    void LeaveBrokenLevel();
    void RestoreCase();
    ww::Routine FlyLetter(LetterSuggestQuoteModeObj& cell, ww::Node& tile, ww::Vec2 start, float scale);
    ww::Routine WinSequence();
    static std::string Localize(const std::string& key);

    ww::InstancePool<ButtonObj> buttonPools;
    ww::Node* tokensNode = nullptr; // the scaled layer of the quote inside the area
    std::vector<std::unique_ptr<WordQuoteMode>> allTokens; // every token of the layout, plain ones too
    std::vector<ButtonObj*> buttonsInUse;
    std::map<const ww::Node*, int> labelFullSizes; // each pooled label's letter size as built
    std::vector<ww::Node*> tilesInFlight;
    float fitScale = 1.f;
    ww::Vec2 areaFirstPosition{};
    std::string levelError;
    bool winRunning = false;
    int setUpCount = 0;
};
