/*
 * Keeps a pointer to each of the manager's language entries in a list built on the first showing
 * that finds its parts wired. Later showings and language changes only rebind that list.
 */
#include "services/LocalizationPopup.h"

#include <vector>

#include "platform/Log.h"
#include "platform/Node.h"

LocalizationPopup::LocalizationPopup() {
    popupName = POPUP_ID;
}

void LocalizationPopup::Initialize() {
    languageChanged = LocalizationManagerBase::ChangeLocalizationAction.Subscribe([this] {
        // A change may arrive before the first showing, when there is no list yet.
        if (list)
            list->Refresh();
    });
}

void LocalizationPopup::OnShowing(const PopUpFrameWork::PopupOffer&) {
    LocalizationManager* languages = LocalizationManager::TryInstance();
    if (!languages)
        return;
    if (!list) {
        if (!container || !scrollRect || !itemTemplate.create) {
            ww::Log::Error("[LocalizationPopup] " + GetNode().Path() +
                           ": no list view, content or row template");
            return;
        }
        std::vector<LocalizationObj*> rows;
        // These point into the manager's vector, so adding or removing languages later could leave
        // them dangling.
        for (LocalizationObj& obj : languages->GetLocalizations())
            rows.push_back(&obj);
        list = std::make_unique<ScrollRectFrameWork::ExpandableListHandler<LocalizationObj*>>(
            std::move(rows), itemTemplate, *container, *scrollRect, expandAnimDuration);
        list->Setup();
    }
    list->ExpandListItem(languages->CurrentLocalization(), 0, false);
    list->Refresh();
}
