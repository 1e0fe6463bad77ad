/*
 * Builds a sample screen from engine parts and animates it. Build lays out the whole node tree and
 * stores pointers to the nodes that move; Start then subscribes to the buttons and the back key
 * and starts the endless tweens, so it must run after Build has filled those pointers. Opening and
 * closing the popup share one flag and one tween id, which lets either interrupt the other
 * halfway. The nodes belong to the tree, and the component only points at them.
 */
#include "app/DemoScene.h"

#include <string>

#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/RectMask.h"
#include "platform/Scene.h"
#include "platform/ScrollRect.h"
#include "platform/SoundPlayer.h"
#include "platform/Text.h"
#include "platform/TweenEngine.h"
#include "platform/VerticalLayoutGroup.h"
#include "ui/BuildKit.h"

namespace ww {

namespace {
const Color INK = Color::FromRgb(0x23264A);
const Color WHITE = Color::White();

// The demo's texts keep their size and wrap onto more lines instead of shrinking.
Text& AddText(Node& n, const std::string& s, int size, Color c, bool bold = false,
              Alignment align = Alignment::MiddleCenter) {
    return kit::AddText(
        n, s, {.size = size, .color = c, .bold = bold, .fit = false, .wrap = true, .alignment = align});
}

// The text sits on a child stretched over the parent, so it follows the parent's size and the
// parent can carry its own image.
Node& Label(Node& parent, const std::string& name, const std::string& s, int size, Color c, bool bold = false,
            Alignment align = Alignment::MiddleCenter) {
    Node& n = kit::StretchChild(parent, name);
    AddText(n, s, size, c, bold, align);
    return n;
}

// A corner radius of half the height gives fully round ends: a button 136 high gets a radius of
// 68. No click handler is attached here; Start adds it.
Node& MakeButton(Node& parent, const std::string& name, const std::string& caption, Vec2 size, Vec2 pos,
                 Color top, Color bottom) {
    Node& b = kit::Child(parent, name, size, pos);
    auto& img = kit::AddGradient(b, top, bottom, ImageShape::RoundedRect, size.y * 0.5f, true);
    kit::SoftShadow(img, {0, -10}, 22, {0.05f, 0.05f, 0.2f, 0.35f});
    Label(b, "label", caption, 52, WHITE, true);
    b.AddComponent<Button>();
    return b;
}
} // namespace

// The component is added before its children exist, so its pointers are filled in step by step
// below. Start looks up "open", "close" and "ok" by name, so renaming one of them here means
// changing it there too.
DemoScene& DemoScene::Build(Scene& scene, Node& parent) {
    (void)scene;
    Node& root = kit::StretchChild(parent, "demo");
    auto& demo = root.AddComponent<DemoScene>();

    // Past the canvas edge, so no feathered border shows.
    Node& bg = kit::StretchChild(root, "background", -8, -8, -8, -8);
    kit::AddGradient(bg, Color::FromRgb(0x6A7BF0), Color::FromRgb(0x2B2F77), ImageShape::Rect);

    Node& title = kit::Child(root, "title", {900, 170}, {0, 760});
    AddText(title, "Wordwheel", 130, WHITE, true);
    Node& subtitle = kit::Child(root, "subtitle", {900, 70}, {0, 655});
    AddText(subtitle, "Engine demo", 46, WHITE.WithAlpha(0.8f));

    Node& star = kit::Child(root, "star", {150, 150}, {-410, 470});
    kit::AddSprite(star, "star");
    demo.star_ = &star;

    Node& coin = kit::Child(root, "coin", {130, 130}, {410, 470});
    kit::AddSprite(coin, "coin");
    demo.coin_ = &coin;

    // Kept as a pointer because PlaySound animates this node; the open button next to it is only
    // looked up once.
    demo.play_ = &MakeButton(root, "play", "Play a sound", {560, 136}, {0, 470}, Color::FromRgb(0xFFB35C),
                             Color::FromRgb(0xF57B3A));
    MakeButton(root, "open", "Open the panel", {560, 136}, {0, 290}, Color::FromRgb(0x4FD8C4),
               Color::FromRgb(0x1FA3A0));

    // The list: a card, a masked viewport, and a content column of rows.
    Node& list = kit::Child(root, "list", {900, 1000}, {0, -400});
    auto& card = kit::AddGradient(list, Color::FromRgb(0x7682E8), Color::FromRgb(0x464E9E),
                                  ImageShape::RoundedRect, 44, true);
    kit::SoftShadow(card, {0, -12}, 30, {0.02f, 0.02f, 0.15f, 0.3f});
    // An inset of 24 on each side leaves a window of 852 by 952 inside the 900 by 1000 card. The
    // mask cuts off rows that scroll past it.
    Node& viewport = kit::StretchChild(list, "viewport", 24, 24, 24, 24);
    viewport.AddComponent<RectMask>();
    Node& content = viewport.AddChild("content");
    // Anchored along the viewport's top edge with the pivot at its own top, the column keeps the
    // viewport's width and grows downwards as rows are added.
    content.Rect().SetAnchors({0, 1}, {1, 1});
    content.Rect().SetPivot({0.5f, 1});
    content.Rect().SetSizeDelta({0, 0});
    content.Rect().SetAnchoredPosition({0, 0});
    auto& column = content.AddComponent<VerticalLayoutGroup>();
    column.spacing = ROW_SPACING;
    column.childAlignment = Alignment::UpperCenter;
    column.controlChildWidth = true;
    column.childForceExpandWidth = true;
    // The height comes from the rows: 50 of 120 plus 49 gaps of 14 make 6686, far more than the
    // 952 that show, so there is something to scroll.
    column.fitHeight = true;
    auto& scroll = list.AddComponent<ScrollRect>();
    scroll.viewport = &viewport;
    scroll.content = &content;
    // Counting from 1 keeps the node name, the badge and the text in step. Odd and even rows take
    // different colours, so movement is easy to see.
    for (int i = 1; i <= ROW_COUNT; ++i) {
        Node& row = kit::Child(content, "row_" + std::to_string(i), {800, ROW_HEIGHT});
        kit::AddImage(row, i % 2 ? WHITE.WithAlpha(0.92f) : Color::FromRgb(0xE4E7FF).WithAlpha(0.92f),
                      ImageShape::RoundedRect, 30, true);
        Node& badge = row.AddChild("badge");
        // Pinned to the middle of the row's left edge, so it stays there whatever width the column
        // gives the row. With its centre at 70 and a width of 76 it reaches to 108, and the
        // label's inset of 140 clears it.
        badge.Rect().SetAnchors({0, 0.5f}, {0, 0.5f});
        badge.Rect().SetSizeDelta({76, 76});
        badge.Rect().SetAnchoredPosition({70, 0});
        kit::AddImage(badge, i % 2 ? Color::FromRgb(0x6A7BF0) : Color::FromRgb(0xF57B3A), ImageShape::Circle,
                      0, true);
        Label(badge, "number", std::to_string(i), 34, WHITE, true);
        Node& label = kit::StretchChild(row, "label", 140, 0, 30, 0);
        AddText(label, "Row " + std::to_string(i), 46, INK, false, Alignment::MiddleLeft);
    }

    // The popup: a shade that takes every press under it, and a rounded panel with a shadow.
    Node& shade = kit::StretchChild(root, "shade");
    kit::AddImage(shade, Color{0.04f, 0.04f, 0.12f, 0.55f}, ImageShape::Rect, 0, true);
    // The group's alpha multiplies the shade's own 0.55, so fading the group from 0 to 1 takes the
    // shade from clear to its full darkness.
    shade.AddComponent<CanvasGroup>();
    // Shade and popup both start inactive, which matches popupOpen_ being false.
    shade.SetActive(false);
    demo.shade_ = &shade;

    Node& popup = kit::Child(root, "popup", {840, 640}, {0, POPUP_Y});
    auto& panel = kit::AddImage(popup, WHITE, ImageShape::RoundedRect, 56, true);
    kit::SoftShadow(panel, {0, -18}, 40, {0.f, 0.f, 0.1f, 0.45f});
    popup.AddComponent<CanvasGroup>();
    Node& ptitle = kit::Child(popup, "title", {700, 110}, {0, 190});
    AddText(ptitle, "Hello!", 80, INK, true);
    Node& body = kit::Child(popup, "body", {700, 220}, {0, 10});
    AddText(body, "A panel that slides in over the screen. Close it with the button or the back key.", 44,
            Color::FromRgb(0x5A5F86));
    MakeButton(popup, "ok", "Got it", {420, 120}, {0, -210}, Color::FromRgb(0x8A97FF),
               Color::FromRgb(0x5B63D8));
    // The panel reaches 420 and 320 from its centre. This button is 112 across and centred at 370,
    // 270, so it reaches 426 and 326 and overhangs the corner by 6 on both sides.
    Node& close = kit::Child(popup, "close", {112, 112}, {370, 270});
    auto& closeBg = kit::AddImage(close, Color::FromRgb(0xF25F6B), ImageShape::Circle, 0, true);
    kit::SoftShadow(closeBg, {0, -6}, 14, {0.f, 0.f, 0.f, 0.25f});
    close.AddComponent<Button>();
    Node& cross = kit::StretchChild(close, "icon", 28, 28, 28, 28);
    kit::AddSprite(cross, "close");
    popup.SetActive(false);
    demo.popup_ = &popup;
    return demo;
}

// The handlers capture this, so their subscriptions are kept in connections_, a member that goes
// when the component does.
void DemoScene::Start() {
    auto* play = play_->GetComponent<Button>();
    play->transition = Button::Transition::None; // it pulses on its own after a click
    connections_ += play->onClick.Subscribe([this] { PlaySound(); });
    connections_ +=
        GetNode().Find("open")->GetComponent<Button>()->onClick.Subscribe([this] { OpenPopup(); });
    connections_ +=
        popup_->Find("close")->GetComponent<Button>()->onClick.Subscribe([this] { ClosePopup(); });
    connections_ += popup_->Find("ok")->GetComponent<Button>()->onClick.Subscribe([this] { ClosePopup(); });
    // The key is acted on only while the popup is open; at other times this handler leaves it
    // alone.
    connections_ += GetScene().GetInput().KeyDown.Subscribe([this](Key k) {
        if (k == Key::Escape && popupOpen_)
            ClosePopup();
    });
    auto& tweens = GetScene().Tweens();
    // A full turn ends at the angle where it began, so Restart shows no jump, and linear easing
    // keeps the speed even across the seam.
    tweens.Rotate(*star_, -360.f, STAR_TURN_SECONDS).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
    // Each way takes half the time: the coin rises from 470 to 496 in 0.7 s and Yoyo brings it
    // back, 1.4 s for the whole cycle.
    tweens.MoveY(*coin_, coin_->Rect().AnchoredPosition().y + COIN_FLOAT_HEIGHT, COIN_FLOAT_SECONDS * 0.5f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
}

// The flag changes at once, not when the animation ends, so a second call during the opening does
// nothing.
void DemoScene::OpenPopup() {
    if (popupOpen_)
        return;
    popupOpen_ = true;
    auto& tweens = GetScene().Tweens();
    // Stopping it must come before the nodes are switched on, since a close left running would
    // switch both off when it completes. The shade's fade carries the popup's id too, so this one
    // call covers everything.
    tweens.Kill(popup_); // a close that is still running
    shade_->SetActive(true);
    popup_->SetActive(true);
    auto* shadeGroup = shade_->GetComponent<CanvasGroup>();
    auto* panelGroup = popup_->GetComponent<CanvasGroup>();
    // The starting pose is set afresh each time, so reopening during a close begins again from
    // clear and small.
    shadeGroup->alpha = 0;
    panelGroup->alpha = 0;
    popup_->Rect().SetLocalScale(0.8f);
    // The panel starts at 80 - 160 = -80 and rises to 80.
    popup_->Rect().SetAnchoredPosition({0, POPUP_Y - POPUP_SLIDE});
    // The fades finish first, at 0.21 s for the shade and 0.175 s for the panel, while scale and
    // movement take the full 0.35 s. OutBack carries the scale a little past 1 before it settles.
    tweens.Fade(*shadeGroup, 1.f, POPUP_OPEN_SECONDS * 0.6f).SetId(popup_);
    tweens.Fade(*panelGroup, 1.f, POPUP_OPEN_SECONDS * 0.5f).SetId(popup_);
    tweens.Scale(*popup_, 1.f, POPUP_OPEN_SECONDS).SetEase(Ease::OutBack).SetId(popup_);
    tweens.MoveY(*popup_, POPUP_Y, POPUP_OPEN_SECONDS).SetEase(Ease::OutCubic).SetId(popup_);
}

// With the flag cleared at once, further close requests are ignored, and OpenPopup can take over
// during the 0.2 s that the closing lasts.
void DemoScene::ClosePopup() {
    if (!popupOpen_)
        return;
    popupOpen_ = false;
    auto& tweens = GetScene().Tweens();
    tweens.Kill(popup_);
    tweens.Fade(*shade_->GetComponent<CanvasGroup>(), 0.f, POPUP_CLOSE_SECONDS).SetId(popup_);
    tweens.Fade(*popup_->GetComponent<CanvasGroup>(), 0.f, POPUP_CLOSE_SECONDS).SetId(popup_);
    // The nodes are switched off only when the animation is done, so the fade stays visible.
    // Without this step the invisible shade would go on taking presses meant for the screen below.
    tweens.Scale(*popup_, 0.85f, POPUP_CLOSE_SECONDS).SetEase(Ease::InQuad).SetId(popup_).OnComplete([this] {
        shade_->SetActive(false);
        popup_->SetActive(false);
    });
}

void DemoScene::PlaySound() {
    // The sound service may be null; the count and the pulse go on without it. The remainder
    // cycles through eight names: counts 0 to 7 give combo_block_1 to combo_block_8, and count 8
    // starts again at 1.
    if (auto* s = GetServices().sound)
        s->Play("combo_block_" + std::to_string(soundsPlayed_ % 8 + 1));
    ++soundsPlayed_;
    auto& tweens = GetScene().Tweens();
    // Passing true completes a punch still running instead of leaving it halfway, so quick clicks
    // start from the button's resting scale and do not add up.
    tweens.Kill(play_, true);
    tweens.PunchScale(*play_, {0.12f, 0.12f}, 0.4f, 8, 0.6f).SetId(play_);
}

} // namespace ww
