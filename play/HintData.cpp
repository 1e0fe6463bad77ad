/*
 * Holds one booster's stock and keeps three things in step: the count in memory, the saved count
 * and the button's badges. SetUp loads the count and wires the button; later changes go through
 * AddBooster, which clamps, saves and refreshes. Setting the count directly would skip all of
 * that.
 */
#include "play/HintData.h"

#include <algorithm>

#include "core/DataManager.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "ui/PopupKit.h"

void HintData::SetUp() {
    auto* data = DataManager::Instance();
    // With no data manager the count starts at the first-open gift.
    const int saved = data ? data->GetInt(numberBoosterTemplateName, boosterEarnFirstOpenGame)
                           : boosterEarnFirstOpenGame;
    currentBoosterOwned = std::clamp(saved, 0, MAX_OWNED);
    if (currentBoosterOwned != saved) {
        ww::Log::Warn("[BoosterManager] The saved count \"" + numberBoosterTemplateName + "\" was " +
                      std::to_string(saved) + "; it is now " + std::to_string(currentBoosterOwned) + ".");
        if (data) {
            data->SetInt(numberBoosterTemplateName, currentBoosterOwned);
            data->SaveDataInBackground();
        }
    }
    // The handler keeps this object's address, so the object must stay in place while the button
    // can be pressed. boosterEvent is read at each press and may be assigned after SetUp.
    if (button)
        PopupKit::OnClick(*button, [this] {
            if (boosterEvent)
                boosterEvent();
        });
    else
        ww::Log::Error("Button Booster Is Null");
    RefeshBoosterObject();
}

void HintData::AddBooster(int value) {
    // The sum is formed in 64 bits so that a large value cannot overflow before the clamp. Owning
    // 2 and adding -5 gives 0.
    const long long next = static_cast<long long>(currentBoosterOwned) + value;
    currentBoosterOwned = static_cast<int>(std::clamp<long long>(next, 0, MAX_OWNED));
    if (auto* data = DataManager::Instance()) {
        data->SetInt(numberBoosterTemplateName, currentBoosterOwned);
        data->SaveDataInBackground();
    }
    RefeshBoosterObject();
}

void HintData::RefeshBoosterObject() {
    if (buyBoosterObj)
        buyBoosterObj->SetActive(currentBoosterOwned <= 0);
    if (boosterOwnedObj)
        boosterOwnedObj->SetActive(currentBoosterOwned > 0);
    if (buyText)
        buyText->text = std::to_string(cost);
    if (ownedText)
        ownedText->text = "x" + std::to_string(currentBoosterOwned);
}

void HintData::SetInteractable(bool interactable) {
    if (button)
        button->interactable = interactable;
    if (buttonGroup) {
        buttonGroup->interactable = interactable;
        buttonGroup->alpha = interactable ? 1.f : LOCKED_ALPHA;
    }
}

bool HintData::IsInteractable() const {
    return button && button->interactable;
}
