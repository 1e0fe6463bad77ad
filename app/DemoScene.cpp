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

namespace ww {

namespace {
const Color INK = Color::FromRgb(0x23264A);
const Color WHITE = Color::White();

Image& AddImage(Node& n, Color c, ImageShape shape = ImageShape::Rect, float radius = 0) {
    auto& img = n.AddComponent<Image>();
    img.color = c;
    img.shape = shape;
    img.cornerRadius = radius;
    return img;
}

Text& AddText(Node& n, const std::string& s, int size, Color c, bool bold = false,
              Alignment align = Alignment::MiddleCenter) {
    auto& t = n.AddComponent<Text>();
    t.text = s;
    t.fontSize = size;
    t.color = c;
    t.bold = bold;
    t.alignment = align;
    t.wrap = true;
    return t;
}

Node& Label(Node& parent, const std::string& name, const std::string& s, int size, Color c, bool bold = false,
            Alignment align = Alignment::MiddleCenter) {
    Node& n = parent.AddChild(name);
    n.Rect().SetStretch();
    AddText(n, s, size, c, bold, align);
    return n;
}

Node& MakeButton(Node& parent, const std::string& name, const std::string& caption, Vec2 size, Vec2 pos,
                 Color top, Color bottom) {
    Node& b = parent.AddChild(name);
    b.Rect().SetCentered(size, pos);
    auto& img = AddImage(b, WHITE, ImageShape::RoundedRect, size.y * 0.5f);
    img.gradientTop = top;
    img.gradientBottom = bottom;
    img.shadow.enabled = true;
    img.shadow.offset = {0, -10};
    img.shadow.blur = 22;
    img.shadow.color = {0.05f, 0.05f, 0.2f, 0.35f};
    Label(b, "label", caption, 52, WHITE, true);
    b.AddComponent<Button>();
    return b;
}
} // namespace

DemoScene& DemoScene::Build(Scene& scene, Node& parent) {
    (void)scene;
    Node& root = parent.AddChild("demo");
    root.Rect().SetStretch();
    auto& demo = root.AddComponent<DemoScene>();

    Node& bg = root.AddChild("background");
    bg.Rect().SetStretch(-8, -8, -8, -8); // past the canvas edge, so no feathered border shows
    auto& bgImg = AddImage(bg, WHITE);
    bgImg.gradientTop = Color::FromRgb(0x6A7BF0);
    bgImg.gradientBottom = Color::FromRgb(0x2B2F77);
    bgImg.raycastTarget = false;

    Node& title = root.AddChild("title");
    title.Rect().SetCentered({900, 170}, {0, 760});
    AddText(title, "Wordwheel", 130, WHITE, true);
    Node& subtitle = root.AddChild("subtitle");
    subtitle.Rect().SetCentered({900, 70}, {0, 655});
    AddText(subtitle, "Engine demo", 46, WHITE.WithAlpha(0.8f));

    Node& star = root.AddChild("star");
    star.Rect().SetCentered({150, 150}, {-410, 470});
    auto& starImg = AddImage(star, WHITE, ImageShape::Sprite);
    starImg.sprite = "star";
    starImg.preserveAspect = true;
    starImg.raycastTarget = false;
    demo.star_ = &star;

    Node& coin = root.AddChild("coin");
    coin.Rect().SetCentered({130, 130}, {410, 470});
    auto& coinImg = AddImage(coin, WHITE, ImageShape::Sprite);
    coinImg.sprite = "coin";
    coinImg.preserveAspect = true;
    coinImg.raycastTarget = false;
    demo.coin_ = &coin;

    demo.play_ = &MakeButton(root, "play", "Play a sound", {560, 136}, {0, 470}, Color::FromRgb(0xFFB35C),
                             Color::FromRgb(0xF57B3A));
    MakeButton(root, "open", "Open the panel", {560, 136}, {0, 290}, Color::FromRgb(0x4FD8C4),
               Color::FromRgb(0x1FA3A0));

    // The list: a card, a masked viewport, and a content column of rows.
    Node& list = root.AddChild("list");
    list.Rect().SetCentered({900, 1000}, {0, -400});
    auto& card = AddImage(list, WHITE, ImageShape::RoundedRect, 44);
    card.gradientTop = Color::FromRgb(0x7682E8);
    card.gradientBottom = Color::FromRgb(0x464E9E);
    card.shadow.enabled = true;
    card.shadow.offset = {0, -12};
    card.shadow.blur = 30;
    card.shadow.color = {0.02f, 0.02f, 0.15f, 0.3f};
    Node& viewport = list.AddChild("viewport");
    viewport.Rect().SetStretch(24, 24, 24, 24);
    viewport.AddComponent<RectMask>();
    Node& content = viewport.AddChild("content");
    content.Rect().SetAnchors({0, 1}, {1, 1});
    content.Rect().SetPivot({0.5f, 1});
    content.Rect().SetSizeDelta({0, 0});
    content.Rect().SetAnchoredPosition({0, 0});
    auto& column = content.AddComponent<VerticalLayoutGroup>();
    column.spacing = ROW_SPACING;
    column.childAlignment = Alignment::UpperCenter;
    column.controlChildWidth = true;
    column.childForceExpandWidth = true;
    column.fitHeight = true;
    auto& scroll = list.AddComponent<ScrollRect>();
    scroll.viewport = &viewport;
    scroll.content = &content;
    for (int i = 1; i <= ROW_COUNT; ++i) {
        Node& row = content.AddChild("row_" + std::to_string(i));
        row.Rect().SetCentered({800, ROW_HEIGHT});
        AddImage(row, i % 2 ? WHITE.WithAlpha(0.92f) : Color::FromRgb(0xE4E7FF).WithAlpha(0.92f),
                 ImageShape::RoundedRect, 30);
        Node& badge = row.AddChild("badge");
        badge.Rect().SetAnchors({0, 0.5f}, {0, 0.5f});
        badge.Rect().SetSizeDelta({76, 76});
        badge.Rect().SetAnchoredPosition({70, 0});
        AddImage(badge, i % 2 ? Color::FromRgb(0x6A7BF0) : Color::FromRgb(0xF57B3A), ImageShape::Circle);
        Label(badge, "number", std::to_string(i), 34, WHITE, true);
        Node& label = row.AddChild("label");
        label.Rect().SetStretch(140, 0, 30, 0);
        AddText(label, "Row " + std::to_string(i), 46, INK, false, Alignment::MiddleLeft);
    }

    // The popup: a shade that takes every press under it, and a rounded panel with a shadow.
    Node& shade = root.AddChild("shade");
    shade.Rect().SetStretch();
    AddImage(shade, Color{0.04f, 0.04f, 0.12f, 0.55f});
    shade.AddComponent<CanvasGroup>();
    shade.SetActive(false);
    demo.shade_ = &shade;

    Node& popup = root.AddChild("popup");
    popup.Rect().SetCentered({840, 640}, {0, POPUP_Y});
    auto& panel = AddImage(popup, WHITE, ImageShape::RoundedRect, 56);
    panel.shadow.enabled = true;
    panel.shadow.offset = {0, -18};
    panel.shadow.blur = 40;
    panel.shadow.color = {0.f, 0.f, 0.1f, 0.45f};
    popup.AddComponent<CanvasGroup>();
    Node& ptitle = popup.AddChild("title");
    ptitle.Rect().SetCentered({700, 110}, {0, 190});
    AddText(ptitle, "Hello!", 80, INK, true);
    Node& body = popup.AddChild("body");
    body.Rect().SetCentered({700, 220}, {0, 10});
    AddText(body, "A panel that slides in over the screen. Close it with the button or the back key.", 44,
            Color::FromRgb(0x5A5F86));
    MakeButton(popup, "ok", "Got it", {420, 120}, {0, -210}, Color::FromRgb(0x8A97FF),
               Color::FromRgb(0x5B63D8));
    Node& close = popup.AddChild("close");
    close.Rect().SetCentered({112, 112}, {370, 270});
    auto& closeBg = AddImage(close, Color::FromRgb(0xF25F6B), ImageShape::Circle);
    closeBg.shadow.enabled = true;
    closeBg.shadow.offset = {0, -6};
    closeBg.shadow.blur = 14;
    close.AddComponent<Button>();
    Node& cross = close.AddChild("icon");
    cross.Rect().SetStretch(28, 28, 28, 28);
    auto& crossImg = AddImage(cross, WHITE, ImageShape::Sprite);
    crossImg.sprite = "close";
    crossImg.preserveAspect = true;
    crossImg.raycastTarget = false;
    popup.SetActive(false);
    demo.popup_ = &popup;
    return demo;
}

void DemoScene::Start() {
    auto* play = play_->GetComponent<Button>();
    play->transition = Button::Transition::None; // it pulses on its own after a click
    connections_ += play->onClick.Subscribe([this] { PlaySound(); });
    connections_ +=
        GetNode().Find("open")->GetComponent<Button>()->onClick.Subscribe([this] { OpenPopup(); });
    connections_ +=
        popup_->Find("close")->GetComponent<Button>()->onClick.Subscribe([this] { ClosePopup(); });
    connections_ += popup_->Find("ok")->GetComponent<Button>()->onClick.Subscribe([this] { ClosePopup(); });
    connections_ += GetScene().GetInput().KeyDown.Subscribe([this](Key k) {
        if (k == Key::Escape && popupOpen_)
            ClosePopup();
    });
    auto& tweens = GetScene().Tweens();
    tweens.Rotate(*star_, -360.f, STAR_TURN_SECONDS).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
    tweens.MoveY(*coin_, coin_->Rect().AnchoredPosition().y + COIN_FLOAT_HEIGHT, COIN_FLOAT_SECONDS * 0.5f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
}

void DemoScene::OpenPopup() {
    if (popupOpen_)
        return;
    popupOpen_ = true;
    auto& tweens = GetScene().Tweens();
    tweens.Kill(popup_); // a close that is still running
    shade_->SetActive(true);
    popup_->SetActive(true);
    auto* shadeGroup = shade_->GetComponent<CanvasGroup>();
    auto* panelGroup = popup_->GetComponent<CanvasGroup>();
    shadeGroup->alpha = 0;
    panelGroup->alpha = 0;
    popup_->Rect().SetLocalScale(0.8f);
    popup_->Rect().SetAnchoredPosition({0, POPUP_Y - POPUP_SLIDE});
    tweens.Fade(*shadeGroup, 1.f, POPUP_OPEN_SECONDS * 0.6f).SetId(popup_);
    tweens.Fade(*panelGroup, 1.f, POPUP_OPEN_SECONDS * 0.5f).SetId(popup_);
    tweens.Scale(*popup_, 1.f, POPUP_OPEN_SECONDS).SetEase(Ease::OutBack).SetId(popup_);
    tweens.MoveY(*popup_, POPUP_Y, POPUP_OPEN_SECONDS).SetEase(Ease::OutCubic).SetId(popup_);
}

void DemoScene::ClosePopup() {
    if (!popupOpen_)
        return;
    popupOpen_ = false;
    auto& tweens = GetScene().Tweens();
    tweens.Kill(popup_);
    tweens.Fade(*shade_->GetComponent<CanvasGroup>(), 0.f, POPUP_CLOSE_SECONDS).SetId(popup_);
    tweens.Fade(*popup_->GetComponent<CanvasGroup>(), 0.f, POPUP_CLOSE_SECONDS).SetId(popup_);
    tweens.Scale(*popup_, 0.85f, POPUP_CLOSE_SECONDS).SetEase(Ease::InQuad).SetId(popup_).OnComplete([this] {
        shade_->SetActive(false);
        popup_->SetActive(false);
    });
}

void DemoScene::PlaySound() {
    if (auto* s = GetServices().sound)
        s->Play("combo_block_" + std::to_string(soundsPlayed_ % 8 + 1));
    ++soundsPlayed_;
    auto& tweens = GetScene().Tweens();
    tweens.Kill(play_, true);
    tweens.PunchScale(*play_, {0.12f, 0.12f}, 0.4f, 8, 0.6f).SetId(play_);
}

} // namespace ww
