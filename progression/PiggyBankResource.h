#pragma once
// The piggy bank: gold that builds up with every classic-mode win (GOLD_PIGGY_BANK_UNLOCK_LEVEL per win,
// in two icons) up to its capacity GOLD_PIGGY_BANK_EARN_POPUP, and that the player claims as ordinary
// gold once it is full. The bank's progress bar, full marks and claim button live in the "pigbank"
// popup; the claim button is pressable exactly while the bank is full. A deposit into a full bank still
// flies, and the excess is lost. It pays the claim through the gift manager and never pays a bank that
// is not full.
#include <functional>
#include <vector>

#include "platform/Event.h"
#include "progression/BaseResource.h"

class ProgressSliderObj;

class PiggyBankResource : public BaseResource {
public:
    static constexpr const char* PIGGY_POPUP = "pigbank";
    static constexpr int DEPOSIT_ICONS = 2;
    static constexpr float CALLBACK_EXTRA_DELAY = 1.f;
    static constexpr int GOLD_GIFT_ID = 0;

    int GOLD_PIGGY_BANK_UNLOCK_LEVEL = 10;
    int GOLD_PIGGY_BANK_EARN_POPUP = 1000;
    float animDuration = 0.1f;
    std::vector<ww::Node*> fullObjs;
    ww::Button* buttonPiggyClaim = nullptr;
    ProgressSliderObj* progressSliderObj = nullptr;

    PiggyBankResource() { dataName = "piggyBank"; }

    bool VisibleButton() const { return resourceValue >= static_cast<float>(GOLD_PIGGY_BANK_EARN_POPUP); }
    // The deposit of a classic-mode win; callBack runs animDuration x 2 + 1 s later.
    void EarnPiggyGoldWinGame(std::function<void()> callBack);
    // The claim button: pays the capacity as gold from the button and empties the bank.
    void OnEventClaimPiggyGold();

protected:
    void StartUp() override;
    void CheckLimitResource() override;

private:
    ww::Connection claimConnection;
};
