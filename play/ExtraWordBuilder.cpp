/*
 * Assembles the extra-words feature in dependency order: the tracker first, then the button, which
 * hands its nodes to the tracker, then the popup, which keeps a pointer to the tracker. Button and
 * popup are not linked directly; a press asks the popup manager for the popup by its id. The popup
 * is built with fixed layout and placeholder values, and ExtraWordPopup fills in the real ones
 * when it is shown.
 */
#include "play/ExtraWordBuilder.h"

#include <string>

#include "core/GameManager.h"
#include "platform/Button.h"
#include "platform/GridLayoutGroup.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/RectMask.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "play/ExtraWord.h"
#include "play/ExtraWordPopup.h"
#include "progression/HudBuilder.h"
#include "services/LocalizedKit.h"
#include "ui/BuildKit.h"
#include "ui/Popup.h"
#include "ui/PopupKit.h"
#include "ui/PopupManager.h"
#include "ui/SceneContext.h"

using ww::Button;
using ww::Color;
using ww::ImageShape;
using ww::Node;
using ww::Text;
using ww::Vec2;

ExtraWord& ExtraWordBuilder::AddExtraWords(SceneContext& context, const WalletParts& wallet) {
    auto& tracker = context.game.GetNode().AddComponentWith<ExtraWord>(
        [&](ExtraWord& e) { e.goldResource = &wallet.gold; });
    context.game.extraWord = &tracker;
    // The play screen's "result" node has to exist before this call for the reordering below to
    // apply. If it is not found, the button keeps the place it was added at.
    ExtraWordButtonParts button =
        BuildExtraWordButton(context.scene, context.gameNode, tracker, BUTTON_POSITION);
    kit::PinToBottom(*button.button); // beside the wheel, at any screen height
    // Under the result layer: the win's shade covers the button and takes its taps like the rest of
    // the play screen.
    if (Node* result = context.gameNode.Find("result"))
        button.button->SetSiblingIndex(result->SiblingIndex());
    BuildExtraWordPopup(context.scene, context.popupLayer, tracker);
    return tracker;
}

ExtraWordButtonParts ExtraWordBuilder::BuildExtraWordButton(ww::Scene& scene, Node& parent,
                                                            ExtraWord& tracker, Vec2 position) {
    (void)scene;
    ExtraWordButtonParts parts;
    const float size = 150;
    Node& button = kit::Child(parent, "extraWords", {size, size}, position);
    // The face is a child of its own beside the indicator, while the button node stays the parent
    // of both. The tracker's pulses act on that parent, so face, icon and ring scale together.
    Node& faceNode = kit::StretchChild(button, "face");
    auto& face = kit::AddGradient(faceNode, Color::FromRgb(0x8E7CF0), Color::FromRgb(0x5B48C8),
                                  ImageShape::Circle, 0, true);
    face.outlineWidth = 5;
    face.outlineColor = Color::White();
    kit::SoftShadow(face, {0, -8}, 20, HudBuilder::SHADOW_TINT.WithAlpha(0.3f));
    // An inset of 150 * 0.22 = 33 on each side leaves an 84 by 84 icon inside the circle.
    Node& icon = kit::StretchChild(faceNode, "icon", size * 0.22f, size * 0.22f, size * 0.22f, size * 0.22f);
    kit::AddSprite(icon, "star");
    // While a claim is allowed a warm ring surrounds the button and a dot marks it.
    Node& indicator = kit::Child(button, "indicator", {size * 1.3f, size * 1.3f});
    // The fill is clear so that only the outline shows and the face stays visible through the
    // ring. At 150 * 1.3 = 195 across, the ring reaches 22.5 beyond the button on each side.
    auto& ring = kit::AddImage(indicator, Color::Clear(), ImageShape::Circle);
    ring.outlineWidth = 12;
    ring.outlineColor = Color::FromRgb(0xFFC94D).WithAlpha(0.85f);
    // The dot is 45 wide and sits at (54, 54), about 76 from the centre, which puts it on the rim
    // of the face, whose radius is 75. As a child of the indicator it appears and vanishes with
    // the ring.
    Node& dot = kit::Child(indicator, "dot", {size * 0.3f, size * 0.3f}, {size * 0.36f, size * 0.36f});
    auto& dotImage = kit::AddImage(dot, Color::FromRgb(0xF2545B), ImageShape::Circle);
    dotImage.outlineWidth = 4;
    dotImage.outlineColor = Color::White();
    // Hidden until the tracker's check finds enough words.
    indicator.SetActive(false);
    auto& press = button.AddComponent<Button>();
    // The manager is looked up at the press, not here, so the popup may be built after the button.
    // Without a manager the press does nothing.
    PopupKit::OnClick(press, [] {
        if (auto* popups = PopUpFrameWork::PopupManager::Instance())
            popups->Show(ExtraWordPopup::POPUP_ID);
    });
    // Without these two links the tracker skips its pulses and never lights the indicator.
    tracker.extraWordPoint = &button;
    tracker.wheelExtraWord = &indicator;
    parts.button = &button;
    parts.indicator = &indicator;
    return parts;
}

// Pill and text share one node, so the returned label also gives access to the entry's root. The
// corner radius of 36 is half the height of 72, which makes the ends fully round.
Text& ExtraWordBuilder::BuildExtraWordItem(Node& parent) {
    Node& item = kit::Child(parent, "word", {240, 72});
    auto& pill = kit::AddImage(item, Color::FromRgb(0xF3E6D2), ImageShape::RoundedRect, 36);
    pill.outlineWidth = 2;
    pill.outlineColor = Color::FromRgb(0xE0CDB0);
    auto& label = kit::AddText(item, "", {.size = 40, .color = PopupKit::INK});
    return label;
}

ExtraWordPopup& ExtraWordBuilder::BuildExtraWordPopup(ww::Scene& scene, Node& layer, ExtraWord& tracker) {
    (void)scene;
    Node& root = PopupKit::PopupRoot(layer, ExtraWordPopup::POPUP_ID);
    PopupKit::Shade(root);
    Node& card = PopupKit::Card(root, {900, 1360}, {0, 40});
    LocalizedKit::Title(card, "extrawords", "Extra words");
    LocalizedKit::Label(card, "info", "Words that aren't on the board fill the jar. Fill it up for a reward!",
                        40, PopupKit::INK_SOFT, {760, 120}, {0, 450}, false, "extrawordsinfo");
    Node& line = kit::Child(card, "rewardLine", {400, 100}, {0, 340});
    Node& coin = kit::Child(line, "icon", {92, 92}, {-70, 0});
    kit::AddSprite(coin, "coin");
    Node& rewardNode = kit::Child(line, "text", {200, 100}, {50, 0});
    auto& reward = kit::AddText(rewardNode, "0", {.size = 72, .color = PopupKit::INK});
    auto& bar = PopupKit::ProgressBar(card, {680, 70}, {0, 240});

    // The collected words: a scrolling grid of pills, three to a row.
    Node& view = kit::Child(card, "list", {780, 560}, {0, -110});
    kit::AddImage(view, Color::FromRgb(0xFFF8EE), ImageShape::RoundedRect, 28, true);
    view.AddComponent<ww::RectMask>();
    Node& content = view.AddChild("content");
    // Anchored along the top edge with a top pivot, the content takes the view's width and grows
    // downwards as rows are added.
    content.Rect().SetAnchors({0, 1}, {1, 1});
    content.Rect().SetPivot({0.5f, 1});
    content.Rect().SetSizeDelta({0, 0});
    content.Rect().SetAnchoredPosition({0, 0});
    auto& grid = content.AddComponent<ww::GridLayoutGroup>();
    // Three cells and two gaps take 3 * 236 + 2 * 14 = 736 of the view's 780, leaving 44 for the
    // side padding. Six rows need 502 plus padding and fit the height of 560; seven need 588, so
    // scrolling starts with the nineteenth word.
    grid.cellSize = {236, 72};
    grid.spacing = {14, 14};
    grid.padding = {14, 14, 18, 18};
    grid.constraint = ww::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 3;
    grid.childAlignment = ww::Alignment::UpperCenter;
    grid.fitHeight = true;
    view.AddComponentWith<ww::ScrollRect>([&](ww::ScrollRect& s) {
        s.content = &content;
        s.viewport = &view;
        s.horizontal = false;
        s.movementType = ww::ScrollRect::Movement::Elastic;
    });

    // The double claim takes the wider share: its caption is the longer one in every language.
    auto& claim = PopupKit::PrimaryButton(card, "claim", "Claim", {290, 130}, {-255, -520});
    // The plain claim spans -400 to -110 and this one -90 to 400, which leaves a gap of 20 and
    // keeps both inside the 900 wide card.
    auto& doubled =
        PopupKit::SecondaryButton(card, "claimx2", "Double reward", {490, 130}, {155, -520}, "play");
    LocalizedKit::Caption(claim, "claim");
    LocalizedKit::Caption(doubled, "x2reward");
    // The popup itself decides when the claims are pressable (by the count of words), so the double
    // claim carries no video-readiness switch that would override it.
    claim.transition = doubled.transition = Button::Transition::ColorTint;
    // The animation container is the card rather than the root, so the shade lies outside what
    // zooms.
    auto& popup = root.AddComponentWith<ExtraWordPopup>([&](ExtraWordPopup& p) {
        p.animType = PopUpFrameWork::AnimType::Zoom;
        p.animContainer = &card.Rect();
        p.closePopupType = PopUpFrameWork::ClosePopupType::Escapebutton;
        p.buttonClaim = &claim;
        p.buttonClaimx2 = &doubled;
        p.progressSliderObj = &bar;
        p.extraRewardText = &reward;
        p.extraListContainer = &content;
        p.extraWordItemTemplate = [](Node& under) -> Text& { return BuildExtraWordItem(under); };
        p.extraWord = &tracker;
    });
    PopupKit::CloseButton(card, popup);
    return popup;
}
