#pragma once
// Builds the visible side of the versus accounts: an account display (avatar in a round frame, name,
// level badge, and on request the experience bar with its level-up label and effect, the emotion
// bubble, and a press on the avatar that opens the avatar list), the emotions panel of the play screen
// with the game's emotions, the popup "avatars" and its rows. It builds nodes and wires presses only;
// the displays, the panel and the rows do the rest, and the manager's links are set by whoever owns
// the manager.
#include <string>
#include <vector>

#include "platform/Math.h"
#include "versus/AccountData.h"
#include "versus/EmotionData.h"

namespace ww {
class Node;
}
class AccountHUD;
class AvatarItem;
class AvatarSelectedPopup;
class Emotions;
class EmotionItem;
class GoldResource;
class MultiplayerManager;
struct SceneContext;

// Which parts an account display has and how it stands.
struct AccountHudParts {
    std::string nodeName = "account";
    float avatarSize = 220;     // diameter of the round frame, canvas pixels
    ww::Vec2 position{};        // the display's centre (Size() tall) from the parent's centre
    bool name = true;           // the name under the avatar
    bool level = true;          // the level badge on the frame
    bool expBar = false;        // the experience bar under the name, with the level-up label and effect
    bool emotionBubble = false; // the bubble in which emotions play
    bool bubbleOnLeft = false;  // the bubble's side of the avatar
    bool opensAvatars = false;  // a press on the avatar opens the avatar list (the player's own display)
};

class AccountHudBuilder {
public:
    static constexpr float AVATAR_ROW_WIDTH = 820, AVATAR_ROW_HEIGHT = 190, AVATAR_ROW_SPACING = 16;
    static constexpr float EMOTION_ROW = 150;

    // An account display under parent for one side. Its nodes: <nodeName>/avatar (the round frame,
    // the picture in avatar/picture, a press opens "avatars" when asked), <nodeName>/level/label,
    // <nodeName>/name/label, <nodeName>/progress, <nodeName>/levelUp, <nodeName>/effect,
    // <nodeName>/bubble/picture. It registers with the manager 0.06 s after it first runs.
    static AccountHUD& Build(ww::Node& parent, AccountType side, const AccountHudParts& parts = {});
    // The rectangle the frame and the labels take (the ribbon and the bubble reach past its top and side).
    static ww::Vec2 Size(const AccountHudParts& parts);

    // The emotions panel "emotions" under parent: the round button "emotions/toggle" that opens and
    // closes the window "emotions/window" with its list of emotion buttons, configured with
    // DefaultEmotions(). The panel sits at playing (its anchored position) in a round and moves to
    // afterWin 2 s after a won round.
    static Emotions& BuildEmotions(ww::Node& parent, ww::Vec2 playing, ww::Vec2 afterWin);
    static EmotionItem& BuildEmotionItem(ww::Node& parent);
    // The game's emotions: two of each kind, each with its button icon, its sound and its pictures.
    static std::vector<EmotionData> DefaultEmotions();

    // The game's assembly: links the manager's display calls and builds the popup "avatars".
    static AvatarSelectedPopup& AddAvatars(SceneContext& context, GoldResource& gold, MultiplayerManager& manager);
    // Points the manager's calls into the displays, the emotions panel and the avatar rows at them.
    static void LinkDisplays(MultiplayerManager& manager);
    // The popup "avatars" in the popup layer; buying spends the wallet's gold.
    static AvatarSelectedPopup& BuildAvatarPopup(ww::Node& layer, GoldResource& gold);
    static AvatarItem& BuildAvatarItem(ww::Node& parent, GoldResource* gold, ww::Node* goldDisplay);
};
