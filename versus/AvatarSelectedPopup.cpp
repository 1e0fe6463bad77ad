/*
 * Fills the gold label and keeps one list over the manager's catalogue, built once and refreshed
 * at each showing.
 */
#include "versus/AvatarSelectedPopup.h"

#include <vector>

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "progression/GoldResource.h"
#include "versus/MultiplayerManager.h"

AvatarSelectedPopup::AvatarSelectedPopup() {
    popupName = POPUP_ID;
}

void AvatarSelectedPopup::OnShowing(const PopUpFrameWork::PopupOffer&) {
    // The cast cuts fractions: 99.7 shows as 99.
    if (gold && goldText)
        goldText->text = std::to_string(static_cast<int>(gold->GetResourceValue()));
    MultiplayerManager* manager = MultiplayerManager::Instance();
    if (!manager)
        return;
    if (!list) {
        // The list stays null here, so the next showing tries again.
        if (!container || !scrollRect || !itemTemplate.create) {
            ww::Log::Error("[AvatarSelectedPopup] " + GetNode().Path() + ": no list view, content or row template");
            return;
        }
        std::vector<AvatarData*> rows;
        // Rows hold addresses into the catalogue, so its entries must not move while the list
        // exists.
        for (AvatarData& avatar : manager->GetAvatarDatas())
            rows.push_back(&avatar);
        list = std::make_unique<ScrollRectFrameWork::ExpandableListHandler<AvatarData*>>(
            std::move(rows), itemTemplate, *container, *scrollRect, expandAnimDuration);
        list->Setup();
    }
    list->Refresh();
}
