/*
 * Builds the node trees of the classic result layer and of the win popup in code, and hands back
 * pointers into them. In both, small helpers make the captions, waypoints, ribbons and particle
 * emitters, and keyframe clips are added to an Animator on the tree they move. Clips find their
 * targets by node path, so node names and nesting here are part of the animation data. Creation
 * order matters twice: later siblings are drawn over earlier ones, and some steps read what
 * earlier ones have set, such as the lid's position for the chapter clip.
 */
#include "play/ResultBuilder.h"

#include <string>

#include "core/LetterTextBase.h"
#include "platform/AnimationClip.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/ParticleBurst.h"
#include "platform/RectMask.h"
#include "platform/Text.h"
#include "play/NormalModeAnimation.h"
#include "play/ProgressItem.h"
#include "play/WinPopup.h"
#include "services/LocalizedKit.h"
#include "ui/BuildKit.h"
#include "ui/CoverScreen.h"

using ww::Color;
using ww::Vec2;

namespace {

const Color WHITE = Color::White();
const Color INK = Color::FromRgb(0x2A2E5C);
const Color BROWN_INK = Color::FromRgb(0x6B3A0A);
const Color GOLD_LIGHT = Color::FromRgb(0xFFE27A);
const Color GOLD = Color::FromRgb(0xF5B335);
const Color GOLD_DARK = Color::FromRgb(0xC9780F);

// The tint of the result's soft shadows (each call sets its own strength).
const Color SHADOW{0.03f, 0.03f, 0.12f, 1};

// The text goes on a child stretched over the parent, so the parent's box sets the room the
// caption has; callers make a "caption" node of the wanted size first. The returned reference lets
// them localize the text or keep a pointer to it.
ww::Text& Label(ww::Node& parent, const std::string& name, const std::string& text, int size, Color c,
                bool bold = true) {
    return kit::AddText(kit::StretchChild(parent, name), text, {.size = size, .color = c, .bold = bold});
}

// A bare node with no graphic, used only for its position and rotation. Give it the same parent as
// the piece it serves, because both are read in the parent's space.
ww::Node& Point(ww::Node& parent, const std::string& name, Vec2 pos, float rotation = 0) {
    ww::Node& n = kit::Child(parent, name, {10, 10}, pos);
    n.Rect().SetLocalRotation(rotation);
    return n;
}

// A ribbon: two folded tails behind a wide band with a lighter top edge, the caption on it.
ww::Node& Ribbon(ww::Node& parent, const std::string& name, const std::string& key, const std::string& text,
                 Color top, Color bottom, Color tail, Color ink) {
    ww::Node& banner = kit::Child(parent, name, {780, 150}, {0, 330});
    // One pass per side: side -1 puts the tail at x -370 turned by +10 degrees, side 1 at x 370
    // turned by -10. The fold's offset has the opposite sign, so it sits at the inner end of
    // either tail.
    for (int side : {-1, 1}) {
        ww::Node& t =
            kit::Child(banner, side < 0 ? "tailLeft" : "tailRight", {170, 112}, {side * 370.f, -34});
        t.Rect().SetLocalRotation(side * -10.f);
        auto& img = kit::AddImage(t, tail, ww::ImageShape::RoundedRect, 18);
        kit::SoftShadow(img, {0, -6}, 14, SHADOW.WithAlpha(0.25f));
        ww::Node& fold = kit::Child(t, "fold", {56, 72}, {-side * 62.f, 22});
        kit::AddImage(fold, Color::Lerp(tail, Color::Black(), 0.35f), ww::ImageShape::RoundedRect, 12);
    }
    // Made after the tails so that it covers their inner ends. The band reaches x 390 and a tail
    // is centred at 370 with a width of 170, so about 65 px of tail show on each side.
    ww::Node& band = kit::Child(banner, "band", {780, 150});
    auto& img = kit::AddGradient(band, top, bottom, ww::ImageShape::RoundedRect, 34);
    kit::SoftShadow(img, {0, -10}, 24, SHADOW.WithAlpha(0.3f));
    img.outlineWidth = 5;
    img.outlineColor = WHITE.WithAlpha(0.55f);
    ww::Node& caption = kit::Child(band, "caption", {700, 120}, {0, 4});
    LocalizedKit::Localize(Label(caption, "label", text, 70, ink), key);
    return banner;
}

// One step of the chapter bar: the tile (first child), the marker (second) and the number on top.
LetterTextBase& Step(ww::Node& container, int index) {
    // Keep the order of the children: the bar's factory contract expects the tile first and the
    // marker second, and the number has to come last to stay readable over a shown marker.
    ww::Node& step = kit::Child(container, "step", {84, 84});
    auto& tile =
        kit::AddImage(kit::Child(step, "tile", {84, 84}), INK.WithAlpha(0.85f), ww::ImageShape::Circle);
    tile.outlineWidth = 4;
    tile.outlineColor = WHITE.WithAlpha(0.35f);
    ww::Node& markerNode = kit::Child(step, "marker", {84, 84});
    auto& marker = kit::AddGradient(markerNode, GOLD_LIGHT, GOLD, ww::ImageShape::Circle);
    marker.outlineWidth = 4;
    marker.outlineColor = Color::FromRgb(0xFFF3C4);
    kit::SoftShadow(marker, {0, -4}, 10, SHADOW.WithAlpha(0.3f));
    // The index counts from 0 and the label from 1, so the ten steps read 1 to 10.
    ww::Text& number = Label(step, "number", std::to_string(index + 1), 40, WHITE);
    auto& letter = step.AddComponent<LetterTextBase>();
    letter.letterText = &number;
    return letter;
}

// Only places the emitter; count, speeds, angles and colours are set by the caller, and a field
// the caller leaves alone keeps the component's default.
ww::ParticleBurst& Burst(ww::Node& parent, const std::string& name, Vec2 pos) {
    ww::Node& n = kit::Child(parent, name, {10, 10}, pos);
    return n.AddComponent<ww::ParticleBurst>();
}

// The path starts below the node that carries the Animator: "center/key" for the result root,
// "next/mask/shine" for the popup's button area. Renaming or reparenting a node means changing its
// tracks too.
ww::ClipTrack Track(const std::string& path, ww::ClipProperty property, std::vector<ww::ClipKey> keys) {
    return {path, property, std::move(keys)};
}

using K = ww::ClipKey;
using P = ww::ClipProperty;
using E = ww::Ease;

// The common entrance of every result: the glow blooms behind the crown and the chest stands closed.
ww::AnimationClip BeginClip() {
    ww::AnimationClip c;
    c.name = NormalModeAnimation::CLIP_BEGIN;
    // Only the glow moves here. The tracks with a single key pin the rays, the chest and its
    // inside to the values the chapter clip starts from (rays at alpha 0 and scale 0.6, chest at
    // scale 1 and upright), so one clip can follow the other without a jump.
    c.tracks = {
        Track("glow", P::Alpha, {K::Of(0, 0.f), K::Of(0.6f, 0.85f, E::OutSine)}),
        Track("glow", P::Scale, {K::Of(0, Vec2{0.5f, 0.5f}), K::Of(0.7f, Vec2{1, 1}, E::OutBack)}),
        Track("glow", P::Rotation, {K::Of(0, 0.f)}),
        Track("center/rays", P::Alpha, {K::Of(0, 0.f)}),
        Track("center/rays", P::Scale, {K::Of(0, Vec2{0.6f, 0.6f})}),
        Track("center/chest", P::Scale, {K::Of(0, Vec2{1, 1})}),
        Track("center/chest", P::Rotation, {K::Of(0, 0.f)}),
        Track("center/chest/inner", P::Alpha, {K::Of(0, 0.f)}),
    };
    // Ends with the last key, the glow reaching full scale at 0.7 s.
    c.length = 0.7f;
    return c;
}

// The key flies into the lock and turns, the chest shakes, the lid springs open and light pours out.
ww::AnimationClip ChapterClip(Vec2 keyStart, float keyStartRotation, Vec2 lidStart) {
    // With the lid at rest at (0, 62) this gives (-28, 148): up and slightly to the left, matched
    // by the 16 degree tilt below.
    const Vec2 lidOpen = lidStart + Vec2{-28, 86};
    ww::AnimationClip c;
    c.name = NormalModeAnimation::CLIP_CHAPTER;
    // The parts share one timeline: the key arrives by 0.9 s, turns from 1.0 to 1.3 and is gone at
    // 1.55; the chest shakes from 1.5 to 2.0; at 2.0 the lid, the inside and the rays start
    // together. A repeated value holds a part still until its turn; without the second key at 2.0
    // the rays would start to brighten at 0. The key's positions are in the centre group's space,
    // where the lock's centre is at y 110 - 40 + 18 = 88, so moving the chest means moving them
    // too.
    c.tracks = {
        Track("center/key", P::AnchoredPosition,
              {K::Of(0, keyStart), K::Of(0.6f, Vec2{10, 150}, E::OutCubic),
               K::Of(0.9f, Vec2{8, 122}, E::InOutSine)}),
        Track("center/key", P::Rotation,
              {K::Of(0, keyStartRotation), K::Of(0.6f, -45.f, E::OutCubic), K::Of(1.0f, -45.f),
               K::Of(1.3f, -135.f, E::InOutSine)}),
        Track("center/key", P::Scale,
              {K::Of(0, Vec2{1, 1}), K::Of(0.6f, Vec2{0.8f, 0.8f}), K::Of(1.5f, Vec2{0.55f, 0.55f})}),
        Track("center/key", P::Alpha, {K::Of(0, 1.f), K::Of(1.3f, 1.f), K::Of(1.55f, 0.f)}),
        Track("center/chest", P::Rotation,
              {K::Of(0, 0.f), K::Of(1.5f, 0.f), K::Of(1.6f, -5.f), K::Of(1.7f, 5.f), K::Of(1.8f, -4.f),
               K::Of(1.9f, 3.f), K::Of(2.0f, 0.f)}),
        Track("center/chest", P::Scale,
              {K::Of(0, Vec2{1, 1}), K::Of(2.0f, Vec2{1, 1}), K::Of(2.2f, Vec2{1.12f, 1.12f}, E::OutBack),
               K::Of(2.6f, Vec2{1, 1}, E::InOutSine)}),
        Track("center/chest/treasureHead", P::AnchoredPosition,
              {K::Of(0, lidStart), K::Of(2.0f, lidStart), K::Of(2.3f, lidOpen, E::OutBack)}),
        Track("center/chest/treasureHead", P::Rotation,
              {K::Of(0, 0.f), K::Of(2.0f, 0.f), K::Of(2.3f, 16.f, E::OutBack)}),
        Track("center/chest/inner", P::Alpha, {K::Of(0, 0.f), K::Of(2.0f, 0.f), K::Of(2.25f, 1.f)}),
        Track("center/rays", P::Alpha, {K::Of(0, 0.f), K::Of(2.0f, 0.f), K::Of(2.4f, 0.9f, E::OutSine)}),
        Track(
            "center/rays", P::Scale,
            {K::Of(0, Vec2{0.6f, 0.6f}), K::Of(2.0f, Vec2{0.6f, 0.6f}), K::Of(2.5f, Vec2{1, 1}, E::OutBack)}),
        Track("center/rays", P::Rotation, {K::Of(0, 0.f), K::Of(2.0f, 0.f), K::Of(3.8f, 120.f)}),
        Track("glow", P::Scale,
              {K::Of(0, Vec2{1, 1}), K::Of(2.1f, Vec2{1, 1}), K::Of(2.4f, Vec2{1.2f, 1.2f}, E::OutSine),
               K::Of(3.0f, Vec2{1, 1}, E::InOutSine)}),
    };
    // Set by the turning rays, whose last key is at 3.8 s; the lid, the chest and the glow have
    // settled by 3.0.
    c.length = 3.8f;
    return c;
}

// The chest with its lid (treasureHead) and the glowing inside that the lid hides while closed.
ww::Node& Chest(ww::Node& center, NormalModeAnimation& anim) {
    ww::Node& chest = kit::Child(center, "chest", {300, 240}, {0, 110});
    // Made first so that body and lid are drawn over it. It spans y -2 to 58; the body covers up
    // to 35 and the closed lid from 14 to 110, so nothing of it shows. Once the lid has risen by
    // 86, the strip above the body is uncovered.
    ww::Node& inner = kit::Child(chest, "inner", {240, 60}, {0, 28});
    auto& innerImg = kit::AddGradient(inner, Color::FromRgb(0xFFF6C8), GOLD, ww::ImageShape::RoundedRect, 24);
    kit::SoftShadow(innerImg, {0, 10}, 40, Color::FromRgb(0xFFE27A).WithAlpha(0.8f));
    ww::Node& body = kit::Child(chest, "body", {270, 150}, {0, -40});
    auto& bodyImg = kit::AddGradient(body, Color::FromRgb(0xC07A3E), Color::FromRgb(0x7A4420),
                                     ww::ImageShape::RoundedRect, 22);
    bodyImg.outlineWidth = 7;
    bodyImg.outlineColor = GOLD;
    kit::SoftShadow(bodyImg, {0, -12}, 26, SHADOW.WithAlpha(0.4f));
    kit::AddGradient(kit::Child(body, "band", {46, 150}), GOLD_LIGHT, GOLD_DARK, ww::ImageShape::Rect);
    ww::Node& lock = kit::Child(body, "lock", {70, 70}, {0, 18});
    auto& lockImg = kit::AddGradient(lock, GOLD_LIGHT, GOLD_DARK, ww::ImageShape::Circle);
    lockImg.outlineWidth = 4;
    lockImg.outlineColor = Color::FromRgb(0x8E4F0C);
    kit::AddImage(kit::Child(lock, "keyhole", {16, 30}, {0, -4}), Color::FromRgb(0x4A2606),
                  ww::ImageShape::RoundedRect, 8);

    const Vec2 lidPos{0, 62};
    // Remembers the lid's resting place, since the chapter clip moves the lid itself. Both are
    // children of the chest and share lidPos, so their positions can be compared directly.
    anim.pointTreasureHeadStart = &Point(chest, "pointTreasureHeadStart", lidPos);
    ww::Node& lid = kit::Child(chest, "treasureHead", {292, 96}, lidPos);
    auto& lidImg = kit::AddGradient(lid, Color::FromRgb(0xD08C4E), Color::FromRgb(0x93562C),
                                    ww::ImageShape::RoundedRect, 40);
    lidImg.outlineWidth = 7;
    lidImg.outlineColor = GOLD;
    kit::SoftShadow(lidImg, {0, -6}, 14, SHADOW.WithAlpha(0.3f));
    kit::AddGradient(kit::Child(lid, "band", {46, 96}), GOLD_LIGHT, GOLD_DARK, ww::ImageShape::Rect);
    kit::AddImage(kit::Child(lid, "shine", {200, 12}, {0, 30}), WHITE.WithAlpha(0.25f),
                  ww::ImageShape::RoundedRect, 6);
    anim.treasureHead = &lid;
    return chest;
}

} // namespace

// The order of the steps matters: the chest has to exist before the chapter clip is made, the bar
// needs its containers and factory before Init, and the reset comes last.
ResultLayer ResultBuilder::Build(ww::Scene& scene, ww::Node& parent) {
    (void)scene;
    ResultLayer out;
    ww::Node& root = kit::StretchChild(parent, "result");
    out.resultObj = &root;
    root.AddComponent<ww::CanvasGroup>(); // the result fades in over the won board
    root.AddComponent<ww::WarmUp>(); // its glow and rays rasterised off the frame while the level is played

    // The backdrop takes the presses, so the won board underneath stays still.
    // It reaches the window's edges beside the portrait column too.
    ww::Node& shade = kit::StretchChild(root, "shade", -8, -8, -8, -8);
    kit::AddGradient(shade, Color::FromRgb(0x272B63).WithAlpha(0.72f),
                     Color::FromRgb(0x10122E).WithAlpha(0.86f), ww::ImageShape::Rect, 0, true);
    shade.AddComponent<CoverScreen>();

    // A direct child of the root, not of the centre group, which is why its tracks are named just
    // "glow"; made before the centre group, it stays behind it.
    kit::AddSprite(kit::Child(root, "glow", {1000, 1000}, {0, 430}), "result_glow");

    auto& anim = root.AddComponent<NormalModeAnimation>();
    out.normalModeAnimation = &anim;
    // The waypoints and the crown share the root as parent, so positions carry over unchanged. All
    // three lie on the vertical line x 0, with B 60 px below C.
    anim.pointCrownMoveA = &Point(root, "pointCrownMoveA", {0, 900});
    anim.pointCrownMoveB = &Point(root, "pointCrownMoveB", {0, 500});
    anim.pointCrownMoveC = &Point(root, "pointCrownMoveC", {0, 560});

    // Rays, chest, key, sparkles and chapter bar all hang under this node, so scaling or moving it
    // carries them together; the crown and the ribbons stay outside it.
    ww::Node& center = kit::Child(root, "center", {1000, 720}, {0, -80});
    anim.centerObj = &center;
    auto& rays = kit::AddSprite(kit::Child(center, "rays", {820, 820}, {0, 120}), "result_rays");
    // Only the alpha is cleared, so the tint stays; the chapter clip brings the rays up to 0.9
    // when the lid opens.
    rays.color.a = 0.f;

    Chest(center, anim);

    auto& light = Burst(center, "effectLight", {0, 120});
    light.burstCount = 36;
    light.particleShape = ww::ParticleShape::Star;
    light.speedMin = 160;
    light.speedMax = 460;
    // A full circle of directions, with a slight upward pull so that the stars drift up as they
    // slow down.
    light.angleMin = 0;
    light.angleMax = 360;
    light.lifetimeMin = 1.2f;
    light.lifetimeMax = 2.2f;
    light.sizeMin = 20;
    light.sizeMax = 40;
    light.gravity = {0, 40};
    light.drag = 1.2f;
    light.startColor = WHITE;
    light.endColor = GOLD_LIGHT.WithAlpha(0.1f);
    anim.effectLight = &light;

    // Position and rotation are each used three times: for the start point, for the key itself and
    // for the first keys of the chapter clip. Keep them shared, or the key jumps when the clip
    // begins.
    const Vec2 keyStart{-300, 150};
    const float keyRotation = 20.f;
    anim.pointKeyWinStart = &Point(center, "pointKeyWinStart", keyStart, keyRotation);
    ww::Node& key = kit::Child(center, "key", {150, 150}, keyStart);
    key.Rect().SetLocalRotation(keyRotation);
    auto& keyImg = kit::AddSprite(key, "key");
    anim.keyWinObj = &key;
    anim.graphics.push_back(&keyImg); // fades into the lock: back at every reset

    // Both points and the coin burst use the same spot over the chest; change them together, or
    // the coins will seem to come from different places.
    anim.pointEffectReward = &Point(center, "pointEffectReward", {0, 150});
    out.pointEarnReward = &Point(center, "pointEarnReward", {0, 150}).Rect();
    auto& reward = Burst(center, "effectReward", {0, 150});
    reward.burstCount = 30;
    reward.particleShape = ww::ParticleShape::Sprite;
    reward.sprite = "coin";
    reward.speedMin = 500;
    reward.speedMax = 1000;
    // A fan centred on straight up (90 degrees). Leaving drag aside, a coin shot straight up at
    // 1000 px/s against a gravity of 1500 climbs about 333 px in 0.67 s, so even the shortest
    // lifetime of 0.9 s lets it begin to fall.
    reward.angleMin = 35;
    reward.angleMax = 145;
    reward.lifetimeMin = 0.9f;
    reward.lifetimeMax = 1.5f;
    reward.sizeMin = 36;
    reward.sizeMax = 60;
    reward.endSizeScale = 0.8f;
    reward.gravity = {0, -1500};
    reward.startColor = WHITE;
    reward.endColor = WHITE.WithAlpha(0.5f);
    anim.effectReward = &reward;

    // The chapter bar: a soft card with a track and ten numbered steps.
    ww::Node& bar = kit::Child(center, "bar", {980, 170}, {0, -230});
    auto& card = kit::AddImage(bar, WHITE.WithAlpha(0.12f), ww::ImageShape::RoundedRect, 85);
    card.outlineWidth = 3;
    card.outlineColor = WHITE.WithAlpha(0.22f);
    kit::AddImage(kit::Child(bar, "track", {860, 14}), WHITE.WithAlpha(0.25f), ww::ImageShape::RoundedRect,
                  7);
    auto& progress = bar.AddComponent<ProgressItem>();
    out.progressItemWin = &progress;
    // Has to match the number of containers pushed below; both come from CHAPTER_STEPS.
    progress.totalPool = CHAPTER_STEPS;
    progress.colorUnlock = WHITE.WithAlpha(0.92f);
    progress.colorNotUnlock = BROWN_INK;
    // Centres the row on the bar with 94 px between steps: step 0 is at -4.5 * 94 = -423 and step
    // 9 at +423, leaving 10 px between the 84 px tiles. The division has to be by 2.f, as an
    // integer one would give 4 and shift the row by half a step.
    for (int i = 0; i < CHAPTER_STEPS; ++i)
        progress.containers.push_back(&kit::Child(bar, "step_" + std::to_string(i + 1), {84, 84},
                                                  {(i - (CHAPTER_STEPS - 1) / 2.f) * 94.f, 0}));
    progress.progressItemTemplate = Step;
    // Made after the containers, so its stars are drawn over the steps even though Init adds the
    // steps to those containers later.
    auto& unlock = Burst(bar, "effectUnlock", {});
    unlock.burstCount = 18;
    unlock.particleShape = ww::ParticleShape::Star;
    unlock.speedMin = 150;
    unlock.speedMax = 380;
    unlock.lifetimeMin = 0.4f;
    unlock.lifetimeMax = 0.8f;
    unlock.sizeMin = 14;
    unlock.sizeMax = 26;
    unlock.gravity = {0, -300};
    unlock.startColor = GOLD_LIGHT;
    unlock.endColor = WHITE.WithAlpha(0);
    progress.effectUnlock = &unlock;
    // Makes the steps through the factory, so the containers, the template, the colours and the
    // effect have to be set by now.
    progress.Init();

    // Drawn over the centre group, so the light pouring from the chest stays behind them.
    anim.bannerlevelClear =
        &Ribbon(root, "bannerLevelClear", "levelcomplete", "Level complete!", Color::FromRgb(0xFF8A6E),
                Color::FromRgb(0xE0475B), Color::FromRgb(0xB8334A), WHITE);
    // Ribbon puts both banners at the same spot, so only one of them should be visible at a time.
    anim.bannerChapterClear =
        &Ribbon(root, "bannerChapterClear", "chaptercomplete", "Chapter complete!", Color::FromRgb(0xFFE082),
                Color::FromRgb(0xF2A122), GOLD_DARK, BROWN_INK);

    // Made after the ribbons to be drawn over them, and placed where pointCrownMoveA is, at y 900;
    // change the two together.
    ww::Node& crown = kit::Child(root, "crown", {320, 240}, {0, 900});
    anim.crownWin = &kit::AddSprite(crown, "crown");
    anim.crownWin->shadow = {};

    // Sits on the root because the tracks name their targets from there, the glow as well as the
    // parts under "center".
    auto& animator = root.AddComponent<ww::Animator>();
    animator.AddClip(BeginClip());
    // Reads the lid's position from the node instead of repeating it, so the clip follows a change
    // in Chest; the lid must still be at rest here.
    animator.AddClip(ChapterClip(keyStart, keyRotation, anim.treasureHead->Rect().AnchoredPosition()));
    anim.chapterClearAnimation = &animator;
    // Comes last because the reset works on the nodes, effects and animator assigned above; it
    // puts the layer in the state a first result starts from.
    anim.ResetAnimation();
    return out;
}

WinPopup& ResultBuilder::BuildWinPopup(ww::Scene& scene, ww::Node& popupParent) {
    (void)scene;
    ww::Node& root = kit::StretchChild(popupParent, "win");
    root.AddComponent<ww::WarmUp>(); // its card and buttons rasterised at rest before it opens
    auto& popup = root.AddComponentWith<WinPopup>([](WinPopup& p) {
        p.animType = PopUpFrameWork::AnimType::Fade;
        p.animDuration = 0.25f;
        p.closePopupType = PopUpFrameWork::ClosePopupType::None;
        p.showBanner = false;
    });

    // Emits from near the top of the screen in a downward fan centred on 270 degrees. Made first,
    // it is drawn behind the chapter caption and the button.
    auto& confetti = Burst(root, "effWin", {0, 1000});
    confetti.burstCount = 70;
    confetti.particleShape = ww::ParticleShape::Star;
    confetti.speedMin = 250;
    confetti.speedMax = 900;
    confetti.angleMin = 200;
    confetti.angleMax = 340;
    confetti.lifetimeMin = 1.6f;
    confetti.lifetimeMax = 2.6f;
    confetti.sizeMin = 18;
    confetti.sizeMax = 36;
    confetti.endSizeScale = 0.6f;
    confetti.gravity = {0, -700};
    confetti.drag = 0.5f;
    confetti.startColor = Color::FromRgb(0xFFF0A0);
    confetti.endColor = Color::FromRgb(0xFF9EC4).WithAlpha(0.2f);
    popup.effWin = &confetti;

    ww::Node& chapter = kit::Child(root, "chapter", {520, 100}, {0, -450});
    auto& pill = kit::AddImage(chapter, WHITE.WithAlpha(0.94f), ww::ImageShape::RoundedRect, 50);
    kit::SoftShadow(pill, {0, -8}, 20, SHADOW.WithAlpha(0.3f));
    popup.chapterText = &Label(chapter, "label", "Chapter 1", 52, INK);

    // Carries both the CanvasGroup and the Animator: fading the group takes the whole button
    // along, while the clips scale only "next" inside it.
    ww::Node& area = kit::Child(root, "buttonArea", {640, 180}, {0, -660});
    popup.buttonCanvas = &area.AddComponent<ww::CanvasGroup>();
    ww::Node& next = kit::Child(area, "next", {600, 160});
    auto& face = kit::AddGradient(next, Color::FromRgb(0x8BE08F), Color::FromRgb(0x34A867),
                                  ww::ImageShape::RoundedRect, 80);
    // The Button sits on this same node and gets its presses through this image.
    face.raycastTarget = true;
    face.outlineWidth = 5;
    face.outlineColor = WHITE.WithAlpha(0.5f);
    kit::SoftShadow(face, {0, -12}, 26, SHADOW.WithAlpha(0.4f));
    ww::Node& mask = kit::StretchChild(next, "mask", 18, 8, 18, 8);
    mask.AddComponent<ww::RectMask>();
    // Rests out of sight: tilted by 20 degrees, the streak reaches about 82 px to either side of
    // its centre, so at x -460 it ends near -378, beyond the button's edge at -300, and the mask
    // clips it. The same holds at +460, where the sweeps end.
    ww::Node& shine = kit::Child(mask, "shine", {80, 260}, {-460, 0});
    shine.Rect().SetLocalRotation(-20);
    kit::AddImage(shine, WHITE.WithAlpha(0.4f), ww::ImageShape::RoundedRect, 30);
    // Made after the mask so that the streak passes behind the text.
    ww::Node& caption = kit::Child(next, "caption", {520, 130}, {0, 4});
    popup.buttonText = &Label(caption, "label", "", 64, WHITE);
    popup.buttonClick = &next.AddComponent<ww::Button>();

    auto& animator = area.AddComponent<ww::Animator>();
    ww::AnimationClip sweep;
    sweep.name = WinPopup::CLIP_NEXT;
    // The streak crosses in 0.6 s while the button swells to 1.08 and is back at its normal size
    // by 0.45.
    sweep.tracks = {
        Track("next/mask/shine", P::AnchoredPosition,
              {K::Of(0, Vec2{-460, 0}), K::Of(0.6f, Vec2{460, 0}, E::InOutSine)}),
        Track("next", P::Scale,
              {K::Of(0, Vec2{1, 1}), K::Of(0.2f, Vec2{1.08f, 1.08f}, E::OutQuad),
               K::Of(0.45f, Vec2{1, 1}, E::InOutSine)}),
    };
    animator.AddClip(sweep);
    ww::AnimationClip pulse;
    pulse.name = WinPopup::CLIP_PLAY;
    pulse.loop = true;
    // Longer than the last key on purpose: the pulse runs to 0.9 s, the streak crosses from 1.0 to
    // 1.6, and 0.6 s of rest follow before the loop. The streak's jump from +460 back to -460 is
    // not seen, as both ends lie outside the mask.
    pulse.length = 2.2f;
    pulse.tracks = {
        Track("next", P::Scale,
              {K::Of(0, Vec2{1, 1}), K::Of(0.45f, Vec2{1.06f, 1.06f}, E::InOutSine),
               K::Of(0.9f, Vec2{1, 1}, E::InOutSine)}),
        Track("next/mask/shine", P::AnchoredPosition,
              {K::Of(0, Vec2{-460, 0}), K::Of(1.0f, Vec2{-460, 0}), K::Of(1.6f, Vec2{460, 0}, E::InOutSine)}),
    };
    animator.AddClip(pulse);
    popup.buttonAnim = &animator;
    return popup;
}
