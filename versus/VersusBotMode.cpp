/*
 * Runs a versus match against the bot, round by round. The match-start event clears the scores;
 * SetUp then prepares each round and plays the intro, at whose end BeginPlay builds the board and
 * sets the bot going. Time running out, a surrender or an unusable board end a round early by
 * marking the words as found and then calling WinGame. Result counts the round and starts either
 * the next level or the end of the match. countMatch ties this together: it is the number of
 * finished rounds and also the index of the current round's time and level.
 */
#include "versus/VersusBotMode.h"

#include <cmath>
#include <cstdio>

#include "core/ConstValue.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LevelData.h"
#include "core/WordData.h"
#include "platform/Completion.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/SoundPlayer.h"
#include "platform/Text.h"
#include "play/LetterObj.h"
#include "play/LetterObjManager.h"
#include "play/LetterSuggestNormalModeObj.h"
#include "play/WinPopup.h"
#include "play/WordNormalMode.h"
#include "progression/BaseResource.h"
#include "services/LocalizationString.h"
#include "ui/AnimationUtility.h"
#include "ui/MessagePopup.h"
#include "ui/PopupManager.h"
#include "ui/RandomUtility.h"
#include "ui/TopUIActive.h"
#include "versus/AccountHUD.h"
#include "versus/BotAI.h"
#include "versus/EmotionData.h"
#include "versus/MultiplayerManager.h"
#include "versus/VersusAnimaton.h"
#include "versus/VersusBotScreenObj.h"
#include "versus/VersusText.h"
#include "versus/VersusWin.h"

using PopUpFrameWork::PopupManager;

VersusBotMode::VersusBotMode() {
    gameMode = GameMode::MULTIPLAYER;
    // The two boosters that stay fair against a clock: none of them solves a word for the player.
    buttonsBoosterUseInGame = {};
    showDictionary = false;
}

VersusBotMode::~VersusBotMode() = default;

double VersusBotMode::Now() const {
    return GetScene().RealTime();
}

void VersusBotMode::Start() {
    timerIsRunning = false;
    Reset();
    connections += GameManager::BackHomeAction.Subscribe([this] { BackHome(); });
    // The bot's connection is held in a member of its own, apart from the other subscriptions.
    if (botAI)
        botConnection = botAI->FoundWordAction.Subscribe([this] { BotPoint(); });
    connections += VersusBotScreenObj::PlayGameVersusAction.Subscribe([this] { OnMatchStart(); });
    connections +=
        MultiplayerManager::UserShowEmotionAction.Subscribe([this](const EmotionData&) { AnswerEmotion(); });
    internetLocalizationString = std::make_unique<LocalizationString>("noconnection");
    endGameLocalizationString = std::make_unique<LocalizationString>("endgame");
    outOfTimeLocalizationString = std::make_unique<LocalizationString>("outoftime");
    for (ww::Node* o : showObjs)
        if (o)
            o->SetActive(false);
    // Keeps Update from checking the connection or the clock until SetUp has prepared a round.
    updateOn = false;
    BaseGameMode::Start();
}

// Clears what belongs to a whole match, while Reset clears what belongs to a round. BackHome calls
// this too, to wipe the scores of the match that was left.
void VersusBotMode::OnMatchStart() {
    if (auto* manager = MultiplayerManager::TryInstance()) {
        playerMode = manager->GetCurrentMultiplayerMode();
        hasPlayerMode = true;
        ww::Log::Info("playerMode.goldReward  : " + std::to_string(playerMode.gold));
        if (goldRewardText)
            goldRewardText->text = std::to_string(playerMode.gold);
    }
    if (resultObj)
        resultObj->SetActive(false);
    countMatch = 0;
    scoreMyAccount = 0;
    scoreBotAccount = 0;
    matchOver = false;
    for (ww::Node* o : showObjs)
        if (o)
            o->SetActive(false);
    SetScore(botAccountScoreText, 0, false);
    SetScore(myAccountScoreText, 0, false);
}

void VersusBotMode::SetUp() {
    // The round levels are drawn after the match-start event; by the first round they are there.
    if (auto* manager = MultiplayerManager::TryInstance()) {
        playerMode = manager->GetCurrentMultiplayerMode();
        hasPlayerMode = true;
    }
    // Has to follow the mode copy above, because Reset takes the round's seconds from playerMode.
    Reset();
    updateOn = true;
    auto* game = GameManager::TryInstance();
    currentLevel = game ? game->GetCurrentLevelData() : nullptr;
    // The flag stays up through the intro; BeginPlay lowers it once the letters are laid out.
    if (game)
        game->SetAnimationPlaying(true);
    if (currentLevel)
        ww::Log::Info("[VersusBotMode] Round " + std::to_string(countMatch + 1) + " on level " +
                      std::to_string(currentLevel->ID));
    if (auto* manager = MultiplayerManager::TryInstance()) {
        if (myAccount)
            myAccount->Setup(manager->GetMyAccount());
        if (botAccount)
            botAccount->Setup(manager->GetBotAccount());
    }
    // Reset has just made the gold display visible, so hiding it must come later.
    if (goldResource)
        goldResource->VisibleResourceObj(false);
    if (lifeResource)
        lifeResource->VisibleResourceObj(false);
    if (auto* header = TopUIActive::TryInstance()) {
        header->ShowHeaderInfor({});
        header->ShowButtonsHeader({});
    }
    if (botAI)
        botAI->TimeOutMainMenu = timeOutMainMenu;
    // With an animator BeginPlay runs at the end of the intro. Without one it runs right here,
    // before the base class's SetUp.
    if (versusAnimaton)
        versusAnimaton->PlayAnimationStartGame([this] { BeginPlay(); });
    else
        BeginPlay();
    BaseGameMode::SetUp();
}

void VersusBotMode::Reset() {
    // Stopping the routines cuts letter flights short, and their tiles would be left hanging over
    // the board. tilesInFlight lists those not yet handed to a cell, so they can be hidden here.
    StopRoutines();
    for (ww::Node* tile : tilesInFlight)
        tile->SetActive(false);
    tilesInFlight.clear();
    if (wordNormalMode)
        wordNormalMode->Reset();
    timerIsRunning = false;
    // Suppose timeOneRound is {90, 80}: countMatch 1 gives 80 seconds, while countMatch 2 is past
    // the end and gives DEFAULT_ROUND_SECONDS. The same default applies until a mode has been
    // copied.
    const auto index = static_cast<std::size_t>(std::max(countMatch, 0));
    durationOneMatch = hasPlayerMode && index < playerMode.timeOneRound.size()
                           ? static_cast<float>(playerMode.timeOneRound[index])
                           : DEFAULT_ROUND_SECONDS;
    isSoundCountDownTime = false;
    // Both marks get the same reading. Update measures the round from startTime and the player's
    // absence from timeApplicationPause.
    timeApplicationPause = startTime = Now();
    if (goldResource)
        goldResource->VisibleResourceObj(true);
    BaseGameMode::Reset();
}

void VersusBotMode::BeginPlay() {
    auto* game = GameManager::TryInstance();
    if (!currentLevel || !wordNormalMode) {
        ww::Log::Error("[VersusBotMode] There is no level or board for the round.");
        return;
    }
    // The board reports failure through the returned text; an empty one means it was built.
    const std::string error = wordNormalMode->SetUpLetterSuggest(*currentLevel);
    if (!error.empty()) {
        // A round whose board cannot be built is over at once with the scores as they stand.
        ww::Log::Error(error);
        CompleteAllWords();
        if (game)
            game->WinGame(true);
        return;
    }
    wordNormalMode->RemoveAllBonus();
    if (auto* header = TopUIActive::TryInstance())
        header->ShowButtonsHeader({HeaderButton::Match, HeaderButton::MatchMore});
    if (auto* sound = GetServices().sound)
        sound->Play(std::string(ConstValue::SoundName::startGame));
    if (auto* letters = LetterObjManager::TryInstance()) {
        // The flag drops INPUT_DELAY after the letters report that they are in place. The delayed
        // step looks the game manager up again instead of keeping the pointer from this call.
        letters->SetUp(currentLevel->lettersInLevel, [this] {
            Delay(INPUT_DELAY, [] {
                if (auto* g = GameManager::TryInstance())
                    g->SetAnimationPlaying(false);
            });
        });
    } else if (game) {
        game->SetAnimationPlaying(false);
    }
    timerIsRunning = true;
    if (botAI)
        botAI->Play();
    for (ww::Node* o : showObjs)
        if (o)
            o->SetActive(true);
}

std::string VersusBotMode::FormatTime(float seconds) {
    // Written as a negation so that NaN is caught along with zero and negative times. Fractions
    // are cut off: 125.7 gives 2 minutes and 5 seconds, \"02:05\", and the last second of a round
    // already reads \"00:00\".
    if (!(seconds > 0))
        seconds = 0;
    const int minutes = static_cast<int>(std::floor(seconds / 60.f));
    const int secs = static_cast<int>(std::floor(std::fmod(seconds, 60.f)));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, secs);
    return buffer;
}

void VersusBotMode::ShowMessage(const std::string& text) {
    if (auto* popups = PopupManager::TryInstance())
        popups->Show(MessagePopup::POPUP_ID, MessageOffer{text});
}

void VersusBotMode::LeaveMatch() {
    // A set backHomeEvent replaces the usual return to the menu; the two do not both run.
    if (backHomeEvent)
        backHomeEvent();
    else if (auto* game = GameManager::TryInstance())
        game->BackToMenu();
}

void VersusBotMode::Update(float dt) {
    BaseGameMode::Update(dt);
    if (!updateOn || GetScene().IsPaused())
        return;
    if (auto* game = GameManager::TryInstance(); game && game->IsNoInternet()) {
        ShowMessage(VersusText::Of(internetLocalizationString));
        LeaveMatch();
        return;
    }
    const double now = Now();
    // timeApplicationPause is renewed on each frame with a running timer, so the difference is the
    // gap since the last such frame or pause. It must be tested before the renewal below. With a
    // limit of 60, a gap of 70 s leaves the match, while one of 50 s just comes off the round's
    // time.
    if (timerIsRunning && now - timeApplicationPause >= timeOutMainMenu) {
        ShowMessage(VersusText::Of(outOfTimeLocalizationString));
        LeaveMatch();
        StopAllTasks();
        return;
    }
    if (timerIsRunning) {
        timeRemaining = durationOneMatch - static_cast<float>(now - startTime);
        timeApplicationPause = now;
        // The flag limits the sound to once a round, as the condition stays true for all remaining
        // frames. Reset lowers it again.
        if (timeRemaining <= timePlaySoundCountDown && !isSoundCountDownTime) {
            isSoundCountDownTime = true;
            if (auto* sound = GetServices().sound)
                sound->Play("time_countdown");
        }
        if (timeRemaining <= 0) {
            OverTime();
            // Switched off within the same frame, so the next Update does not end the round a
            // second time.
            timerIsRunning = false;
            timeRemaining = 0;
        }
    }
    // Runs with the timer off as well, so the label keeps the time at which the round stopped.
    if (timeCountDownText)
        timeCountDownText->text = FormatTime(timeRemaining);
}

void VersusBotMode::OnPause(bool paused) {
    // Only the start of a pause is noted. On return, the next Update finds the gap and decides
    // whether the match goes on.
    if (paused)
        timeApplicationPause = Now();
}

void VersusBotMode::SetScore(ww::Text* label, int score, bool animate) {
    if (!label)
        return;
    if (!animate) {
        label->text = std::to_string(score);
        return;
    }
    ww::Text* text = label;
    // The new number is written by the animation's callback, not at once. The score is captured by
    // value, so a point scored meanwhile does not alter what this callback writes.
    AnimationUtility::StretchAnimation(label->GetNode(), SCORE_STRETCH, 1.f, SCORE_STRETCH_SECONDS, 0.f,
                                       [text, score] { text->text = std::to_string(score); });
}

// Returns the cells to fill with flying letters. An empty result means that the word has no cells
// on the board or was completed before, and in both cases no point is given.
std::vector<LetterTextBase*> VersusBotMode::FoundWordMode(WordData& wordData,
                                                          const std::vector<LetterTextBase*>& lettersSelect) {
    if (!wordNormalMode)
        return {};
    const auto cells = wordNormalMode->GetLettersFound(wordData.word);
    if (cells.empty())
        return {};
    if (wordData.IsCompleted()) {
        // Taken already (by the bot, or revealed by crossing words): no point, only a shake.
        for (auto* cell : cells)
            cell->ShakeAnimation();
        return {};
    }
    scoreMyAccount += scoreFoundWord;
    SetScore(myAccountScoreText, scoreMyAccount, true);
    // The selection may hold other kinds of letter objects; the cast passes over them.
    for (auto* selected : lettersSelect)
        if (auto* letter = dynamic_cast<LetterObj*>(selected))
            letter->SetSelected(false, false);
    if (auto* letters = LetterObjManager::TryInstance())
        letters->UpdateSelectRemain(wordData.word);
    // Every cell of the word fills, even for a selection that came in shorter than the word.
    return {cells.begin(), cells.end()};
}

// The lists are taken by value because the routine goes on after its caller has returned.
ww::Routine VersusBotMode::AnimationFoundWord(std::vector<LetterTextBase*> letters,
                                              std::vector<ww::Vec2> pointsStart) {
    float s = 1.f;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        auto* cell = dynamic_cast<LetterSuggestNormalModeObj*>(letters[i]);
        if (!cell)
            continue;
        ww::Node* tile = LetterSuggestNormalModeObj::TakeFlyingTile(cell->CellLetter());
        // With no tile to fly, the cell fills at once and the win check that normally follows a
        // landing is made here.
        if (!tile) {
            cell->AnimationFoundLetter();
            if (auto* game = GameManager::TryInstance())
                game->WinGame(true);
        } else {
            // The scale is worked out on the first letter and shared by the rest, so the tiles of
            // a word match in size. If the first one has no tile, the scale stays 1.
            if (i == 0)
                s = LetterSuggestNormalModeObj::FitScale(*tile, cell->Rect(), 1.f) * FLY_FIT;
            const ww::Vec2 start = i < pointsStart.size() ? pointsStart[i] : cell->Rect().WorldPosition();
            StartRoutine(FlyLetter(*cell, *tile, start, s));
        }
        // The pause grows with the index, so the gaps widen: letters 0 and 1 leave together,
        // letter 2 one LETTER_STEP later, letter 3 after three steps in all and letter 4 after
        // six.
        co_await ww::Wait(LETTER_STEP * static_cast<float>(i));
    }
}

ww::Routine VersusBotMode::FlyLetter(LetterSuggestNormalModeObj& cell, ww::Node& tile, ww::Vec2 start,
                                     float scale) {
    // Listed before the first wait, so that a Reset at any point of the flight finds the tile.
    tilesInFlight.push_back(&tile);
    tile.Rect().SetWorldPosition(start);
    tile.Rect().SetLocalScale(FLY_START_SCALE);
    AnimationUtility::Move(tile, cell.GetCenterPoint().WorldPosition(), FLY_SECONDS, 0.f);
    ww::Completion<> grown;
    // Move and growth both take FLY_SECONDS, so waiting for the growth covers both. The tile first
    // reaches FLY_GROW times its final scale and settles to that scale on landing.
    AnimationUtility::Scale(tile, FLY_GROW * scale, FLY_SECONDS, 0.f, grown.Callback());
    co_await grown;
    cell.AnimationFoundLetter();
    ww::Completion<> landed;
    AnimationUtility::Scale(tile, scale, LAND_SECONDS, 0.f, landed.Callback());
    co_await landed;
    // From here the tile belongs to the cell's display. Left in the list, it would be hidden by
    // the next Reset as if it were still flying.
    std::erase(tilesInFlight, &tile);
    cell.AttachTile(tile);
    // Called for each letter that lands, not once for the word.
    if (auto* game = GameManager::TryInstance())
        game->WinGame(true);
}

void VersusBotMode::BotPoint() {
    scoreBotAccount += 1;
    SetScore(botAccountScoreText, scoreBotAccount, true);
}

// Marks the words without touching either score, so a round cut short keeps the points already
// won.
void VersusBotMode::CompleteAllWords() {
    if (!currentLevel)
        return;
    for (auto& word : currentLevel->wordsOnLevel)
        word->SetFoundWord(true);
}

void VersusBotMode::Result() {
    timerIsRunning = false;
    // In a match of 3, the first round raises this to 1, which is also the index of the next
    // level. After the third round 3 >= 3 ends the match.
    ++countMatch;
    int rounds = playerMode.match;
    if (auto* manager = MultiplayerManager::TryInstance())
        rounds = manager->GetCurrentMultiplayerMode().match;
    const bool endMatch = countMatch >= rounds;
    // Moves the title on before the next round's intro asks for it.
    if (versusAnimaton)
        versusAnimaton->NextMatch();
    for (ww::Node* o : showObjs)
        if (o)
            o->SetActive(endMatch);
    if (endMatch)
        matchOver = true;
    Delay(RESULT_DELAY, [this, endMatch] {
        // Kept as a callable because it runs either when the end-of-round text has flown or,
        // without an animator, straight away.
        auto next = [this, endMatch] {
            if (endMatch) {
                Delay(MATCH_OVER_DELAY, [this] {
                    if (auto* header = TopUIActive::TryInstance())
                        header->ShowButtonsHeader({HeaderButton::MatchOver, HeaderButton::AllScreens});
                    if (lifeResource)
                        lifeResource->VisibleResourceObj(true);
                    StartRoutine(MatchOver());
                });
                return;
            }
            if (auto* header = TopUIActive::TryInstance())
                header->ShowButtonsHeader({});
            auto* game = GameManager::TryInstance();
            if (!game)
                return;
            game->SetGameMode(GameMode::MULTIPLAYER);
            const auto index = static_cast<std::size_t>(countMatch);
            if (index < playerMode.levelDatas.size())
                game->PlayGameSelectedLevel(playerMode.levelDatas[index]);
        };
        if (versusAnimaton)
            versusAnimaton->AnimationInforGame(VersusText::Of(endGameLocalizationString), next);
        else
            next();
    });
    // Timed from the end of the round, separately from the steps above. matchOver is read when the
    // delay has passed; between rounds the board is left for the next SetUp to reset.
    Delay(BOARD_CLEAR_DELAY, [this] {
        if (wordNormalMode && matchOver)
            wordNormalMode->Reset();
    });
}

ww::Routine VersusBotMode::MatchOver() {
    if (auto* popups = PopupManager::TryInstance())
        popups->Show(WinPopup::POPUP_ID);
    co_await ShowAds();
}

ww::Routine VersusBotMode::ShowAds() {
    // The popup is looked up by its id, and the cast yields null for a popup of another type, in
    // which case the step is skipped.
    if (auto* popups = PopupManager::TryInstance())
        if (auto* win = dynamic_cast<WinPopup*>(popups->FindPopup(WinPopup::POPUP_ID)))
            win->NextStep();
    // The result panel has to be active before the scores are handed to versusWin.
    co_await ShowWinReward();
    if (versusWin)
        versusWin->Result(scoreMyAccount, scoreBotAccount);
}

ww::Routine VersusBotMode::ShowWinReward() {
    if (resultObj)
        resultObj->SetActive(true);
    // Nothing is waited for here; this makes the function a coroutine that ShowAds can await.
    co_return;
}

void VersusBotMode::OverTime() {
    if (auto* sound = GetServices().sound) {
        // StopAll comes first, otherwise it would cut off the end sound started on the next line.
        sound->StopAll();
        sound->Play("multiplayer_timer_end");
    }
    auto* game = GameManager::TryInstance();
    if (game)
        game->SetAnimationPlaying(true);
    // As in the other early endings, the words are marked before WinGame is called.
    CompleteAllWords();
    if (game)
        game->WinGame(true);
}

void VersusBotMode::OnEventSurrender() {
    auto* game = GameManager::TryInstance();
    if (!game || game->IsTriggerWin() || !timerIsRunning)
        return; // between rounds, or the round is over already
    // Result adds one to this and compares it with the number of rounds, so the match ends here as
    // long as SURRENDER_ROUNDS + 1 is not below that number.
    countMatch = SURRENDER_ROUNDS;
    game->SetAnimationPlaying(true);
    CompleteAllWords();
    if (auto* manager = MultiplayerManager::TryInstance())
        manager->BotOutRoom();
    // The points so far are replaced by 0 to 1, so giving up counts as a loss even for a player
    // who was ahead.
    scoreMyAccount = 0;
    scoreBotAccount = 1;
    game->WinGame(true);
}

void VersusBotMode::AnswerEmotion() {
    auto* manager = MultiplayerManager::TryInstance();
    const bool out = manager && manager->IsBotOutRoom();
    ww::Log::Info(std::string("Is Bot Out Room : ") + (out ? "True" : "False"));
    if (out || !botAI)
        return;
    const float delay = RandomUtility::RandomFloatHalvoEngine(REPLY_MIN, REPLY_MAX);
    // One reply at most is pending: a new emotion from the player drops the older answer and
    // starts a new delay. Zero stands for none pending.
    if (emotionReply)
        GetScene().Scheduler().Cancel(emotionReply);
    std::function<void()> reply;
    BotAI* bot = botAI;
    // The lead is taken now, not when the reply goes out. At 5 to 3 it is 2, so the bot is behind
    // and answers Angry or Sad; at 4 to 6 it is -2 and the answer is Troll or Happy. On a tie the
    // choice is left to the bot.
    const int lead = scoreMyAccount - scoreBotAccount;
    if (lead >= 1) {
        // A draw from 0 to 100 is compared with the chance, which is thus a percentage.
        const EmotionType type = RandomUtility::RandomFloatHalvoEngine(0.f, 100.f) <= ANGRY_CHANCE
                                     ? EmotionType::Angry
                                     : EmotionType::Sad;
        reply = [bot, type] { bot->ShowEmotion(type); };
    } else if (lead <= -1) {
        const EmotionType type = RandomUtility::RandomFloatHalvoEngine(0.f, 100.f) <= TROLL_CHANCE
                                     ? EmotionType::Troll
                                     : EmotionType::Happy;
        reply = [bot, type] { bot->ShowEmotion(type); };
    } else {
        reply = [bot] { bot->ShowEmotion(); };
    }
    emotionReply = Delay(delay, [this, reply] {
        emotionReply = 0;
        reply();
    });
}

void VersusBotMode::BackHome() {
    // Nothing of the match that was left may go on from the menu (a next round, the result).
    const bool wasPlaying = updateOn || matchOver;
    StopAllTasks();
    // StopAllTasks has ended the pending reply, so its id must not be cancelled later.
    emotionReply = 0;
    Reset();
    // Read before OnMatchStart, which sets hasPlayerMode and overwrites the gold label. If no mode
    // had been copied yet, the label gets its earlier text back.
    const bool keepGold = !hasPlayerMode;
    const std::string goldText = goldRewardText ? goldRewardText->text : std::string();
    OnMatchStart();
    if (keepGold && goldRewardText)
        goldRewardText->text = goldText;
    updateOn = false;
    // What the match changed (the wallet, the statistics, the bot's learned times) is kept at once.
    if (auto* store = DataManager::TryInstance(); store && wasPlaying)
        store->SaveDataInBackground();
}
