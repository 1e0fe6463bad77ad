/*
 * Plays test ads inside the running scene out of ordinary nodes. Attach builds the overlay with
 * its card hidden, and a Driver component on the overlay's root passes frame steps, the back key
 * and its own destruction back to the mediation. OpenCard starts an ad by setting showing and
 * elapsed, Tick advances it, and CloseCard ends it. A video's result is not called on the spot: it
 * goes through Deliver into a queue that Tick empties. The node pointers hold only from Attach to
 * Forget, while the card texts and the banner's state outlive the overlay, so they can be set
 * before Attach and are applied when it builds.
 */
#include "platform/SimulatedAdMediation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Text.h"

namespace ww {

// Lives on the overlay's root: forwards the frame step and the button presses to the mediation, and
// tells it when the scene takes the overlay away.
// Ticks the card and, while it shows, holds the keyboard: the back key acts on the ad (skip, or close
// once closing is offered) and reaches nothing under it.
class SimulatedAdMediation::Driver : public Component, public KeyboardFocusHandler {
public:
    // Null once this driver has been cut loose from the mediation, so each override checks it
    // before calling back.
    SimulatedAdMediation* owner = nullptr;
    Connections connections;

    // Typed text ends here while the driver holds the keyboard focus.
    void OnTextInput(const std::string&) override {}
    void OnKey(Key key) override {
        // Keys other than Escape are dropped, not passed on.
        if (owner && key == Key::Escape)
            owner->BackKey();
    }

protected:
    void Update(float dt) override {
        if (owner)
            owner->Tick(dt);
    }
    // Covers a scene that goes away on its own: the mediation must drop its node pointers then.
    // When Attach moves the overlay it clears owner first, and this does nothing.
    void OnDestroy() override {
        if (owner)
            owner->Forget();
    }
};

namespace {
const Color BACKDROP = Color::FromRgb(0x14172A);
const Color WHITE = Color::White();
const Color MUTED = Color::FromRgb(0xB8BCD8);

// Makes a centred label whose font may shrink to half its size to fit the box, for example from 66
// down to 33. The node's name matters to callers, because ApplyTexts finds most labels by path.
Text& AddLabel(Node& parent, const std::string& name, const std::string& text, int size, Color color,
               Vec2 boxSize, Vec2 position, bool bold = false) {
    Node& n = parent.AddChild(name);
    n.Rect().SetCentered(boxSize, position);
    auto& t = n.AddComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.bold = bold;
    t.autoSize = true;
    t.minSize = size / 2;
    t.maxSize = size;
    return t;
}

Image& AddShape(Node& n, Color color, ImageShape shape, float radius = 0) {
    auto& img = n.AddComponent<Image>();
    img.color = color;
    img.shape = shape;
    img.cornerRadius = radius;
    return img;
}

// The corner radius of 64 is half the height of 128, which gives the button fully round ends. The
// caption's node must be called "label", as ApplyTexts writes to "card/skip/label" and
// "card/close/label".
Node& AddButton(Node& parent, const std::string& name, const std::string& caption, Vec2 position, Color top,
                Color bottom) {
    Node& b = parent.AddChild(name);
    b.Rect().SetCentered({420, 128}, position);
    auto& img = AddShape(b, WHITE, ImageShape::RoundedRect, 64);
    img.gradientTop = top;
    img.gradientBottom = bottom;
    img.shadow.enabled = true;
    img.shadow.offset = {0, -8};
    img.shadow.blur = 20;
    img.shadow.color = {0, 0, 0, 0.4f};
    b.AddComponent<Button>();
    Node& label = b.AddChild("label");
    label.Rect().SetStretch();
    auto& t = label.AddComponent<Text>();
    t.text = caption;
    t.fontSize = 54;
    t.bold = true;
    t.color = WHITE;
    return b;
}
} // namespace

SimulatedAdMediation::~SimulatedAdMediation() {
    if (driver)
        driver->owner = nullptr;
}

void SimulatedAdMediation::Attach(Scene& target) {
    // Attaching again to the same scene keeps the overlay and any ad showing on it. Once Forget
    // has run, overlay is null and the same call builds a new one.
    if (overlay && scene == &target)
        return;
    if (overlay) {
        // The owner is cleared before Destroy so that the old driver's OnDestroy, whenever it
        // runs, cannot call Forget and wipe the pointers of the overlay built below. Forget is
        // called by hand instead.
        driver->owner = nullptr;
        overlay->Destroy();
        Forget();
    }
    scene = &target;
    Node& root = target.Root().AddChild("ads");
    root.Rect().SetStretch();
    root.AddComponent<Canvas>().sortingOrder = SORTING_ORDER;
    overlay = &root;

    // The banner: a light strip labelled as a test ad, under the card.
    Node& b = root.AddChild("banner");
    auto& strip = AddShape(b, WHITE, ImageShape::Rect);
    strip.gradientTop = Color::FromRgb(0xFBF8F1);
    strip.gradientBottom = Color::FromRgb(0xE9E4D8);
    Node& badge = b.AddChild("badge");
    badge.Rect().SetAnchors({0, 0.5f}, {0, 0.5f});
    badge.Rect().SetSizeDelta({190, 64});
    badge.Rect().SetAnchoredPosition({130, 0});
    AddShape(badge, Color::FromRgb(0xF2C94C), ImageShape::RoundedRect, 14).raycastTarget = false;
    AddLabel(badge, "label", "", 34, Color::FromRgb(0x3A3320), {170, 56}, {0, 0}, true);
    Node& caption = b.AddChild("caption");
    caption.Rect().SetStretch(250, 0, 30, 0);
    auto& captionText = caption.AddComponent<Text>();
    captionText.fontSize = 44;
    captionText.color = Color::FromRgb(0x4A4D63);
    captionText.alignment = Alignment::MiddleLeft;
    banner = &b;
    // Applies the banner state kept from before, so a banner asked for ahead of Attach appears
    // now.
    PlaceBanner();

    // The card: a backdrop that takes every touch, a stand-in creative, a countdown and its buttons.
    Node& c = root.AddChild("card");
    c.Rect().SetStretch(-8, -8, -8, -8);
    AddShape(c, BACKDROP, ImageShape::Rect);
    card = &c;
    AddLabel(c, "title", "", 66, WHITE, {760, 90}, {-90, 820}, true);
    kindText = &AddLabel(c, "kind", "", 38, MUTED, {760, 60}, {-90, 745});

    Node& countdown = c.AddChild("countdown");
    countdown.Rect().SetCentered({150, 150}, {410, 800});
    auto& ring = AddShape(countdown, WHITE.WithAlpha(0.12f), ImageShape::Circle);
    ring.outlineWidth = 6;
    ring.outlineColor = WHITE.WithAlpha(0.7f);
    countdownText = &AddLabel(countdown, "seconds", "", 64, WHITE, {130, 110}, {0, 0}, true);

    Node& creative = c.AddChild("creative");
    creative.Rect().SetCentered({880, 1020}, {0, 60});
    auto& art = AddShape(creative, WHITE, ImageShape::RoundedRect, 56);
    art.gradientTop = Color::FromRgb(0x8E7CF0);
    art.gradientBottom = Color::FromRgb(0x4A4FB8);
    art.shadow.enabled = true;
    art.shadow.offset = {0, -16};
    art.shadow.blur = 40;
    art.shadow.color = {0, 0, 0, 0.45f};
    art.raycastTarget = false;
    Node& glow = creative.AddChild("glow");
    glow.Rect().SetCentered({460, 460}, {0, 180});
    AddShape(glow, WHITE.WithAlpha(0.14f), ImageShape::Circle).raycastTarget = false;
    Node& star = creative.AddChild("star");
    star.Rect().SetCentered({300, 300}, {0, 180});
    auto& starImg = AddShape(star, Color::FromRgb(0xFFD166), ImageShape::Sprite);
    starImg.sprite = "star";
    starImg.preserveAspect = true;
    starImg.raycastTarget = false;
    AddLabel(creative, "headline", "", 72, WHITE, {800, 100}, {0, -150}, true);
    AddLabel(creative, "body", "", 40, WHITE.WithAlpha(0.85f), {760, 130}, {0, -275});
    // AddLabel turned autoSize on; the body text goes back to a fixed size of 40.
    creative.Find("body")->GetComponent<Text>()->autoSize = false;

    Node& track = c.AddChild("progress");
    track.Rect().SetCentered({880, 22}, {0, -520});
    AddShape(track, WHITE.WithAlpha(0.16f), ImageShape::RoundedRect, 11).raycastTarget = false;
    Node& fill = track.AddChild("fill");
    fill.Rect().SetStretch();
    progressFill = &AddShape(fill, Color::FromRgb(0x6FE3B5), ImageShape::RoundedRect, 11);
    progressFill->fillMethod = FillMethod::Horizontal;
    progressFill->raycastTarget = false;
    messageText = &AddLabel(c, "message", "", 42, MUTED, {900, 70}, {0, -600});

    // Both buttons share one place, so at most one may be active: OpenCard starts with skip for a
    // video and with neither for an interstitial, and Tick swaps in close when the countdown ends.
    skipButton = &AddButton(c, "skip", "", {0, -730}, Color::FromRgb(0x6B7090), Color::FromRgb(0x4B4F6B));
    closeButton = &AddButton(c, "close", "", {0, -730}, Color::FromRgb(0x5FD9A6), Color::FromRgb(0x24A77A));
    c.SetActive(false);
    c.AddComponent<WarmUp>(); // its card and creative rasterised before the first one opens
    // Needs overlay set and the labels built, since it looks them up by path. It fills in texts
    // that were set before there was an overlay.
    ApplyTexts();

    // The driver sits on the root and not on the card, because Tick also has to run while the card
    // is hidden, to hand out queued results.
    driver = &root.AddComponent<Driver>();
    driver->owner = this;
    driver->connections +=
        skipButton->GetComponent<Button>()->onClick.Subscribe([this] { CloseCard(false); });
    // The argument is worked out before CloseCard resets showing. Only a video that has run its
    // full time counts as watched; an interstitial passes false, which CloseCard then ignores.
    driver->connections += closeButton->GetComponent<Button>()->onClick.Subscribe(
        [this] { CloseCard(showing == Showing::Video && elapsed >= VIDEO_SECONDS); });
}

void SimulatedAdMediation::SetCardTexts(const AdCardTexts& texts) {
    cardTexts = texts;
    ApplyTexts();
}

void SimulatedAdMediation::ApplyTexts() {
    // Before Attach the words are only stored; Attach calls this again once the labels exist.
    if (!overlay)
        return;
    auto set = [this](const char* path, const std::string& text) {
        if (Node* n = overlay->Find(path))
            if (auto* t = n->GetComponent<Text>())
                t->text = text;
    };
    set("banner/badge/label", cardTexts.badge);
    set("banner/caption", cardTexts.banner);
    set("card/title", cardTexts.title);
    set("card/creative/headline", cardTexts.headline);
    set("card/creative/body", cardTexts.body);
    set("card/skip/label", cardTexts.skip);
    set("card/close/label", cardTexts.close);
    // The kind and message lines depend on the ad, so with none showing they are left for OpenCard
    // to write.
    if (showing == Showing::None)
        return;
    const bool video = showing == Showing::Video;
    kindText->text = video ? cardTexts.videoKind : cardTexts.interstitialKind;
    // An active close button marks the end of the countdown, so a language change in mid-ad keeps
    // the message that fits the moment.
    if (video)
        messageText->text = closeButton->ActiveSelf() ? cardTexts.rewardEarned : cardTexts.watchToEarn;
}

// Returns to the unattached state, after which Attach can build afresh. A video still open loses
// its callback uncalled. The card texts, bannerShown and bannerPosition stay for the next overlay.
void SimulatedAdMediation::Forget() {
    overlay = card = banner = skipButton = closeButton = nullptr;
    kindText = countdownText = messageText = nullptr;
    progressFill = nullptr;
    driver = nullptr;
    scene = nullptr;
    showing = Showing::None;
    videoClosed = nullptr;
    deliveries.clear(); // what they would reach went with the scene
}

// Without a scene the frame is 0, so a result queued before Attach falls due at the first Tick
// whose frame count is 1 or more.
std::uint64_t SimulatedAdMediation::FrameNow() const {
    return scene ? scene->FrameCount() : 0;
}

// With a video 1.2 seconds in, this gives 5 - 1.2 = 3.8; past the end it stays at 0.
float SimulatedAdMediation::SecondsLeft() const {
    float total = showing == Showing::Video ? VIDEO_SECONDS : INTERSTITIAL_CLOSE_SECONDS;
    return showing == Showing::None ? 0.f : std::max(0.f, total - elapsed);
}

bool SimulatedAdMediation::IsInterstitialReady() const {
    return IsAttached() && !IsShowingAd();
}

bool SimulatedAdMediation::IsRewardedVideoReady() const {
    return IsAttached() && !IsShowingAd();
}

void SimulatedAdMediation::ShowInterstitial() {
    // An interstitial asked for while none is ready is dropped, since there is no callback to
    // answer.
    if (IsInterstitialReady())
        OpenCard(Showing::Interstitial);
}

void SimulatedAdMediation::ShowRewardedVideo(std::function<void(bool completed)> onClosed) {
    // A refused video still answers its caller with false, through the queue like any other
    // result. videoClosed is left alone here because it may belong to the video now showing.
    if (!IsRewardedVideoReady()) {
        Deliver([onClosed = std::move(onClosed)] {
            if (onClosed)
                onClosed(false);
        });
        return;
    }
    videoClosed = std::move(onClosed);
    OpenCard(Showing::Video);
}

// Needs an attached overlay; both callers check readiness first. Showing and elapsed are set
// before SecondsLeft reads them, so the countdown opens at "5" for a video and "2" for an
// interstitial.
void SimulatedAdMediation::OpenCard(Showing kind) {
    showing = kind;
    elapsed = 0;
    bool video = kind == Showing::Video;
    kindText->text = video ? cardTexts.videoKind : cardTexts.interstitialKind;
    messageText->text = video ? cardTexts.watchToEarn : "";
    skipButton->SetActive(video);
    closeButton->SetActive(false);
    progressFill->fillAmount = 0;
    // The label's parent is the countdown ring, which Tick hid at the end of the previous ad.
    countdownText->GetNode().Parent()->SetActive(true);
    countdownText->text = std::to_string(static_cast<int>(std::ceil(SecondsLeft())));
    card->SetActive(true);
    overlay->SetAsLastSibling();
    if (scene && driver)
        scene->SetKeyboardFocus(driver);
}

void SimulatedAdMediation::BackKey() {
    if (showing == Showing::None)
        return;
    // Uses the same countdown that brings up the close button, so the key closes an interstitial
    // no earlier than the button would.
    const bool closable = SecondsLeft() <= 0.f;
    if (showing == Showing::Video)
        CloseCard(closable); // before the end it is a skip
    else if (closable)
        CloseCard(false);
}

void SimulatedAdMediation::CloseCard(bool watched) {
    // A second close of the same ad stops here, so its callback is queued once at most.
    if (showing == Showing::None)
        return;
    bool video = showing == Showing::Video;
    showing = Showing::None;
    card->SetActive(false);
    // Gives the keyboard up only if the driver still has it; focus that has since moved elsewhere
    // is left alone.
    if (scene && driver && scene->KeyboardFocus() == driver)
        scene->SetKeyboardFocus(nullptr);
    if (video) {
        auto closed = std::move(videoClosed);
        // A moved-from std::function has an unspecified value, so it is cleared explicitly.
        videoClosed = nullptr;
        Deliver([closed = std::move(closed), watched] {
            if (closed)
                closed(watched);
        });
    }
}

// Stamps the result with the current frame. Tick asks for a strictly later one, so a video closed
// in frame 10 reports in frame 11 at the earliest.
void SimulatedAdMediation::Deliver(std::function<void()> run) {
    deliveries.push_back({FrameNow(), std::move(run)});
}

void SimulatedAdMediation::Tick(float dt) {
    // Results asked for before this frame; those they queue wait for a later one.
    std::uint64_t now = FrameNow();
    // Due results are moved out before any of them runs, because a callback may ask for another ad
    // and so add to deliveries, which would invalidate the iterators of this loop.
    std::vector<Delivery> due;
    for (auto it = deliveries.begin(); it != deliveries.end();) {
        if (it->afterFrame < now) {
            due.push_back(std::move(*it));
            it = deliveries.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& d : due)
        d.run();

    // Checked after the callbacks, since one of them may have opened a card. That card then counts
    // this frame's dt as its first step.
    if (showing == Showing::None || !card)
        return;
    elapsed += dt;
    float total = showing == Showing::Video ? VIDEO_SECONDS : INTERSTITIAL_CLOSE_SECONDS;
    float left = std::max(0.f, total - elapsed);
    // Rounds up, so 3.8 seconds left reads "4" and the number disappears only when the time is up.
    // The bar at that moment of a video stands at 1.2 / 5 = 0.24.
    countdownText->text = left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) : "";
    countdownText->GetNode().Parent()->SetActive(left > 0);
    progressFill->fillAmount = std::min(1.f, elapsed / total);
    // The ActiveSelf test makes the swap to the close button happen once per ad, though this
    // branch is reached on later frames too.
    if (left <= 0 && !closeButton->ActiveSelf()) {
        closeButton->SetActive(true);
        skipButton->SetActive(false);
        if (showing == Showing::Video)
            messageText->text = cardTexts.rewardEarned;
    }
}

void SimulatedAdMediation::ShowBanner(BannerPosition position, BannerType type) {
    (void)type; // the stand-in draws one kind of banner
    // The request is recorded first, because PlaceBanner does nothing until there is an overlay.
    bannerPosition = position;
    bannerShown = true;
    PlaceBanner();
}

void SimulatedAdMediation::HideBanner() {
    bannerShown = false;
    PlaceBanner();
}

// Anchors and pivot share the same edge, so the strip lies inside the canvas: at the top all are y
// = 1 and it hangs down 150, at the bottom all are 0 and it rises 150. The x anchors run from 0 to
// 1 with no extra width, which makes it as wide as the overlay.
void SimulatedAdMediation::PlaceBanner() {
    if (!banner)
        return;
    bool top = bannerPosition == BannerPosition::TOP;
    banner->Rect().SetAnchors({0, top ? 1.f : 0.f}, {1, top ? 1.f : 0.f});
    banner->Rect().SetPivot({0.5f, top ? 1.f : 0.f});
    banner->Rect().SetSizeDelta({0, BANNER_HEIGHT});
    banner->Rect().SetAnchoredPosition({0, 0});
    banner->SetActive(bannerShown);
}

} // namespace ww
