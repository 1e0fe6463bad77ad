/*
 * Runs one classic level from its set-up to the start of the next. SetUp clears the previous level
 * through Reset, builds the board and starts PlayIntro; when no board can be built,
 * LeaveBrokenLevel runs instead. During play FoundWordMode turns a word into board cells and
 * AnimationFoundWord sends a tile to them. Result records the win and starts WinSequence, which
 * runs the popup, the ad and the reward steps in order. These steps share skipResult: once it is
 * set, waits made with Pause and Settle end early, and the code after them puts the animations
 * into their end state.
 */
#include "play/NormalGameMode.h"

#include <cmath>

#include "core/ConstValue.h"
#include "core/DataManager.h"
#include "core/DataNameID.h"
#include "core/GameManager.h"
#include "core/LevelData.h"
#include "core/LevelDataManager.h"
#include "core/LevelsModeData.h"
#include "core/LocalizationManagerBase.h"
#include "core/WordData.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Completion.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ScreenNavigator.h"
#include "platform/Services.h"
#include "platform/SoundPlayer.h"
#include "play/LetterObj.h"
#include "play/LetterObjManager.h"
#include "play/LetterSuggestNormalModeObj.h"
#include "play/NormalModeAnimation.h"
#include "play/ProgressItem.h"
#include "play/WinPopup.h"
#include "play/WordNormalMode.h"
#include "progression/GiftManager.h"
#include "progression/GiftType.h"
#include "progression/GoldResource.h"
#include "progression/PiggyBankResource.h"
#include "progression/RewardPopup.h"
#include "services/AdvertisementsManager.h"
#include "services/LocalizationManager.h"
#include "ui/AnimationUtility.h"
#include "ui/ButtonAction.h"
#include "ui/FadeTween.h"
#include "ui/MessagePopup.h"
#include "ui/PopupManager.h"
#include "ui/TopUIActive.h"

NormalGameMode::NormalGameMode() {
    gameMode = GameMode::NORMAL;
    buttonsBoosterUseInGame = {BoosterType::HINT, BoosterType::SHUFFLE, BoosterType::MAGIC,
                               BoosterType::MAGNIFIER};
}

void NormalGameMode::Start() {
    if (progressItemWin)
        progressItemWin->Init();
    // Only Enter is handled here; taps come through Update. SkipResult decides for both, so the
    // handler can stay subscribed while no win is running.
    keyConnection = GetScene().GetInput().KeyDown.Subscribe([this](ww::Key key) {
        if (key == ww::Key::Enter)
            SkipResult();
    });
    BaseGameMode::Start();
    Delay(PROGRESS_START_DELAY, [this] { ComputeProgressReward(); });
}

// Keeps the order of GetLastLevelLocalization, because UpdateNextLevel looks an entry up by
// language index. Without a game manager the list stays empty.
void NormalGameMode::ComputeProgressReward() {
    progressRewardLocalization.clear();
    if (auto* game = GameManager::TryInstance())
        for (int v : game->GetLastLevelLocalization()) {
            // The part of the progress past the last whole chapter.
            int k = static_cast<int>(std::lround((v / 10.0 - std::floor(v / 10.0)) * 10.0));
            // For v = 37, 3.7 - 3 leaves about 0.7 and k becomes 7; rounding absorbs the small
            // floating-point error that truncation could turn into a lost step. A k of 10 would be
            // a whole chapter, so it wraps to 0.
            progressRewardLocalization.push_back(k >= STEPS_IN_CHAPTER ? 0 : k);
        }
}

// An empty text counts as missing. A key without a fallback comes back unchanged, so the caption
// shows the key rather than nothing.
std::string NormalGameMode::Localize(const std::string& key) {
    if (auto* localization = LocalizationManager::TryInstance()) {
        std::string text = localization->SearchLocalization(key);
        if (!text.empty())
            return text;
    }
    // Without a language table (or a text for the key) the captions fall back to English.
    if (key == "level")
        return "Level";
    if (key == "chapter")
        return "Chapter";
    if (key == "x2reward")
        return "x2 Reward";
    if (key == "claim")
        return "Claim";
    if (key == LEVEL_SKIPPED_TEXT)
        return "This level could not be opened, so it has been skipped.";
    return key;
}

void NormalGameMode::PlaySound(std::string_view name) {
    if (auto* sound = GetServices().sound)
        sound->Play(std::string(name));
}

void NormalGameMode::SetUp() {
    auto* game = GameManager::Instance();
    currentLevel = game ? game->GetCurrentLevelData() : nullptr;
    // Has to come before anything is started below: Reset stops this component's routines and
    // would end the new intro too.
    Reset();
    if (piggyFadeTween)
        piggyFadeTween->SetValueCanvas(0.f);

    // An empty boardError is the one sign of success. The two missing-object cases fill it here,
    // and otherwise it takes the text that SetUpLetterSuggest returns.
    boardError.clear();
    if (!currentLevel)
        boardError = "[NormalGameMode] There is no level to set up.";
    else if (!wordNormalMode)
        boardError = "[NormalGameMode] The classic mode has no board.";
    else
        boardError = wordNormalMode->SetUpLetterSuggest(*currentLevel);
    if (!boardError.empty()) {
        ww::Log::Error(boardError);
        BaseGameMode::SetUp();
        // The controller shows the game screen right after the set-up; leave it on the next frame.
        Delay(0.f, [this] { LeaveBrokenLevel(); });
        return;
    }
    const LevelData& level = *currentLevel;

    if (game && game->hooks.activeSuggest)
        for (int id : SUGGESTS_AT_SET_UP)
            game->hooks.activeSuggest(id, SUGGEST_DELAY);

    auto* data = DataManager::Instance();
    const bool rated = data && data->GetBool(std::string(DataNameID::rateUs), false);
    // IDs count from 0, so with the default division of 10 the prompt comes at ID 9, shown as
    // level 10, then at ID 19. Testing the division first avoids a modulo by zero, and ID > 0
    // spares the first level even with a division of 1.
    if (!rated && level.ID > 0 && LEVEL_DIVISION_SHOW_RATE_US > 0 &&
        (level.ID + 1) % LEVEL_DIVISION_SHOW_RATE_US == 0)
        if (auto* popups = PopUpFrameWork::PopupManager::TryInstance())
            popups->Show("rateus");

    StartRoutine(PlayIntro());

    if (auto* header = TopUIActive::TryInstance()) {
        header->ShowHeaderInfor({Localize("level") + " " + std::to_string(level.ID + 1)});
        header->ShowButtonsHeader(HEADER_BUTTONS);
    }
    if (game && game->hooks.setAchievement)
        game->hooks.setAchievement(ACHIEVEMENT_PLAYED, 1);
    BaseGameMode::SetUp();
}

ww::Routine NormalGameMode::PlayIntro() {
    co_await ww::Wait(WHEEL_DELAY);
    PlaySound(ConstValue::SoundName::startGame);
    if (auto* letters = LetterObjManager::TryInstance()) {
        ww::Completion<> appeared;
        letters->SetUp(currentLevel ? currentLevel->lettersInLevel : std::string(), appeared.Callback());
        co_await appeared;
    }
    co_await ww::Wait(INTRO_END_DELAY);
    // Cleared even when there is no wheel to wait for; otherwise the game would stay marked as
    // animating.
    if (auto* game = GameManager::TryInstance())
        game->SetAnimationPlaying(false);
    // The tutorial receives the wheel's letters, so it starts only after they have appeared.
    if (currentLevel && currentLevel->ID == 0 && startTutorial) {
        std::vector<LetterTextBase*> wheel;
        if (auto* letters = LetterObjManager::TryInstance())
            for (auto* letter : letters->GetLetterObjs())
                wheel.push_back(letter);
        startTutorial(wheel);
    }
}

void NormalGameMode::LeaveBrokenLevel() {
    if (auto* game = GameManager::TryInstance()) {
        // PlayIntro is not started for a broken level, so the flag it would clear is cleared here.
        game->SetAnimationPlaying(false);
        // The player goes on past a level that cannot be played: its step of the progress is taken
        // (nothing is paid and it is not marked completed), so the play button opens the next one.
        game->UpdateNextLevel();
    }
    if (auto* popups = PopUpFrameWork::PopupManager::TryInstance())
        popups->Show(MessagePopup::POPUP_ID, MessageOffer{Localize(LEVEL_SKIPPED_TEXT)});
    // A handler set here takes over the leaving completely, and the navigation below is not used.
    if (onLevelFailed) {
        onLevelFailed(boardError);
        return;
    }
    // Back where the player came from; hiding the game screen ends the level as leaving it does.
    auto* game = GameManager::TryInstance();
    ww::ScreenNavigator* navigator = game ? game->screenNavigator : nullptr;
    if (!navigator) {
        std::vector<ww::ScreenNavigator*> found;
        GetScene().Root().GetComponentsInChildren(found, true);
        navigator = found.empty() ? nullptr : found.front();
    }
    // ShowPrevious is tried only while the game screen is current. On another screen, without a
    // navigator, or when ShowPrevious returns false, the menu is opened instead.
    if (navigator && navigator->CurrentScreenId() == GameManager::GAME_SCREEN && navigator->ShowPrevious())
        return;
    if (game)
        game->BackToMenu();
}

void NormalGameMode::Reset() {
    // The intro, the flights and the win of the level that was on end with it; tiles still in the
    // air go back to their pool.
    StopRoutines();
    // A stopped WinSequence never reaches its own line that clears winRunning, so the state of the
    // win is cleared here.
    winRunning = false;
    skipResult = false;
    offeringReward = false;
    pressMaySkip = false;
    for (ww::Node* tile : tilesInFlight)
        tile->SetActive(false);
    tilesInFlight.clear();
    if (resultObj)
        resultObj->SetActive(false);
    if (wordNormalMode)
        wordNormalMode->Reset();
    BaseGameMode::Reset();
}

// Returns the cells AnimationFoundWord is to fill. The list is empty when nothing should fly: no
// board, a word without cells on it, or a word that is already completed.
std::vector<LetterTextBase*>
NormalGameMode::FoundWordMode(WordData& wordData, const std::vector<LetterTextBase*>& lettersSelect) {
    if (!wordNormalMode)
        return {};
    const auto cells = wordNormalMode->GetLettersFound(wordData.word);
    if (cells.empty())
        return {};
    if (wordData.IsCompleted()) {
        // The cells shake and light up: the player sees where the word already stands.
        for (auto* cell : cells) {
            cell->ShakeAnimation();
            cell->FlashAnimation();
        }
        return {};
    }
    if (currentLevel && currentLevel->ID == 0 && nextTutorial)
        nextTutorial();
    for (auto* selected : lettersSelect)
        if (auto* letter = dynamic_cast<LetterObj*>(selected))
            letter->SetSelected(false, false);
    if (auto* letters = LetterObjManager::TryInstance())
        letters->UpdateSelectRemain(wordData.word);
    // Every cell of the word, even when the selection came in shorter than the word: the word is now
    // found, and all of its cells must fill.
    return {cells.begin(), cells.end()};
}

ww::Routine NormalGameMode::AnimationFoundWord(std::vector<LetterTextBase*> letters,
                                               std::vector<ww::Vec2> pointsStart) {
    float s = 1.f;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        auto* cell = dynamic_cast<LetterSuggestNormalModeObj*>(letters[i]);
        if (!cell)
            continue;
        ww::Node* tile = LetterSuggestNormalModeObj::TakeFlyingTile(cell->CellLetter());
        if (!tile) {
            // No tiles to fly: the cell is revealed at once.
            cell->AnimationFoundLetter();
            // FlyLetter makes this call for a flying tile; a letter revealed without one is
            // reported to the game here.
            if (auto* game = GameManager::TryInstance())
                game->WinGame(true);
        } else {
            // The fit is measured on the first letter and shared, so the tiles of one word have
            // the same size. If the first entry has no cell or no tile, s stays 1.
            if (i == 0)
                s = LetterSuggestNormalModeObj::FitScale(*tile, cell->Rect(), 1.f) * FLY_FIT;
            // There can be more cells than selected letters, so a cell without a start point gets
            // its tile at its own position.
            const ww::Vec2 start = i < pointsStart.size() ? pointsStart[i] : cell->Rect().WorldPosition();
            StartRoutine(FlyLetter(*cell, *tile, start, s));
        }
        // The pause grows with the index: 0, 0.04, 0.08 s and so on. Letters 0 to 4 therefore
        // start at about 0, 0, 0.04, 0.12 and 0.24 s.
        co_await ww::Wait(LETTER_STEP * static_cast<float>(i));
    }
}

// The cell and the tile are references held across waits, so both must outlive the routine. Reset
// stops the routines before it resets the board for this reason.
ww::Routine NormalGameMode::FlyLetter(LetterSuggestNormalModeObj& cell, ww::Node& tile, ww::Vec2 start,
                                      float scale) {
    tilesInFlight.push_back(&tile);
    tile.Rect().SetWorldPosition(start);
    tile.Rect().SetLocalScale(FLY_START_SCALE);
    AnimationUtility::Move(tile, cell.GetCenterPoint().WorldPosition(), FLY_SECONDS, 0.f);
    ww::Completion<> grown;
    // With a fit of 1 the scale passed in is 1.05: the tile starts at 0.8, swells to 1.4 * 1.05 =
    // 1.47 and settles at 1.05. Move and growth both take FLY_SECONDS, so waiting for the growth
    // covers the flight as well.
    AnimationUtility::Scale(tile, FLY_GROW * scale, FLY_SECONDS, 0.f, grown.Callback());
    co_await grown;
    cell.AnimationFoundLetter();
    ww::Completion<> landed;
    AnimationUtility::Scale(tile, scale, LAND_SECONDS, 0.f, landed.Callback());
    if (auto* game = GameManager::TryInstance())
        game->WinGame(true);
    co_await landed;
    // From here the tile belongs to the cell; left in the list, it would be switched off by Reset
    // as if it were still flying.
    std::erase(tilesInFlight, &tile);
    cell.AttachTile(tile);
}

bool NormalGameMode::BoosterHint() {
    // An unbuilt board ends here with nothing changed, so it cannot reach the lines below that
    // mark the words as found.
    if (!wordNormalMode || !wordNormalMode->IsBuilt())
        return false;
    if (wordNormalMode->BoosterHint())
        return true;
    // When the board gives no hint, the level's words are marked found and the game is told. The
    // result is still false, since no hint was given.
    if (currentLevel)
        for (auto& word : currentLevel->wordsOnLevel)
            word->SetFoundWord(true);
    if (auto* game = GameManager::TryInstance())
        game->WinGame(true);
    return false;
}

bool NormalGameMode::HasHiddenLetter() const {
    return wordNormalMode && wordNormalMode->HasHiddenLetter();
}

void NormalGameMode::Result() {
    if (!currentLevel)
        return;
    const LevelData& level = *currentLevel;
    const std::string key = level.KeyLevelCompleteNormalMode();
    // The reward flag has to be worked out before the calls below change what it reads. A first
    // win of ID 4 with LastLevel at 4 gives 4 < 4, false; with the progress already at 5 it would
    // give true and the win would pass for a replay. Setting the key first would have the same
    // effect.
    auto* data = DataManager::Instance();
    auto* game = GameManager::TryInstance();
    // A level below the progress was won before, even when its completion key is missing (a record
    // from before the keys, or progress set by other means): a replay from the chapter list pays no
    // first-completion reward.
    isLevelCanEarnReward = (data && data->GetBool(key, false)) || (game && level.ID < game->LastLevel());
    ww::Log::Info("isLevelCanEarnReward : " + key + "___" + (isLevelCanEarnReward ? "True" : "False"));
    if (game)
        game->UpdateNextLevel();
    if (data)
        data->SetBool(key, true);
    if (auto* header = TopUIActive::TryInstance())
        header->ShowButtonsHeader({});
    StartRoutine(WinSequence(level.ID));
}

// Only raises a flag. WinSequence notices it in its waits and still goes through its own steps, so
// no payment is cut off from here.
void NormalGameMode::SkipResult() {
    // An advertisement card or a text field has the keyboard: the key or tap is theirs.
    if (!winRunning || offeringReward || GetScene().KeyboardFocus())
        return;
    // The key or release that won the level (a last word submitted with Enter) is not a skip.
    if (GetScene().FrameCount() == winStartFrame)
        return;
    skipResult = true;
}

void NormalGameMode::Update(float dt) {
    BaseGameMode::Update(dt);
    if (!winRunning)
        return;
    const ww::Input& input = GetScene().GetInput();
    // The press is judged when it happens, because a button may appear or vanish before the
    // release. A release whose press came before the win finds pressMaySkip false and does
    // nothing.
    if (input.Pressed())
        pressMaySkip = TapMaySkip(input.Position());
    if (input.Released()) {
        if (pressMaySkip && TapMaySkip(input.Position()))
            SkipResult();
        pressMaySkip = false;
    }
}

// Walks from the hit node up through its parents, so a tap on a label inside a button counts as
// the button. A button that is not interactable does not block, and a point that hits nothing may
// skip.
bool NormalGameMode::TapMaySkip(ww::Vec2 canvas) const {
    // A button that can be pressed has its own job (the reward popup's, the card's close button).
    for (const ww::Node* n = GetScene().HitTest(canvas); n; n = n->Parent())
        if (const auto* button = n->GetComponent<ww::Button>(); button && button->interactable)
            return false;
    return true;
}

// Pause(WIN_POPUP_DELAY) lasts 1.9 s or until skipResult turns true. The flag stays true until the
// next win or Reset, so the later pauses of a skipped win end at once.
ww::WaitAwaiter NormalGameMode::Pause(float seconds) {
    return ww::WaitUnless(seconds, [this] { return skipResult; });
}

// The step is captured by reference and must live until the wait ends; the callers keep it as a
// local of their coroutine. After a skip it may be unfinished, so the caller has to bring the
// animation to its end.
ww::UntilAwaiter NormalGameMode::Settle(const ww::Completion<>& step) {
    return ww::WaitUntil([this, &step] { return skipResult || step.Done(); });
}

void NormalGameMode::LandFlyingRewards() {
    if (piggyBankResource)
        piggyBankResource->LandRewards();
    if (auto* gifts = GiftManager::TryInstance())
        if (auto* gold = gifts->Gold())
            gold->LandRewards();
}

ww::Routine NormalGameMode::WinSequence(int levelId) {
    // Opens the win to skips. Each way out of this routine clears it again, including the two
    // without a popup.
    winRunning = true;
    winStartFrame = GetScene().FrameCount();
    skipResult = false;
    offeringReward = false;
    pressMaySkip = false;
    co_await Pause(WIN_POPUP_DELAY);
    auto* popups = PopUpFrameWork::PopupManager::TryInstance();
    if (!popups) {
        ww::Log::Warn("[NormalGameMode] There is no popup manager to show the win popup.");
        winRunning = false;
        co_return;
    }
    const std::string level = Localize("level");
    // IDs count from 0: after a win of ID 4 the popup's title carries the number 5 and its button
    // the number 6.
    ButtonAction next{level + " " + std::to_string(levelId + 2), ButtonAction::NEXT, [this] { NextLevel(); }};
    PopUpFrameWork::Popup* shown =
        popups->Show(WinPopup::POPUP_ID, WinOffer{level + " " + std::to_string(levelId + 1), next});
    if (!shown) {
        winRunning = false;
        co_return; // the manager said why; without the popup the win ends here
    }
    // A popup of another type leaves win null: the reward steps still run, and only NextStep and
    // FinalStep are left out.
    auto* win = dynamic_cast<WinPopup*>(shown);
    co_await ShowAds();
    if (win)
        win->NextStep();
    co_await ShowWinReward();
    if (skipResult)
        LandFlyingRewards();
    // Cleared before FinalStep, so a tap on the next button no longer counts as a skip. skipResult
    // keeps its value for that call.
    winRunning = false;
    if (win)
        win->FinalStep(skipResult);
}

ww::Routine NormalGameMode::ShowAds() {
    // The comparison is strict: with the default of 4, ID 4 shows no ad and ID 5 is the first that
    // does.
    if (currentLevel && levelStartShowAds < currentLevel->ID)
        if (auto* ads = AdvertisementsManager::TryInstance())
            ads->ShowInterstitial();
    // Nothing is awaited here, so this statement is what makes the function a coroutine.
    co_return;
}

ww::Routine NormalGameMode::ShowWinReward() {
    ww::CanvasGroup* shade = resultObj ? resultObj->GetComponent<ww::CanvasGroup>() : nullptr;
    if (resultObj)
        resultObj->SetActive(true);
    if (shade) {
        // No hard cut from the won board to the dark result: it fades in during the first wait.
        AnimationUtility::ClearAnimation(shade->GetNode());
        shade->alpha = skipResult ? 1.f : 0.f;
        if (!skipResult)
            AnimationUtility::Fade(*shade, 1.f, RESULT_SHOW_DELAY, 0.f);
    }
    co_await Pause(RESULT_SHOW_DELAY);
    // A skip during the pause leaves the fade half done, so it is stopped and the layer made
    // opaque.
    if (shade && skipResult) {
        AnimationUtility::ClearAnimation(shade->GetNode());
        shade->alpha = 1.f;
    }
    co_await Pause(RESULT_REWARD_DELAY);
    // A replay ends here, without the chapter step, the chapter reward or the piggy bank deposit.
    if (!isLevelCanEarnReward)
        co_await UpdateNextLevel();
}

ww::Routine NormalGameMode::UpdateNextLevel() {
    const int language = LocalizationManagerBase::CurrentLanguageIndex();
    // Pads with zeros so that the index below is valid even if the list is still empty or shorter
    // than the language index.
    while (static_cast<int>(progressRewardLocalization.size()) <= language)
        progressRewardLocalization.push_back(0);
    const int k = progressRewardLocalization[static_cast<std::size_t>(language)];
    if (progressItemWin) {
        progressItemWin->VisibleProgressItem(0, STEPS_IN_CHAPTER, false);
        progressItemWin->VisibleProgressItem(0, k, true);
    }
    // k is the number of steps done before this win. With k = 3 the bar is drawn with 3 steps and
    // 4 is stored; showing the new step is left to UpdateProgress.
    progressRewardLocalization[static_cast<std::size_t>(language)] = k + 1;
    // With k = 8 this is 9 > 9, false; with k = 9 it is 10 > 9, and the chapter is complete.
    const bool chapterComplete = k + 1 > STEPS_IN_CHAPTER - 1;

    if (normalModeAnimation) {
        ww::Completion<> crowned;
        normalModeAnimation->PlayStartWinAnimation(chapterComplete, crowned.Callback());
        // No finishing call follows a skip here. KeyAnimation is still started, its wait ends at
        // once, and FinishAnimation then settles both animations.
        co_await Settle(crowned);
    }
    PlaySound(ConstValue::SoundName::unlockNextLevel);
    if (progressItemWin) {
        ww::Completion<> marked;
        progressItemWin->UpdateProgress(marked.Callback());
        co_await Settle(marked);
        if (skipResult)
            progressItemWin->FinishProgress();
    }
    if (normalModeAnimation) {
        ww::Completion<> unlocked;
        normalModeAnimation->KeyAnimation(chapterComplete, unlocked.Callback());
        co_await Settle(unlocked);
        if (skipResult)
            normalModeAnimation->FinishAnimation(chapterComplete);
    }
    if (chapterComplete) {
        // Tested again because ComputeProgressReward may have rebuilt the list during the waits.
        // The 0 makes the next first completion step one of a new chapter.
        if (language < static_cast<int>(progressRewardLocalization.size()))
            progressRewardLocalization[static_cast<std::size_t>(language)] = 0;
        co_await Pause(CHAPTER_REWARD_DELAY);
        // The choice is the player's: the offer waits for it, skipped or not, and takes no skip.
        offeringReward = true;
        co_await OfferChapterReward();
        offeringReward = false;
        co_await Pause(PIGGY_AFTER_REWARD_DELAY);
    }
    co_await EarnPiggyBank();
}

ww::Routine NormalGameMode::OfferChapterReward() {
    auto* game = GameManager::TryInstance();
    const int gold = game ? game->GOLD_REWARD_COMPLETED_CHAPTER : 60;
    for (;;) {
        // Declared inside the loop so that each round waits for its own answer. Both buttons hold
        // a copy of choose, so either one ends the same wait: true for the doubled reward, false
        // for the plain one.
        ww::Completion<bool> chosen;
        auto choose = chosen.Callback();
        RewardOffer offer{{{Localize("x2reward"), ButtonAction::X2, [choose] { choose(true); }},
                           {Localize("claim"), ButtonAction::CLAIM, [choose] { choose(false); }}},
                          GiftType::OTHER,
                          std::to_string(gold),
                          goldRewardIcon,
                          true};
        bool doubled = false;
        auto* popups = PopUpFrameWork::PopupManager::TryInstance();
        if (popups && popups->Show(RewardPopup::POPUP_ID, offer))
            doubled = co_await chosen;
        // else nobody is there to ask: the plain reward is paid
        auto* gifts = GiftManager::TryInstance();
        // Nothing can be paid without a gift manager, so the win goes on instead of asking again.
        if (!gifts)
            co_return;
        ww::Completion<bool> settled;
        gifts->EarnGiftReward(GiftManager::GIFT_GOLD, doubled, gold, pointEarnReward, settled.Callback());
        if (co_await settled)
            co_return;
        // A chapter pays once: after a missed video its reward is offered again.
        ww::Log::Info("[NormalGameMode] The video was not watched; the chapter reward is offered again.");
    }
}

ww::Routine NormalGameMode::EarnPiggyBank() {
    if (piggyFadeTween) {
        ww::Completion<> shown;
        piggyFadeTween->Play(shown.Callback());
        co_await Settle(shown);
        if (skipResult)
            piggyFadeTween->Finish();
    }
    if (piggyBankResource) {
        ww::Completion<> earned;
        // The deposit is started after a skip too; only the wait is cut short, and WinSequence
        // then lands what is still flying.
        piggyBankResource->EarnPiggyGoldWinGame(earned.Callback());
        co_await Settle(earned);
    }
}

void NormalGameMode::NextLevel() {
    auto* game = GameManager::Instance();
    // This test comes before the header, the mode or the level is touched, so a rejected press
    // changes nothing.
    if (!game || game->PrevDoubleClick())
        return;
    if (auto* header = TopUIActive::TryInstance())
        header->ShowHeaderInfor({});
    game->SetGameMode(GameMode::NORMAL);
    auto* content = LevelDataManager::Instance();
    LevelsModeData* classic = content ? content->GetLevelsNormal() : nullptr;
    if (progressItemWin && progressItemWin->complete)
        progressItemWin->RefeshProgressItem();
    if (!classic)
        return;
    const int current = currentLevel ? currentLevel->ID : game->LastLevel();
    int next = current + 1;
    // ID 4 normally leads to 5. When OutRangeLevel is true the saved progress replaces that value,
    // and the bounds below apply to whichever was chosen. With 100 levels in both counts, ID 99
    // gives 100 > 99 and therefore 0.
    if (game->OutRangeLevel())
        next = game->LastLevel();
    // After the last classic level the sequence starts over from the first one, as replays: the
    // progress stays at the last level and pays nothing more.
    if (next > game->GetTotalLevels() - 1 || next >= classic->GetTotalLevels())
        next = 0;
    game->PlayGameSelectedLevel(classic->GetLevelData(next));
}
