/*
 * Runs the main menu as one screen of the navigator. Showing it prepares the extra nodes, entry
 * buttons and header before the base class shows the screen; hiding undoes only the extra nodes.
 * The feature buttons share one gate that either navigates or raises a toast. Managers are looked
 * up at each call, so the menu holds no state of its own between calls.
 */
#include "ui/MenuScreenObj.h"

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ScreenNavigator.h"
#include "ui/MessagePopup.h"
#include "ui/PopupManager.h"
#include "ui/TopUIActive.h"

using PopUpFrameWork::PopupManager;

void MenuScreenObj::Show(bool back, bool immediate) {
    for (auto* o : showObjs)
        if (o)
            o->SetActive(true);
    ww::ScreenNavigator* nav = Navigator();
    // Looked up on each showing, so a screen registered later gets its button the next time the
    // menu shows.
    if (dailyButton)
        dailyButton->SetActive(nav && nav->GetScreen(CALENDAR_SCREEN));
    if (versusButton)
        versusButton->SetActive(nav && nav->GetScreen(VERSUS_SCREEN));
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
        // Returns whether or not the popup closed, so the key cannot quit the game while one is
        // open.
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
    // Unlike Back, this neither waits for an animation nor quits: with no popup open it shows the
    // menu again.
    if (popups && popups->IsPopupOpen())
        popups->OnEventHideLastPopup();
    else if (auto* nav = Navigator())
        nav->Show(SCREEN_ID);
}

void MenuScreenObj::OnEventVersusBotScreen() {
    OpenFeature(VERSUS_SCREEN, VERSUS_UNLOCKED, VERSUS_SUGGESTION);
}

void MenuScreenObj::OnEventCalendar() {
    OpenFeature(CALENDAR_SCREEN, CALENDAR_UNLOCKED, CALENDAR_SUGGESTION);
}

void MenuScreenObj::OnEventDailyGift() {
    if (auto* popups = PopUpFrameWork::PopupManager::TryInstance(); popups && popups->FindPopup(GIFT_POPUP))
        popups->Show(GIFT_POPUP);
}

// The checks run in order: screen, network, unlock. A locked feature without network therefore
// reports the connection, not the level.
void MenuScreenObj::OpenFeature(const char* screen, const char* unlockedKey, int suggestion) {
    ww::ScreenNavigator* nav = Navigator();
    if (!nav || !nav->GetScreen(screen))
        return; // the game has no such screen yet: its button is hidden
    auto* game = GameManager::TryInstance();
    if (game && game->IsNoInternet()) {
        ShowMessage(searchText ? searchText("noconnection") : "noconnection");
        return;
    }
    auto* data = DataManager::TryInstance();
    // With levelRequest set, a missing data manager counts as locked. If the flag is unset and
    // levelRequest(8) gives 12, the toast reads "Unlock At Level 12".
    const bool unlocked = !levelRequest || (data && data->GetBool(unlockedKey, false));
    if (unlocked)
        nav->Show(screen);
    else
        ShowMessage("Unlock At Level " + std::to_string(levelRequest(suggestion)));
}

void MenuScreenObj::ShowMessage(const std::string& text) {
    if (auto* popups = PopupManager::TryInstance())
        popups->Show(MessagePopup::POPUP_ID, MessageOffer{text});
}
