/*
 * Runs the course of play: keeps a level index per language, starts levels in their registered
 * mode, judges selected words and handles a win once per started level. Progress lives in
 * lastLevelLocalization, indexed by language, and passes through DataManager as a JSON array;
 * lastLevel mirrors the current language's entry. A mode must be registered before SetUpGame can
 * start a level in it. SetUpGame then sets the current level and mode that CheckSelectWord and
 * WinGame work on. Hooks and services are checked before use, so play goes on without them.
 */
#include "core/GameManager.h"

#include <algorithm>
#include <cmath>

#include "core/BaseGameMode.h"
#include "core/ConstValue.h"
#include "core/DataManager.h"
#include "core/DataNameID.h"
#include "core/ExtraWordBase.h"
#include "core/JsonArray.h"
#include "core/LevelData.h"
#include "core/LevelDataManager.h"
#include "core/LocalizationManagerBase.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Reachability.h"
#include "platform/Scene.h"
#include "platform/ScreenNavigator.h"
#include "platform/Services.h"
#include "platform/SoundPlayer.h"
#include "platform/UrlOpener.h"

void GameManager::OnCreated() {
    // No SetInstance: the controller is found on first use. Logging stays as the app chose (off unless
    // asked for); the engine steps at a fixed 60 frames a second and follows one pointer only.
}

void GameManager::Start() {
    for (auto* button : buttonsTestFeatures)
        if (button)
            button->SetActive(visibleButtonsTestFeatures);
    StartRoutine(StartUp());
}

// The order matters: the test switches overwrite entries that LoadProgress has filled in, and
// started turns true last, so code that sees it set finds the progress loaded.
ww::Routine GameManager::StartUp() {
    co_await ww::Wait(START_DELAY);
    LoadProgress();
    gameMode = GameMode::NORMAL;
    ApplyTestSwitches();
    connections +=
        LocalizationManagerBase::ChangeLocalizationAction.Subscribe([this] { OnChangeLocalization(); });
    started = true;
}

int GameManager::GetTotalLevels() const {
    auto* content = LevelDataManager::TryInstance();
    return content ? content->GetTotalLevels() : LevelDataManager::CLASSIC_TOTAL_LEVELS;
}

void GameManager::LoadProgress() {
    auto* store = DataManager::Instance();
    if (!store)
        return;
    const int languages = LocalizationManagerBase::LanguagesAvailable();
    // Kept at 0 or above because std::clamp below needs a lower bound that does not exceed the
    // upper one, even with no levels.
    const int lastId = std::max(GetTotalLevels() - 1, 0);
    const std::string saved = store->GetString(std::string(DataNameID::lastLevelLanguage), "");
    lastLevelLocalization.clear();
    bool repaired = false; // the list played from differs from the saved text, which is kept first
    if (!saved.empty()) {
        std::vector<int> decoded;
        std::string error;
        if (!JsonArray::FromJson(saved, decoded, &error)) {
            repaired = true;
            ww::Log::Warn("[GameManager] The saved progress cannot be read (" + error +
                          "); every language starts at its first level.");
        } else {
            // With 100 levels the last index is 99, so a saved [120,-3,7] becomes [99,0,7] and
            // counts as repaired.
            for (int& level : decoded) {
                const int clamped = std::clamp(level, 0, lastId);
                if (clamped != level) {
                    repaired = true;
                    ww::Log::Warn("[GameManager] The saved level " + std::to_string(level) +
                                  " is outside the levels; it is taken as " + std::to_string(clamped) + ".");
                }
                level = clamped;
            }
            lastLevelLocalization = decoded;
            // The check for an empty list also protects the max_element result, which is
            // dereferenced below.
            if (!store->GetBool(ERROR_LEVEL_CAN_EARN_REWARD, false) && !decoded.empty()) {
                // Once: every level below the progress counts as completed in every language, so finishing
                // one of them again pays no first-completion reward.
                const int below = *std::max_element(decoded.begin(), decoded.end());
                // With decoded holding 5 and 2, levels 0 to 4 are marked in every language; level
                // 5 itself stays unmarked.
                for (int i = 0; i < languages; ++i)
                    for (int k = 0; k < below; ++k)
                        store->SetBool(LevelData::CompletionKey(0, k, i), true);
                store->SetBool(ERROR_LEVEL_CAN_EARN_REWARD, true);
            }
        }
    }
    // Languages without a saved entry start at level 0. A list longer than the number of languages
    // keeps its extra entries.
    while (static_cast<int>(lastLevelLocalization.size()) < languages)
        lastLevelLocalization.push_back(0);
    lastLevel = LastLevel();
    if (repaired) {
        // Written at once, so that the next start does not find (and copy) the damage again.
        const std::string kept = store->KeepBrokenValue(std::string(DataNameID::lastLevelLanguage));
        if (!kept.empty())
            ww::Log::Warn("[GameManager] The saved record with the progress as it was is kept under \"" +
                          kept + "\".");
        SaveProgress();
    }
}

void GameManager::ApplyTestSwitches() {
    if (!(testMode && unlockAllLevel))
        return;
    const int lastId = std::max(GetTotalLevels() - 1, 0);
    for (int& level : lastLevelLocalization)
        level = lastId;
    lastLevel = LastLevel();
    SaveProgress();
}

void GameManager::OnChangeLocalization() {
    const int language = LocalizationManagerBase::CurrentLanguageIndex();
    // The list must reach the index itself: for language 3, a list of two entries gets two zeros.
    while (static_cast<int>(lastLevelLocalization.size()) <= language)
        lastLevelLocalization.push_back(0);
    lastLevel = LastLevel();
}

// Updates only the store's value in memory; the disk is reached when the store itself is saved.
void GameManager::SaveProgress() {
    if (auto* store = DataManager::Instance())
        store->SetString(std::string(DataNameID::lastLevelLanguage),
                         JsonArray::ToJson(lastLevelLocalization));
}

int GameManager::LastLevel() const {
    const int language = LocalizationManagerBase::CurrentLanguageIndex();
    return language < static_cast<int>(lastLevelLocalization.size())
               ? lastLevelLocalization[static_cast<std::size_t>(language)]
               : 0;
}

int GameManager::GetLastLevelMax() const {
    return lastLevelLocalization.empty()
               ? 0
               : *std::max_element(lastLevelLocalization.begin(), lastLevelLocalization.end());
}

// With 100 levels, index 99 is still in range. With no levels at all, index 0 is already out of
// range, since 0 > -1.
bool GameManager::OutRangeLevel() const {
    return LastLevel() > GetTotalLevels() - 1;
}

// Rounding down in floating point matters at level 0: with a pack size above 1, floor(-1 / size)
// is -1 and the result is 0, where integer division would give 1. Levels 1 to the pack size give
// chapter 1.
int GameManager::CurrentChapter() const {
    return static_cast<int>(
               std::floor((LastLevel() - 1) / static_cast<double>(ConstValue::MAX_LEVEL_IN_PACK))) +
           1;
}

bool GameManager::IsNoInternet() const {
    return GetServices().offline || ww::Reachability::Current() == ww::NetworkReachability::NotReachable;
}

// Registering the same component again succeeds and changes nothing; only a different one for a
// taken mode is refused. The list holds plain pointers and does not own the modes.
bool GameManager::RegisterGameMode(GameMode mode, BaseGameMode& gameModeComponent) {
    auto it = gameModeList.find(mode);
    if (it != gameModeList.end() && it->second != &gameModeComponent) {
        ww::Log::Error("[GameManager] A second mode registered for game mode " +
                       std::to_string(static_cast<int>(mode)) + "; the first one stays.");
        return false;
    }
    gameModeList[mode] = &gameModeComponent;
    return true;
}

BaseGameMode* GameManager::GetRegisteredMode(GameMode mode) const {
    auto it = gameModeList.find(mode);
    return it == gameModeList.end() ? nullptr : it->second;
}

// True tells the caller to ignore the click. The first click opens a window of DOUBLE_CLICK_TIME;
// clicks inside it are swallowed without extending it.
bool GameManager::PrevDoubleClick() {
    if (playClick)
        return true;
    playClick = true;
    Delay(DOUBLE_CLICK_TIME, [this] { playClick = false; });
    return false;
}

void GameManager::PlayGameLastLevel() {
    if (PrevDoubleClick())
        return;
    gameMode = GameMode::NORMAL;
    auto* content = LevelDataManager::Instance();
    auto* classic = content ? content->GetLevelsNormal() : nullptr;
    if (!classic) {
        ww::Log::Error("[GameManager] There is no classic level set to play.");
        return;
    }
    SetUpGame(classic->GetLevelData(LastLevel()));
}

// Starts the level in whatever gameMode is set at the time, so the caller must choose the mode
// first.
void GameManager::PlayGameSelectedLevel(LevelData* levelData) {
    SetUpGame(levelData);
}

// Both refusals come before any state changes, so a failed start leaves the current level and mode
// as they were.
void GameManager::SetUpGame(LevelData* levelData) {
    if (!levelData) {
        ww::Log::Error("[GameManager] No level to play.");
        return;
    }
    auto* mode = GetRegisteredMode(gameMode);
    if (!mode) {
        ww::Log::Error("[GameManager] No mode is registered for game mode " +
                       std::to_string(static_cast<int>(gameMode)) + "; the level does not start.");
        return;
    }
    // The level, its cleared flags and the current mode are in place before SetUp runs, and
    // PlayGameAction is raised only after SetUp, so its listeners find a mode already set up.
    currentLevelData = levelData;
    isTriggerWin = false;
    isWin = false;
    levelData->ClearDataWhenReplay();
    isAnimationPlaying = true;
    if (hooks.closeAllPopups)
        hooks.closeAllPopups();
    currentGameMode = mode;
    mode->SetUp();
    PlayGameAction.Invoke();
    if (auto* navigator = Navigator())
        navigator->Show(GAME_SCREEN);
}

// Tries the selection as a target word first, then as an extra word, which counts only if the
// current mode shows the dictionary or no mode is set.
void GameManager::CheckSelectWord(const std::string& selectedWord,
                                  const std::vector<LetterTextBase*>& lettersSelected) {
    SelectionOutcome outcome = SelectionOutcome::Wrong;
    WordData* word = currentGameMode
                         ? currentGameMode->SearchWordData(selectedWord)
                         : (currentLevelData ? currentLevelData->SearchWordData(selectedWord) : nullptr);
    if (word) {
        // An empty cell list means there was nothing to fill, and the word is treated as found
        // before. Otherwise the word is marked found before the events go out, so listeners
        // already see it counted.
        auto cells = currentGameMode ? currentGameMode->FoundWordMode(*word, lettersSelected)
                                     : std::vector<LetterTextBase*>{};
        if (!cells.empty()) {
            word->SetFoundWord(true);
            PlaySound(ConstValue::SoundName::wordCorrect);
            FoundWordAction.Invoke(*word);
            AnimationFoundWordAction.Invoke(cells);
            if (hooks.deselectLetters)
                hooks.deselectLetters(lettersSelected);
            return;
        }
        outcome = SelectionOutcome::AlreadyFound;
    } else if (extraWord && extraWord->IsExtraWord(nullptr, selectedWord) &&
               (!currentGameMode || currentGameMode->IsShowDictionary())) {
        // The call collects the word as well as answering, so it must be made once per selection.
        if (extraWord->FoundExtraWord(selectedWord)) {
            outcome = SelectionOutcome::NewExtraWord;
            PlaySound(ConstValue::SoundName::wordExtra);
            extraWord->ShowEffect(lettersSelected);
            if (hooks.setAchievement)
                hooks.setAchievement(ACHIEVEMENT_EXTRA_WORD, 1);
            extraWord->CheckEarnRewardExtraWord();
            if (hooks.activeSuggest)
                hooks.activeSuggest(SUGGEST_EXTRA_WORD, SUGGEST_EXTRA_WORD_DELAY);
        } else {
            outcome = SelectionOutcome::KnownExtraWord;
            extraWord->PulseExtraWordPoint();
        }
    }
    // Set before SelectedWrongAction, so that its listeners can tell a wrong word from a repeated
    // or extra one. A newly found target word returns earlier and leaves the previous outcome in
    // place.
    lastSelectionOutcome = outcome;
    PlaySound(ConstValue::SoundName::wordWrong);
    SelectedWrongAction.Invoke();
}

// With checkWin false, isWin is used as it stands. isTriggerWin lets the steps below run once
// until SetUpGame clears it, so repeated calls do no harm to the result.
void GameManager::WinGame(bool checkWin) {
    if (checkWin && currentLevelData)
        isWin = currentLevelData->IsWin();
    if (!isWin || isTriggerWin)
        return;
    isAnimationPlaying = true;
    isTriggerWin = true;
    if (hooks.closeAllPopups)
        hooks.closeAllPopups();
    PlaySound(ConstValue::SoundName::levelPreComplete);
    // Result runs before the save, so what the mode puts into the store is part of the saved
    // record.
    if (currentGameMode)
        currentGameMode->Result();
    // The won level (progress, completion key) reaches the disk at once, so a kill loses at most the
    // level in progress.
    if (auto* store = DataManager::Instance())
        store->SaveDataInBackground();
    WinGameAction.Invoke();
}

void GameManager::UpdateNextLevel() {
    const int language = LocalizationManagerBase::CurrentLanguageIndex();
    while (static_cast<int>(lastLevelLocalization.size()) <= language)
        lastLevelLocalization.push_back(0);
    auto& entry = lastLevelLocalization[static_cast<std::size_t>(language)];
    // Replaying an earlier level moves nothing: with entry 5, level 3 leaves it at 5 and level 5
    // makes it 6. With 100 levels, entry 99 stays at 99.
    if (currentLevelData && currentLevelData->ID >= entry) {
        lastLevel = std::min(entry + 1, std::max(GetTotalLevels() - 1, 0));
        entry = lastLevel;
    }
    if (hooks.updateStats)
        hooks.updateStats(std::string(ConstValue::StatsVersusName::lastlevelclassicmode), GetLastLevelMax());
    SaveProgress();
}

void GameManager::BackToMenu() {
    BackHomeAction.Invoke();
}

void GameManager::OnEventRate() {
    if (auto* urls = GetServices().urls) {
        std::string error;
        if (!urls->Open(linkRateUs, &error))
            ww::Log::Warn("[GameManager] The store page cannot be opened: " + error);
    }
    if (auto* store = DataManager::Instance())
        store->SetBool(std::string(DataNameID::rateUs), true);
}

// Advances progress as if the current level had been won, then starts the level progress points
// to, without going through WinGame.
void GameManager::OnEventNextLevelTest() {
    UpdateNextLevel();
    PlayGameLastLevel();
}

void GameManager::PlaySound(std::string_view name) const {
    if (auto* sound = GetServices().sound)
        sound->Play(std::string(name));
}

// The search result is kept, so the tree is walked only until a navigator is found; a miss is
// searched again on the next call.
ww::ScreenNavigator* GameManager::Navigator() {
    if (!screenNavigator) {
        std::vector<ww::ScreenNavigator*> found;
        GetScene().Root().GetComponentsInChildren(found, true);
        if (!found.empty())
            screenNavigator = found.front();
    }
    return screenNavigator;
}
