#pragma once
// The two sides of a versus match and what they wear: an account (name, avatar, experience level) and
// the avatar catalogue's entries with how each is obtained. The player's account is saved as JSON under
// "myaccountdata" (the four saved members, in this order); an avatar's ownership is a bool record
// "avatardata_<index>". The avatar link is never saved: it is resolved from avatarIndex.
#include <string>

class AvatarItem;

enum class AccountType { MY = 0, BOT = 1 };

enum class AvatarRewardType { Free = 0, Buy = 1, Watch_Ads = 2 };

struct AvatarData {
    std::string name;
    AvatarRewardType avatarRewardType = AvatarRewardType::Free;
    std::string avatarIcon; // sprite name
    int avatarIndex = 0;    // position in the catalogue, set at load
    bool purchase = false;  // owned; derived at load
    int goldCost = 0;
    AvatarItem* avatarItem = nullptr; // the list row showing this entry, if any

    // Numbers the entry and reads its ownership ("avatardata_<index>"; Free is always owned).
    void SetUp(int index);
    // Records the ownership at once.
    void PurchaseComplete();
    static std::string PurchaseKey(int index);
};

struct AccountData {
    std::string accountName;
    int avatarIndex = 0;
    int level = 1;
    int levelExpEarn = 0;
    AvatarData* avatarData = nullptr; // not saved

    AccountData() = default;
    // Copies the four saved members; the avatar link stays empty.
    static AccountData CopySaved(const AccountData& other) {
        AccountData a;
        a.accountName = other.accountName;
        a.avatarIndex = other.avatarIndex;
        a.level = other.level;
        a.levelExpEarn = other.levelExpEarn;
        return a;
    }
};
