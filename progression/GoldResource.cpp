/*
 * Holds the gold rules that the shared resource code calls: the first balance, the whole-number
 * ceiling, the achievement feed and the free-gold video. StartUp reads the saved value before it
 * refreshes the labels, so they show the stored amount.
 */
#include "progression/GoldResource.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "services/AdvertisementsManager.h"
#include "ui/PopupManager.h"

void GoldResource::StartUp() {
    auto* game = GameManager::TryInstance();
    // Used when nothing is saved yet: 200 gold by default, 100000 in test mode.
    const int first = game && game->testMode ? TEST_MODE_GOLD : GOLD_DEFAULT_FIRST_OPEN_GAME;
    resourceValue = ReadSavedValue(first, 0, MAX_GOLD);
    SetValueEarnPopUp(GOLD_FREE_REWARD);
    SetActionOpenPopUp([] {
        if (auto* popups = PopUpFrameWork::PopupManager::Instance())
            popups->Show(FREE_GOLD_POPUP);
    });
    RefreshValueText();
}

void GoldResource::CheckLimitResource() {
    resourceValue = std::floor(resourceValue);
    // The purse has a ceiling so that the value stays exact and the saved whole number cannot overflow.
    if (resourceValue > static_cast<float>(MAX_GOLD))
        resourceValue = static_cast<float>(MAX_GOLD);
}

// The cap comes before the cast, as converting a float beyond int's range is undefined. Spending
// feeds nothing.
void GoldResource::SetAchievement(float value) {
    if (value <= 0.f)
        return;
    auto* game = GameManager::TryInstance();
    if (game && game->hooks.setAchievement)
        game->hooks.setAchievement(
            ACHIEVEMENT_EARN_COIN,
            static_cast<int>(std::floor(std::min(value, static_cast<float>(MAX_GOLD)))));
}

void GoldResource::OnEventEarnFreeGold() {
    auto* ads = AdvertisementsManager::Instance();
    if (!ads)
        return; // no video can play, so nothing is earned
    ads->ShowRewardVideo([this] {
        EarnReward(static_cast<float>(GOLD_FREE_REWARD), FREE_GOLD_ICONS, nullptr, EARN_ICON_SPACING);
    });
}
