/*
 * Fills an account display and runs its animations for gained experience, a new level and
 * emotions. After a short delay the display registers with MultiplayerManager; Setup then writes
 * the account into whichever parts exist. An award is applied to the account first and animated
 * afterwards: UpdateProgressExp fills the bar and, on a level-up, hands over to LevelUp, which
 * restarts it. The callbacks use this display and its nodes later, so those must still exist when
 * an animation ends.
 */
#include "versus/AccountHUD.h"

#include "core/TextCase.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/ParticleBurst.h"
#include "platform/Text.h"
#include "ui/AnimationUtility.h"
#include "ui/ProgressSliderObj.h"
#include "versus/ImageSpriteSheet.h"
#include "versus/MultiplayerManager.h"

namespace {

// The picture of an account's avatar: its own link, else the catalogue entry at its index.
std::string AvatarPicture(const AccountData& account) {
    if (account.avatarData)
        return account.avatarData->avatarIcon;
    if (MultiplayerManager* manager = MultiplayerManager::TryInstance()) {
        const auto& avatars = manager->GetAvatarDatas();
        // The index is checked because the account may not match the catalogue; without a match
        // the picture name is empty.
        if (account.avatarIndex >= 0 && account.avatarIndex < static_cast<int>(avatars.size()))
            return avatars[static_cast<std::size_t>(account.avatarIndex)].avatarIcon;
    }
    return {};
}

} // namespace

std::string AccountHUD::ShortName(const std::string& name) {
    const std::vector<std::string> letters = TextCase::Characters(name);
    if (letters.size() <= MAX_NAME_LETTERS)
        return name;
    // Eleven letters are shown whole; twelve become the first ten followed by the dots.
    std::string out;
    for (std::size_t i = 0; i < MAX_NAME_LETTERS - 1; ++i)
        out += letters[i];
    return out + "...";
}

void AccountHUD::Start() {
    Delay(REGISTER_DELAY, [this] {
        if (MultiplayerManager* manager = MultiplayerManager::Instance()) {
            // Set before the call, so IsRegistered is already true while the manager handles the
            // registration.
            registered = true;
            manager->RegisterAccountHUD(accountType, *this);
        }
    });
}

const AccountData& AccountHUD::GetAccountData() const {
    return accountData;
}

void AccountHUD::Setup(const AccountData& account) {
    // Only the first Setup subscribes, and only on the player's side, so accountType must be set
    // before it. Repeated calls, including those from the event itself, add no second
    // subscription.
    if (!isInit) {
        isInit = true;
        if (accountType == AccountType::MY)
            accountChanged = MultiplayerManager::ChangeMyAccountInforAction.Subscribe(
                [this](AccountData& changed) { Setup(changed); });
    }
    accountData = account;
    MultiplayerManager* manager = MultiplayerManager::TryInstance();
    // A display with a bar belongs to the player, whatever account it is given.
    const AccountData& shown = progressExp && manager ? manager->GetMyAccount() : accountData;
    // The table is asked with level - 1: level 1 reads entry 0.
    if (progressExp && manager)
        progressExp->SetUp(manager->GetLevelExp(shown.level - 1), shown.levelExpEarn);
    if (avatarIcon)
        avatarIcon->sprite = AvatarPicture(shown);
    if (nameAccount)
        nameAccount->text = ShortName(shown.accountName);
    if (rectEmotion)
        rectEmotion->Rect().SetLocalScale(0.f);
    if (levelAccount)
        levelAccount->text = std::to_string(shown.level);
    if (levelUpText) {
        levelUpText->Rect().SetLocalScale(0.f);
        if (effLevelUp)
            effLevelUp->GetNode().SetActive(false);
    }
}

void AccountHUD::UpdateProgressExp(int expValue) {
    MultiplayerManager* manager = MultiplayerManager::Instance();
    if (!progressExp || !manager)
        return;
    // The earned experience is read again after the award, so this has to refer to the live
    // account, not to a copy.
    const AccountData& mine = manager->GetMyAccount();
    const int need = manager->GetLevelExp(mine.level - 1);
    // Puts the bar at the state before the award, so that the fill starts from there.
    progressExp->SetUp(need, mine.levelExpEarn);
    // The account takes its final state now (and is saved); the bar and the labels follow.
    const MultiplayerManager::LevelGain gain = manager->AddExperience(expValue);
    // With gain.need 100 and gain.remain 30 on a level-up, the bar fills to 100, then restarts at
    // 0 and runs to 30. Without a level-up it runs straight to the new total.
    const int fillTo = gain.levelUp ? gain.need : mine.levelExpEarn;
    ww::Log::Info("Level Earn " + std::to_string(fillTo) + "__" + std::to_string(gain.remain) + "__" +
                  std::to_string(gain.need) + "_" + std::to_string(mine.level));
    const int remain = gain.remain;
    const bool levelUp = gain.levelUp;
    progressExp->UpdateProgress(fillTo, BAR_DELAY, [this, remain, levelUp] {
        if (levelUp)
            LevelUp(remain);
    });
}

void AccountHUD::LevelUp(int remain) {
    MultiplayerManager* manager = MultiplayerManager::Instance();
    if (!manager)
        return;
    // The award has already raised the level, so this is the new one and need2 is its requirement.
    const int newLevel = manager->GetMyAccount().level;
    const int need2 = manager->GetLevelExp(newLevel - 1);
    if (effLevelUp) {
        effLevelUp->GetNode().SetActive(true);
        effLevelUp->Play();
    }
    if (levelUpText) {
        ww::Node* label = levelUpText;
        // Drops a label animation still running from an earlier level-up, which would otherwise
        // compete with this one.
        AnimationUtility::ClearAnimation(*label);
        AnimationUtility::Scale(*label, 1.f, LEVEL_UP_IN_SECONDS, 0.f, [label] {
            AnimationUtility::Scale(*label, LEVEL_UP_HOLD_SCALE, LEVEL_UP_HOLD_SECONDS, 0.f, [label] {
                AnimationUtility::Scale(*label, 0.f, LEVEL_UP_OUT_SECONDS, 0.f);
            });
        });
    }
    // Uses progressExp unchecked: LevelUp is reached only from UpdateProgressExp, which returns
    // early without a bar.
    auto afterStretch = [this, newLevel, need2, remain] {
        if (levelAccount)
            levelAccount->text = std::to_string(newLevel);
        progressExp->SetUp(need2, 0);
        if (remain > 0)
            progressExp->UpdateProgress(remain, BAR_DELAY);
    };
    // Without a level label there is nothing to stretch, so a plain wait of 0.4 s restarts the bar
    // instead.
    if (levelAccount)
        AnimationUtility::StretchAnimation(levelAccount->GetNode(), LEVEL_STRETCH, 1.f, LEVEL_STRETCH_SECONDS,
                                           0.f, std::move(afterStretch));
    else
        Delay(2 * LEVEL_STRETCH_SECONDS, std::move(afterStretch));
}

void AccountHUD::ShowEmotion(const std::vector<std::string>& spriteSheet) {
    if (!emotionSprite || !rectEmotion)
        return;
    ww::Node* bubble = rectEmotion;
    // A new emotion interrupts the previous one and opens from scale 0, so the old closing step
    // cannot shrink the new bubble.
    AnimationUtility::ClearAnimation(*bubble);
    bubble->Rect().SetLocalScale(0.f);
    AnimationUtility::StretchAnimation(*bubble, BUBBLE_STRETCH, 1.f, BUBBLE_STRETCH_SECONDS, 0.f, [bubble] {
        AnimationUtility::Scale(*bubble, 0.f, BUBBLE_CLOSE_SECONDS, BUBBLE_HOLD_SECONDS);
    });
    emotionSprite->RunSpriteSheet(spriteSheet);
}

// Changes only the visible parts: GetAccountData still returns the account of the last Setup.
void AccountHUD::ShowSearch() {
    if (avatarIcon)
        avatarIcon->sprite = SEARCH_AVATAR;
    if (nameAccount)
        nameAccount->text.clear();
    if (levelAccount)
        levelAccount->text.clear();
}
