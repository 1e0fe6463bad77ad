#pragma once
// The state behind the test double of MultiplayerManager (FakeMultiplayerManager.cpp): the two
// accounts, the experience table, the displays registered per side and the calls the widgets made.
// The double does what the widgets rely on (register and fill, relay emotions, change the avatar,
// look up experience) and nothing else; each test starts from Reset().
#include <map>
#include <string>
#include <vector>

#include "versus/AccountData.h"
#include "versus/EmotionData.h"

class AccountHUD;

struct FakeVersus {
    AccountData my, bot;
    std::vector<int> levelExp{100, 150, 200};
    std::map<AccountType, std::vector<AccountHUD*>> huds;
    std::vector<std::pair<AccountType, int>> emotionsShown; // side and emotion id
    std::vector<std::string> soundsPlayed;
    int avatarChanges = 0;

    static FakeVersus& Get();
    static void Reset();
};
