/*
 * Supplies the pieces popups are put together from and assembles two complete ones, the message
 * toast and the reward popup. The usual order is a root under the popup layer, then the shade, the
 * card and the card's content, since siblings made later are drawn on top. The popup component
 * comes near the end because it takes pointers to the finished nodes, and a close button follows
 * it because it needs the popup to hide. Child names such as "label" and "title" are part of the
 * contract, as later steps find nodes by them.
 */
#include "app/PopupBuilder.h"

#include "app/BuildKit.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/ParticleBurst.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "progression/RewardPopup.h"
#include "services/ButtonWatchAds.h"
#include "services/LocalizationText.h"
#include "ui/MessagePopup.h"
#include "ui/Popup.h"

using ww::Button;
using ww::Color;
using ww::Image;
using ww::ImageShape;
using ww::Node;
using ww::Text;
using ww::Vec2;

// Keeps one click subscription alive for as long as the button's node lives.
class PopupBuilder::ClickHook : public ww::Component {
public:
    // Held as a member because the subscription ends when its connection is destroyed.
    ww::Connection connection;
};

namespace {
// The tint of the popups' soft shadows (each call sets its own strength).
const Color SHADOW{0.16f, 0.08f, 0.12f, 1};

// Shared by the primary and secondary buttons, which differ just in their gradient. The child name
// "label" has to stay, since Caption looks it up.
Button& PillButton(Node& parent, const std::string& name, const std::string& caption, Vec2 size,
                   Vec2 position, const std::string& iconSprite, Color top, Color bottom) {
    Node& b = kit::Child(parent, name, size, position);
    auto& img = kit::AddGradient(b, top, bottom, ImageShape::RoundedRect, size.y * 0.5f, true);
    kit::SoftShadow(img, {0, -10}, 22, SHADOW.WithAlpha(0.3f));
    // A lighter rim along the top edge gives the pill some depth.
    Node& rim = kit::StretchChild(b, "shine", 10, size.y * 0.52f, 10, 6);
    kit::AddImage(rim, Color::White().WithAlpha(0.18f), ImageShape::RoundedRect, size.y * 0.22f);
    float captionLeft = 30;
    if (!iconSprite.empty()) {
        Node& icon = b.AddChild("icon");
        float s = size.y * 0.58f;
        // Both anchors sit at the middle of the left edge, so the x position below counts from
        // that edge and not from the centre. The icon then keeps its place whatever the button's
        // width.
        icon.Rect().SetAnchors({0, 0.5f}, {0, 0.5f});
        icon.Rect().SetSizeDelta({s, s});
        icon.Rect().SetAnchoredPosition({size.y * 0.62f, 0});
        kit::AddSprite(icon, iconSprite);
        // The caption starts 10 units after the icon. At height 130 the icon is 75.4 wide and
        // centred at 80.6, so it ends at 118.3 and the caption begins at 128.3 instead of 30.
        captionLeft = size.y * 0.62f + s * 0.5f + 10;
    }
    Node& label = kit::StretchChild(b, "label", captionLeft, 0, 30, 0);
    kit::AddText(label, caption, {.size = static_cast<int>(size.y * 0.38f), .minSize = 24});
    return b.AddComponent<Button>();
}
} // namespace

Node& PopupBuilder::BuildLayer(ww::Scene& scene, Node& parent) {
    (void)scene;
    Node& layer = kit::StretchChild(parent, LAYER_NAME);
    // The layer's own canvas order places all popups built under it together, relative to the
    // other canvases.
    layer.AddComponent<ww::Canvas>().sortingOrder = LAYER_SORTING_ORDER;
    return layer;
}

Node& PopupBuilder::PopupRoot(Node& layer, const std::string& name) {
    Node& root = kit::StretchChild(layer, name);
    // The group stands on the root, so it covers the shade, the card and everything else built
    // beneath.
    root.AddComponent<ww::CanvasGroup>();
    return root;
}

// Call this before Card: a shade made afterwards would be a later sibling and cover the card.
Node& PopupBuilder::Shade(Node& popupRoot) {
    // Past the canvas edge, so no feathered border shows.
    Node& shade = kit::StretchChild(popupRoot, "shade", -8, -8, -8, -8);
    kit::AddImage(shade, SHADE, ImageShape::Rect, 0, true);
    return shade;
}

// Title and CloseButton read this size once to place themselves, so settle it before calling them.
Node& PopupBuilder::Card(Node& popupRoot, Vec2 size, Vec2 position) {
    Node& card = kit::Child(popupRoot, "card", size, position);
    auto& img = kit::AddGradient(card, CARD_TOP, CARD_BOTTOM, ImageShape::RoundedRect, 64, true);
    img.outlineWidth = 3;
    img.outlineColor = Color::White().WithAlpha(0.8f);
    kit::SoftShadow(img, {0, -20}, 48, SHADOW.WithAlpha(0.38f));
    return card;
}

Text& PopupBuilder::Label(Node& parent, const std::string& name, const std::string& text, int fontSize,
                          Color color, Vec2 size, Vec2 position, bool bold,
                          const std::string& localizationKey) {
    Node& n = kit::Child(parent, name, size, position);
    auto& t = kit::AddText(n, text, {.size = fontSize, .color = color, .bold = bold, .wrap = true});
    // An empty key leaves the text exactly as passed, which amounts such as a reward need. With a
    // key, the passed text serves as the fallback.
    if (!localizationKey.empty())
        n.AddComponentWith<LocalizationText>(
            [&](LocalizationText& l) { l.nameLocalizationId = localizationKey; });
    return t;
}

Text& PopupBuilder::Title(Node& card, const std::string& localizationKey, const std::string& fallback) {
    // The margin keeps the title clear of the close button. On a 900 by 1080 card the title is 680
    // wide and ends at x = 340, while the close button begins at 354; its height is 540 - 110 =
    // 430.
    float width = card.Rect().Size().x - 220;
    float top = card.Rect().Size().y * 0.5f;
    return Label(card, "title", fallback, 84, INK, {width, 120}, {0, top - 110}, true, localizationKey);
}

Button& PopupBuilder::CloseButton(Node& card, PopUpFrameWork::Popup& popup) {
    Vec2 half = card.Rect().Size() * 0.5f;
    // The button straddles the card's corner: on that same card it is centred at (410, 500) and
    // reaches x = 466, 16 units past the edge.
    Node& close = kit::Child(card, "close", {112, 112}, {half.x - 40, half.y - 40});
    auto& bg = kit::AddImage(close, Color::FromRgb(0xF2716B), ImageShape::Circle, 0, true);
    bg.gradientTop = Color::FromRgb(0xFF8A7A);
    bg.gradientBottom = Color::FromRgb(0xE65A5F);
    bg.outlineWidth = 5;
    bg.outlineColor = Color::White();
    kit::SoftShadow(bg, {0, -6}, 14, SHADOW.WithAlpha(0.3f));
    Node& cross = kit::StretchChild(close, "icon", 30, 30, 30, 30);
    kit::AddSprite(cross, "close");
    auto& button = close.AddComponent<Button>();
    OnClick(button, [&popup] { popup.Hide(); });
    return button;
}

Button& PopupBuilder::PrimaryButton(Node& parent, const std::string& name, const std::string& caption,
                                    Vec2 size, Vec2 position, const std::string& iconSprite) {
    return PillButton(parent, name, caption, size, position, iconSprite, PRIMARY_TOP, PRIMARY_BOTTOM);
}

Button& PopupBuilder::SecondaryButton(Node& parent, const std::string& name, const std::string& caption,
                                      Vec2 size, Vec2 position, const std::string& iconSprite) {
    return PillButton(parent, name, caption, size, position, iconSprite, SECONDARY_TOP, SECONDARY_BOTTOM);
}

// Returns null when the button has no "label" child or that child has no text, so callers with
// other kinds of buttons must check.
Text* PopupBuilder::Caption(Button& button) {
    Node* label = button.GetNode().Find("label");
    return label ? label->GetComponent<Text>() : nullptr;
}

// The connection is stored on the button's node, since a local one would end the subscription on
// return. Whatever the action captures by reference has to outlive the button.
void PopupBuilder::OnClick(Button& button, std::function<void()> action) {
    auto& hook = button.GetNode().AddComponent<ClickHook>();
    hook.connection = button.onClick.Subscribe(std::move(action));
}

MessagePopup& PopupBuilder::BuildMessage(ww::Scene& scene, Node& layer) {
    (void)scene;
    // A toast: no shade, so the screen under it stays usable while it shows.
    Node& root = PopupRoot(layer, MessagePopup::POPUP_ID);
    Node& card = kit::Child(root, "card", {900, 230}, {0, -430});
    auto& bg = kit::AddImage(card, INK.WithAlpha(0.94f), ImageShape::RoundedRect, 56, true);
    kit::SoftShadow(bg, {0, -12}, 30, SHADOW.WithAlpha(0.35f));
    // The insets leave the message 780 by 182 units. Longer texts wrap and may shrink from 46 down
    // to 26.
    Node& text = kit::StretchChild(card, "text", 60, 24, 60, 24);
    auto& label = kit::AddText(text, "", {.size = 46, .bold = false, .minSize = 26, .wrap = true});
    return root.AddComponentWith<MessagePopup>([&](MessagePopup& p) {
        p.messageText = &label;
        p.animType = PopUpFrameWork::AnimType::Fade;
        p.animDuration = 0.2f;
        p.animContainer = &card.Rect();
    });
}

RewardPopup& PopupBuilder::BuildReward(ww::Scene& scene, Node& layer) {
    (void)scene;
    Node& root = PopupRoot(layer, RewardPopup::POPUP_ID);
    Shade(root);
    Node& card = Card(root, {900, 1080}, {0, 80});
    Title(card, "reward", "Reward");

    // The chapter decoration: a ribbon over the card's top edge with two stars.
    Node& chapter = kit::Child(card, "chapterReward", {760, 130}, {0, 560});
    auto& ribbon = kit::AddGradient(chapter, Color::FromRgb(0xFF7F7F), Color::FromRgb(0xE2506A),
                                    ImageShape::RoundedRect, 40);
    kit::SoftShadow(ribbon, {0, -8}, 20, SHADOW.WithAlpha(0.3f));
    Label(chapter, "text", "Chapter complete!", 56, Color::White(), {560, 100}, {0, 0}, true,
          "chaptercomplete");
    // The sign mirrors position and tilt: -1 gives x = -390 with a rotation of 14, and 1 gives x =
    // 390 with -14. The ribbon's half width is 380, so each star is centred 10 units beyond its
    // end.
    for (int side : {-1, 1}) {
        Node& star = kit::Child(chapter, side < 0 ? "starLeft" : "starRight", {120, 120}, {side * 390.f, 20});
        star.Rect().SetLocalRotation(side * -14.f);
        kit::AddSprite(star, "star", Color::FromRgb(0xFFD15C));
    }

    // The burst behind the gift; the gift stands on a soft glow that bounces with it.
    Node& effect = kit::Child(card, "effect", {10, 10}, {0, 210});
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
    Node& glow = kit::Child(gift, "glow", {420, 420});
    kit::AddImage(glow, Color::FromRgb(0xFFE3A3).WithAlpha(0.55f), ImageShape::Circle);
    Node& glowCore = kit::StretchChild(glow, "core", 70, 70, 70, 70);
    kit::AddImage(glowCore, Color::FromRgb(0xFFF1CF), ImageShape::Circle);
    Node& giftPicture = kit::StretchChild(gift, "image");
    auto& giftImage = kit::AddSprite(giftPicture, "gift");
    // This has to come after the gift is added, as a child made later would again lie above the
    // title. The lookup relies on the name set in Title.
    card.Find("title")->SetAsLastSibling(); // the title stays readable over the bouncing glow

    Node& line = kit::Child(card, "rewardLine", {820, 120}, {0, -20});
    Node& icon = kit::Child(line, "icon", {96, 96});
    auto& iconImage = kit::AddSprite(icon, "coin");
    Node& textNode = kit::Child(line, "text", {600, 120});
    auto& rewardText = kit::AddText(textNode, "", {.size = 76, .color = INK, .fit = false});

    // Both buttons hang from the root, not the card, so they stay outside the zoomed container.
    // Their positions count from the root's centre: the card, shifted up by 80, spans -460 to 620,
    // and the buttons at -180 and -350 still lie within it.
    auto& video = SecondaryButton(root, "buttonTopAds", "", {640, 150}, {0, -180}, "play");
    // Each button has its own group, so one can be faded or blocked without the other.
    auto& videoGroup = video.GetNode().AddComponent<ww::CanvasGroup>();
    video.GetNode().AddComponent<ButtonWatchAds>(); // pressable only while a video is ready
    auto& plain = PrimaryButton(root, "buttonBottom", "", {560, 130}, {0, -350});
    auto& plainGroup = plain.GetNode().AddComponent<ww::CanvasGroup>();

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
        // The buttons were made with empty captions, so the popup is given the text objects to
        // fill in. They exist even then, because the label is created for an empty caption too.
        p.buttonTopAdsText = Caption(video);
        p.canvasButtonTopAds = &videoGroup;
        p.buttonBottom = &plain;
        p.buttonBottomText = Caption(plain);
        p.canvasButtonBottom = &plainGroup;
        p.chapterRewardObj = &chapter;
    });
}
