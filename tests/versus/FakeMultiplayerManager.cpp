// A test double of the account manager for the display, emotion and avatar widgets, with the
// catalogue's purchase records in the real save store.
#include "tests/versus/FakeMultiplayerManager.h"

#include "core/DataManager.h"
#include "platform/Node.h"
#include "versus/AccountHUD.h"
#include "versus/AvatarItem.h"
#include "versus/Emotions.h"
#include "versus/MultiplayerManager.h"

// Gives MultiplayerManager and AvatarData simple bodies that work on one static state instead of a
// built game. A display that registers is filled at once from its side's account; later emotions
// and avatar changes are recorded in the same state for the test to read, then passed on to
// displays or raised as actions. Purchases go through DataManager instead, so Reset does not touch
// them.
FakeVersus& FakeVersus::Get() {
    static FakeVersus state;
    return state;
}

void FakeVersus::Reset() {
    // Assigning a fresh value also drops the registered display pointers, which would dangle once
    // their nodes are gone.
    Get() = FakeVersus{};
}

std::string AvatarData::PurchaseKey(int index) {
    return "avatardata_" + std::to_string(index);
}

void AvatarData::SetUp(int index) {
    // PurchaseComplete builds its key from this index, so SetUp has to come first.
    avatarIndex = index;
    DataManager* data = DataManager::TryInstance();
    // A free avatar needs no record; without a DataManager only free ones count as owned.
    purchase = avatarRewardType == AvatarRewardType::Free || (data && data->GetBool(PurchaseKey(index), false));
}

void AvatarData::PurchaseComplete() {
    purchase = true;
    if (DataManager* data = DataManager::TryInstance())
        data->SetBool(PurchaseKey(avatarIndex), true);
}

AccountData& MultiplayerManager::GetMyAccount() {
    return FakeVersus::Get().my;
}

AccountData& MultiplayerManager::GetBotAccount() {
    return FakeVersus::Get().bot;
}

std::vector<AvatarData>& MultiplayerManager::GetAvatarDatas() {
    return avatarDatas;
}

void MultiplayerManager::RegisterAccountHUD(AccountType accountType, AccountHUD& accountHUD) {
    FakeVersus& v = FakeVersus::Get();
    v.huds[accountType].push_back(&accountHUD);
    accountHUD.Setup(accountType == AccountType::BOT ? v.bot : v.my);
}

void MultiplayerManager::ShowEmotion(AccountType accountType, const EmotionData& emotionData) {
    FakeVersus& v = FakeVersus::Get();
    v.soundsPlayed.push_back(emotionData.emotionSound);
    v.emotionsShown.emplace_back(accountType, emotionData.id);
    // Sound and emotion are recorded above even when no display of that side is active.
    for (AccountHUD* hud : v.huds[accountType])
        if (hud->GetNode().ActiveInHierarchy())
            hud->ShowEmotion(emotionData.emotionSpriteSheet);
    if (accountType == AccountType::MY) {
        if (emotions)
            emotions->OnEventVisibleEmotion();
        UserShowEmotionAction.Invoke(emotionData);
    }
}

void MultiplayerManager::ChangeAvatar(int avatarIndex) {
    FakeVersus& v = FakeVersus::Get();
    ++v.avatarChanges;
    // Looked up before avatarIndex is overwritten, as the old row could not be found afterwards;
    // at() throws for an index outside the catalogue.
    AvatarData& current = avatarDatas.at(static_cast<std::size_t>(v.my.avatarIndex));
    if (current.avatarItem)
        current.avatarItem->VisibleHighLight(false);
    v.my.avatarIndex = avatarIndex;
    v.my.avatarData = &avatarDatas.at(static_cast<std::size_t>(avatarIndex));
    ChangeMyAccountInforAction.Invoke(v.my);
}

int MultiplayerManager::GetLevelExp(int level) {
    const std::vector<int>& table = FakeVersus::Get().levelExp;
    if (level >= 0 && level < static_cast<int>(table.size()))
        return table[static_cast<std::size_t>(level)];
    // With 100, 150, 200, both -1 and 3 give 200. The table must not be empty.
    return table.back();
}
