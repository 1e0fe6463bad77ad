#pragma once
// The classic way to play: it builds the crossword board and the wheel for a level, flies the found
// word's letters onto the board, and runs the result of a win: progress and the completion key, the
// chapter bar and the chapter reward, the piggy bank, the interstitial and the win popup whose button
// starts the next level. Only a first completion pays; a replay pays nothing. The chapter reward is
// paid exactly once: a doubling video that is not watched pays nothing and offers the reward again,
// and the piggy bank and the next button wait until it is taken. Every collaborator above
// the board (wheel, result animations, chapter bar, popups, ads, wallet, rewards) is optional: a
// missing one is skipped and the flow goes on. A level whose grid file cannot make a board is not
// played: the mode says so in the message popup, moves the player's progress past it (paying
// nothing) and leaves it for the previous screen instead of showing a broken board.
//
// The sequences of a level are routines of this component: the wheel's intro, each flying letter,
// and the win from the popup to the next button (WinSequence). Reset (a new set-up, leaving the
// level) stops them, so nothing of a level that is gone can show, pay or fly later.
//
// A tap (a press and release not on a pressable button) or Enter while the win runs skips it: from
// then on every wait of WinSequence ends at once and each animation it awaits is brought to its end
// state, so the sequence reaches the win popup with its next button ready in the same frame and pays
// exactly what the full sequence pays (rewards still flying land at once). A skip never makes a
// choice for the player: it is ignored while the chapter reward is offered (its popup, its video), a
// skip before the offer carries on after the choice, and the offer itself still waits. Nor does it
// touch an advertisement card: while one holds the keyboard (it covers the screen) taps and keys are
// the card's, and the interstitial is shown once, as in the full sequence.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/BaseGameMode.h"
#include "platform/Completion.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "ui/TopUIActive.h"

namespace ww {
class Node;
class RectTransform;
} // namespace ww
class FadeTween;
class LetterSuggestNormalModeObj;
class LetterTextBase;
class NormalModeAnimation;
class PiggyBankResource;
class ProgressItem;
class WordNormalMode;

class NormalGameMode : public BaseGameMode {
public:
    static constexpr float PROGRESS_START_DELAY = 0.06f;
    static constexpr float SUGGEST_DELAY = 0.6f;
    static constexpr float WHEEL_DELAY = 0.02f;
    static constexpr float INTRO_END_DELAY = 0.2f;
    static constexpr float WIN_POPUP_DELAY = 1.9f;
    static constexpr float RESULT_SHOW_DELAY = 0.2f; // the result layer fades in over this wait
    static constexpr float RESULT_REWARD_DELAY = 1.f;
    static constexpr float CHAPTER_REWARD_DELAY = 0.4f;
    static constexpr float PIGGY_AFTER_REWARD_DELAY = 0.3f;
    static constexpr float FLY_SECONDS = 0.3f;
    static constexpr float FLY_GROW = 1.4f;
    static constexpr float FLY_START_SCALE = 0.8f;
    static constexpr float FLY_FIT = 1.05f;
    static constexpr float LAND_SECONDS = 0.075f;
    static constexpr float LETTER_STEP = 0.04f;
    static constexpr int ACHIEVEMENT_PLAYED = 7;
    static constexpr int STEPS_IN_CHAPTER = 10;
    static constexpr const char* LEVEL_SKIPPED_TEXT = "levelskipped"; // the message for a broken level
    static inline const std::vector<int> SUGGESTS_AT_SET_UP = {2, 3, 4, 5, 7};
    static inline const std::vector<HeaderButton> HEADER_BUTTONS = {
        HeaderButton::Home, HeaderButton::AllScreens, HeaderButton::Play, HeaderButton::PlayMore};

    int LEVEL_DIVISION_SHOW_RATE_US = 10;
    int levelStartShowAds = 4;
    WordNormalMode* wordNormalMode = nullptr;
    ww::Node* resultObj = nullptr;
    NormalModeAnimation* normalModeAnimation = nullptr;
    std::string goldRewardIcon = "coin"; // sprite of the chapter reward
    ProgressItem* progressItemWin = nullptr;
    ww::RectTransform* pointEarnReward = nullptr;
    PiggyBankResource* piggyBankResource = nullptr;
    FadeTween* piggyFadeTween = nullptr;
    std::vector<int> progressRewardLocalization; // per language: levels done in the current chapter
    bool isLevelCanEarnReward = false;           // true: the won level was completed before (a replay)

    // Optional links to later parts, set by the scene builder.
    std::function<void(const std::vector<LetterTextBase*>& wheelLetters)> startTutorial;
    std::function<void()> nextTutorial;
    // Leaves a level whose board could not be built; without it the mode goes back to the previous
    // screen itself.
    std::function<void(const std::string& why)> onLevelFailed;

    NormalGameMode();

    void SetUp() override;
    void Reset() override;
    std::vector<LetterTextBase*> FoundWordMode(WordData& wordData,
                                               const std::vector<LetterTextBase*>& lettersSelect) override;
    ww::Routine AnimationFoundWord(std::vector<LetterTextBase*> letters,
                                   std::vector<ww::Vec2> pointsStart) override;
    // The bookkeeping of a win (progress, completion key, header), then WinSequence.
    void Result() override;
    // The interstitial after a win of a level past levelStartShowAds; goes on at once.
    ww::Routine ShowAds() override;
    // The result layer, then for a first completion the chapter bar step (UpdateNextLevel).
    ww::Routine ShowWinReward() override;
    bool BoosterHint() override;
    bool HasHiddenLetter() const override;

    // The chapter bar step of a first completion, then the chapter reward and the piggy bank.
    ww::Routine UpdateNextLevel();
    // The win button's action: the next classic level.
    void NextLevel();
    // The piggy bank's fade-in and its win deposit.
    ww::Routine EarnPiggyBank();
    // Levels done in the current chapter from the saved progress of each language (v mod 10).
    void ComputeProgressReward();

    // The player's skip of a running win (see the header comment); ignored when it may not skip.
    void SkipResult();
    // True from Result until the next button is offered (or the level is left).
    bool IsResultRunning() const { return winRunning; }

    // Why the last set-up built no board (empty when it stands).
    const std::string& BoardError() const { return boardError; }

protected:
    void Start() override;
    void Update(float dt) override;

private:
    void LeaveBrokenLevel();
    // The wheel's letters appear, then the level takes input (and the first level starts the tutorial).
    ww::Routine PlayIntro();
    // One letter of a found word: the tile grows on its way to the cell, the cell is revealed, the
    // tile lands on it.
    ww::Routine FlyLetter(LetterSuggestNormalModeObj& cell, ww::Node& tile, ww::Vec2 start, float scale);
    // The win after Result, in the order the player sees it: the popup "win" after WIN_POPUP_DELAY,
    // the interstitial, the popup's "levelCompleted", the reward steps, then the next button.
    ww::Routine WinSequence(int levelId);
    // The popup "reward" of a completed chapter until it is taken; offered again when a doubling
    // video was not watched.
    ww::Routine OfferChapterReward();
    // The waits of the win: they end early once the player skips.
    ww::WaitAwaiter Pause(float seconds);
    ww::UntilAwaiter Settle(const ww::Completion<>& step);
    // Whether a press or release at this canvas point may skip the win.
    bool TapMaySkip(ww::Vec2 canvas) const;
    // After a skip: rewards still flying land at once.
    void LandFlyingRewards();
    static std::string Localize(const std::string& key);
    void PlaySound(std::string_view name);

    std::string boardError;
    std::vector<ww::Node*> tilesInFlight; // taken from the pool and not landed yet
    bool winRunning = false;
    std::uint64_t winStartFrame = 0;
    bool skipResult = false;
    bool offeringReward = false; // the chapter reward's choice is the player's
    bool pressMaySkip = false;   // the press under way began where a tap may skip
    ww::Connection keyConnection;
};
