/*
 * Builds the shared look and press wiring of the popups out of plain nodes. A popup is assembled
 * from the outside in: the layer, a root inside it, a shade and card under the root, then labels,
 * buttons and bars. Title and CloseButton place themselves by the card's current size, so the card
 * needs its final size before they are called. BuildMessage puts together one whole popup, the
 * toast.
 */
#include "ui/PopupKit.h"

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "ui/BuildKit.h"
#include "ui/MessagePopup.h"
#include "ui/Popup.h"
#include "ui/ProgressSliderObj.h"

using ww::Button;
using ww::Color;
using ww::Image;
using ww::ImageShape;
using ww::Node;
using ww::Text;
using ww::Vec2;

namespace {
const Color SHADOW = PopupKit::SHADOW_TINT;

// Proportions follow the height. At 100 high the ends have radius 50 and the caption is size 38. A
// 58 wide icon centred at 62 ends at 91, so the caption starts at 101 after a gap of 10; without
// an icon it starts at 30.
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
        icon.Rect().SetAnchors({0, 0.5f}, {0, 0.5f});
        icon.Rect().SetSizeDelta({s, s});
        icon.Rect().SetAnchoredPosition({size.y * 0.62f, 0});
        kit::AddSprite(icon, iconSprite);
        captionLeft = size.y * 0.62f + s * 0.5f + 10;
    }
    // PopupKit::Caption looks this node up by its name, so a rename here would make it return
    // nullptr.
    Node& label = kit::StretchChild(b, "label", captionLeft, 0, 30, 0);
    // A caption too long for one line at full size takes two before it shrinks ("Doppelte Belohnung").
    kit::AddText(label, caption, {.size = static_cast<int>(size.y * 0.38f), .minSize = 24, .wrap = true});
    return b.AddComponent<Button>();
}
} // namespace

Node& PopupKit::BuildLayer(Node& parent) {
    Node& layer = kit::StretchChild(parent, LAYER_NAME);
    // A canvas of its own lets one sorting order place the layer's popups together.
    layer.AddComponent<ww::Canvas>().sortingOrder = LAYER_SORTING_ORDER;
    return layer;
}

Node& PopupKit::PopupRoot(Node& layer, const std::string& name) {
    Node& root = kit::StretchChild(layer, name);
    // Popup::GetCanvasGroup finds this group instead of adding one.
    root.AddComponent<ww::CanvasGroup>();
    return root;
}

Node& PopupKit::Shade(Node& popupRoot) {
    // Past the canvas edge, so no feathered border shows.
    Node& shade = kit::StretchChild(popupRoot, "shade", -8, -8, -8, -8);
    // The last argument makes the image catch presses, so they do not reach the screen under the
    // popup.
    kit::AddImage(shade, SHADE, ImageShape::Rect, 0, true);
    return shade;
}

Node& PopupKit::Card(Node& popupRoot, Vec2 size, Vec2 position) {
    Node& card = kit::Child(popupRoot, "card", size, position);
    auto& img = kit::AddGradient(card, CARD_TOP, CARD_BOTTOM, ImageShape::RoundedRect, 64, true);
    img.outlineWidth = 3;
    img.outlineColor = Color::White().WithAlpha(0.8f);
    kit::SoftShadow(img, {0, -20}, 48, SHADOW.WithAlpha(0.38f));
    return card;
}

Text& PopupKit::Label(Node& parent, const std::string& name, const std::string& text, int fontSize,
                      Color color, Vec2 size, Vec2 position, bool bold) {
    Node& n = kit::Child(parent, name, size, position);
    return kit::AddText(n, text, {.size = fontSize, .color = color, .bold = bold, .wrap = true});
}

Text& PopupKit::Title(Node& card, const std::string& text) {
    // Leaves 110 free on each side. On a card 900 wide the title ends 340 from the centre and the
    // close button starts at 354, so the two do not meet.
    float width = card.Rect().Size().x - 220;
    float top = card.Rect().Size().y * 0.5f;
    return Label(card, "title", text, 84, INK, {width, 120}, {0, top - 110}, true);
}

Button& PopupKit::CloseButton(Node& card, PopUpFrameWork::Popup& popup) {
    Vec2 half = card.Rect().Size() * 0.5f;
    // Centred 40 in from the corner, the button reaches 56 each way and so overhangs the card by
    // 16.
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
    // This Hide goes through the manager, which keeps the stack of open popups. The popup is held
    // by reference and must live as long as the button can be pressed.
    OnClick(button, [&popup] { popup.Hide(); });
    return button;
}

Button& PopupKit::PrimaryButton(Node& parent, const std::string& name, const std::string& caption, Vec2 size,
                                Vec2 position, const std::string& iconSprite) {
    return PillButton(parent, name, caption, size, position, iconSprite, PRIMARY_TOP, PRIMARY_BOTTOM);
}

Button& PopupKit::SecondaryButton(Node& parent, const std::string& name, const std::string& caption,
                                  Vec2 size, Vec2 position, const std::string& iconSprite) {
    return PillButton(parent, name, caption, size, position, iconSprite, SECONDARY_TOP, SECONDARY_BOTTOM);
}

ProgressSliderObj& PopupKit::ProgressBar(Node& parent, Vec2 size, Vec2 position) {
    Node& bar = kit::Child(parent, "progress", size, position);
    auto& track = kit::AddImage(bar, Color::FromRgb(0xE9DCC8), ImageShape::RoundedRect, size.y * 0.5f);
    track.outlineWidth = 3;
    track.outlineColor = Color::FromRgb(0xD8C6AC);
    // The inset of 6 is also taken off the radius, which keeps the border even: a bar 60 high has
    // radius 30, and its fill, 48 high, has 24.
    Node& fillNode = kit::StretchChild(bar, "fill", 6, 6, 6, 6);
    auto& fill = kit::AddGradient(fillNode, Color::FromRgb(0xFFD36B), Color::FromRgb(0xF29A38),
                                  ImageShape::RoundedRect, size.y * 0.5f - 6);
    // Progress shows through fillAmount, so the node keeps its size and its rounded ends are not
    // squeezed at low values.
    fill.fillMethod = ww::FillMethod::Horizontal;
    fill.fillAmount = 0;
    Node& labelNode = kit::StretchChild(bar, "label");
    auto& label = kit::AddText(labelNode, "0/0", {.size = static_cast<int>(size.y * 0.56f), .color = INK});
    return bar.AddComponentWith<ProgressSliderObj>([&](ProgressSliderObj& p) {
        p.progressImage = &fill;
        p.progressText = &label;
    });
}

Text* PopupKit::Caption(Button& button) {
    // CloseButton makes an icon but no label, so its button gives nullptr here and callers must
    // check.
    Node* label = button.GetNode().Find("label");
    return label ? label->GetComponent<Text>() : nullptr;
}

void PopupKit::OnClick(Button& button, std::function<void()> action) {
    // The subscription is kept with the button's node, so callers have no handle to store. A
    // further call adds an action and does not replace the earlier one.
    kit::Keep(button.GetNode(), button.onClick.Subscribe(std::move(action)));
}

MessagePopup& PopupKit::BuildMessage(Node& layer) {
    // A toast: no shade and a card that lets presses through, so the screen under it stays usable
    // while it shows (on the main screen it stands over the play button).
    Node& root = PopupRoot(layer, MessagePopup::POPUP_ID);
    Node& card = kit::Child(root, "card", {900, 230}, {0, -430});
    auto& bg = kit::AddImage(card, INK.WithAlpha(0.94f), ImageShape::RoundedRect, 56);
    kit::SoftShadow(bg, {0, -12}, 30, SHADOW.WithAlpha(0.35f));
    // The insets leave a text box of 780 by 182, where a long message wraps and may shrink from 46
    // down to 26.
    Node& text = kit::StretchChild(card, "text", 60, 24, 60, 24);
    auto& label = kit::AddText(text, "", {.size = 46, .bold = false, .minSize = 26, .wrap = true});
    return root.AddComponentWith<MessagePopup>([&](MessagePopup& p) {
        p.messageText = &label;
        p.animType = PopUpFrameWork::AnimType::Fade;
        p.animDuration = 0.2f;
        // The fade works on the whole group and leaves this rectangle alone; it comes into play if
        // animType is changed to a zoom or slide.
        p.animContainer = &card.Rect();
    });
}
