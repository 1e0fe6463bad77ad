#pragma once
// What the leaderboards take from the versus accounts, which live in a higher layer: invented users
// for the crowd, the player's name and avatar, the rename, avatar pictures and the account display of
// the leaderboard popup. The app fills it; every member may stay empty, and the leaderboards then do
// without (no crowd is made and a log line says so; no avatar picture draws a plain disc; no account
// display leaves the popup's own avatar and name).
#include <functional>
#include <string>

namespace ww {
class Node;
}

struct RankingUser {
    std::string name;
    int avatarIndex = 0;
};

struct RankingAccounts {
    std::function<RankingUser(int language)> createUser; // an invented user in that language
    std::function<int()> languageCount;
    std::function<std::string()> myName;
    std::function<int()> myAvatarIndex;
    std::function<void(const std::string&)> renameMyAccount;  // the name already trimmed and checked
    std::function<std::string(int avatarIndex)> avatarSprite; // sprite name of an avatar
    std::function<void(ww::Node& slot)> fillMyAccountSlot;    // puts the player's account display
};
