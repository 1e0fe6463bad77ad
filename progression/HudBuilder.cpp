/*
 * Builds the wallet's scene nodes in code: three displays in the header, the resource components
 * behind them, the flying icon, the gift manager and three popups. AddWallet runs the steps in
 * dependency order: Build creates the displays and components, then the gift manager and the gold
 * and piggy popups receive references to those components. The parts are joined by pointers set
 * here, to labels, icons and buttons. The resource components own the amounts; this code just
 * gives them somewhere to show them.
 */
#include "progression/HudBuilder.h"

#include <algorithm>
#include <string>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/GridLayoutGroup.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/ParticleBurst.h"
#include "platform/RectMask.h"
#include "platform/Scene.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "progression/GiftManager.h"
#include "progression/GoldResource.h"
#include "progression/LifeResource.h"
#include "progression/PiggyBankResource.h"
#include "progression/RewardPopup.h"
#include "services/ButtonWatchAds.h"
#include "services/LocalizedKit.h"
#include "ui/BuildKit.h"
#include "ui/GameScreenObj.h"
#include "ui/MenuScreenObj.h"
#include "ui/PoolsManager.h"
#include "ui/Popup.h"
#include "ui/PopupKit.h"
#include "ui/ProgressSliderObj.h"
#include "ui/SceneContext.h"

using ww::Button;
using ww::Color;
using ww::Image;
using ww::ImageShape;
using ww::Node;
using ww::Text;
using ww::Vec2;

namespace {
const Color SHADOW = HudBuilder::SHADOW_TINT;

// How far from a display's left edge its icon reaches: its value starts there.
float IconRight(Vec2 size) {
    // The icon is 1.18 times the display's height and its centre lies 0.38 of its width inside the
    // left edge, so its right side is at 0.38 + 0.5 = 0.88 of its width. A height of 100 gives an
    // icon of 118 that ends 103.84 from the edge. Change these factors and those in Display
    // together.
    return size.y * 1.18f * 0.88f;
}

// A translucent pill with a round icon over its left end; the icon is "icon", the label "value".
Node& Display(Node& header, const std::string& name, Vec2 size, Vec2 position, const std::string& sprite,
              Text*& value) {
    Node& display = kit::Child(header, name, size, position);
    auto& pill = kit::AddImage(display, HudBuilder::PILL, ImageShape::RoundedRect, size.y * 0.5f, true);
    pill.outlineWidth = 3;
    pill.outlineColor = Color::White().WithAlpha(0.25f);
    const float iconSize = size.y * 1.18f;
    Node& icon = kit::Child(display, "icon", {iconSize, iconSize}, {-size.x * 0.5f + iconSize * 0.38f, 0});
    kit::AddSprite(icon, sprite);
    Node& label = kit::StretchChild(display, "value", IconRight(size), 6, size.y * 0.4f, 6);
    value =
        &kit::AddText(label, "0", {.size = static_cast<int>(size.y * 0.52f), .color = HudBuilder::GOLD_TEXT});
    return display;
}

// A round icon on a soft glow, the centre piece of the wallet popups.
Node& Medallion(Node& card, const std::string& sprite, float size, Vec2 position) {
    // The insets scale with size: at 260 the core is inset by 31.2 and the icon by 52 on each
    // side, which leaves a picture 156 wide.
    Node& medal = kit::Child(card, "medal", {size, size}, position);
    kit::AddImage(medal, Color::FromRgb(0xFFE3A3).WithAlpha(0.6f), ImageShape::Circle);
    Node& core = kit::StretchChild(medal, "core", size * 0.12f, size * 0.12f, size * 0.12f, size * 0.12f);
    kit::AddImage(core, Color::FromRgb(0xFFF4DA), ImageShape::Circle);
    Node& icon = kit::StretchChild(medal, "icon", size * 0.2f, size * 0.2f, size * 0.2f, size * 0.2f);
    kit::AddSprite(icon, sprite);
    return medal;
}

// Shared set-up of the free-gold and piggy bank popups. The card is what zooms, so the shade, a
// child of the root, stays out of the animation.
PopUpFrameWork::Popup& PlainPopup(Node& root, const char* id, Node& card) {
    return root.AddComponentWith<PopUpFrameWork::Popup>([&](PopUpFrameWork::Popup& p) {
        p.popupName = id;
        p.animType = PopUpFrameWork::AnimType::Zoom;
        p.animContainer = &card.Rect();
        p.closePopupType = PopUpFrameWork::ClosePopupType::Escapebutton;
        p.showAdsLocal = true; // free coins and the piggy bank leave room for the house ads below
    });
}
} // namespace

WalletParts HudBuilder::AddWallet(SceneContext& context) {
    HudLayout layout;
    layout.piggyPosition = {50, 0}; // clear of the level's name on the left
    // This must come first, as the steps below take references to its components. The pointers are
    // dereferenced unchecked because Build sets them all before it returns.
    HudParts hud = Build(context.scene, context.header, context.managers, layout, &context.pools);
    GoldResource& gold = *hud.gold;
    LifeResource& lives = *hud.life;
    GiftManager& gifts = BuildGiftManager(context.managers, gold, lives);
    BuildFreeGoldPopup(context.scene, context.popupLayer, gold);
    BuildPiggyBankPopup(context.scene, context.popupLayer, *hud.piggy);
    BuildRewardPopup(context.popupLayer);

    // The main screen and the play screen show the gold and not the lives: only versus, which spends
    // them, shows the lives with their clock.
    Node& wallet = *hud.wallet;
    // The captured references name the components themselves, not locals of this function, so they
    // stay valid after it returns for as long as the components live.
    kit::Keep(wallet, context.menu.onShown.Subscribe([&gold, &lives] {
        gold.VisibleResourceObj(true);
        lives.VisibleResourceObj(false);
    }));
    // Gold is left alone here, so the play screen keeps whatever visibility it had before.
    kit::Keep(wallet, context.gameScreen.onShown.Subscribe([&lives] { lives.VisibleResourceObj(false); }));
    return {gold, lives, *hud.piggy, gifts, *hud.piggyDisplay};
}

HudParts HudBuilder::Build(ww::Scene& scene, Node& header, Node& managers, const HudLayout& layout,
                           PoolsManager* pools) {
    (void)scene;
    HudParts parts;
    if (!pools)
        pools = PoolsManager::TryInstance();
    // With no pools from the caller and no shared manager either, the displays are still built and
    // just the flying-icon template is left unset.
    if (pools)
        SetPoolTemplates(*pools);

    // One default start for the fly-ins of all three resources, used when EarnReward gets no
    // target.
    Node& start = kit::Child(header, "rewardStart", {10, 10}, layout.startPoint);

    Text* goldValue = nullptr;
    const Vec2 goldSize{layout.goldWidth, layout.displaySize.y};
    Node& gold = Display(header, "gold", goldSize, layout.goldPosition, "coin", goldValue);
    // The "+" disc sits inside the pill; the button round it is a fingertip wide (96 px), a little
    // larger than the disc it shows.
    const float plusSize = goldSize.y * 0.78f;
    const float plusHit = std::max(plusSize, 96.f);
    // The centre is placed by the visible disc, not by the larger button. At a height of 100 the
    // disc is 78 wide and ends 8 inside the pill's right edge; the button, 96 wide, reaches 9
    // further, 1 past that edge.
    Node& plus = kit::Child(gold, "plus", {plusHit, plusHit}, {goldSize.x * 0.5f - plusSize * 0.5f - 8, 0});
    kit::AddImage(plus, Color::Clear(), ImageShape::Circle, 0, true);
    Node& disc = kit::Child(plus, "disc", {plusSize, plusSize});
    auto& plusBg = kit::AddGradient(disc, PLUS_TOP, PLUS_BOTTOM, ImageShape::Circle, 0);
    plusBg.outlineWidth = 3;
    plusBg.outlineColor = Color::White();
    Node& plusLabel = kit::Child(plus, "label", {plusSize, plusSize - 4}, {0, 2});
    kit::AddText(plusLabel, "+", {.size = static_cast<int>(plusSize * 0.8f), .color = PLUS_INK});
    auto& plusButton = plus.AddComponent<Button>();
    // Replaces the right inset set by Display. At a height of 100 the disc begins 86 from the
    // pill's right edge and the label stops at 90, a gap of 4.
    goldValue->GetNode().Rect().SetStretch(IconRight(goldSize), 6, plusSize + 12, 6); // clear of the "+"

    Text* lifeValue = nullptr;
    Node& life = Display(header, "life", layout.displaySize, layout.lifePosition, "heart", lifeValue);
    // The count stands on the heart; the pill holds the countdown.
    Node& lifeIcon = *life.Find("icon");
    // Parent first, stretch second: the insets are measured against the parent, so the label now
    // fills the heart instead of the pill. As the icon's child, the count also scales with it when
    // the icon pulses.
    lifeValue->GetNode().SetParent(lifeIcon);
    lifeValue->GetNode().Rect().SetStretch(0, 4, 0, 0);
    lifeValue->color = Color::White();
    lifeValue->fontSize = lifeValue->maxSize = static_cast<int>(layout.displaySize.y * 0.46f);
    Node& timerNode = kit::StretchChild(life, "timer", IconRight(layout.displaySize) + 4, 6, 16, 6);
    auto& timer = kit::AddText(timerNode, LifeResource::FULL_TEXT_FALLBACK,
                               {.size = static_cast<int>(layout.displaySize.y * 0.42f), .color = GOLD_TEXT});

    Text* piggyValue = nullptr;
    Node& piggy = Display(header, "piggy", layout.displaySize, layout.piggyPosition, "piggy", piggyValue);
    auto& piggyButton = piggy.AddComponent<Button>();

    // The components sit on nodes of their own under managers, and the header nodes are passed as
    // resourceContainer: hiding a display leaves its component's node active, so icons already in
    // the air can finish.
    Node& wallet = managers.AddChild("wallet");
    parts.wallet = &wallet;
    parts.gold = &wallet.AddChild("gold").AddComponentWith<GoldResource>([&](GoldResource& g) {
        g.resourceImage = "coin";
        g.resourceContainer = &gold;
        g.startPointEffectResource = &start.Rect();
        g.resouceIcon = gold.Find("icon");
        g.showResourceText = {goldValue};
        g.buttonsOpenPopUp = {&plusButton};
    });
    parts.life = &wallet.AddChild("life").AddComponentWith<LifeResource>([&](LifeResource& l) {
        l.resourceImage = "heart";
        l.resourceContainer = &life;
        l.startPointEffectResource = &start.Rect();
        l.resouceIcon = &lifeIcon;
        l.showResourceText = {lifeValue};
        l.restoreTimeText = {&timer};
    });
    // Coins fly to the piggy's icon, so the flying sprite differs from the one on the display. The
    // whole display is the button here, whereas gold opens its popup from the "+" alone.
    parts.piggy = &wallet.AddChild("piggy").AddComponentWith<PiggyBankResource>([&](PiggyBankResource& p) {
        p.resourceImage = "coin";
        p.resourceContainer = &piggy;
        p.startPointEffectResource = &start.Rect();
        p.resouceIcon = piggy.Find("icon");
        p.showResourceText = {piggyValue};
        p.buttonsOpenPopUp = {&piggyButton};
    });
    parts.goldDisplay = &gold;
    parts.lifeDisplay = &life;
    parts.piggyDisplay = &piggy;
    parts.goldPlus = &plusButton;
    return parts;
}

void HudBuilder::SetPoolTemplates(PoolsManager& pools) {
    // A factory that captures nothing, so the pool can call it long after this function has
    // returned.
    pools.imageMoveTemplate.create = [](Node& under) -> Node& { return BuildFlyingIcon(under); };
    pools.imageMoveTemplate.size = {FLYING_ICON_SIZE, FLYING_ICON_SIZE};
}

Node& HudBuilder::BuildFlyingIcon(Node& parent) {
    Node& icon = kit::Child(parent, "flyingIcon", {FLYING_ICON_SIZE, FLYING_ICON_SIZE});
    // Its own canvas gives the icon a sorting order apart from the node it is built under.
    icon.AddComponent<ww::Canvas>().sortingOrder = FLYING_SORTING_ORDER;
    kit::AddSprite(icon, "coin");
    return icon;
}

GiftManager& HudBuilder::BuildGiftManager(Node& managers, GoldResource& gold, LifeResource& lives,
                                          ww::RectTransform* pointEarnBooster) {
    Node& node = managers.AddChild("gifts");
    Node& flight = kit::Child(node, "boosterFlight", {10, 10});
    flight.AddComponent<ww::Canvas>().sortingOrder = FLYING_SORTING_ORDER;
    auto& sparkle = flight.AddComponent<ww::ParticleBurst>();
    sparkle.burstCount = 30;
    sparkle.particleShape = ww::ParticleShape::Star;
    sparkle.speedMin = 60;
    sparkle.speedMax = 220;
    sparkle.lifetimeMin = 0.5f;
    sparkle.lifetimeMax = 0.9f;
    sparkle.sizeMin = 20;
    sparkle.sizeMax = 40;
    sparkle.gravity = {0, 0};
    sparkle.startColor = Color::FromRgb(0xFFE07A);
    sparkle.endColor = Color::FromRgb(0xFF9A3D).WithAlpha(0);
    // Hidden while idle: GiftManager switches it on for a booster flight and its landing step
    // switches it off again.
    flight.SetActive(false);
    return node.AddComponentWith<GiftManager>([&](GiftManager& g) {
        g.effectEarnBooster = &sparkle;
        g.pointEarnBooster = pointEarnBooster;
        g.goldResource = &gold;
        g.lifeResource = &lives;
    });
}

PopUpFrameWork::Popup& HudBuilder::BuildFreeGoldPopup(ww::Scene& scene, Node& layer, GoldResource& gold) {
    (void)scene;
    Node& root = PopupKit::PopupRoot(layer, GoldResource::FREE_GOLD_POPUP);
    PopupKit::Shade(root);
    Node& card = PopupKit::Card(root, {860, 900}, {0, 60});
    LocalizedKit::Title(card, "freegold", "Free coins");
    Medallion(card, "coin", 260, {0, 150});
    auto& earn = PopupKit::Label(card, "reward", "+" + std::to_string(gold.GOLD_FREE_REWARD), 84,
                                 PopupKit::INK, {400, 110}, {0, -40}, true);
    LocalizedKit::Label(card, "info", "Watch a short video to get free coins", 44, PopupKit::INK_SOFT,
                        {700, 120}, {0, -150}, false, "freegoldinfo");
    auto& watch = PopupKit::SecondaryButton(card, "watch", "Watch", {520, 140}, {0, -310}, "play");
    watch.GetNode().AddComponent<ButtonWatchAds>();
    LocalizedKit::Caption(watch, "watch");
    auto& popup = PlainPopup(root, GoldResource::FREE_GOLD_POPUP, card);
    PopupKit::CloseButton(card, popup);
    // The popup closes before the video is requested. The gold is paid from the video's callback
    // on the gold component, so it does not depend on the popup staying open.
    PopupKit::OnClick(watch, [&popup, &gold] {
        popup.Hide();
        gold.OnEventEarnFreeGold();
    });
    gold.resourcePopUpEarnText.push_back(&earn);
    return popup;
}

PopUpFrameWork::Popup& HudBuilder::BuildPiggyBankPopup(ww::Scene& scene, Node& layer,
                                                       PiggyBankResource& piggy) {
    (void)scene;
    Node& root = PopupKit::PopupRoot(layer, PiggyBankResource::PIGGY_POPUP);
    PopupKit::Shade(root);
    Node& card = PopupKit::Card(root, {860, 1000}, {0, 60});
    LocalizedKit::Title(card, "piggybank", "Piggy bank");
    Node& medal = Medallion(card, "piggy", 300, {0, 170});
    // The full marks: a warm ring round the piggy and a "FULL" ribbon.
    Node& ring = kit::Child(medal, "fullRing", {340, 340});
    // The fill is clear, so just the outline shows. The ring is 340 wide round a medal of 300, 20
    // more on each side, and as first sibling it lies behind the core and the piggy.
    auto& ringImage = kit::AddImage(ring, Color::Clear(), ImageShape::Circle);
    ringImage.outlineWidth = 10;
    ringImage.outlineColor = Color::FromRgb(0xFFB13B);
    ring.SetAsFirstSibling();
    // The medal is 300 high around y 170, so its lower edge is at 20, the ribbon's centre: half
    // the ribbon lies over the medal, on top because it is added later.
    Node& ribbon = kit::Child(card, "full", {300, 78}, {0, 20});
    auto& ribbonImage = kit::AddGradient(ribbon, Color::FromRgb(0xFF8A7A), Color::FromRgb(0xE65A5F),
                                         ImageShape::RoundedRect, 39);
    kit::SoftShadow(ribbonImage, {0, -6}, 14, SHADOW.WithAlpha(0.3f));
    LocalizedKit::Label(ribbon, "label", "Full", 46, Color::White(), {260, 70}, {}, true, "full");
    LocalizedKit::Label(card, "info", "Every level you finish adds coins to your piggy bank.", 42,
                        PopupKit::INK_SOFT, {720, 120}, {0, -90}, false, "piggybankinfo");
    auto& bar = PopupKit::ProgressBar(card, {640, 70}, {0, -200});
    auto& claim = PopupKit::PrimaryButton(card, "claim", "Claim", {480, 130}, {0, -350}, "coin");
    LocalizedKit::Caption(claim, "claim");
    claim.transition = Button::Transition::ColorTint;
    auto& popup = PlainPopup(root, PiggyBankResource::PIGGY_POPUP, card);
    PopupKit::CloseButton(card, popup);
    // The bar, the claim button and the full marks are handed to the piggy component; no click
    // handler is attached to claim here.
    piggy.progressSliderObj = &bar;
    piggy.buttonPiggyClaim = &claim;
    piggy.fullObjs = {&ring, &ribbon};
    return popup;
}

RewardPopup& HudBuilder::BuildRewardPopup(Node& layer) {
    Node& root = PopupKit::PopupRoot(layer, RewardPopup::POPUP_ID);
    root.AddComponent<ww::WarmUp>(); // the gift prepared off the frame before the popup opens
    PopupKit::Shade(root);
    Node& card = PopupKit::Card(root, {900, 1080}, {0, 80});
    LocalizedKit::Title(card, "reward", "Reward");

    // The chapter decoration: a ribbon over the card's top edge with two stars.
    Node& chapter = kit::Child(card, "chapterReward", {760, 130}, {0, 560});
    // The card is 1080 high, so its top edge is at 540; the ribbon, 130 high around 560, covers
    // 495 to 625 and straddles that edge.
    auto& ribbon = kit::AddGradient(chapter, Color::FromRgb(0xFF7F7F), Color::FromRgb(0xE2506A),
                                    ImageShape::RoundedRect, 40);
    kit::SoftShadow(ribbon, {0, -8}, 20, PopupKit::SHADOW_TINT.WithAlpha(0.3f));
    LocalizedKit::Label(chapter, "text", "Chapter complete!", 56, Color::White(), {560, 100}, {0, 0}, true,
                        "chaptercomplete");
    // The sign mirrors position and tilt: -1 gives x -390 and a rotation of 14, 1 gives x 390 and
    // -14.
    for (int side : {-1, 1}) {
        Node& star = kit::Child(chapter, side < 0 ? "starLeft" : "starRight", {120, 120}, {side * 390.f, 20});
        star.Rect().SetLocalRotation(side * -14.f);
        kit::AddSprite(star, "star", Color::FromRgb(0xFFD15C));
    }

    // The burst behind the gift; the gift stands on a soft glow that bounces with it.
    Node& effect = kit::Child(card, "effect", {10, 10}, {0, 210});
    // The burst shares its centre with the gift, which is added to the card later and so is drawn
    // over the stars.
    auto& burst = effect.AddComponent<ww::ParticleBurst>();
    burst.burstCount = 36;
    burst.particleShape = ww::ParticleShape::Star;
    burst.speedMin = 380;
    burst.speedMax = 820;
    burst.sizeMin = 26;
    burst.sizeMax = 52;
    burst.lifetimeMin = 0.7f;
    burst.lifetimeMax = 1.3f;
    burst.gravity = {0, -700};
    burst.startColor = Color::FromRgb(0xFFC93C);
    burst.endColor = Color::FromRgb(0xFF8A3D).WithAlpha(0);

    Node& gift = kit::Child(card, "gift", {300, 300}, {0, 210});
    // At 420 inside a gift of 300, the glow reaches 60 past it on each side. It is added before
    // the picture, so it stays behind it.
    Node& glow = kit::Child(gift, "glow", {420, 420});
    kit::AddImage(glow, Color::FromRgb(0xFFE3A3).WithAlpha(0.55f), ImageShape::Circle);
    Node& glowCore = kit::StretchChild(glow, "core", 70, 70, 70, 70);
    kit::AddImage(glowCore, Color::FromRgb(0xFFF1CF), ImageShape::Circle);
    Node& giftPicture = kit::StretchChild(gift, "image");
    auto& giftImage = kit::AddSprite(giftPicture, "gift");
    card.Find("title")->SetAsLastSibling(); // the title stays readable over the bouncing glow

    Node& line = kit::Child(card, "rewardLine", {820, 120}, {0, -20});
    Node& icon = kit::Child(line, "icon", {96, 96});
    auto& iconImage = kit::AddSprite(icon, "coin");
    Node& textNode = kit::Child(line, "text", {600, 120});
    auto& rewardText = kit::AddText(textNode, "", {.size = 76, .color = PopupKit::INK, .fit = false});

    // Both buttons hang from the root, not the card, so the card's zoom leaves them alone; being
    // added later, they are drawn over it. The video button covers y -255 to -105 and the plain
    // one -415 to -285, a gap of 30.
    auto& video = PopupKit::SecondaryButton(root, "buttonTopAds", "", {640, 150}, {0, -180}, "play");
    auto& videoGroup = video.GetNode().AddComponent<ww::CanvasGroup>();
    video.GetNode().AddComponent<ButtonWatchAds>(); // pressable only while a video is ready
    auto& plain = PopupKit::PrimaryButton(root, "buttonBottom", "", {560, 130}, {0, -350});
    auto& plainGroup = plain.GetNode().AddComponent<ww::CanvasGroup>();

    // Added last, when the parts it points to exist. Both captions and the reward text start
    // empty, for the popup to fill.
    return root.AddComponentWith<RewardPopup>([&](RewardPopup& p) {
        p.animType = PopUpFrameWork::AnimType::Zoom;
        p.animDuration = 0.25f;
        p.animContainer = &card.Rect();
        p.effect_reward = &burst;
        p.giftObject = &gift;
        p.giftImage = &giftImage;
        p.giftRewardText = &rewardText;
        p.giftRewardIcon = &iconImage;
        p.buttonTopAds = &video;
        p.buttonTopAdsText = PopupKit::Caption(video);
        p.canvasButtonTopAds = &videoGroup;
        p.buttonBottom = &plain;
        p.buttonBottomText = PopupKit::Caption(plain);
        p.canvasButtonBottom = &plainGroup;
        p.chapterRewardObj = &chapter;
    });
}
