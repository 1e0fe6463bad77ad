#pragma once
// One account display: avatar, name, level, optionally an experience bar with a level-up effect, and a
// bubble in which emotions play. It registers with MultiplayerManager 0.06 s after creation and follows
// its side from then on (the player's side through ChangeMyAccountInforAction). A display without one of
// its optional parts skips what that part would show.
//
// A display with a bar always shows the player's account, whatever account it is given. Its experience
// award applies the level rule to the player's account at once (a save during the animation keeps the
// final level and experience); the bar and the labels then catch up with it: the fill runs to the
// level's end, the level-up effect plays and the bar restarts from 0 towards what was left over.
#include <string>
#include <vector>

#include "core/MonoHandler.h"
#include "platform/Event.h"
#include "versus/AccountData.h"

namespace ww {
class Image;
class Node;
class ParticleBurst;
class Text;
} // namespace ww
class ProgressSliderObj;
class ImageSpriteSheet;

class AccountHUD : public MonoHandler {
public:
    static constexpr float REGISTER_DELAY = 0.06f;
    static constexpr float BUBBLE_STRETCH = 1.2f, BUBBLE_STRETCH_SECONDS = 0.15f;
    static constexpr float BUBBLE_HOLD_SECONDS = 1.f, BUBBLE_CLOSE_SECONDS = 0.15f;
    static constexpr float LEVEL_UP_IN_SECONDS = 0.2f, LEVEL_UP_HOLD_SCALE = 1.2f, LEVEL_UP_HOLD_SECONDS = 1.f;
    static constexpr float LEVEL_UP_OUT_SECONDS = 0.2f;
    static constexpr float LEVEL_STRETCH = 1.5f, LEVEL_STRETCH_SECONDS = 0.2f;
    static constexpr float BAR_DELAY = 0.02f;
    static constexpr const char* SEARCH_AVATAR = "avatar_search";
    // A name longer than this many letters shows its start and "..." (names are free text: a
    // renamed player or a long bot name must not run out of its pill).
    static constexpr std::size_t MAX_NAME_LETTERS = 11;

    static std::string ShortName(const std::string& name);

    AccountType accountType = AccountType::MY;
    ProgressSliderObj* progressExp = nullptr;
    ww::Image* avatarIcon = nullptr;
    ww::Text* nameAccount = nullptr;
    ww::Text* levelAccount = nullptr;
    ww::ParticleBurst* effLevelUp = nullptr;
    ww::Node* levelUpText = nullptr;
    ImageSpriteSheet* emotionSprite = nullptr;
    ww::Node* rectEmotion = nullptr;

    void Setup(const AccountData& accountData);
    void UpdateProgressExp(int expValue);
    void ShowEmotion(const std::vector<std::string>& spriteSheet);
    // The empty opponent slot while a search runs: the placeholder picture and no name or level. The
    // next Setup fills the display again.
    void ShowSearch();
    const AccountData& GetAccountData() const;
    bool IsRegistered() const { return registered; }

protected:
    void Start() override;

private:
    void LevelUp(int remain);

    AccountData accountData;
    bool isInit = false;
    bool registered = false;
    ww::Connection accountChanged;
};
