#include "play/WinPopup.h"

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
#include "ui/ScreenFader.h"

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
    StopAllTasks(); // the button effects of an earlier showing end here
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

    const WinOffer* win = OfferAs<WinOffer>(offer);
    if (buttonClick)
        buttonClick->GetNode().SetActive(win != nullptr);
    // A win without a next level (a versus match's end) names no chapter either.
    if (chapterText && chapterText->GetNode().Parent())
        chapterText->GetNode().Parent()->SetActive(win != nullptr);
    if (!win) {
        buttonAction = {};
        nextInfor.clear();
        clickConnection.Disconnect();
        return;
    }
    buttonAction = win->buttonAction;
    nextInfor = buttonAction.buttonName;
    if (buttonText) {
        // The first caption names the level just won: it stays on the button out of sight, and the
        // caption shows only once it has become the next level's.
        buttonText->text = win->caption;
        AnimationUtility::ClearAnimation(buttonText->GetNode());
        buttonText->GetNode().SetActive(false);
    }
    if (buttonClick)
        clickConnection = buttonClick->onClick.Subscribe([this] { OnClickNext(); });
}

void WinPopup::NextStep() {
    if (auto* sound = GetServices().sound)
        sound->Play(std::string(ConstValue::SoundName::levelCompleted));
    if (effWin) {
        effWin->GetNode().SetActive(true);
        effWin->Play();
    }
}

void WinPopup::FinalStep(bool atOnce) {
    if (!buttonCanvas)
        return;
    if (atOnce) {
        AnimationUtility::ClearAnimation(buttonCanvas->GetNode());
        buttonCanvas->alpha = 1.f;
    } else {
        AnimationUtility::Fade(*buttonCanvas, 1.f, BUTTON_FADE_SECONDS, BUTTON_FADE_DELAY);
    }
    SetButtonPressable(true);
    StartRoutine(ButtonEffects());
}

ww::Routine WinPopup::ButtonEffects() {
    co_await ww::Wait(CLIP_NEXT_DELAY);
    if (buttonAnim)
        buttonAnim->Play(CLIP_NEXT);
    co_await ww::Wait(CAPTION_DELAY);
    if (buttonText && buttonClick && buttonClick->GetNode().ActiveSelf()) {
        buttonText->text = nextInfor;
        ww::Node& caption = buttonText->GetNode();
        caption.SetActive(true);
        caption.Rect().SetLocalScale(CAPTION_POP_FROM);
        AnimationUtility::Scale(caption, 1.f, CAPTION_POP_SECONDS, 0.f);
    }
    co_await ww::Wait(CLIP_PLAY_DELAY);
    if (buttonAnim)
        buttonAnim->Play(CLIP_PLAY);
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
    if (!buttonAction.action)
        return;
    // The finished level leaves with the popup before the action brings the next one, so the result's
    // captions and button are gone before any new letter shows.
    auto* fader = ScreenFader::TryInstance();
    if (!fader || !fader->FadeOut(buttonAction.action))
        buttonAction.action();
}

void WinPopup::SetButtonPressable(bool pressable) {
    if (!buttonCanvas)
        return;
    buttonCanvas->interactable = pressable;
    buttonCanvas->blocksRaycasts = pressable;
}
