#pragma once
// Builds the wallet's pieces of the scene: the header bar's resource displays (gold with its coin and
// "+" button, lives with the restore countdown, the piggy bank counter), the wallet components, the
// flying coin of the shared pools, the gift manager with its booster flight, and the popups
// "freegold", "pigbank" and "reward". The wallet components live on a node of their own that stays
// active (screens hide only the displays), so fly-ins and the life clock never stop with a screen.
// It only builds and wires its own pieces; who spends or earns gold links to what it returns.
#include "platform/Math.h"

namespace ww {
class Button;
class Node;
class RectTransform;
class Scene;
class Text;
} // namespace ww
namespace PopUpFrameWork {
class Popup;
}
struct SceneContext;
class GiftManager;
class GoldResource;
class LifeResource;
class PiggyBankResource;
class PoolsManager;
class RewardPopup;

// Where the displays stand, in the header's local space (canvas pixels, y up, from its pivot).
struct HudLayout {
    ww::Vec2 lifePosition{-265, 0}; // clear of the back and settings buttons at the left end
    ww::Vec2 piggyPosition{10, 0};
    ww::Vec2 goldPosition{340, 0};
    ww::Vec2 displaySize{250, 100}; // a pill that opens a popup: at least a fingertip high
    float goldWidth = 300;          // the gold pill also holds the "+" button
    // Where free rewards start flying from (about the middle of the screen below a top header).
    ww::Vec2 startPoint{0, -820};
};

struct HudParts {
    GoldResource* gold = nullptr;
    LifeResource* life = nullptr;
    PiggyBankResource* piggy = nullptr;
    ww::Node* wallet = nullptr;       // "wallet": the components' node under the managers
    ww::Node* goldDisplay = nullptr;  // "<header>/gold" (resourceContainer)
    ww::Node* lifeDisplay = nullptr;  // "<header>/life"
    ww::Node* piggyDisplay = nullptr; // "<header>/piggy" (a button that opens "pigbank")
    ww::Button* goldPlus = nullptr;   // "<header>/gold/plus" (opens "freegold")
};

// The wallet as the game uses it: what every feature that pays or spends needs.
struct WalletParts {
    GoldResource& gold;
    LifeResource& lives;
    PiggyBankResource& piggy;
    GiftManager& gifts;
    ww::Node& piggyDisplay; // "header/piggy": modes may hide it during play
};

class HudBuilder {
public:
    static constexpr int FLYING_SORTING_ORDER = 110; // flying icons pass over open popups
    static constexpr float FLYING_ICON_SIZE = 96;

    static constexpr ww::Color INK = ww::Color::FromRgb(0x3B3355);
    static constexpr ww::Color PILL = ww::Color::FromRgba(0x2B234AB0);
    static constexpr ww::Color GOLD_TEXT = ww::Color::FromRgb(0xFFE7A6);
    static constexpr ww::Color PLUS_TOP = ww::Color::FromRgb(0x7BE0A0);
    static constexpr ww::Color PLUS_BOTTOM = ww::Color::FromRgb(0x2DB36F);
    static constexpr ww::Color PLUS_INK = ww::Color::FromRgb(0x12301F); // white on this green stays under 3:1
    static constexpr ww::Color SHADOW_TINT = {0.1f, 0.06f, 0.16f, 1};   // soft shadows; alpha set per use

    // The whole wallet in the scene frame: displays in the header, components, the gift manager and
    // the popups. The main screen shows the gold and the lives with their clock; the play screen
    // shows the gold and leaves the lives' place to the level's name.
    static WalletParts AddWallet(SceneContext& context);

    // The displays under header and the wallet components under managers; the pools' flying coin is set
    // on pools (the scene's pools manager when null).
    static HudParts Build(ww::Scene& scene, ww::Node& header, ww::Node& managers,
                          const HudLayout& layout = {}, PoolsManager* pools = nullptr);
    static void SetPoolTemplates(PoolsManager& pools);
    // One flying coin under parent, as the pool makes them.
    static ww::Node& BuildFlyingIcon(ww::Node& parent);

    // The gift manager under managers, paying into gold and lives, with its booster flight drawn above
    // the popups; boosters fly to pointEarnBooster (none: they land where they start).
    static GiftManager& BuildGiftManager(ww::Node& managers, GoldResource& gold, LifeResource& lives,
                                         ww::RectTransform* pointEarnBooster = nullptr);

    // The popups, under the popup layer.
    static PopUpFrameWork::Popup& BuildFreeGoldPopup(ww::Scene& scene, ww::Node& layer, GoldResource& gold);
    static PopUpFrameWork::Popup& BuildPiggyBankPopup(ww::Scene& scene, ww::Node& layer,
                                                      PiggyBankResource& piggy);
    static RewardPopup& BuildRewardPopup(ww::Node& layer);
};
