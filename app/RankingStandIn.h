#pragma once
// The leaderboards' link to the accounts until the versus accounts are assembled into the game: the
// crowd's names are first names of each language with an initial, the player's name is read from and
// written to the account record "myaccountdata" (its "accountName"), in the record's form, and no avatar
// pictures or account display are given. It is replaced by the versus accounts' own link.
#include "progression/RankingAccounts.h"

class DataManager;

class RankingStandIn {
public:
    static RankingAccounts Accounts(DataManager& data);
};
