#pragma once
// The classic way to play: it builds the crossword board and the wheel for a level, flies the found
// word's letters onto the board, and runs the result of a win: progress and the completion key, the
// chapter bar and the chapter reward, the piggy bank, the interstitial and the win popup whose button
// starts the next level. Only a first completion pays; a replay pays nothing. The chapter reward is
// paid exactly once: a doubling video that is not watched pays nothing and offers the reward again,
// and the piggy bank and the next button wait until it is taken. Every collaborator above
// the board (wheel, result animations, chapter bar, popups, ads, wallet, rewards) is optional: a
// missing one is skipped and the flow goes on. A level whose grid file cannot make a board is not
// played: the mode leaves it for the previous screen instead of showing a broken board.
#include <functional>
#include <string>
#include <vector>

#include "core/BaseGameMode.h"
#include "platform/Event.h"
#include "ui/TopUIActive.h"

namespace ww {
class Node;
class RectTransform;
} // namespace ww
class FadeTween;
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
    static constexpr float RESULT_SHOW_DELAY = 0.2f;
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
    void Result() override;
    void ShowAds(std::function<void()> callBack) override;
    void ShowWinReward(std::function<void()> callBack) override;
    bool BoosterHint() override;

    // The chapter bar step of a first completion, then the chapter reward or the piggy bank.
    void UpdateNextLevel(std::function<void()> callBack);
    // The win button's action: the next classic level.
    void NextLevel();
    // The piggy bank's win earning, then the callback.
    void EarnPiggyBank(std::function<void()> callBack);
    // Levels done in the current chapter from the saved progress of each language (v mod 10).
    void ComputeProgressReward();

    // Why the last set-up built no board (empty when it stands).
    const std::string& BoardError() const { return boardError; }

protected:
    void Start() override;

private:
    void LeaveBrokenLevel();
    void SetUpWheel();
    void ShowChapterReward(std::function<void()> callBack);
    // The popup "reward" of a completed chapter; shown again when a doubling video was not watched.
    void OfferChapterReward(std::function<void()> callBack);
    static std::string Localize(const std::string& key);
    void PlaySound(std::string_view name);

    std::string boardError;
    int setUpCount = 0; // counts resets: late steps of an earlier level are dropped
};
