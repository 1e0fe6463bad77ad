/*
 * Runs the play screen: Show and Hide switch its objects and canvas groups together, Update keeps
 * the banner in step with the open popup, and Back picks one reaction to the back key.
 * isScreenGame gates Update, and bannerShown holds the last state sent to the banner switch, which
 * both Update and the show and hide steps go through.
 */
#include "ui/GameScreenObj.h"

#include "core/BaseGameMode.h"
#include "core/GameManager.h"
#include "platform/CanvasGroup.h"
#include "platform/Node.h"
#include "platform/ScreenNavigator.h"
#include "ui/MenuScreenObj.h"
#include "ui/PopupManager.h"

using PopUpFrameWork::PopupManager;

void GameScreenObj::Show(bool back, bool immediate) {
    for (auto* o : showObjs)
        if (o)
            o->SetActive(true);
    for (auto* g : canvasObjs)
        if (g) {
            g->alpha = 1;
            g->interactable = true;
            g->blocksRaycasts = true;
        }
    isScreenGame = true;
    onShown.Invoke();
    bannerShown = true; // force the hide through
    SetBanner(false);
    ScreenBase::Show(back, immediate);
}

void GameScreenObj::Hide(bool back, bool immediate) {
    for (auto* o : showObjs)
        if (o)
            o->SetActive(false);
    for (auto* g : canvasObjs)
        if (g) {
            g->alpha = 0;
            g->interactable = false;
            g->blocksRaycasts = false;
        }
    // Cleared before the banner is hidden, so a later Update cannot show it again while the screen
    // is away.
    isScreenGame = false;
    SetBanner(false);
    if (auto* game = GameManager::TryInstance())
        game->BackToMenu();
    ScreenBase::Hide(back, immediate);
}

void GameScreenObj::Back() {
    auto* game = GameManager::TryInstance();
    if (game && game->IsAnimationPlaying())
        return;
    if (game && game->GetCurrentGameMode() && !game->GetCurrentGameMode()->CanBackScreen())
        return;
    auto* popups = PopupManager::TryInstance();
    // An open popup uses up the key press whether or not the popup closes, so the settings and
    // menu steps below run only with none open.
    if (popups && popups->IsPopupOpen()) {
        popups->HidePopupEscapeButton();
        return;
    }
    if (popups && popups->FindPopup("settings")) {
        popups->Show("settings");
        return;
    }
    if (auto* nav = Navigator())
        nav->Show(MenuScreenObj::SCREEN_ID, true);
}

void GameScreenObj::Update(float) {
    if (!isScreenGame)
        return;
    auto* popups = PopupManager::TryInstance();
    bool visible =
        popups && popups->IsPopupOpen() && popups->LastPopup() && popups->LastPopup()->IsShowBanner();
    SetBanner(visible);
}

void GameScreenObj::SetBanner(bool visible) {
    // Update calls this every frame, so the switch is called only on a change.
    if (visible == bannerShown)
        return;
    bannerShown = visible;
    if (visibleBanner)
        visibleBanner(visible);
}
