#pragma once
// The play controller: which mode is played, the level on the board and the classic progress of every
// language. It is the one entry point for starting a level, the judge of every selection from the
// letter wheel and the one that declares a level won, and it announces each of these moments through
// its game-wide events. It never calls the wheel, the preview strip, the boosters or the bot directly;
// parts above the core are reached only through the optional hooks.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/GameHooks.h"
#include "core/GameMode.h"
#include "core/SelectionOutcome.h"
#include "core/SingletonComponent.h"
#include "platform/Event.h"

namespace ww {
class Node;
class ScreenNavigator;
} // namespace ww
class BaseGameMode;
class ExtraWordBase;
class LetterTextBase;
class LevelData;
class WordData;

class GameManager : public SingletonComponent<GameManager> {
public:
    static constexpr float START_DELAY = 0.02f;
    static constexpr float DOUBLE_CLICK_TIME = 0.2f;
    static constexpr float SUGGEST_EXTRA_WORD_DELAY = 0.02f;
    static constexpr int ACHIEVEMENT_EXTRA_WORD = 9;
    static constexpr int SUGGEST_EXTRA_WORD = 6;
    static constexpr const char* ERROR_LEVEL_CAN_EARN_REWARD = "error_level_can_earn_reward";
    static constexpr const char* GAME_SCREEN = "game";

    // Test switches, all off.
    bool testMode = false;
    bool unlockAllLevel = false;
    bool visibleButtonsTestFeatures = false;
    std::vector<ww::Node*> buttonsTestFeatures;

    int GOLD_REWARD_FOUND_LETTER = 1;
    int GOLD_REWARD_COMPLETED_CHAPTER = 60;
    std::string linkRateUs = "https://wordwheel.example.com/store";

    // Optional links to parts above the core, set by the scene builder.
    ExtraWordBase* extraWord = nullptr;
    ww::ScreenNavigator* screenNavigator = nullptr; // found in the scene when not set
    GameHooks hooks;

    static inline ww::Event<> PlayGameAction;
    static inline ww::Event<WordData&> FoundWordAction;
    static inline ww::Event<const std::vector<LetterTextBase*>&> AnimationFoundWordAction;
    static inline ww::Event<> SelectedWrongAction;
    static inline ww::Event<> WinGameAction;
    static inline ww::Event<> BackHomeAction;

    ExtraWordBase* GetExtraWord() const { return extraWord; }
    LevelData* GetCurrentLevelData() const { return currentLevelData; }
    GameMode GetGameMode() const { return gameMode; }
    BaseGameMode* GetCurrentGameMode() const { return currentGameMode; }
    bool IsAnimationPlaying() const { return isAnimationPlaying; }
    bool PlayClick() const { return playClick; }
    void ClearPlayClick() { playClick = false; }
    bool IsWin() const { return isWin; }
    bool IsTriggerWin() const { return isTriggerWin; }
    bool IsStarted() const { return started; }
    // Why the last selection ended in the wrong-word step; set before SelectedWrongAction is raised.
    SelectionOutcome LastSelectionOutcome() const { return lastSelectionOutcome; }

    // False (with a diagnostic line) when another mode holds the value already.
    bool RegisterGameMode(GameMode mode, BaseGameMode& gameModeComponent);
    BaseGameMode* GetRegisteredMode(GameMode mode) const;
    void SetGameMode(GameMode mode) { gameMode = mode; }
    void PlayGameLastLevel();
    void PlayGameSelectedLevel(LevelData* levelData);
    void CheckSelectWord(const std::string& selectedWord,
                         const std::vector<LetterTextBase*>& lettersSelected);
    void WinGame(bool checkWin);
    void UpdateNextLevel();
    void BackToMenu();
    // True when a play action happened less than 0.2 s ago; otherwise starts that window.
    bool PrevDoubleClick();
    void SetAnimationPlaying(bool isPlaying) { isAnimationPlaying = isPlaying; }
    void OnEventRate();
    void OnEventNextLevelTest();

    int LastLevel() const;
    const std::vector<int>& GetLastLevelLocalization() const { return lastLevelLocalization; }
    int GetLastLevelMax() const;
    bool OutRangeLevel() const;
    int CurrentChapter() const;
    bool IsNoInternet() const;
    // The classic level count of the level content (1700 without it).
    int GetTotalLevels() const;

protected:
    void OnCreated() override;
    void Start() override;

private:
    ww::Routine StartUp();
    void LoadProgress();
    void ApplyTestSwitches();
    void SaveProgress();
    void SetUpGame(LevelData* levelData);
    void PlaySound(std::string_view name) const;
    ww::ScreenNavigator* Navigator();
    void OnChangeLocalization();

    LevelData* currentLevelData = nullptr;
    GameMode gameMode = GameMode::NORMAL;
    std::map<GameMode, BaseGameMode*> gameModeList;
    BaseGameMode* currentGameMode = nullptr;
    bool isTriggerWin = false;
    bool isWin = false;
    int lastLevel = 0;
    std::vector<int> lastLevelLocalization;
    bool isAnimationPlaying = false;
    bool playClick = false;
    bool started = false;
    SelectionOutcome lastSelectionOutcome = SelectionOutcome::Wrong;
    ww::Connections connections;
};
