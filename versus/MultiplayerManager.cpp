/*
 * Loads and saves the player's account, makes up an opponent and sets up the match between them.
 * StartUp prepares the avatar catalogue, then loads the player's account, then makes the bot,
 * whose level is drawn around the player's. PrepareMatch picks a match type and draws its levels,
 * and only then announces and starts the match. Avatar changes, renames and experience all end in
 * SaveMyAccount, and the first two also raise an event so that listeners can refresh.
 */
#include "versus/MultiplayerManager.h"

#include <algorithm>
#include <climits>

#include "core/ConstValue.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/GameMode.h"
#include "core/LevelData.h"
#include "core/LevelDataManager.h"
#include "core/LevelsModeData.h"
#include "core/LocalizationManagerBase.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Services.h"
#include "platform/SoundPlayer.h"
#include "progression/StatsManager.h"
#include "ui/RandomUtility.h"
#include "versus/AccountHUD.h"
#include "versus/Emotions.h"
#include "versus/LevelExpData.h"
#include "versus/RegisterBotName.h"

namespace {

void UpdateStats(std::string_view name, int value, bool winRate) {
    if (StatsManager* stats = StatsManager::TryInstance())
        stats->UpdateStats(std::string(name), static_cast<float>(value), false, winRate);
}

} // namespace

void MultiplayerManager::Start() {
    StartRoutine(StartUp());
}

ww::Routine MultiplayerManager::StartUp() {
    co_await ww::Wait(START_DELAY);
    connections += DataManager::SaveDataAction.Subscribe([this] { WriteMyAccount(); });
    LoadAvatarStates();
    LoadMyAccount();
    CreateBotAccount();
    // The opponent-left flag lasts only until the next round starts.
    connections += GameManager::PlayGameAction.Subscribe([this] { botOutRoom = false; });
    started = true;
}

void MultiplayerManager::LoadAvatarStates() {
    for (std::size_t i = 0; i < avatarDatas.size(); ++i)
        avatarDatas[i].SetUp(static_cast<int>(i));
}

// The result points into avatarDatas, and both accounts keep such pointers, so adding or removing
// catalogue entries after start-up would leave them dangling.
AvatarData* MultiplayerManager::AvatarAt(int index) {
    if (index < 0 || index >= static_cast<int>(avatarDatas.size()))
        return nullptr;
    return &avatarDatas[static_cast<std::size_t>(index)];
}

void MultiplayerManager::LoadMyAccount() {
    DataManager* data = DataManager::Instance();
    const std::string saved = data ? data->GetString(MY_ACCOUNT_KEY, "") : std::string();
    std::optional<AccountData> read;
    if (!saved.empty()) {
        std::string error;
        std::vector<std::string> repairs;
        // An empty catalogue sets no upper bound, so a saved avatar index is not refused just
        // because no avatars are configured.
        const int avatars = avatarDatas.empty() ? INT_MAX : static_cast<int>(avatarDatas.size());
        read = AccountData::FromJsonText(saved, avatars, error, &repairs);
        if (!read || !repairs.empty()) {
            // No null check is needed here: saved can only be non-empty when data exists.
            const std::string copy = data->KeepBrokenValue(MY_ACCOUNT_KEY);
            std::string line = std::string("[MultiplayerManager] Saved \"") + MY_ACCOUNT_KEY + "\" " +
                               (read ? "repaired" : "unreadable (" + error + "); a new account is made");
            if (!copy.empty())
                line += " (the saved record is kept under \"" + copy + "\")";
            for (const std::string& r : repairs)
                line += "; " + r;
            ww::Log::Warn(line);
        }
    }
    if (read) {
        myAccount = *read;
    } else {
        myAccount = AccountData{};
        myAccount.accountName = "User";
        for (int i = 0; i < 5; ++i)
            myAccount.accountName += static_cast<char>('0' + RandomUtility::RandomIntHalvoEngine(0, 9));
        myAccount.avatarIndex = 0;
        myAccount.level = 1;
        myAccount.levelExpEarn = 0;
    }
    myAccount.avatarData = AvatarAt(myAccount.avatarIndex);
    // Comparing the text read with the text the account would now produce limits the write to new,
    // repaired or differently written records; an unchanged account causes no save at start-up.
    if (!read || saved != myAccount.ToJsonText())
        SaveMyAccount();
}

// Only puts the text into the store. It also runs on SaveDataAction, where asking for a save, as
// SaveMyAccount does, would request another one from inside the save event.
void MultiplayerManager::WriteMyAccount() {
    if (DataManager* data = DataManager::TryInstance())
        data->SetString(MY_ACCOUNT_KEY, myAccount.ToJsonText());
}

void MultiplayerManager::SaveMyAccount() {
    WriteMyAccount();
    if (DataManager* data = DataManager::TryInstance())
        data->SaveDataInBackground();
}

AccountData& MultiplayerManager::GetMyAccount() {
    return myAccount;
}

AccountData& MultiplayerManager::GetBotAccount() {
    return botAccount;
}

std::vector<AvatarData>& MultiplayerManager::GetAvatarDatas() {
    return avatarDatas;
}

// With no valid choice this returns the shared noMode, so callers always get a usable reference;
// anything written to it stays there for the next caller.
MultiplayerMode& MultiplayerManager::GetCurrentMultiplayerMode() {
    if (currentMultiplayerMode < 0 || currentMultiplayerMode >= static_cast<int>(multiplayerModes.size()))
        return noMode;
    return multiplayerModes[static_cast<std::size_t>(currentMultiplayerMode)];
}

bool MultiplayerManager::isReMatch() const {
    return reMatch;
}

bool MultiplayerManager::IsBotOutRoom() const {
    return botOutRoom;
}

void MultiplayerManager::SetReMatch(bool value) {
    reMatch = value;
}

void MultiplayerManager::BotOutRoom() {
    botOutRoom = true;
}

AccountData MultiplayerManager::CreateBotAccount() {
    botAccount = CreateBotAccount(LocalizationManagerBase::CurrentLanguageIndex());
    botAccount.avatarData = AvatarAt(botAccount.avatarIndex);
    return botAccount;
}

AccountData MultiplayerManager::CreateBotAccount(int currentLocalization) {
    AccountData bot;
    bot.accountName = registerBotName ? registerBotName->GetBotName(currentLocalization) : "Player";
    // Avatar 0 is the player's starting face: an opponent never wears it (a catalogue of one leaves no
    // other choice).
    const int count = static_cast<int>(avatarDatas.size());
    bot.avatarIndex = count >= 2 ? RandomUtility::RandomIntHalvoEngine(1, count) : 0;
    bot.avatarData = AvatarAt(bot.avatarIndex);
    // The upper bound is exclusive, so the offset runs from -3 to 4: against a level 2 player the
    // bot gets level 1 to 6, the max lifting -1 and 0 to 1.
    bot.level = std::max(1, myAccount.level + RandomUtility::RandomIntHalvoEngine(-3, 5));
    bot.levelExpEarn = 0;
    return bot;
}

void MultiplayerManager::CreateMultiPlayerMode() {
    if (multiplayerModes.empty()) {
        // PrepareMatch tests for this negative index to tell that no match type is configured.
        currentMultiplayerMode = -1;
        return;
    }
    currentMultiplayerMode =
        RandomUtility::RandomIntHalvoEngine(0, static_cast<int>(multiplayerModes.size()));
}

// Works in two passes: random draws first, then an ordered walk if they came up short. The result
// may still be too short, so the caller has to check its size.
std::vector<LevelData*> MultiplayerManager::DrawRoundLevels(const MultiplayerMode& mode, int minLevel,
                                                            int maxLevel) {
    std::vector<LevelData*> levels;
    LevelDataManager* content = LevelDataManager::TryInstance();
    LevelsModeData* set = content ? content->GetLevelsNormal() : nullptr;
    if (!set || mode.match <= 0 || maxLevel <= minLevel)
        return levels;
    // Refuses ids without a level, levels already picked, and word counts outside the range, whose
    // upper end is exclusive: limits of 4 and 7 accept 4, 5 or 6 words.
    auto qualifies = [&](LevelData* level) {
        if (!level || std::find(levels.begin(), levels.end(), level) != levels.end())
            return false;
        const int words = level->GetWordLength();
        return words >= mode.minWordsInLevel && words < mode.maxWordsInLevel;
    };
    const std::size_t wanted = static_cast<std::size_t>(mode.match);
    const long long draws = static_cast<long long>(DRAWS_PER_ROUND) * mode.match;
    for (long long d = 0; d < draws && levels.size() < wanted; ++d) {
        LevelData* candidate = set->GetLevelData(RandomUtility::RandomIntHalvoEngine(minLevel, maxLevel));
        if (qualifies(candidate))
            levels.push_back(candidate);
    }
    // A range with few qualifying levels: the rest are looked for in id order from a drawn start, so a
    // range that holds enough always gives them and one that does not is known to fail.
    if (levels.size() < wanted) {
        const int span = maxLevel - minLevel;
        const int start = RandomUtility::RandomIntHalvoEngine(0, span);
        for (int k = 0; k < span && levels.size() < wanted; ++k) {
            // The modulo wraps the walk so that each id is tried once. For ids 10 to 14 and a
            // start of 3 the order is 13, 14, 10, 11, 12. The span cannot be 0 here, because empty
            // ranges returned earlier.
            LevelData* candidate = set->GetLevelData(minLevel + (start + k) % span);
            if (qualifies(candidate))
                levels.push_back(candidate);
        }
    }
    return levels;
}

bool MultiplayerManager::PrepareMatch(int minLevel, int maxLevel,
                                      const std::function<void()>& raiseVersusStart) {
    CreateMultiPlayerMode();
    if (currentMultiplayerMode < 0) {
        ww::Log::Error("[MultiplayerManager] No match type is configured; the match does not start.");
        return false;
    }
    MultiplayerMode& mode = GetCurrentMultiplayerMode();
    // Drops the levels of an earlier match of this type, so a failed preparation leaves the list
    // empty rather than stale.
    mode.levelDatas.clear();
    // The levels are drawn before anything is announced, so a range that cannot give them starts
    // nothing and counts no match.
    std::vector<LevelData*> levels = DrawRoundLevels(mode, minLevel, maxLevel);
    // The empty test catches a match type set to zero rounds, for which the size comparison alone
    // would pass and front() below would have no element.
    if (static_cast<int>(levels.size()) < mode.match || levels.empty()) {
        ww::Log::Error("[MultiplayerManager] The level ids [" + std::to_string(minLevel) + ", " +
                       std::to_string(maxLevel) + ") hold fewer than " + std::to_string(mode.match) +
                       " levels of " + std::to_string(mode.minWordsInLevel) + " to " +
                       std::to_string(mode.maxWordsInLevel - 1) + " words for \"" + mode.name +
                       "\"; the match does not start.");
        return false;
    }
    if (raiseVersusStart)
        raiseVersusStart();
    GameManager* game = GameManager::TryInstance();
    if (game)
        game->SetGameMode(GameMode::MULTIPLAYER);
    UpdateStats(ConstValue::StatsVersusName::played, 1, false);
    // Stored before the first round starts, so that code run by that start already finds the full
    // list in the current mode.
    mode.levelDatas = std::move(levels);
    if (game)
        game->PlayGameSelectedLevel(mode.levelDatas.front());
    return true;
}

void MultiplayerManager::ChangeAvatar(int avatarIndex) {
    AvatarData* next = AvatarAt(avatarIndex);
    if (!next) {
        ww::Log::Warn("[MultiplayerManager] No avatar " + std::to_string(avatarIndex) + " in the catalogue.");
        return;
    }
    // The old avatar's row is looked up before avatarIndex is overwritten; afterwards there would
    // be no way to tell which highlight to switch off.
    if (AvatarData* current = AvatarAt(myAccount.avatarIndex);
        current && current->avatarItem && displayCalls.visibleHighLight)
        displayCalls.visibleHighLight(*current->avatarItem, false);
    myAccount.avatarIndex = avatarIndex;
    myAccount.avatarData = next;
    SaveMyAccount();
    ChangeMyAccountInforAction.Invoke(myAccount);
}

void MultiplayerManager::ChangeNameMyAccount(const std::string& name) {
    myAccount.accountName = AccountData::LimitName(name);
    SaveMyAccount();
    ChangeMyAccountInforAction.Invoke(myAccount);
}

// Sets the display up at once with its side's current account. Only the pointer is kept, so the
// display must stay alive for as long as emotions can be shown on its side.
void MultiplayerManager::RegisterAccountHUD(AccountType accountType, AccountHUD& accountHUD) {
    accountsHUDDictionary[accountType].push_back(&accountHUD);
    if (displayCalls.setup)
        displayCalls.setup(accountHUD, accountType == AccountType::BOT ? botAccount : myAccount);
}

const std::vector<AccountHUD*>& MultiplayerManager::GetAccountHUDs(AccountType accountType) {
    return accountsHUDDictionary[accountType];
}

void MultiplayerManager::ShowEmotion(AccountType accountType, const EmotionData& emotionData) {
    if (ww::SoundPlayer* sound = GetServices().sound; sound && !emotionData.emotionSound.empty())
        sound->Play(emotionData.emotionSound);
    // Displays that are not active in the scene are skipped, while the sound above plays once
    // however many displays the side has.
    for (AccountHUD* hud : accountsHUDDictionary[accountType])
        if (hud->GetNode().ActiveInHierarchy() && displayCalls.showEmotion)
            displayCalls.showEmotion(*hud, emotionData.emotionSpriteSheet);
    // Only the player's emotions toggle the panel and raise the event. Showing one for the bot
    // raises nothing, so an answer cannot set off another answer.
    if (accountType == AccountType::MY) {
        if (emotions && displayCalls.toggleEmotions)
            displayCalls.toggleEmotions(*emotions);
        UserShowEmotionAction.Invoke(emotionData);
    }
}

int MultiplayerManager::GetLevelExp(int level) {
    return levelExpData ? levelExpData->GetLevelExp(level) : 0;
}

// Adds the award and, when the need is reached, raises the level by one and carries the rest over.
// With 100 earned, an award of 200 and a need of 150, the total is 300, so 150 stays on the new
// level. A negative award counts as 0. At MAX_LEVEL the level stays put, but the need is still
// taken and levelUp is still true.
MultiplayerManager::LevelGain MultiplayerManager::ApplyLevelRule(AccountData& account, int award, int need) {
    LevelGain gain;
    gain.need = need;
    // Summed in a wider type so that a large balance plus a large award cannot overflow before it
    // is capped at MAX_EXP.
    const long long total = static_cast<long long>(account.levelExpEarn) + std::max(award, 0);
    account.levelExpEarn = static_cast<int>(std::min<long long>(total, AccountData::MAX_EXP));
    gain.remain = account.levelExpEarn - need;
    if (gain.remain >= 0) {
        gain.levelUp = true;
        account.level = std::min(account.level + 1, AccountData::MAX_LEVEL);
        account.levelExpEarn = gain.remain;
    }
    return gain;
}

MultiplayerManager::LevelGain MultiplayerManager::AddExperience(int award) {
    // Table entry 0 belongs to level 1, hence the minus 1. The need is read before the rule can
    // raise the level, so it is that of the level being completed.
    const LevelGain gain = ApplyLevelRule(myAccount, award, GetLevelExp(myAccount.level - 1));
    SaveMyAccount();
    return gain;
}

void MultiplayerManager::OnEventAddWinVersusTest() {
    // Adds 2 to 4 matches played for the single win below, so the wins added here never exceed the
    // matches.
    UpdateStats(ConstValue::StatsVersusName::played, RandomUtility::RandomIntHalvoEngine(2, 5), false);
    UpdateStats(ConstValue::StatsVersusName::winSeason, 1, true);
    UpdateStats(ConstValue::StatsVersusName::win, 1, true);
}
