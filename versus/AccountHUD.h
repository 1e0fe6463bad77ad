#pragma once
// One account display: avatar, name, level, optionally an experience bar with a level-up effect, and a
// bubble in which emotions play. It registers with MultiplayerManager 0.06 s after creation and follows
// its side from then on (the player's side through ChangeMyAccountInforAction). A display without one of
// its optional parts skips what that part would show.
#include <string>
#include <vector>

#include "core/MonoHandler.h"
#include "versus/AccountData.h"

class AccountHUD : public MonoHandler {
public:
    static constexpr float REGISTER_DELAY = 0.06f;

    AccountType accountType = AccountType::MY;

    void Setup(const AccountData& accountData);
    void UpdateProgressExp(int expValue);
    void ShowEmotion(const std::vector<std::string>& spriteSheet);
    const AccountData& GetAccountData() const;
};
