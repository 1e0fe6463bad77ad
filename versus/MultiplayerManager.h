#pragma once
// Owns the two players of versus and the match they play: the player's account (kept across runs under
// "myaccountdata"), the avatar catalogue with its purchase records, the experience table, the opponent
// made anew for each search, the match types and the one chosen, the preparation of a match's round
// levels, and the rematch / opponent-left flags. It relays emotions to every registered account display
// of a side. It draws nothing itself; the displays, the emotions panel and the avatar rows do.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/SingletonComponent.h"
#include "platform/Event.h"
#include "versus/AccountData.h"
#include "versus/EmotionData.h"
#include "versus/MultiplayerMode.h"

class AccountHUD;
class Emotions;
class RegisterBotName;
class LevelExpData;

class MultiplayerManager : public SingletonComponent<MultiplayerManager> {
public:
    static constexpr float START_DELAY = 0.04f;
    static constexpr const char* MY_ACCOUNT_KEY = "myaccountdata";

    // Configuration (links set by the builder).
    Emotions* emotions = nullptr;
    RegisterBotName* registerBotName = nullptr;
    LevelExpData* levelExpData = nullptr;
    std::vector<MultiplayerMode> multiplayerModes;
    std::vector<AvatarData> avatarDatas; // entry 0: the player's first avatar, never a bot's

    static inline ww::Event<AccountData&> ChangeMyAccountInforAction;
    static inline ww::Event<const EmotionData&> UserShowEmotionAction;

    AccountData& GetMyAccount();
    AccountData& GetBotAccount();
    std::vector<AvatarData>& GetAvatarDatas();
    MultiplayerMode& GetCurrentMultiplayerMode();
    bool isReMatch() const;
    bool IsBotOutRoom() const;
    void SetReMatch(bool reMatch);
    void BotOutRoom();

    AccountData CreateBotAccount();                        // stored as the opponent
    AccountData CreateBotAccount(int currentLocalization); // returned only (leaderboard users)
    void CreateMultiPlayerMode();
    // The match preparation after a search: picks the match type, calls raiseVersusStart (the
    // matchmaking screen's PlayGameVersusAction), sets the versus mode, counts the match played, draws
    // the round levels from the ids [minLevel, maxLevel) of the current language's classic set and
    // starts the first round. False, with nothing started, when the range cannot give enough levels.
    bool PrepareMatch(int minLevel, int maxLevel, const std::function<void()>& raiseVersusStart);
    void ChangeAvatar(int avatarIndex);
    void ChangeNameMyAccount(const std::string& name);
    void RegisterAccountHUD(AccountType accountType, AccountHUD& accountHUD);
    void ShowEmotion(AccountType accountType, const EmotionData& emotionData);
    int GetLevelExp(int level);
    void OnEventAddWinVersusTest();
};
