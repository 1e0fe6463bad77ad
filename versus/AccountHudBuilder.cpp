/*
 * Builds the node trees of the account displays, the emotion panel and the avatar popup, and wires
 * their components. Build measures a display with Size, places the requested parts from the
 * avatar's centre and finally hands them to an AccountHUD, with null for those left out. The
 * emotion panel and the popup each get a scrolling list with a create function that builds one row
 * on demand. LinkDisplays gives MultiplayerManager the calls by which it reaches these components.
 * Click handlers and create functions run long after the builder has returned, so they hold
 * pointers to nodes, components and the gold resource, which must live as long as they do.
 */
#include "versus/AccountHudBuilder.h"

#include <algorithm>

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/ParticleBurst.h"
#include "platform/Text.h"
#include "progression/GoldResource.h"
#include "services/LocalizedKit.h"
#include "ui/BuildKit.h"
#include "ui/PopupKit.h"
#include "ui/PopupManager.h"
#include "ui/ProgressSliderObj.h"
#include "ui/SceneContext.h"
#include "versus/AccountHUD.h"
#include "versus/AvatarItem.h"
#include "versus/AvatarSelectedPopup.h"
#include "versus/EmotionItem.h"
#include "versus/Emotions.h"
#include "versus/ImageSpriteSheet.h"
#include "versus/MultiplayerManager.h"

using ww::Color;
using ww::ImageShape;
using ww::Node;
using ww::Vec2;

namespace {

constexpr Color FRAME_RING = Color::FromRgb(0xFFFFFF);
constexpr Color FRAME_OUTLINE = Color::FromRgb(0xE6D3B6);
constexpr Color BADGE_TOP = Color::FromRgb(0xFFE08A);
constexpr Color BADGE_BOTTOM = Color::FromRgb(0xF5B041);
constexpr Color NAME_PILL = Color::FromRgb(0x3B3355);
constexpr Color HIGHLIGHT = Color::FromRgb(0x2FBF94);
constexpr Color ROW_CARD = Color::FromRgb(0xFFF8EE);
constexpr float NAME_HEIGHT = 72, BAR_HEIGHT = 56, GAP = 16;

// An avatar of 200 gets the minimum of 320, one of 260 gets 390. The name pill and the experience
// bar share this width.
float NameWidth(const AccountHudParts& p) {
    return std::max(p.avatarSize * 1.5f, 320.f);
}

// Centre of the name pill, measured from the avatar's centre with y pointing up. An avatar of 200
// gives -100 - 16 - 36 = -152.
float NameY(const AccountHudParts& p) {
    return -p.avatarSize * 0.5f - GAP - NAME_HEIGHT * 0.5f;
}

// The bar hangs below the name if there is one, else directly below the avatar. For an avatar of
// 200 its centre is at -152 - 36 - 16 - 28 = -232 with a name, and at -100 - 16 - 28 = -144
// without.
float BarY(const AccountHudParts& p) {
    return (p.name ? NameY(p) - NAME_HEIGHT * 0.5f : -p.avatarSize * 0.5f) - GAP - BAR_HEIGHT * 0.5f;
}

// A round avatar picture in a white frame with a soft shadow.
ww::Image& RoundAvatar(Node& node, float size, float ring) {
    auto& frame = kit::AddImage(node, FRAME_RING, ImageShape::Circle);
    frame.outlineWidth = 4;
    frame.outlineColor = FRAME_OUTLINE;
    kit::SoftShadow(frame, {0, -8}, 20, PopupKit::SHADOW_TINT.WithAlpha(0.3f));
    // The ring is taken off on both sides: size 150 with a ring of 8 leaves a picture of 134.
    Node& picture = kit::Child(node, "picture", {size - 2 * ring, size - 2 * ring});
    // Returns the picture, not the frame, since the picture is what Setup and ShowSearch change.
    // Until then it shows the search placeholder.
    return kit::AddSprite(picture, AccountHUD::SEARCH_AVATAR);
}

// One emotion with its pictures: <name> is the button icon, <name>_1.. the bubble's sequence.
EmotionData Emotion(int id, EmotionType type, const std::string& name, const std::string& sound, int frames) {
    EmotionData e(id, "emotion_" + name);
    e.emotionType = type;
    e.emotionSound = sound;
    // Counts from 1, so four frames of "laugh" end in _1 to _4. Sprites with exactly these names
    // are expected.
    for (int k = 1; k <= frames; ++k)
        e.emotionSpriteSheet.push_back("emotion_" + name + "_" + std::to_string(k));
    return e;
}

} // namespace

// An avatar of 200 with name and bar reaches from 100 down to -232 - 28 = -260, which gives 320 by
// 360. The bar is tested last because it is the lowest part. The bubble and the level-up ribbon
// are not counted and may stick out of this rectangle.
Vec2 AccountHudBuilder::Size(const AccountHudParts& p) {
    float bottom = -p.avatarSize * 0.5f;
    if (p.name)
        bottom = NameY(p) - NAME_HEIGHT * 0.5f;
    if (p.expBar)
        bottom = BarY(p) - BAR_HEIGHT * 0.5f;
    const float top = p.avatarSize * 0.5f;
    float width = p.name || p.expBar ? NameWidth(p) : p.avatarSize;
    return {width, top - bottom};
}

AccountHUD& AccountHudBuilder::Build(Node& parent, AccountType side, const AccountHudParts& p) {
    const float a = p.avatarSize;
    const Vec2 size = Size(p);
    // The display's rectangle holds the frame and the labels; every part is placed from the avatar's
    // centre, which stands at cy above the rectangle's centre.
    Node& root = kit::Child(parent, p.nodeName, size, p.position);
    // Lines the avatar's top up with the rectangle's top. With a height of 360 and an avatar of
    // 200 it is 180 - 100 = 80.
    const float cy = size.y * 0.5f - a * 0.5f;

    Node& avatar = kit::Child(root, "avatar", {a, a}, {0, cy});
    ww::Image& picture = RoundAvatar(avatar, a, std::max(8.f, a * 0.045f));
    if (p.opensAvatars) {
        // The image fetched here is the frame that RoundAvatar put on this node, so RoundAvatar
        // has to run first. It must take pointer hits for the button to be pressed.
        avatar.GetComponent<ww::Image>()->raycastTarget = true;
        auto& press = avatar.AddComponent<ww::Button>();
        press.transition = ww::Button::Transition::Scale;
        // The popup manager is looked up at the press, not now, so the display can be built before
        // the popup exists.
        PopupKit::OnClick(press, [] {
            if (auto* popups = PopUpFrameWork::PopupManager::Instance())
                popups->Show(AvatarSelectedPopup::POPUP_ID);
        });
        // A small pencil says the picture can be changed.
        const float e = std::max(64.f, a * 0.3f);
        // An offset of 0.36 of the size both ways is about 0.51 from the centre, so the pencil
        // sits on the avatar's rim at the lower left. The level badge uses the same offset at the
        // lower right, which keeps the two apart.
        Node& edit = kit::Child(avatar, "edit", {e, e}, {-a * 0.36f, -a * 0.36f});
        auto& badge = kit::AddGradient(edit, PopupKit::SECONDARY_TOP, PopupKit::SECONDARY_BOTTOM, ImageShape::Circle);
        badge.outlineWidth = 4;
        badge.outlineColor = Color::White();
        kit::AddSprite(kit::StretchChild(edit, "icon", e * 0.22f, e * 0.22f, e * 0.22f, e * 0.22f), "pencil");
    }

    ww::Text* levelLabel = nullptr;
    if (p.level) {
        // At least 76, so that the number stays readable: an avatar of 200 would give only 68, one
        // of 300 gives 102.
        const float b = std::max(76.f, a * 0.34f);
        Node& badgeNode = kit::Child(root, "level", {b, b}, {a * 0.36f, cy - a * 0.36f});
        auto& badge = kit::AddGradient(badgeNode, BADGE_TOP, BADGE_BOTTOM, ImageShape::Circle);
        badge.outlineWidth = 5;
        badge.outlineColor = Color::White();
        kit::SoftShadow(badge, {0, -4}, 10, PopupKit::SHADOW_TINT.WithAlpha(0.25f));
        // The font follows the badge: 76 * 0.46 is cut to 34, still above the minimum of 30. The
        // "1" stands only until Setup writes the real level.
        levelLabel = &kit::AddText(kit::StretchChild(badgeNode, "label", b * 0.12f, b * 0.1f, b * 0.12f, b * 0.1f),
                                   "1", {.size = static_cast<int>(b * 0.46f), .color = PopupKit::INK, .minSize = 30});
    }

    ww::Text* nameLabel = nullptr;
    if (p.name) {
        Node& pill = kit::Child(root, "name", {NameWidth(p), NAME_HEIGHT}, {0, cy + NameY(p)});
        // A corner radius of half the height gives the pill fully round ends; keep the two in step
        // when changing NAME_HEIGHT.
        kit::AddImage(pill, NAME_PILL, ImageShape::RoundedRect, NAME_HEIGHT * 0.5f);
        nameLabel = &kit::AddText(kit::StretchChild(pill, "label", 24, 0, 24, 0), "",
                                  {.size = 40, .color = Color::White(), .minSize = 30});
    }

    ProgressSliderObj* bar = nullptr;
    Node* levelUp = nullptr;
    ww::ParticleBurst* effect = nullptr;
    // The ribbon and the sparkles come only with the bar, because AccountHUD plays them from the
    // bar's progress.
    if (p.expBar) {
        bar = &PopupKit::ProgressBar(root, {NameWidth(p), BAR_HEIGHT}, {0, cy + BarY(p)});
        // The level-up ribbon over the frame and the sparkles around it.
        Node& ribbon = kit::Child(root, "levelUp", {std::max(a * 1.7f, 360.f), 84}, {0, cy + a * 0.5f + 20});
        auto& pill = kit::AddImage(ribbon, NAME_PILL, ImageShape::RoundedRect, 42);
        pill.outlineWidth = 4;
        pill.outlineColor = BADGE_BOTTOM;
        kit::SoftShadow(pill, {0, -6}, 16, PopupKit::SHADOW_TINT.WithAlpha(0.3f));
        auto& text = kit::AddText(kit::StretchChild(ribbon, "label", 24, 0, 24, 0), "Level up!",
                                  {.size = 46, .color = BADGE_TOP, .minSize = 30});
        LocalizedKit::Localize(text, "levelup");
        // Hidden by scale rather than by the active flag, since LevelUp animates the scale up from
        // here and back to 0.
        ribbon.Rect().SetLocalScale(0.f);
        levelUp = &ribbon;
        Node& burstNode = kit::Child(root, "effect", {10, 10}, {0, cy});
        effect = &burstNode.AddComponent<ww::ParticleBurst>();
        effect->burstCount = 40;
        effect->particleShape = ww::ParticleShape::Star;
        effect->speedMin = 260;
        effect->speedMax = 620;
        effect->lifetimeMin = 0.6f;
        effect->lifetimeMax = 1.1f;
        effect->sizeMin = 18;
        effect->sizeMax = 36;
        effect->gravity = {0, -400};
        effect->drag = 1.f;
        effect->startColor = Color::FromRgb(0xFFE08A);
        effect->endColor = Color::FromRgb(0xFFFFFF).WithAlpha(0);
        // The burst waits inactive. LevelUp activates the node before playing it, and Setup
        // switches it off again.
        burstNode.SetActive(false);
    }

    Node* bubble = nullptr;
    ImageSpriteSheet* sheet = nullptr;
    if (p.emotionBubble) {
        // For an avatar of 200 the bubble is 160 wide and its centre is 100 + 67.2 = 167.2 to the
        // side. Its near edge at 87.2 therefore overlaps the avatar's edge a little. bubbleOnLeft
        // mirrors only the side, not the height.
        const float s = a * 0.8f;
        const float x = (a * 0.5f + s * 0.42f) * (p.bubbleOnLeft ? -1.f : 1.f);
        Node& b = kit::Child(root, "bubble", {s, s}, {x, cy + a * 0.32f});
        // The tail towards the avatar, then the round bubble over it.
        Node& tail = kit::Child(b, "tail", {s * 0.3f, s * 0.3f}, {-x / std::abs(x) * s * 0.36f, -s * 0.34f});
        // Turned by 45 degrees, the square shows a corner as the tip of the tail. Its x offset has
        // the opposite sign to the bubble's, so the tip points back to the avatar on either side;
        // x is not 0 for an avatar with a positive size.
        tail.Rect().SetLocalRotation(45);
        kit::AddImage(tail, Color::White(), ImageShape::RoundedRect, 6);
        auto& round = kit::AddImage(kit::StretchChild(b, "round"), Color::White(), ImageShape::Circle);
        kit::SoftShadow(round, {0, -6}, 16, PopupKit::SHADOW_TINT.WithAlpha(0.28f));
        Node& pictureNode = kit::Child(b, "picture", {s * 0.78f, s * 0.78f});
        auto& image = kit::AddSprite(pictureNode, "");
        // The picture and the timing are filled in through the callback, so the component has them
        // from its creation.
        sheet = &pictureNode.AddComponentWith<ImageSpriteSheet>([&](ImageSpriteSheet& i) {
            i.image = &image;
            i.durationChangeSprite = 0.18f;
        });
        // Closed until ShowEmotion stretches it open. It stays active, as ShowEmotion changes only
        // its scale.
        b.Rect().SetLocalScale(0.f);
        bubble = &b;
    }

    // Added last, when all the parts exist. The side must be set in this callback because the
    // delayed registration and the first Setup both depend on it. Parts that were not requested
    // stay null, which AccountHUD checks before using them.
    return root.AddComponentWith<AccountHUD>([&](AccountHUD& hud) {
        hud.accountType = side;
        hud.avatarIcon = &picture;
        hud.levelAccount = levelLabel;
        hud.nameAccount = nameLabel;
        hud.progressExp = bar;
        hud.levelUpText = levelUp;
        hud.effLevelUp = effect;
        hud.rectEmotion = bubble;
        hud.emotionSprite = sheet;
    });
}

AvatarSelectedPopup& AccountHudBuilder::AddAvatars(SceneContext& context, GoldResource& gold,
                                                   MultiplayerManager& manager) {
    // The calls are linked before the popup is built, so the manager can already reach avatar rows
    // when they appear. The gold resource is passed on to the rows by pointer and must outlive the
    // popup.
    LinkDisplays(manager);
    return BuildAvatarPopup(context.popupLayer, gold);
}

void AccountHudBuilder::LinkDisplays(MultiplayerManager& manager) {
    // The lambdas capture nothing and work on the object they are handed, so they keep no display
    // alive and cannot outlast one. Linking a second time just replaces them with equal ones.
    MultiplayerManager::DisplayCalls& calls = manager.displayCalls;
    calls.setup = [](AccountHUD& hud, const AccountData& account) { hud.Setup(account); };
    calls.showEmotion = [](AccountHUD& hud, const std::vector<std::string>& sheet) { hud.ShowEmotion(sheet); };
    calls.toggleEmotions = [](Emotions& emotions) { emotions.OnEventVisibleEmotion(); };
    calls.visibleHighLight = [](AvatarItem& item, bool visible) { item.VisibleHighLight(visible); };
}

// The ids run from 0 in list order, so a new emotion belongs at the end with the next number. Each
// mood has two emotions that share one sound, and each emotion needs four bubble pictures besides
// its icon.
std::vector<EmotionData> AccountHudBuilder::DefaultEmotions() {
    return {
        Emotion(0, EmotionType::Happy, "laugh", "emotion_happy", 4),
        Emotion(1, EmotionType::Happy, "love", "emotion_happy", 4),
        Emotion(2, EmotionType::Sad, "cry", "emotion_sad", 4),
        Emotion(3, EmotionType::Sad, "sigh", "emotion_sad", 4),
        Emotion(4, EmotionType::Angry, "angry", "emotion_angry", 4),
        Emotion(5, EmotionType::Angry, "fume", "emotion_angry", 4),
        Emotion(6, EmotionType::Troll, "tongue", "emotion_troll", 4),
        Emotion(7, EmotionType::Troll, "cool", "emotion_troll", 4),
    };
}

EmotionItem& AccountHudBuilder::BuildEmotionItem(Node& parent) {
    Node& row = parent.AddChild("emotion");
    // The row must have the size that BuildEmotions gives the list's template, since the list
    // reckons with that size.
    row.Rect().SetCentered({EMOTION_ROW, EMOTION_ROW});
    Node& disc = kit::StretchChild(row, "disc", 10, 10, 10, 10);
    auto& bg = kit::AddImage(disc, Color::FromRgb(0xFFF3E0), ImageShape::Circle, 0, true);
    bg.outlineWidth = 3;
    bg.outlineColor = FRAME_OUTLINE;
    auto& icon = kit::AddSprite(kit::StretchChild(disc, "icon", 14, 14, 14, 14), "");
    auto& item = row.AddComponentWith<EmotionItem>([&](EmotionItem& i) { i.icon = &icon; });
    auto& press = row.AddComponent<ww::Button>();
    press.transition = ww::Button::Transition::Scale;
    // The handler keeps a copy of the pointer; a captured local reference would be easier to get
    // wrong. Item and button sit on the same node and so go away together.
    EmotionItem* target = &item;
    PopupKit::OnClick(press, [target] { target->OnEventClicked(); });
    return item;
}

Emotions& AccountHudBuilder::BuildEmotions(Node& parent, Vec2 playing, Vec2 afterWin) {
    constexpr float BUTTON = 150, VISIBLE_ROWS = 4, PAD = 14;
    Node& root = kit::Child(parent, "emotions", {BUTTON, BUTTON}, playing);

    // The window stands above the button and grows out of it.
    const float listHeight = VISIBLE_ROWS * EMOTION_ROW + 2 * PAD;
    Node& window = kit::Child(root, "window", {EMOTION_ROW + 2 * PAD, listHeight}, {0, BUTTON * 0.5f + 20});
    // With the pivot on the lower edge, scaling keeps that edge in place and the window opens
    // upwards.
    window.Rect().SetPivot({0.5f, 0.f});
    // The position refers to the pivot, so it is set again after the pivot has moved. The value 75
    // + 20 = 95 now places the lower edge 20 above the button's top; before, it placed the centre.
    window.Rect().SetAnchoredPosition({0, BUTTON * 0.5f + 20});
    auto& card = kit::AddGradient(window, PopupKit::CARD_TOP, PopupKit::CARD_BOTTOM, ImageShape::RoundedRect,
                                  (EMOTION_ROW + 2 * PAD) * 0.5f, true);
    card.outlineWidth = 3;
    card.outlineColor = FRAME_OUTLINE;
    kit::SoftShadow(card, {0, -10}, 24, PopupKit::SHADOW_TINT.WithAlpha(0.3f));
    // The list is inset by PAD above and below, which together with the 2 * PAD in listHeight
    // leaves room for exactly four rows.
    Node& view = kit::StretchChild(window, "list", 0, PAD, 0, PAD);
    const kit::VerticalList list = kit::MakeVerticalList(view);
    Node& content = *list.content;
    auto& scroll = *list.scroll;

    Node& toggle = kit::StretchChild(root, "toggle");
    auto& disc = kit::AddGradient(toggle, BADGE_TOP, BADGE_BOTTOM, ImageShape::Circle, 0, true);
    disc.outlineWidth = 6;
    disc.outlineColor = Color::White();
    kit::SoftShadow(disc, {0, -8}, 18, PopupKit::SHADOW_TINT.WithAlpha(0.3f));
    kit::AddSprite(kit::StretchChild(toggle, "icon", 22, 22, 22, 22), "emotion_laugh");
    auto& button = toggle.AddComponent<ww::Button>();

    auto& emotions = root.AddComponentWith<Emotions>([&](Emotions& e) {
        e.emotionDatas = DefaultEmotions();
        // The panel was built at this same position, so both values have to come from the one
        // argument.
        e.pointPlacePlaying = playing;
        e.pointPlaceWin = afterWin;
        e.container = &content;
        e.scrollRect = &scroll;
        e.windowEmotion = &window;
        e.emotionItemTemplate.size = {EMOTION_ROW, EMOTION_ROW};
        // The return type is spelled out because a lambda's deduced type would drop the reference
        // and ask for a copy of the item.
        e.emotionItemTemplate.create = [](Node& parent) -> ScrollRectFrameWork::ExpandableListItem<EmotionData>& {
            return BuildEmotionItem(parent);
        };
    });
    Emotions* panel = &emotions;
    // The same handler that the manager reaches through displayCalls.toggleEmotions, so both ways
    // toggle one state.
    PopupKit::OnClick(button, [panel] { panel->OnEventVisibleEmotion(); });
    return emotions;
}

AvatarItem& AccountHudBuilder::BuildAvatarItem(Node& parent, GoldResource* gold, Node* goldDisplay) {
    constexpr float W = AVATAR_ROW_WIDTH, H = AVATAR_ROW_HEIGHT, PIC = 150;
    Node& row = parent.AddChild("avatar");
    row.Rect().SetCentered({W, H});
    Node& cardNode = kit::StretchChild(row, "card", 0, 6, 0, 6);
    auto& card = kit::AddImage(cardNode, ROW_CARD, ImageShape::RoundedRect, 40, true);
    card.outlineWidth = 3;
    card.outlineColor = FRAME_OUTLINE;
    kit::SoftShadow(card, {0, -4}, 10, PopupKit::SHADOW_TINT.WithAlpha(0.12f));

    // Puts the picture's left edge 30 inside the card: half its width of 150 is added to reach the
    // centre.
    const float left = -W * 0.5f + 30 + PIC * 0.5f;
    // At 170 the disc is 20 wider than the picture, so a rim of 10 shows around it. It is created
    // before the picture in order to lie behind it.
    Node& high = kit::Child(cardNode, "highlight", {PIC + 20, PIC + 20}, {left, 0});
    kit::AddImage(high, HIGHLIGHT, ImageShape::Circle);
    Node& frame = kit::Child(cardNode, "picture", {PIC, PIC}, {left, 0});
    ww::Image& icon = RoundAvatar(frame, PIC, 8);

    // The four states on the right: watch, in use, use, buy.
    const Vec2 buttonSize{380, 112};
    // One position serves all four states, 30 inside the right edge. They would cover one another,
    // so the item must show only one at a time.
    const Vec2 at{W * 0.5f - 30 - buttonSize.x * 0.5f, 0};
    auto& watch = PopupKit::SecondaryButton(cardNode, "watch", "Watch", buttonSize, at, "play");
    LocalizedKit::Caption(watch, "watch");
    Node& inUse = kit::Child(cardNode, "inUse", buttonSize, at);
    // The disc's left edge falls on the left edge of the area: -190 + 42 - 42. The label starts at
    // 100, which leaves 16 after the 84 of the disc.
    Node& check = kit::Child(inUse, "check", {84, 84}, {-buttonSize.x * 0.5f + 42, 0});
    auto& checkBg = kit::AddGradient(check, PopupKit::SECONDARY_TOP, PopupKit::SECONDARY_BOTTOM, ImageShape::Circle);
    checkBg.outlineWidth = 4;
    checkBg.outlineColor = Color::White();
    kit::AddSprite(kit::StretchChild(check, "mark", 18, 18, 18, 18), "check");
    auto& inUseText = kit::AddText(kit::StretchChild(inUse, "label", 100, 0, 0, 0), "Selected",
                                   {.size = 44, .color = PopupKit::INK, .minSize = 30});
    LocalizedKit::Localize(inUseText, "selected");
    auto& use = PopupKit::PrimaryButton(cardNode, "use", "Select", buttonSize, at);
    LocalizedKit::Caption(use, "select");
    // The "0" is a placeholder; the caption is handed to the item below as its price label.
    auto& buy = PopupKit::PrimaryButton(cardNode, "buy", "0", buttonSize, at, "coin");

    auto& item = row.AddComponentWith<AvatarItem>([&](AvatarItem& i) {
        i.icon = &icon;
        i.highLightObj = &high;
        i.goldCostText = PopupKit::Caption(buy);
        // The entries carry no names, so their order of watch, in use, use, buy is all that tells
        // the states apart. Keep it in step with the way AvatarItem indexes them.
        i.buttonObjs = {&watch.GetNode(), &inUse, &use.GetNode(), &buy.GetNode()};
        i.gold = gold;
        i.goldDisplay = goldDisplay;
    });
    AvatarItem* target = &item;
    auto& press = row.AddComponent<ww::Button>();
    press.transition = ww::Button::Transition::None;
    // A press on the row or on one of its buttons ends in the same handler, which has to decide by
    // the avatar's state. The in-use mark has no button of its own. The row has no press effect,
    // so the whole card does not shrink under the finger.
    for (ww::Button* b : {&press, &watch, &use, &buy})
        PopupKit::OnClick(*b, [target] { target->OnEventClicked(); });
    return item;
}

AvatarSelectedPopup& AccountHudBuilder::BuildAvatarPopup(Node& layer, GoldResource& gold) {
    Node& root = PopupKit::PopupRoot(layer, AvatarSelectedPopup::POPUP_ID);
    PopupKit::Shade(root);
    constexpr float VISIBLE_ROWS = 5, PAD = 20;
    // Five rows have four gaps between them, and PAD is added at the top and at the bottom,
    // matching the padding passed to the list.
    const float viewHeight = VISIBLE_ROWS * AVATAR_ROW_HEIGHT + (VISIBLE_ROWS - 1) * AVATAR_ROW_SPACING + 2 * PAD;
    const Vec2 cardSize{AVATAR_ROW_WIDTH + 100, viewHeight + 360};
    Node& card = PopupKit::Card(root, cardSize);
    LocalizedKit::Title(card, "avatars", "Choose your avatar");

    // The player's gold, which stretches when an avatar costs more.
    Node& goldPill = kit::Child(card, "gold", {300, 88}, {0, cardSize.y * 0.5f - 210});
    // The pill reaches from 166 to 254 below the card's top, while the list starts at 320, which
    // leaves 66 between them.
    kit::AddImage(goldPill, NAME_PILL, ImageShape::RoundedRect, 44);
    kit::AddSprite(kit::Child(goldPill, "icon", {64, 64}, {-150 + 50, 0}), "coin");
    auto& goldText = kit::AddText(kit::StretchChild(goldPill, "label", 96, 0, 24, 0), "0",
                                  {.size = 44, .color = Color::FromRgb(0xFFE7A6), .minSize = 30});
    // Registers the label with the gold resource by pointer. Each build adds another entry, so the
    // popup should be built once, and the label must exist for as long as the resource writes to
    // it.
    gold.showResourceText.push_back(&goldText);

    // The list's lower edge is 40 above the card's. Of the 360 added to the card's height, 320
    // therefore remain above the list for the title and the gold.
    Node& view = kit::Child(card, "list", {AVATAR_ROW_WIDTH + 40, viewHeight}, {0, -cardSize.y * 0.5f + 40 + viewHeight * 0.5f});
    const kit::VerticalList list = kit::MakeVerticalList(view, AVATAR_ROW_SPACING, PAD, PAD);
    Node& content = *list.content;
    auto& scroll = *list.scroll;
    GoldResource* wallet = &gold;
    Node* goldDisplay = &goldPill;
    auto& popup = root.AddComponentWith<AvatarSelectedPopup>([&](AvatarSelectedPopup& p) {
        p.animType = PopUpFrameWork::AnimType::Zoom;
        p.animContainer = &card.Rect();
        p.closePopupType = PopUpFrameWork::ClosePopupType::Escapebutton;
        p.container = &content;
        p.scrollRect = &scroll;
        p.gold = wallet;
        p.goldText = &goldText;
        p.itemTemplate.size = {AVATAR_ROW_WIDTH, AVATAR_ROW_HEIGHT};
        // Both pointers are captured by value because rows are created after this function has
        // returned. The gold display goes along so that a row can stretch it when the price is too
        // high.
        p.itemTemplate.create = [wallet, goldDisplay](Node& parent) -> ScrollRectFrameWork::ExpandableListItem<AvatarData*>& {
            return BuildAvatarItem(parent, wallet, goldDisplay);
        };
    });
    // Comes last because the close button needs the popup component it is to close.
    PopupKit::CloseButton(card, popup);
    return popup;
}
