/*
 * Assembles the lucky wheel popup as a tree of nodes: a card holding the wheel, the pointer, the
 * fireworks, the message and the buttons. Slots, pegs and lights are placed by angle, with 90
 * degrees at the top and the index running clockwise. References to the parts are gathered along
 * the way and handed to DailyGiftPopup near the end, since it needs them all. The close button and
 * the click handlers follow, because they need the popup. The gift manager only receives its gift
 * list and the start-up flag.
 */
#include "progression/GiftWheelBuilder.h"

#include <cmath>
#include <string>

#include "platform/Button.h"
#include "platform/Collider2D.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/ParticleBurst.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "progression/DailyGiftPopup.h"
#include "progression/GiftManager.h"
#include "progression/SpinArrow.h"
#include "progression/SpinItem.h"
#include "services/LocalizationManager.h"
#include "services/LocalizedKit.h"
#include "ui/BuildKit.h"
#include "ui/MenuScreenObj.h"
#include "ui/PopupKit.h"
#include "ui/SceneContext.h"

using ww::Color;
using ww::ImageShape;
using ww::Node;
using ww::Vec2;

namespace {

constexpr Color RIM = Color::FromRgb(0x7A3E2E);
constexpr Color RIM_DARK = Color::FromRgb(0x5A2A20);
constexpr Color PEG = Color::FromRgb(0xFFE08A);
constexpr Color LIGHT_ON = Color::FromRgb(0xFFF3B0);
constexpr Color LIGHT_OFF = Color::FromRgb(0xC9875A);
constexpr Color SLOT_INK = Color::FromRgb(0x4A2A22); // dark on every wedge colour

// Angles run counter-clockwise from the right: radius 330 at 90 degrees gives about (0, 330),
// straight up, and at 0 degrees (330, 0).
Vec2 OnCircle(float radius, float degrees) {
    const float r = degrees * ww::PI / 180.f;
    return {radius * std::cos(r), radius * std::sin(r)};
}

// Without a localization manager the key itself is shown, so the popup still gets a text.
std::string Search(const std::string& key) {
    auto* localization = LocalizationManager::TryInstance();
    return localization ? localization->SearchLocalization(key) : key;
}

ww::Collider2D& AddCollider(Node& node, ww::Collider2D::Shape shape, float radius = 0, Vec2 offset = {}) {
    return node.AddComponentWith<ww::Collider2D>([&](ww::Collider2D& c) {
        c.shape = shape;
        c.radius = radius;
        c.offset = offset;
    });
}

} // namespace

// There are as many gifts as SLOTS. Booster rows carry 1, which agrees with the undoubled grant;
// GiftManager does not read the value for boosters.
std::vector<DailyGiftData> GiftWheelBuilder::DefaultGifts() {
    return {
        {"gold50", GiftManager::GIFT_GOLD, "coin", 50},
        {"hint", GiftManager::GIFT_HINT, "booster_hint", 1},
        {"gold100", GiftManager::GIFT_GOLD, "coin", 100},
        {"magnifier", GiftManager::GIFT_MAGNIFIER, "booster_magnifier", 1},
        {"gold25", GiftManager::GIFT_GOLD, "coin", 25},
        {"magic", GiftManager::GIFT_MAGIC, "booster_magic", 1},
        {"life", GiftManager::GIFT_LIFE, "heart", 1},
        {"gold200", GiftManager::GIFT_GOLD, "coin", 200},
    };
}

DailyGiftPopup& GiftWheelBuilder::AddGiftWheel(SceneContext& context, GiftManager& gifts, bool openOnStart) {
    // Assigned, not appended, so building the wheel again replaces the list instead of doubling
    // it.
    gifts.dailyGiftDatas = DefaultGifts();
    gifts.openDailyGiftOnStart = openOnStart;

    Node& root = PopupKit::PopupRoot(context.popupLayer, DailyGiftPopup::POPUP_ID);
    PopupKit::Shade(root);
    Node& card = PopupKit::Card(root, {960, 1580}, {0, 0});
    LocalizedKit::Title(card, "luckywheel", "Lucky wheel");

    // The wheel, the pointer and the fireworks all use this point, so moving the wheel on the card
    // moves them together.
    const Vec2 centre{0, 90};
    // The wheel is 900 wide and the disc 820, which leaves a rim of 40 all round for the lights.
    Node& wheel = kit::Child(card, "wheel", {DISC_SIZE + 80, DISC_SIZE + 80}, centre);
    auto& rim = kit::AddGradient(wheel, RIM, RIM_DARK, ImageShape::Circle);
    kit::SoftShadow(rim, {0, -14}, 30, PopupKit::SHADOW_TINT.WithAlpha(0.35f));

    // The rim lights: every other one lit, all flipping together.
    std::vector<Node*> lights;
    Node& lightRing = kit::StretchChild(wheel, "lights");
    for (int i = 0; i < LIGHTS; ++i) {
        // Sixteen lights stand 22.5 degrees apart: light 0 at 90, light 1 at 67.5. The ring radius
        // is 432 - 16 = 416, just outside the disc's 410.
        const Vec2 at = OnCircle(LIGHT_RADIUS - 16, 90.f - 360.f / LIGHTS * static_cast<float>(i));
        Node& bulb = kit::Child(lightRing, "light_" + std::to_string(i), {26, 26}, at);
        kit::AddImage(bulb, LIGHT_OFF, ImageShape::Circle);
        Node& on = kit::StretchChild(bulb, "on", -4, -4, -4, -4);
        kit::AddImage(on, LIGHT_ON, ImageShape::Circle);
        // Only the "on" child is switched; the bulb under it stays visible as the unlit look.
        // LIGHTS must stay even, or the last and first lights would start in the same state.
        on.SetActive(i % 2 == 0);
        lights.push_back(&bulb);
    }

    // The disc turns with its slots and pegs.
    Node& disc = kit::Child(wheel, "disc", {DISC_SIZE, DISC_SIZE});
    kit::AddSprite(disc, "wheel_disc");
    std::vector<SpinItem*> items;
    for (int i = 0; i < SLOTS; ++i) {
        // Eight slots stand 45 degrees apart: slot 0 at 90 (top), slot 1 at 45, slot 2 at 0
        // (right).
        const float middle = 90.f - 360.f / SLOTS * static_cast<float>(i);
        Node& slot = kit::Child(disc, "slot_" + std::to_string(i), {220, 80}, OnCircle(SLOT_RADIUS, middle));
        // Slot 0 gets 0 degrees and slot 2 gets -90. In each slot negative y therefore leads
        // towards the hub, which the child offsets below rely on.
        slot.Rect().SetLocalRotation(middle - 90.f); // the slot's up points out of the disc
        slot.SetTag(SpinItem::TAG);
        AddCollider(slot, ww::Collider2D::Shape::Box);
        // Centred 120 further in than the slot, at radius 210, it spans about 45 to 375 and so
        // covers nearly the whole wedge.
        Node& highlight = kit::Child(slot, "highlight", {180, 330}, {0, -120});
        kit::AddImage(highlight, Color::White().WithAlpha(0.45f), ImageShape::RoundedRect, 60);
        // Icon and amount apart along the radius, so that upright they stay apart in every slot.
        Node& iconNode = kit::Child(slot, "icon", {112, 112}, {0, -150});
        auto& icon = kit::AddSprite(iconNode, "coin");
        // The label sits at radius 310 and the icon at 180, 130 apart. In the slot on the right,
        // upright halves of 65 and 56 need 121 along the radius, so they do not touch.
        Node& labelNode = kit::Child(slot, "reward", {130, 60}, {0, -20});
        auto& label = kit::AddText(labelNode, "", {.size = 50, .color = SLOT_INK});
        items.push_back(&slot.AddComponentWith<SpinItem>([&](SpinItem& s) {
            s.icon = &icon;
            s.reward = &label;
            s.highLightObj = &highlight;
        }));
        highlight.SetActive(false);
    }
    for (int i = 0; i < SLOTS; ++i) {
        // Half a step puts each peg on the border between two slots: peg 0 at 67.5 degrees lies
        // between slot 0 at 90 and slot 1 at 45.
        const float edge = 90.f - 360.f / SLOTS * (static_cast<float>(i) + 0.5f);
        Node& peg = kit::Child(disc, "peg_" + std::to_string(i), {28, 28}, OnCircle(PEG_RADIUS, edge));
        auto& pegImage = kit::AddImage(peg, PEG, ImageShape::Circle);
        pegImage.outlineWidth = 4;
        pegImage.outlineColor = RIM_DARK;
        peg.SetTag(SpinArrow::PEG_TAG);
        AddCollider(peg, ww::Collider2D::Shape::Circle, 14);
    }
    // A child of the wheel, not of the disc, so the hub and its star stand still while the disc
    // turns; the same holds for the lights.
    Node& hub = kit::Child(wheel, "hub", {150, 150});
    auto& hubImage =
        kit::AddGradient(hub, Color::FromRgb(0xFFE9A8), Color::FromRgb(0xF2B544), ImageShape::Circle);
    hubImage.outlineWidth = 8;
    hubImage.outlineColor = RIM;
    kit::SoftShadow(hubImage, {0, -6}, 14, PopupKit::SHADOW_TINT.WithAlpha(0.35f));
    Node& hubStar = kit::Child(hub, "star", {80, 80});
    kit::AddSprite(hubStar, "star", Color::FromRgb(0xFFFFFF));

    // The pointer hangs over the top of the rim and swings about its head.
    Node& pointer = kit::Child(card, "pointer", {120, 160});
    // The pivot lies 0.7 * 160 = 112 above the lower edge. With the pivot 462 above the disc's
    // centre, that edge reaches down to 350, past the pegs' inner edge at 372 - 14 = 358.
    pointer.Rect().SetPivot({0.5f, 0.7f});
    pointer.Rect().SetAnchoredPosition(centre + Vec2{0, POINTER_PIVOT});
    auto& pointerImage = kit::AddSprite(pointer, "spin_pointer");
    kit::SoftShadow(pointerImage, {0, -8}, 14, PopupKit::SHADOW_TINT.WithAlpha(0.35f));
    AddCollider(pointer, ww::Collider2D::Shape::Circle, 12, {0, -62});
    auto& arrow = pointer.AddComponent<SpinArrow>();

    Node& effect = kit::Child(card, "fireworks", {10, 10}, centre);
    auto& burst = effect.AddComponent<ww::ParticleBurst>();
    burst.burstCount = 48;
    burst.particleShape = ww::ParticleShape::Star;
    burst.speedMin = 420;
    burst.speedMax = 900;
    burst.sizeMin = 24;
    burst.sizeMax = 50;
    burst.lifetimeMin = 0.7f;
    burst.lifetimeMax = 1.4f;
    burst.gravity = {0, -600};
    burst.startColor = Color::FromRgb(0xFFC93C);
    // The end colour has alpha 0, so the stars fade out over their lifetime instead of vanishing
    // at once.
    burst.endColor = Color::FromRgb(0xFF6A8A).WithAlpha(0);
    effect.SetActive(false);

    auto& message = PopupKit::Label(card, "message", "", 50, PopupKit::INK, {800, 80}, {0, -480}, true);
    auto& spin = PopupKit::PrimaryButton(card, "spin", "Free spin", {560, 140}, {0, -620});
    LocalizedKit::Caption(spin, "freespin");
    // Both spin buttons have the same size and place, so at most one of them may be visible at a
    // time.
    auto& spinAds = PopupKit::SecondaryButton(card, "spinAds", "Spin", {560, 140}, {0, -620}, "play");
    LocalizedKit::Caption(spinAds, "spin");

    auto& popup = root.AddComponentWith<DailyGiftPopup>([&](DailyGiftPopup& p) {
        p.animType = PopUpFrameWork::AnimType::Zoom;
        p.animContainer = &card.Rect();
        p.buttonSpin = &spin;
        p.buttonSpinAds = &spinAds;
        p.messageNextDay = &message;
        p.spinArrow = &arrow;
        p.rectCircleSpin = &disc.Rect();
        // The items are in slot order, clockwise from the top, so an index here matches the slot's
        // number and angle.
        p.spinItems = items;
        p.eff_fireWork = &burst;
        p.lightsObj = lights;
        p.searchText = Search;
    });
    popup.buttonClose = &PopupKit::CloseButton(card, popup);
    PopupKit::OnClick(spin, [&popup] { popup.OnSpinWheelClicked(); });
    PopupKit::OnClick(spinAds, [&popup] { popup.OnSpinWheelAdsClicked(); });
    // The menu's gift button is optional; it is switched on only now, when the popup exists.
    if (context.menu.giftButton)
        context.menu.giftButton->SetActive(true);
    return popup;
}
