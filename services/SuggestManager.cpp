/*
 * Decides when a feature suggestion may appear and keeps its locked or unlocked look in step.
 * ActiveSuggest starts a delayed routine that either queues the suggestion behind the one on
 * screen or passes it to TryShow, which checks the saved flag and the level before showing the
 * popup. OnSuggestClosed takes the next one from the queue. The saved flag is what stops a
 * suggestion from showing twice.
 */
#include "services/SuggestManager.h"

#include <string>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"

void SuggestManager::Start() {
    // A suggestion points at a feature of the level's screen: it goes with the level (won or left),
    // and those still waiting come again at their next trigger (their flags are not set).
    connections += GameManager::WinGameAction.Subscribe([this] { CloseForLevelEnd(); });
    // Leaving for home ends the level just as winning does.
    connections += GameManager::BackHomeAction.Subscribe([this] { CloseForLevelEnd(); });
    for (auto& data : suggestDatas) {
        // Without a data store every feature starts with its locked look.
        auto* store = DataManager::TryInstance();
        ShowLook(data, store && store->GetBool(data.suggestName, false));
    }
}

void SuggestManager::CloseForLevelEnd() {
    StopRoutines();
    // Emptied before the popup is hidden, so an OnSuggestClosed call that follows finds nothing to
    // start.
    waiting.clear();
    auto* popups = PopUpFrameWork::PopupManager::TryInstance();
    if (popups && PopupShowing())
        popups->Hide(POPUP_ID);
}

bool SuggestManager::Valid(int suggest) const {
    if (suggest >= 0 && suggest < static_cast<int>(suggestDatas.size()))
        return true;
    ww::Log::Warn("[SuggestManager] There is no suggestion " + std::to_string(suggest) + ".");
    return false;
}

void SuggestManager::ActiveSuggest(int suggest, float delay) {
    if (!Valid(suggest))
        return;
    StartRoutine(ShowSuggest(suggest, delay));
}

ww::Routine SuggestManager::ShowSuggest(int suggest, float delay) {
    // The wait comes first, so the popup is looked for when the delay is over, not when the
    // suggestion was asked for.
    co_await ww::Wait(delay);
    if (PopupShowing()) {
        // One at a time: its turn comes when the one on screen closes.
        for (int w : waiting)
            if (w == suggest)
                co_return;
        waiting.push_back(suggest);
        co_return;
    }
    TryShow(suggest);
}

bool SuggestManager::IsShown(int suggest) const {
    if (suggest < 0 || suggest >= static_cast<int>(suggestDatas.size()))
        return false;
    auto* store = DataManager::TryInstance();
    return store && store->GetBool(suggestDatas[suggest].suggestName, false);
}

// Returns true only when the popup was shown by this call. The index must already be valid:
// ActiveSuggest checks it, and the queue holds only indexes that came that way.
bool SuggestManager::TryShow(int suggest) {
    SuggestData& data = suggestDatas[suggest];
    if (IsShown(suggest)) {
        ShowLook(data, true);
        return false;
    }
    ShowLook(data, false);
    if (data.suggestType == SuggestType::LEVEL_AND_SCREEN) {
        auto* game = GameManager::TryInstance();
        // With a level of 4 and a test level of 1, a player at LastLevel 3 is refused in normal
        // play but accepted in test mode. An EVENT suggestion skips this check.
        const int required =
            game && game->testMode ? data.levelIDActiveSuggestTestMode : data.levelIDActiveSuggest;
        if (!game || game->LastLevel() < required)
            return false;
    }
    auto* popups = PopUpFrameWork::PopupManager::TryInstance();
    // The offer points into suggestDatas, so that vector must not grow while the popup may use it.
    if (!popups || !popups->Show(POPUP_ID, SuggestOffer{&data}))
        return false;
    ShowLook(data, true);
    if (auto* store = DataManager::TryInstance()) {
        // Set only after Show succeeded, so a refused popup can be tried again at a later trigger.
        store->SetBool(data.suggestName, true);
        store->SaveData();
    }
    return true;
}

void SuggestManager::OnSuggestClosed() {
    if (waiting.empty())
        return;
    const int next = waiting.front();
    waiting.pop_front();
    // The suggestion goes through ShowSuggest again, so if the popup is back on screen after the
    // delay it rejoins at the end of the queue.
    StartRoutine(ShowSuggest(next, NEXT_IN_LINE_DELAY));
}

// Changes the look only; the saved flag stays as it was, so the suggestion can still be shown.
void SuggestManager::UnlockSuggest(int suggestUnlockIndex) {
    if (Valid(suggestUnlockIndex))
        ShowLook(suggestDatas[suggestUnlockIndex], true);
}

int SuggestManager::GetLevelRequest(int suggestUnlockIndex) const {
    if (suggestUnlockIndex < 0 || suggestUnlockIndex >= static_cast<int>(suggestDatas.size()))
        return 0;
    return suggestDatas[suggestUnlockIndex].levelIDActiveSuggest;
}

void SuggestManager::ShowLook(SuggestData& data, bool unlocked) {
    for (ww::Node* n : data.lockedObjs)
        if (n)
            n->SetActive(!unlocked);
    for (ww::Node* n : data.unlockObjs)
        if (n)
            n->SetActive(unlocked);
}

bool SuggestManager::PopupShowing() const {
    auto* popups = PopUpFrameWork::PopupManager::TryInstance();
    if (!popups)
        return false;
    for (auto* p : popups->ActivePopups())
        if (p && p->PopupName() == POPUP_ID)
            return true;
    return false;
}
