#pragma once
// The registry of every popup and the stack of open ones (oldest first). The stack decides what the
// back key closes, whether the banner and the house-ads strip show, and which popup "close the last"
// hits; a popup stays on it until its exit has finished. It never builds or destroys popups.
#include <string>
#include <vector>

#include "core/SingletonComponent.h"
#include "ui/Popup.h"

namespace PopUpFrameWork {

class PopupManager : public SingletonComponent<PopupManager> {
public:
    // Opens the popup with that id (letter case ignored) with its offer; returns it, or nullptr
    // (with an error line) when no popup has that id.
    Popup* Show(const std::string& id);
    Popup* Show(const std::string& id, const PopupOffer& offer);
    void Hide(Popup* popup);
    void Hide(const std::string& popupName);
    void HidePopupEscapeButton();
    void HideAllPopUpActive();
    void OnEventHideLastPopup();
    bool IsPopupOpen() const { return !activePopups.empty(); }
    Popup* LastPopup() const { return activePopups.empty() ? nullptr : activePopups.back(); }
    bool ShowAdsLocal() const;
    void RegisterPopup(Popup& popup);

    // The registered popup with that id (letter case ignored), or nullptr.
    Popup* FindPopup(const std::string& id) const;
    const std::vector<Popup*>& Popups() const { return popups; }
    const std::vector<Popup*>& ActivePopups() const { return activePopups; }

protected:
    void OnCreated() override;

private:
    void Push(Popup& popup);
    void Remove(Popup& popup);

    std::vector<Popup*> popups;
    std::vector<Popup*> activePopups;
};

} // namespace PopUpFrameWork
