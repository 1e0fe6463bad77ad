/*
 * Turns popup ids into registered popups and keeps the stack of open ones. Showing looks the id
 * up, pushes the popup and hands it a callback that pushes it again; hiding hands over a callback
 * that removes it, so a popup counts as open until that callback runs. Both callbacks hold this
 * manager and the popup by pointer, so both must still exist when they run. The back key, the
 * close-last event and the ads query look only at the top of the stack.
 */
#include "ui/PopupManager.h"

#include <algorithm>
#include <cctype>

#include "platform/Log.h"
#include "platform/Node.h"

namespace PopUpFrameWork {

namespace {
bool IsBlank(const std::string& s) {
    // True for an empty string too, so an empty id finds nothing.
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

bool SameId(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

void ReportMissing(const std::string& id) {
    ww::Log::Error("[PopupController] Popup with id " + id + " does not exist");
}
} // namespace

void PopupManager::OnCreated() {
    SingletonComponent<PopupManager>::OnCreated();
    popups.clear();
    activePopups.clear();
}

Popup* PopupManager::FindPopup(const std::string& id) const {
    if (IsBlank(id))
        return nullptr;
    // The first registered match wins, and a popup with a blank name is never found by id.
    for (Popup* popup : popups)
        if (!IsBlank(popup->PopupName()) && SameId(popup->PopupName(), id))
            return popup;
    return nullptr;
}

Popup* PopupManager::Show(const std::string& id) {
    return Show(id, PopupOffer{});
}

Popup* PopupManager::Show(const std::string& id, const PopupOffer& offer) {
    Popup* popup = FindPopup(id);
    if (!popup) {
        ReportMissing(id);
        return nullptr;
    }
    // A popup that opens is drawn over the ones already open; one shown again keeps its place.
    const bool open = std::find(activePopups.begin(), activePopups.end(), popup) != activePopups.end();
    if (!open)
        popup->GetNode().SetAsLastSibling();
    // Pushed before Show so the popup already counts as open while Show runs; the later Push
    // changes nothing unless it was removed meanwhile.
    Push(*popup);
    popup->Show(offer, [this, popup] { Push(*popup); });
    return popup;
}

void PopupManager::Hide(Popup* popup) {
    if (!popup) {
        ReportMissing("");
        return;
    }
    popup->Hide([this, popup] { Remove(*popup); });
}

void PopupManager::Hide(const std::string& popupName) {
    Popup* popup = FindPopup(popupName);
    if (!popup) {
        ReportMissing(popupName);
        return;
    }
    Hide(popup);
}

void PopupManager::HidePopupEscapeButton() {
    Popup* top = LastPopup();
    // Only the top popup is asked: one of another type keeps the key from those beneath it.
    if (top && top->GetClosePopupType() == ClosePopupType::Escapebutton)
        Hide(top);
}

void PopupManager::HideAllPopUpActive() {
    // A copy: the stack only shrinks when the exits end, but a hide may start other work.
    std::vector<Popup*> open = activePopups;
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if (!*it)
            return;
        Hide(*it);
    }
}

void PopupManager::OnEventHideLastPopup() {
    if (Popup* top = LastPopup())
        Hide(top);
}

bool PopupManager::ShowAdsLocal() const {
    return IsPopupOpen() && LastPopup()->ShowAdsLocal();
}

void PopupManager::RegisterPopup(Popup& popup) {
    if (std::find(popups.begin(), popups.end(), &popup) == popups.end())
        popups.push_back(&popup);
}

void PopupManager::Push(Popup& popup) {
    // Popups of this type never join the stack, so the back key, HideAllPopUpActive and
    // IsPopupOpen pass them by.
    if (popup.GetClosePopupType() == ClosePopupType::ManualClose)
        return;
    if (std::find(activePopups.begin(), activePopups.end(), &popup) == activePopups.end())
        activePopups.push_back(&popup);
}

void PopupManager::Remove(Popup& popup) {
    activePopups.erase(std::remove(activePopups.begin(), activePopups.end(), &popup), activePopups.end());
}

} // namespace PopUpFrameWork
