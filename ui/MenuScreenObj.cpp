#include "ui/MenuScreenObj.h"

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ScreenNavigator.h"
#include "ui/PopupManager.h"
#include "ui/TopUIActive.h"

using PopUpFrameWork::PopupManager;

void MenuScreenObj::Show(bool back, bool immediate) {
    for (auto* o : showObjs)
        if (o)
            o->SetActive(true);
    if (auto* top = TopUIActive::TryInstance()) {
        top->ShowHeaderInfor({""});
        top->ShowButtonsHeader({HeaderButton::Home, HeaderButton::AllScreens});
    }
    onShown.Invoke();
    ScreenBase::Show(back, immediate);
}

void MenuScreenObj::Hide(bool back, bool immediate) {
    for (auto* o : showObjs)
        if (o)
            o->SetActive(false);
    ScreenBase::Hide(back, immediate);
}

void MenuScreenObj::Back() {
    if (auto* game = GameManager::TryInstance(); game && game->IsAnimationPlaying())
        return;
    if (auto* popups = PopupManager::TryInstance(); popups && popups->IsPopupOpen()) {
        popups->HidePopupEscapeButton();
        return;
    }
    if (auto* data = DataManager::TryInstance())
        data->SaveData();
    GetScene().Quit(); // every component keeps what it must in OnQuit
}

void MenuScreenObj::OnEventPlay() {
    if (auto* game = GameManager::Instance())
        game->PlayGameLastLevel();
}

void MenuScreenObj::OnEventBack() {
    auto* popups = PopupManager::TryInstance();
    if (popups && popups->IsPopupOpen())
        popups->OnEventHideLastPopup();
    else if (auto* nav = Navigator())
        nav->Show(SCREEN_ID);
}
