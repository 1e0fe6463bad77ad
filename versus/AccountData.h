#pragma once
// The two sides of a versus match and what they wear: an account (name, avatar, experience level) and
// the avatar catalogue's entries with how each is obtained. The player's account is saved as JSON under
// "myaccountdata" (the four saved members, in this order); an avatar's ownership is a bool record
// "avatardata_<index>". The avatar link is never saved: it is resolved from avatarIndex.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/JsonLimits.h"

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
    // A name longer than this many characters is cut (a saved one and a rename alike): every display
    // and leaderboard row has room for it.
    static constexpr std::size_t MAX_NAME_CHARACTERS = 24;
    // The saved account is one small object of four members; a few hundred bytes at most.
    static constexpr ww::JsonLimits LIMITS{.maxBytes = 4096, .maxValues = 64, .maxMembers = 16};
    static constexpr int MAX_LEVEL = 1'000'000;
    static constexpr int MAX_EXP = 1'000'000'000;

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

    // The saved text: {"accountName", "avatarIndex", "level", "levelExpEarn"} in this order.
    std::string ToJsonText() const;
    // Reads a saved text. Nothing (and `error` says why) when it is not JSON, beyond LIMITS, not an
    // object, lacks a member or holds one of the wrong kind, or names an avatar outside [0,
    // avatarCount). A level below 1, a negative experience or values past the maxima are brought into
    // range and each such repair is told in `repairs`; so is a name cut to MAX_NAME_CHARACTERS.
    static std::optional<AccountData> FromJsonText(const std::string& text, int avatarCount,
                                                   std::string& error,
                                                   std::vector<std::string>* repairs = nullptr);
    // The name cut to MAX_NAME_CHARACTERS UTF-8 characters.
    static std::string LimitName(const std::string& name);
};
