#pragma once
// Owns the two players of versus and the match they play: the player's account (kept across runs under
// "myaccountdata"), the avatar catalogue with its purchase records, the experience table, the opponent
// made anew for each search, the match types and the one chosen, the preparation of a match's round
// levels, and the rematch / opponent-left flags. It relays emotions to every registered account display
// of a side. It draws nothing itself; the displays, the emotions panel and the avatar rows do.
//
// The saved account is read within AccountData's limits: a text that is not a readable account (not
// JSON, too large, not an object, members missing or of the wrong kind, an avatar outside the
// catalogue) is kept aside (DataManager::KeepBrokenValue) and replaced by a new default account,
// written at once, with one log line; no other key is touched. Experience, an avatar change and a
// rename reach the disk at once (the account is written and the store saved in the background), so a
// match's award is never lost with the app.
//
// The calls into the displays, the emotions panel and the avatar rows go through displayCalls, which
// the builder fills beside those parts; an empty call does nothing, so the accounts work without them.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/SingletonComponent.h"
#include "platform/Event.h"
#include "platform/Routine.h"
#include "versus/AccountData.h"
#include "versus/EmotionData.h"
#include "versus/MultiplayerMode.h"

class AccountHUD;
class Emotions;
class RegisterBotName;
class LevelExpData;
class AvatarItem;
class LevelData;

class MultiplayerManager : public SingletonComponent<MultiplayerManager> {
public:
    static constexpr float START_DELAY = 0.04f;
    static constexpr const char* MY_ACCOUNT_KEY = "myaccountdata";
    // Match preparation draws at most this many candidates per round before it looks through the
    // range in order for what the draws missed.
    static constexpr int DRAWS_PER_ROUND = 200;

    // The calls into the parts that draw: AccountHUD::Setup, AccountHUD::ShowEmotion,
    // Emotions::OnEventVisibleEmotion and AvatarItem::VisibleHighLight, in this order.
    struct DisplayCalls {
        std::function<void(AccountHUD&, const AccountData&)> setup;
        std::function<void(AccountHUD&, const std::vector<std::string>&)> showEmotion;
        std::function<void(Emotions&)> toggleEmotions;
        std::function<void(AvatarItem&, bool)> visibleHighLight;
    };
    DisplayCalls displayCalls;

    // What one experience award did to the player's account (the level rule).
    struct LevelGain {
        int need = 0;   // experience the level had to gather (GetLevelExp(level - 1) before the award)
        int remain = 0; // levelExpEarn + award - need: negative when no level was gained
        bool levelUp = false;
    };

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

    // The level rule on the player's account: the award is added; when it reaches the level's need the
    // level goes up by one and the rest stays as its experience (never more than one level per award).
    // The account is written at once.
    LevelGain AddExperience(int award);
    // The level rule on any account with the given need (for displays that animate it themselves).
    static LevelGain ApplyLevelRule(AccountData& account, int award, int need);
    // Writes the player's account into the store and saves the store in the background.
    void SaveMyAccount();
    // The displays registered for a side, in registration order.
    const std::vector<AccountHUD*>& GetAccountHUDs(AccountType accountType);
    bool IsStarted() const { return started; }

protected:
    void Start() override;

private:
    ww::Routine StartUp();
    void LoadAvatarStates();
    void LoadMyAccount();
    void WriteMyAccount();
    AvatarData* AvatarAt(int index);
    // The round levels of a mode drawn from [minLevel, maxLevel); fewer than mode.match when the range
    // cannot give enough.
    std::vector<LevelData*> DrawRoundLevels(const MultiplayerMode& mode, int minLevel, int maxLevel);

    AccountData myAccount;
    AccountData botAccount;
    std::map<AccountType, std::vector<AccountHUD*>> accountsHUDDictionary;
    int currentMultiplayerMode = -1;
    MultiplayerMode noMode;
    bool reMatch = false;
    bool botOutRoom = false;
    bool started = false;
    ww::Connections connections;
};
