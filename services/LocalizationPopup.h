#pragma once
// The popup "language": the list of the game's languages, each row with its flag, its name and the
// check mark of the current one. The list is made on the first showing over the manager's language
// list (a recycling list, like every list of the game); each showing brings the current language's
// row into view and binds the rows on screen again. Choosing a row switches the language at once and
// leaves the popup open. A change made while the list is open by anything else (the saved language read
// at start-up, a language set by code) rebinds the rows on screen, so the mark is always on the
// current language's row. It shows and forwards only: the manager owns the languages and saves the
// choice.
#include <memory>

#include "platform/Event.h"
#include "services/LocalizationManager.h"
#include "ui/ExpandableListHandler.h"
#include "ui/Popup.h"

namespace ww {
class Node;
class ScrollRect;
} // namespace ww

class LocalizationPopup : public PopUpFrameWork::Popup {
public:
    static constexpr const char* POPUP_ID = "language";

    ScrollRectFrameWork::ListItemTemplate<LocalizationObj*> itemTemplate;
    ww::Node* container = nullptr;
    ww::ScrollRect* scrollRect = nullptr;
    float expandAnimDuration = 0.5f;

    LocalizationPopup();
    void Initialize() override;
    void OnShowing(const PopUpFrameWork::PopupOffer& offer) override;
    // nullptr before the first showing.
    ScrollRectFrameWork::ExpandableListHandler<LocalizationObj*>* List() const { return list.get(); }

private:
    ww::Connection languageChanged;
    std::unique_ptr<ScrollRectFrameWork::ExpandableListHandler<LocalizationObj*>> list;
};
