#include "app/PopupBuilder.h"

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
    ww::Connection connection;
};

namespace {
Image& AddImage(Node& n, Color color, ImageShape shape, float radius = 0, bool raycast = true) {
    auto& img = n.AddComponent<Image>();
    img.color = color;
    img.shape = shape;
    img.cornerRadius = radius;
    img.raycastTarget = raycast;
    return img;
}

Image& AddSprite(Node& n, const std::string& sprite, Color tint = Color::White()) {
    auto& img = AddImage(n, tint, ImageShape::Sprite, 0, false);
    img.sprite = sprite;
    img.preserveAspect = true;
    return img;
}

void SoftShadow(Image& img, float offset, float blur, float alpha) {
    img.shadow.enabled = true;
    img.shadow.offset = {0, -offset};
    img.shadow.blur = blur;
    img.shadow.color = {0.16f, 0.08f, 0.12f, alpha};
}

Button& PillButton(Node& parent, const std::string& name, const std::string& caption, Vec2 size,
                   Vec2 position, const std::string& iconSprite, Color top, Color bottom) {
    Node& b = parent.AddChild(name);
    b.Rect().SetCentered(size, position);
    auto& img = AddImage(b, Color::White(), ImageShape::RoundedRect, size.y * 0.5f);
    img.gradientTop = top;
    img.gradientBottom = bottom;
    SoftShadow(img, 10, 22, 0.3f);
    // A lighter rim along the top edge gives the pill some depth.
    Node& rim = b.AddChild("shine");
    rim.Rect().SetStretch(10, size.y * 0.52f, 10, 6);
    AddImage(rim, Color::White().WithAlpha(0.18f), ImageShape::RoundedRect, size.y * 0.22f, false);
    float captionLeft = 30;
    if (!iconSprite.empty()) {
        Node& icon = b.AddChild("icon");
        float s = size.y * 0.58f;
        icon.Rect().SetAnchors({0, 0.5f}, {0, 0.5f});
        icon.Rect().SetSizeDelta({s, s});
        icon.Rect().SetAnchoredPosition({size.y * 0.62f, 0});
        AddSprite(icon, iconSprite);
        captionLeft = size.y * 0.62f + s * 0.5f + 10;
    }
    Node& label = b.AddChild("label");
    label.Rect().SetStretch(captionLeft, 0, 30, 0);
    auto& t = label.AddComponent<Text>();
    t.text = caption;
    t.fontSize = static_cast<int>(size.y * 0.38f);
    t.bold = true;
    t.color = Color::White();
    t.autoSize = true;
    t.minSize = 24;
    t.maxSize = t.fontSize;
    t.wrap = false;
    return b.AddComponent<Button>();
}
} // namespace

Node& PopupBuilder::BuildLayer(ww::Scene& scene, Node& parent) {
    (void)scene;
    Node& layer = parent.AddChild(LAYER_NAME);
    layer.Rect().SetStretch();
    layer.AddComponent<ww::Canvas>().sortingOrder = LAYER_SORTING_ORDER;
    return layer;
}

Node& PopupBuilder::PopupRoot(Node& layer, const std::string& name) {
    Node& root = layer.AddChild(name);
    root.Rect().SetStretch();
    root.AddComponent<ww::CanvasGroup>();
    return root;
}

Node& PopupBuilder::Shade(Node& popupRoot) {
    Node& shade = popupRoot.AddChild("shade");
    shade.Rect().SetStretch(-8, -8, -8, -8); // past the canvas edge, so no feathered border shows
    AddImage(shade, SHADE, ImageShape::Rect);
    return shade;
}

Node& PopupBuilder::Card(Node& popupRoot, Vec2 size, Vec2 position) {
    Node& card = popupRoot.AddChild("card");
    card.Rect().SetCentered(size, position);
    auto& img = AddImage(card, Color::White(), ImageShape::RoundedRect, 64);
    img.gradientTop = CARD_TOP;
    img.gradientBottom = CARD_BOTTOM;
    img.outlineWidth = 3;
    img.outlineColor = Color::White().WithAlpha(0.8f);
    SoftShadow(img, 20, 48, 0.38f);
    return card;
}

Text& PopupBuilder::Label(Node& parent, const std::string& name, const std::string& text, int fontSize,
                          Color color, Vec2 size, Vec2 position, bool bold,
                          const std::string& localizationKey) {
    Node& n = parent.AddChild(name);
    n.Rect().SetCentered(size, position);
    auto& t = n.AddComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.bold = bold;
    t.autoSize = true;
    t.minSize = fontSize / 2;
    t.maxSize = fontSize;
    if (!localizationKey.empty())
        n.AddComponentWith<LocalizationText>(
            [&](LocalizationText& l) { l.nameLocalizationId = localizationKey; });
    return t;
}

Text& PopupBuilder::Title(Node& card, const std::string& localizationKey, const std::string& fallback) {
    float width = card.Rect().Size().x - 220;
    float top = card.Rect().Size().y * 0.5f;
    return Label(card, "title", fallback, 84, INK, {width, 120}, {0, top - 110}, true, localizationKey);
}

Button& PopupBuilder::CloseButton(Node& card, PopUpFrameWork::Popup& popup) {
    Vec2 half = card.Rect().Size() * 0.5f;
    Node& close = card.AddChild("close");
    close.Rect().SetCentered({112, 112}, {half.x - 40, half.y - 40});
    auto& bg = AddImage(close, Color::FromRgb(0xF2716B), ImageShape::Circle);
    bg.gradientTop = Color::FromRgb(0xFF8A7A);
    bg.gradientBottom = Color::FromRgb(0xE65A5F);
    bg.outlineWidth = 5;
    bg.outlineColor = Color::White();
    SoftShadow(bg, 6, 14, 0.3f);
    Node& cross = close.AddChild("icon");
    cross.Rect().SetStretch(30, 30, 30, 30);
    AddSprite(cross, "close");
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

Text* PopupBuilder::Caption(Button& button) {
    Node* label = button.GetNode().Find("label");
    return label ? label->GetComponent<Text>() : nullptr;
}

void PopupBuilder::OnClick(Button& button, std::function<void()> action) {
    auto& hook = button.GetNode().AddComponent<ClickHook>();
    hook.connection = button.onClick.Subscribe(std::move(action));
}

MessagePopup& PopupBuilder::BuildMessage(ww::Scene& scene, Node& layer) {
    (void)scene;
    // A toast: no shade, so the screen under it stays usable while it shows.
    Node& root = PopupRoot(layer, MessagePopup::POPUP_ID);
    Node& card = root.AddChild("card");
    card.Rect().SetCentered({900, 230}, {0, -430});
    auto& bg = AddImage(card, INK.WithAlpha(0.94f), ImageShape::RoundedRect, 56);
    SoftShadow(bg, 12, 30, 0.35f);
    Node& text = card.AddChild("text");
    text.Rect().SetStretch(60, 24, 60, 24);
    auto& label = text.AddComponent<Text>();
    label.fontSize = 46;
    label.color = Color::White();
    label.autoSize = true;
    label.minSize = 26;
    label.maxSize = 46;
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
    Node& chapter = card.AddChild("chapterReward");
    chapter.Rect().SetCentered({760, 130}, {0, 560});
    auto& ribbon = AddImage(chapter, Color::White(), ImageShape::RoundedRect, 40, false);
    ribbon.gradientTop = Color::FromRgb(0xFF7F7F);
    ribbon.gradientBottom = Color::FromRgb(0xE2506A);
    SoftShadow(ribbon, 8, 20, 0.3f);
    Label(chapter, "text", "Chapter complete!", 56, Color::White(), {560, 100}, {0, 0}, true,
          "chaptercomplete");
    for (int side : {-1, 1}) {
        Node& star = chapter.AddChild(side < 0 ? "starLeft" : "starRight");
        star.Rect().SetCentered({120, 120}, {side * 390.f, 20});
        star.Rect().SetLocalRotation(side * -14.f);
        AddSprite(star, "star", Color::FromRgb(0xFFD15C));
    }

    // The burst behind the gift; the gift stands on a soft glow that bounces with it.
    Node& effect = card.AddChild("effect");
    effect.Rect().SetCentered({10, 10}, {0, 210});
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

    Node& gift = card.AddChild("gift");
    gift.Rect().SetCentered({300, 300}, {0, 210});
    Node& glow = gift.AddChild("glow");
    glow.Rect().SetCentered({420, 420});
    AddImage(glow, Color::FromRgb(0xFFE3A3).WithAlpha(0.55f), ImageShape::Circle, 0, false);
    Node& glowCore = glow.AddChild("core");
    glowCore.Rect().SetStretch(70, 70, 70, 70);
    AddImage(glowCore, Color::FromRgb(0xFFF1CF), ImageShape::Circle, 0, false);
    Node& giftPicture = gift.AddChild("image");
    giftPicture.Rect().SetStretch();
    auto& giftImage = AddSprite(giftPicture, "gift");
    card.Find("title")->SetAsLastSibling(); // the title stays readable over the bouncing glow

    Node& line = card.AddChild("rewardLine");
    line.Rect().SetCentered({820, 120}, {0, -20});
    Node& icon = line.AddChild("icon");
    icon.Rect().SetCentered({96, 96});
    auto& iconImage = AddSprite(icon, "coin");
    Node& textNode = line.AddChild("text");
    textNode.Rect().SetCentered({600, 120});
    auto& rewardText = textNode.AddComponent<Text>();
    rewardText.fontSize = 76;
    rewardText.bold = true;
    rewardText.color = INK;
    rewardText.wrap = false;

    auto& video = SecondaryButton(root, "buttonTopAds", "", {640, 150}, {0, -180}, "play");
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
        p.buttonTopAdsText = Caption(video);
        p.canvasButtonTopAds = &videoGroup;
        p.buttonBottom = &plain;
        p.buttonBottomText = Caption(plain);
        p.canvasButtonBottom = &plainGroup;
        p.chapterRewardObj = &chapter;
    });
}
