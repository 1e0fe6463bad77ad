#pragma once
// The player's gold: the currency earned from wins, extra words, gifts, achievements and free videos,
// and spent on boosters, avatars and meanings. Its labels, its "+" buttons that open the free-gold
// popup and the popup's reward labels are wired at start-up. The value is kept whole and within
// [0, MAX_GOLD]; positive changes feed the coin achievement. It never checks a price for its callers
// (CanPurchase does that) and grants nothing for a video that was not watched to the end.
#include "progression/BaseResource.h"

class GoldResource : public BaseResource {
public:
    static constexpr int TEST_MODE_GOLD = 100000;
    // The most gold a purse holds: every count up to it is exact in the value and fits the labels.
    static constexpr int MAX_GOLD = 9999999;
    static constexpr int ACHIEVEMENT_EARN_COIN = 4;
    static constexpr const char* FREE_GOLD_POPUP = "freegold";
    static constexpr int FREE_GOLD_ICONS = 5;

    int GOLD_FREE_REWARD = 30;
    int GOLD_DEFAULT_FIRST_OPEN_GAME = 200;

    GoldResource() { dataName = "gold"; }

    // The free-gold popup's watch button: a rewarded video, then GOLD_FREE_REWARD in five icons.
    void OnEventEarnFreeGold();

protected:
    void StartUp() override;
    void CheckLimitResource() override;
    void SetAchievement(float value) override;
};
