#include "progression/PiggyBankResource.h"

#include <cmath>

#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "progression/GiftManager.h"
#include "ui/PopupManager.h"
#include "ui/ProgressSliderObj.h"

void PiggyBankResource::StartUp() {
    resourceValue = ReadSavedValue(0, 0, GOLD_PIGGY_BANK_EARN_POPUP);
    SetActionOpenPopUp([] {
        if (auto* popups = PopUpFrameWork::PopupManager::Instance())
            popups->Show(PIGGY_POPUP);
    });
    CheckLimitResource();
    if (buttonPiggyClaim) {
        // The claim button does one thing, the bank's claim: whatever was wired to it before goes.
        buttonPiggyClaim->onClick.UnsubscribeAll();
        claimConnection = buttonPiggyClaim->onClick.Subscribe([this] { OnEventClaimPiggyGold(); });
    }
    RefreshValueText();
}

void PiggyBankResource::CheckLimitResource() {
    const float capacity = static_cast<float>(GOLD_PIGGY_BANK_EARN_POPUP);
    if (resourceValue >= capacity)
        resourceValue = capacity;
    const bool full = VisibleButton();
    if (progressSliderObj)
        progressSliderObj->SetUp(GOLD_PIGGY_BANK_EARN_POPUP, static_cast<int>(std::floor(resourceValue)));
    for (ww::Node* mark : fullObjs)
        if (mark)
            mark->SetActive(full);
    if (buttonPiggyClaim)
        buttonPiggyClaim->SetInteractable(full);
}

void PiggyBankResource::EarnPiggyGoldWinGame(std::function<void()> callBack) {
    if (!IsActiveAndEnabled()) {
        // An inactive bank can run no flight and no delayed task; the win flow must still go on.
        ww::Log::Warn("[PiggyBankResource] The bank is inactive; the win deposit is skipped.");
        if (callBack)
            callBack();
        return;
    }
    EarnReward(static_cast<float>(GOLD_PIGGY_BANK_UNLOCK_LEVEL), DEPOSIT_ICONS, nullptr, animDuration);
    if (callBack)
        Delay(animDuration * DEPOSIT_ICONS + CALLBACK_EXTRA_DELAY, std::move(callBack));
}

void PiggyBankResource::OnEventClaimPiggyGold() {
    if (!VisibleButton()) {
        ww::Log::Warn("[PiggyBankResource] A claim of a bank that is not full is ignored.");
        return;
    }
    auto* gifts = GiftManager::Instance();
    if (!gifts)
        return; // nobody to pay the gold: the bank keeps it
    ww::RectTransform* from = buttonPiggyClaim ? &buttonPiggyClaim->Rect() : nullptr;
    if (!gifts->EarnGiftID(GOLD_GIFT_ID, false, GOLD_PIGGY_BANK_EARN_POPUP, from))
        return; // the gold had nowhere to go: the bank keeps it
    UpdateResource(-static_cast<float>(GOLD_PIGGY_BANK_EARN_POPUP), false);
    if (buttonPiggyClaim)
        buttonPiggyClaim->SetInteractable(false);
}
