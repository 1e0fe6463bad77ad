/*
 * Runs the result panel of a finished match. Result fills the panel, settles win, draw or loss,
 * counts it in the statistics and sets two delayed steps going: Award hands out experience,
 * confetti and the winner's gifts, and Offer reveals whether the bot would play again. Update then
 * runs the offer's time down and withdraws it when that ends or the connection is lost. Two flags
 * steer this: panelUpdate while the panel is in use, isUpdate while an offer is open. Both buttons
 * end in LeaveFor, which leads back to matchmaking.
 */
#include "versus/VersusWin.h"

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "platform/Button.h"
#include "platform/Node.h"
#include "platform/ParticleBurst.h"
#include "platform/RectTransform.h"
#include "platform/ScreenNavigator.h"
#include "platform/Services.h"
#include "platform/SoundPlayer.h"
#include "platform/Text.h"
#include "progression/BaseResource.h"
#include "progression/GiftManager.h"
#include "progression/StatsManager.h"
#include "services/LocalizationString.h"
#include "ui/AnimationUtility.h"
#include "ui/PopupManager.h"
#include "ui/RandomUtility.h"
#include "ui/TopUIActive.h"
#include "versus/AccountHUD.h"
#include "versus/MultiplayerManager.h"
#include "versus/VersusBotScreenObj.h"
#include "versus/VersusText.h"

// Defined here, where LocalizationString is a complete type, which the unique_ptr members need for
// their destruction.
VersusWin::VersusWin() = default;
VersusWin::~VersusWin() = default;

void VersusWin::Start() {
    // Result reads these three; before they exist VersusText::Of gives an empty string.
    winLocalizationString = std::make_unique<LocalizationString>(winLocalizationName);
    drawLocalizationString = std::make_unique<LocalizationString>(drawLocalizationName);
    loseLocalizationString = std::make_unique<LocalizationString>(loseLocalizationName);
    // A new game has begun, so the last match's notice, effects and offer must not run on into it.
    connections += GameManager::PlayGameAction.Subscribe([this] {
        if (boardReMatch)
            boardReMatch->Rect().SetLocalScale(0.f);
        StopEffects();
        isUpdate = false;
    });
    connections += GameManager::BackHomeAction.Subscribe([this] {
        panelUpdate = false;
        isUpdate = false;
        Delay(AFTER_HOME_DELAY, [this] {
            if (effectWin)
                effectWin->Stop();
        });
    });
    panelUpdate = false;
    if (effConfetti)
        effConfetti->Stop();
}

void VersusWin::StopEffects() {
    if (effConfetti)
        effConfetti->Stop();
    if (effectWin)
        effectWin->Stop();
}

void VersusWin::Result(int myScore, int botScore) {
    auto* manager = MultiplayerManager::TryInstance();
    if (botAccount && manager)
        botAccount->Setup(manager->GetBotAccount());
    if (myAccount && manager)
        myAccount->Setup(manager->GetMyAccount());
    panelUpdate = true;
    isUpdate = false;

    for (ww::Button* b : buttons)
        if (b)
            b->SetInteractable(true);
    // Comes after the loop, so the button stays off until Offer even if it is also in the list.
    if (buttonReMatch)
        buttonReMatch->SetInteractable(false);
    if (boardReMatch)
        boardReMatch->Rect().SetLocalScale(0.f);
    // The bot's answer is drawn now, as a roll from 0 to 100 against a chance in percent, but
    // stays unseen until Offer.
    willing = RandomUtility::RandomFloatHalvoEngine(0.f, 100.f) <= REMATCH_CHANCE;
    Delay(AWARD_DELAY, [this] { Award(); });
    Delay(OFFER_DELAY, [this] { Offer(); });
    // How long an offer stays open. The time does not run yet: Update counts it down only after
    // Offer has set isUpdate.
    timeDisableButtonReMatch =
        RandomUtility::RandomFloatHalvoEngine(durationDisableButtonReMatch.x, durationDisableButtonReMatch.y);

    if (lifeResource)
        lifeResource->VisibleResourceObj(false);
    if (goldResource)
        goldResource->VisibleResourceObj(true);
    if (scoreResultText)
        scoreResultText->text = std::to_string(myScore) + "-" + std::to_string(botScore);

    auto* stats = StatsManager::TryInstance();
    auto* sound = GetServices().sound;
    // Stays null on a draw, so neither crown is shown then.
    ww::Node* decoration = nullptr;
    if (myScore > botScore) {
        versusResultType = VersusResultType::Win;
        if (stats) {
            stats->UpdateStats("win", 1, false, true);
            stats->UpdateStats("win_season", 1, false, true);
        }
        decoration = myAccountWinAnimation;
        if (resultText)
            resultText->text = VersusText::Of(winLocalizationString);
        if (sound)
            sound->Play("multiplayer_win");
    } else if (myScore == botScore) {
        versusResultType = VersusResultType::Draw;
        if (stats)
            stats->UpdateStats("draw", 1, false, true);
        if (resultText)
            resultText->text = VersusText::Of(drawLocalizationString);
    } else {
        versusResultType = VersusResultType::Lose;
        if (stats)
            stats->UpdateStats("lose", 1, false, true);
        decoration = botAccountWinAnimation;
        if (resultText)
            resultText->text = VersusText::Of(loseLocalizationString);
        if (effConfetti)
            effConfetti->Stop();
        if (sound)
            sound->Play("multiplayer_lost");
    }
    // The outcome is counted on disk at once, whatever happens to the app next.
    if (auto* store = DataManager::TryInstance())
        store->SaveDataInBackground();

    // Both crowns go off first, since one may still be showing from the match before.
    if (myAccountWinAnimation)
        myAccountWinAnimation->SetActive(false);
    if (botAccountWinAnimation)
        botAccountWinAnimation->SetActive(false);
    if (decoration)
        Delay(DECORATION_DELAY, [decoration] { decoration->SetActive(true); });
}

void VersusWin::Award() {
    auto* manager = MultiplayerManager::TryInstance();
    // The draw's amount is the starting value; a win or a loss replaces it.
    int exp = expEarnDraw;
    if (versusResultType == VersusResultType::Win)
        exp = expEarnWin;
    else if (versusResultType == VersusResultType::Lose)
        exp = expEarnLose;
    if (myAccount)
        myAccount->UpdateProgressExp(exp);
    if (versusResultType == VersusResultType::Win) {
        // The burst is moved to the winner's side before it plays; without a marker it plays where
        // it stands.
        if (effConfetti) {
            if (myWinEffectPoint)
                effConfetti->GetNode().Rect().SetWorldPosition(myWinEffectPoint->WorldPosition());
            effConfetti->Play();
        }
        if (auto* gifts = GiftManager::TryInstance(); gifts && manager) {
            // The gifts follow the match type being played: the duel, for example, brings 1 life
            // and 30 gold.
            const auto& mode = manager->GetCurrentMultiplayerMode();
            gifts->EarnGiftReward(GiftManager::GIFT_LIFE, false, mode.lifeReward, pointEarnGold);
            gifts->EarnGiftReward(GiftManager::GIFT_GOLD, false, mode.gold, pointEarnGold);
        }
    } else if (versusResultType == VersusResultType::Lose && effConfetti) {
        if (botWinEffectPoint)
            effConfetti->GetNode().Rect().SetWorldPosition(botWinEffectPoint->WorldPosition());
        effConfetti->Play();
    }
    // The experience (and the level it may bring) is kept at once, as the rewards are.
    if (auto* store = DataManager::TryInstance())
        store->SaveDataInBackground();
}

// With an unwilling bot the notice appears at once and no countdown starts. The loop skips the
// rematch button so that it cannot undo what VisibleReMatch has just set.
void VersusWin::Offer() {
    VisibleReMatch(willing);
    isUpdate = willing;
    for (ww::Button* b : buttons)
        if (b && b != buttonReMatch)
            b->SetInteractable(true);
}

void VersusWin::VisibleReMatch(bool visible) {
    if (buttonReMatch)
        buttonReMatch->SetInteractable(visible);
    if (!boardReMatch)
        return;
    // A stretch still running would go on writing the scale, so it is cleared before the notice is
    // reset to zero. The notice grows back only when there is no rematch.
    AnimationUtility::ClearAnimation(*boardReMatch);
    boardReMatch->Rect().SetLocalScale(0.f);
    if (!visible)
        AnimationUtility::StretchAnimation(*boardReMatch, NOTICE_SCALE, 1.f, NOTICE_SECONDS, 0.f);
}

void VersusWin::Update(float dt) {
    if (!panelUpdate)
        return;
    if (auto* game = GameManager::TryInstance(); game && game->IsNoInternet()) {
        // Withdraws the offer once: afterwards both conditions are false, so the notice's
        // animation is not started again in each frame without a connection.
        if (isUpdate || (buttonReMatch && buttonReMatch->interactable)) {
            isUpdate = false;
            VisibleReMatch(false);
        }
        return;
    }
    if (!isUpdate)
        return;
    // Reached only with a connection and an open offer. With 0.01 left and a dt of 0.016 the time
    // falls to -0.006, and the bot leaves in this frame.
    timeDisableButtonReMatch -= dt;
    if (timeDisableButtonReMatch <= 0) {
        if (auto* manager = MultiplayerManager::TryInstance())
            manager->BotOutRoom();
        isUpdate = false;
        VisibleReMatch(false);
    }
}

void VersusWin::LeaveFor(bool reMatch) {
    if (auto* popups = PopUpFrameWork::PopupManager::TryInstance())
        popups->HideAllPopUpActive();
    // The choice is stored before the screen is shown, so it is already in place for whatever the
    // screen does on showing.
    if (auto* manager = MultiplayerManager::TryInstance())
        manager->SetReMatch(reMatch);
    isUpdate = false;
    if (navigator)
        navigator->Show(VersusBotScreenObj::SCREEN_ID);
    if (auto* header = TopUIActive::TryInstance())
        header->ShowButtonsHeader({HeaderButton::Back, HeaderButton::AllScreens});
}

void VersusWin::OnEventReMatch() {
    // The offer may have run out in this very frame.
    if (buttonReMatch && !buttonReMatch->interactable)
        return;
    LeaveFor(true);
}

// Unlike a rematch, this does not depend on the offer, so there is nothing to check first.
void VersusWin::OnEventNewMatch() {
    LeaveFor(false);
}
