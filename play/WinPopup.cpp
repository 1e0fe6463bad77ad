#include "play/WinPopup.h"

#include "core/BaseGameMode.h"
#include "core/ConstValue.h"
#include "core/GameManager.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Node.h"
#include "platform/ParticleBurst.h"
#include "platform/Services.h"
#include "platform/SoundPlayer.h"
#include "platform/Text.h"
#include "services/LocalizationString.h"
#include "ui/AnimationUtility.h"

WinPopup::WinPopup() {
    popupName = POPUP_ID;
}

WinPopup::~WinPopup() = default;

void WinPopup::OnCreated() {
    Popup::OnCreated();
    if (!chapterLocalizationString)
        chapterLocalizationString = std::make_unique<LocalizationString>("chapter");
}

void WinPopup::OnShowing(const PopUpFrameWork::PopupOffer& offer) {
    const unsigned showing = ++showingCount;
    actionTaken = false;
    GameManager* game = GameManager::TryInstance();

    if (chapterText) {
        const std::string word =
            chapterLocalizationString ? chapterLocalizationString->GetLocalizationText() : "";
        chapterText->text = word + " " + std::to_string(game ? game->CurrentChapter() : 1);
    }
    // The next button must not be taken for the second half of a double click.
    if (game)
        game->ClearPlayClick();

    if (buttonAnim)
        buttonAnim->Stop();
    if (buttonCanvas) {
        AnimationUtility::ClearAnimation(buttonCanvas->GetNode());
        buttonCanvas->alpha = 0.f;
    }
    SetButtonPressable(false);

    BaseGameMode* mode = game ? game->GetCurrentGameMode() : nullptr;
    if (mode)
        mode->ShowAds([this, showing] { NextStep(showing); });
    else
        NextStep(showing);

    const WinOffer* win = OfferAs<WinOffer>(offer);
    if (buttonClick)
        buttonClick->GetNode().SetActive(win != nullptr);
    if (!win) {
        buttonAction = {};
        nextInfor.clear();
        clickConnection.Disconnect();
        return;
    }
    buttonAction = win->buttonAction;
    nextInfor = buttonAction.buttonName;
    if (buttonText)
        buttonText->text = win->caption;
    if (buttonClick)
        clickConnection = buttonClick->onClick.Subscribe([this] { OnClickNext(); });
}

void WinPopup::NextStep(unsigned showing) {
    if (showing != showingCount)
        return;
    if (auto* sound = GetServices().sound)
        sound->Play(std::string(ConstValue::SoundName::levelCompleted));
    if (effWin) {
        effWin->GetNode().SetActive(true);
        effWin->Play();
    }
    GameManager* game = GameManager::TryInstance();
    BaseGameMode* mode = game ? game->GetCurrentGameMode() : nullptr;
    if (mode)
        mode->ShowWinReward([this, showing] { FinalStep(showing); });
    else
        FinalStep(showing);
}

void WinPopup::FinalStep(unsigned showing) {
    if (showing != showingCount || !buttonCanvas)
        return;
    AnimationUtility::Fade(*buttonCanvas, 1.f, 0.2f, 0.1f);
    SetButtonPressable(true);
    Delay(0.1f, [this, showing] {
        if (showing != showingCount)
            return;
        if (buttonAnim)
            buttonAnim->Play(CLIP_NEXT);
        Delay(0.5f, [this, showing] {
            if (showing != showingCount)
                return;
            if (buttonText && buttonClick && buttonClick->GetNode().ActiveSelf())
                buttonText->text = nextInfor;
            Delay(4.f, [this, showing] {
                if (showing == showingCount && buttonAnim)
                    buttonAnim->Play(CLIP_PLAY);
            });
        });
    });
}

void WinPopup::OnClickNext() {
    // The exit fade leaves the button on screen for a moment: a second press must not run the
    // action again (it would skip a level).
    if (actionTaken)
        return;
    actionTaken = true;
    SetButtonPressable(false);
    Hide();
    if (effWin)
        effWin->GetNode().SetActive(false);
    if (buttonAction.action)
        buttonAction.action();
}

void WinPopup::SetButtonPressable(bool pressable) {
    if (!buttonCanvas)
        return;
    buttonCanvas->interactable = pressable;
    buttonCanvas->blocksRaycasts = pressable;
}
