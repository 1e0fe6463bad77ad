/*
 * Binds a recycled list row to one catalogue entry and turns a press on it into choosing,
 * unlocking or buying that avatar. Setup links entry and row both ways, and Removed, OnDestroy or
 * the next Setup undoes the link through Unlink. OnEventClicked marks the entry purchased where
 * needed, then Select switches the row's look and tells the manager. A rewarded video answers
 * later, so its callback works from the entry and not from the row.
 */
#include "versus/AvatarItem.h"

#include <string>

#include "core/DataManager.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "progression/GoldResource.h"
#include "services/AdvertisementsManager.h"
#include "ui/AnimationUtility.h"
#include "versus/MultiplayerManager.h"

namespace {

bool IsCurrentAvatar(const AvatarData& avatar) {
    MultiplayerManager* manager = MultiplayerManager::TryInstance();
    return manager && manager->GetMyAccount().avatarIndex == avatar.avatarIndex;
}

} // namespace

// The old entry is unlinked first, because a reused row would otherwise still be reached through
// the avatar it showed before.
void AvatarItem::Setup(AvatarData*& dataObject, bool) {
    Unlink();
    avatarData = dataObject;
    if (!avatarData)
        return;
    if (icon)
        icon->sprite = avatarData->avatarIcon;
    if (goldCostText)
        goldCostText->text = std::to_string(avatarData->goldCost);
    if (nameText)
        nameText->text = avatarData->name;
    avatarData->avatarItem = this;
    isPurchase = avatarData->purchase;
    HideButtons();
    const bool current = IsCurrentAvatar(*avatarData);
    if (highLightObj)
        highLightObj->SetActive(isPurchase && current);
    // A Free avatar that is not yet owned matches no branch, so all four objects stay hidden.
    if (isPurchase) {
        if (ww::Node* shown = buttonObjs[current ? IN_USE : USE])
            shown->SetActive(true);
    } else if (avatarData->avatarRewardType == AvatarRewardType::Watch_Ads) {
        if (buttonObjs[WATCH_ADS])
            buttonObjs[WATCH_ADS]->SetActive(true);
    } else if (avatarData->avatarRewardType == AvatarRewardType::Buy) {
        if (buttonObjs[BUY])
            buttonObjs[BUY]->SetActive(true);
    }
}

void AvatarItem::HideButtons() {
    for (ww::Node* obj : buttonObjs)
        if (obj)
            obj->SetActive(false);
}

// Fits owned avatars only: it shows the in-use mark or the use button, never a price or a video
// button.
void AvatarItem::VisibleHighLight(bool visible) {
    HideButtons();
    if (highLightObj)
        highLightObj->SetActive(visible);
    if (ww::Node* shown = buttonObjs[visible ? IN_USE : USE])
        shown->SetActive(true);
}

void AvatarItem::Removed() {
    Unlink();
    avatarData = nullptr;
}

void AvatarItem::OnDestroy() {
    // The catalogue lives in the manager: only while it is there is the link ours to clear.
    if (MultiplayerManager::TryInstance())
        Unlink();
    avatarData = nullptr;
}

// The entry may already be bound to another row, so the link is cleared only while it still points
// here.
void AvatarItem::Unlink() {
    if (avatarData && avatarData->avatarItem == this)
        avatarData->avatarItem = nullptr;
}

// Needs a bound entry; avatarData is not checked here.
void AvatarItem::Select() {
    VisibleHighLight(true);
    if (MultiplayerManager* manager = MultiplayerManager::Instance())
        manager->ChangeAvatar(avatarData->avatarIndex);
}

void AvatarItem::SaveNow() {
    if (DataManager* data = DataManager::TryInstance())
        data->SaveDataInBackground();
}

void AvatarItem::OnEventClicked() {
    if (!avatarData || IsCurrentAvatar(*avatarData))
        return;
    // Reads the entry, since isPurchase is only a snapshot taken in Setup.
    if (avatarData->purchase) {
        Select();
        return;
    }
    switch (avatarData->avatarRewardType) {
    case AvatarRewardType::Watch_Ads: {
        AdvertisementsManager* ads = AdvertisementsManager::Instance();
        if (!ads)
            return;
        // The row may be recycled for another avatar while the video plays: keep the entry itself.
        AvatarData* avatar = avatarData;
        ads->ShowRewardVideo([avatar] {
            avatar->PurchaseComplete();
            // The link tells which row shows the avatar now; with none, the manager is told
            // directly.
            if (avatar->avatarItem)
                avatar->avatarItem->Select();
            else if (MultiplayerManager* manager = MultiplayerManager::Instance())
                manager->ChangeAvatar(avatar->avatarIndex);
            SaveNow();
        });
        return;
    }
    case AvatarRewardType::Buy: {
        if (!gold)
            return;
        // Equal is enough: a cost of 500 is met by 500 gold, while 499 only stretches the display.
        if (static_cast<float>(avatarData->goldCost) > gold->GetResourceValue()) {
            if (goldDisplay)
                AnimationUtility::StretchAnimation(*goldDisplay, GOLD_STRETCH, 1.f, GOLD_STRETCH_SECONDS, 0.f);
            return;
        }
        avatarData->PurchaseComplete();
        Select();
        // Spending saves the record, the purchase and the choice with it.
        gold->UpdateResource(-static_cast<float>(avatarData->goldCost), false);
        return;
    }
    case AvatarRewardType::Free:
        avatarData->PurchaseComplete();
        Select();
        // No gold is spent here, so no spending saves the unlock.
        SaveNow();
        return;
    }
}
