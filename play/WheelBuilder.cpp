/*
 * Creates the node trees of the wheel, the strip and their pooled pieces, and gives each component
 * pointers to the children it drives. Build first hands the pools their templates, then makes the
 * strip, then the wheel, and returns what it made as WheelParts. The small builders make one piece
 * per call; SetPoolTemplates wraps them in callbacks that can run long after the call, so those
 * hold copies of the sizes and not the layout. Within a piece the children come first and the
 * component last, because its setup takes their addresses. Nothing is remembered between calls.
 */
#include "play/WheelBuilder.h"

#include <string>

#include "platform/CanvasGroup.h"
#include "platform/HorizontalLayoutGroup.h"
#include "platform/Image.h"
#include "platform/LineRenderer.h"
#include "platform/Node.h"
#include "platform/ParticleBurst.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "play/LetterObj.h"
#include "play/LetterObjManager.h"
#include "play/LetterShowObj.h"
#include "play/LettersSelected.h"
#include "play/Trail.h"
#include "progression/GraphicChangeColorFollowTheme.h"
#include "progression/ThemeBuilder.h"
#include "ui/BuildKit.h"
#include "ui/CurveMove.h"
#include "ui/DestroyByTime.h"
#include "ui/FadeTween.h"
#include "ui/PoolsManager.h"

namespace {

using ww::Color;

// INK is for dark text and the hint badge; AMBER and GLOW are shared by the strip and flying
// tiles, the spark and the win burst, so a change shows in all of them.
const Color INK = Color::FromRgb(0x4A3428);
const Color AMBER = Color::FromRgb(0xF08A2E);
const Color GLOW = Color::FromRgb(0xFFD08A);

// The strip's tints for the endings of a selection: each its own, so they tell apart at a glance.
const Color WRONG = Color::FromRgb(0xF4796B);
const Color ALREADY_FOUND = Color::FromRgb(0xFFD36B);
const Color NEW_EXTRA_WORD = Color::FromRgb(0x7EDC9A);
const Color KNOWN_EXTRA_WORD = Color::FromRgb(0xB9B4C8);
const Color MESSAGE_BACK = Color::FromRgb(0x2A2E5C).WithAlpha(0.82f);

// Seconds a flying spark needs from the magnifier to a letter.
constexpr float TRAIL_EFFECT_SPEED = 2.f;
// Longer than the 0.9 s a burst particle lives at most, so the stars have faded before their node
// goes back to the pool.
constexpr float WIN_BURST_LIFETIME = 1.2f;

// The smallest size a wheel or strip letter shrinks to.
constexpr int LETTER_MIN_SIZE = 16;

// The label starts empty, as the component that owns it writes the letter later. The given size is
// the largest one; the text may shrink from there.
ww::Text& AddLabel(ww::Node& n, int size, Color c) {
    return kit::AddText(n, "", {.size = size, .color = c, .minSize = LETTER_MIN_SIZE});
}

} // namespace

// The proportions follow tileSize: 136 gives a letter size of 84 (136 * 0.62 = 84.32, cut to a
// whole number) and a badge of about 51.7. The number in the node's name is the child count before
// this one is added, so the first letter under an empty parent is "letter0".
LetterObj& WheelBuilder::BuildLetter(ww::Node& parent, float tileSize) {
    ww::Node& root = kit::Child(parent, "letter" + std::to_string(parent.ChildCount()), {tileSize, tileSize});

    ww::Node& tile = kit::StretchChild(root, "tile");
    auto& tileImage = kit::AddImage(tile, Color::White(), ww::ImageShape::RoundedRect, 48);

    // The capitals sit a touch high of the middle otherwise.
    ww::Node& label = kit::StretchChild(root, "label", 8, 10, 8, 6);
    auto& text = AddLabel(label, static_cast<int>(tileSize * 0.62f), INK);

    ww::Node& centre = kit::Child(root, "center", {10, 10});

    // The magnifier's badge: how often the letter is still needed.
    const float badge = tileSize * 0.38f;
    // For a tile of 136 the badge's centre lies 54.4 right of and above the middle and its half
    // width is 25.8, so it sticks out about 12 past the tile's edge at 68.
    ww::Node& hint = kit::Child(root, "hint", {badge, badge}, {tileSize * 0.40f, tileSize * 0.40f});
    auto& badgeImage = kit::AddImage(hint, INK, ww::ImageShape::Circle);
    badgeImage.outlineWidth = 3;
    badgeImage.outlineColor = Color::White();
    ww::Node& count = kit::StretchChild(hint, "count", 4, 4, 4, 4);
    auto& countText = AddLabel(count, static_cast<int>(badge * 0.6f), Color::White());
    // A fresh letter shows no badge; it stays hidden until something activates hintObj.
    hint.SetActive(false);

    return root.AddComponentWith<LetterObj>([&](LetterObj& l) {
        l.blockImage = &tileImage;
        l.letterText = &text;
        l.centerPoint = &centre.Rect();
        l.hintObj = &hint;
        l.selectRemainText = &countText;
        // Theme colour names and not colours, so the component can look them up in the theme; INK
        // is just what the label is built with.
        l.colorTextNormalName = ThemeBuilder::LETTER_NORMAL;
        l.colorTextSelectedName = ThemeBuilder::LETTER_SELECTED;
    });
}

// Serves two sizes, so the corner radius scales with the tile: 0.3 gives 31.2 for a strip tile of
// 104 and 45 for a flying tile of 150, and both keep the same look.
LetterShowObj& WheelBuilder::BuildLetterShow(ww::Node& parent, float size) {
    ww::Node& root = kit::Child(parent, "letterShow" + std::to_string(parent.ChildCount()), {size, size});
    // One opacity for block and letter together. It is not among the links set below, so code that
    // fades the tile has to take it from the node.
    root.AddComponent<ww::CanvasGroup>();

    ww::Node& block = kit::StretchChild(root, "block");
    auto& blockImage = kit::AddImage(block, AMBER, ww::ImageShape::RoundedRect, size * 0.3f);

    ww::Node& label = kit::StretchChild(root, "label");
    auto& text = AddLabel(label, static_cast<int>(size * 0.6f), Color::White());

    ww::Node& centre = kit::Child(root, "center", {10, 10});

    return root.AddComponentWith<LetterShowObj>([&](LetterShowObj& l) {
        l.blockImage = &blockImage;
        l.letterText = &text;
        l.centerPoint = &centre.Rect();
        l.colorTextName = ThemeBuilder::LETTER_SELECTED;
    });
}

ww::Node& WheelBuilder::BuildTrailEffect(ww::Node& parent) {
    ww::Node& spark = kit::Child(parent, "trailEffect" + std::to_string(parent.ChildCount()), {44, 44});
    auto& glow = kit::AddImage(spark, GLOW, ww::ImageShape::Circle);
    kit::SoftShadow(glow, {0, 0}, 22, AMBER.WithAlpha(0.7f));
    spark.AddComponentWith<CurveMove>([](CurveMove& c) { c.speed = TRAIL_EFFECT_SPEED; });
    return spark;
}

// The node itself is just a small anchor for the particles; their reach comes from speed, lifetime
// and gravity.
ww::Node& WheelBuilder::BuildWinBurst(ww::Node& parent) {
    ww::Node& burst = kit::Child(parent, "winBurst" + std::to_string(parent.ChildCount()), {10, 10});
    auto& particles = burst.AddComponent<ww::ParticleBurst>();
    particles.burstCount = 18;
    particles.particleShape = ww::ParticleShape::Star;
    particles.speedMin = 220;
    particles.speedMax = 520;
    particles.lifetimeMin = 0.45f;
    particles.lifetimeMax = 0.9f;
    particles.sizeMin = 18;
    particles.sizeMax = 34;
    // A star shot straight up at 520 turns after 520 / 700, about 0.74 s, so the fastest
    // long-lived ones arc over before their 0.9 s are up.
    particles.gravity = {0, -700};
    particles.startColor = GLOW;
    // Fully transparent at the end, so a star fades away instead of vanishing at once.
    particles.endColor = AMBER.WithAlpha(0.f);
    burst.AddComponentWith<DestroyByTime>([](DestroyByTime& d) {
        d.timeDestroy = WIN_BURST_LIFETIME;
        d.destroyObject = false; // back to the pool
    });
    return burst;
}

// Replaces the four templates; instances a pool has already made keep the size they were built
// with. The sizes are copied into the callbacks because layout may be the default argument, a
// temporary that is gone once the call returns.
void WheelBuilder::SetPoolTemplates(PoolsManager& pools, const WheelLayout& layout) {
    const float tile = layout.tileSize;
    pools.letterObjTemplate.create = [tile](ww::Node& under) -> ww::Node& {
        return BuildLetter(under, tile).GetNode();
    };
    pools.letterObjTemplate.size = {tile, tile};
    const float flying = layout.flyingTileSize;
    pools.letterShowObjTemplate.create = [flying](ww::Node& under) -> ww::Node& {
        return BuildLetterShow(under, flying).GetNode();
    };
    pools.letterShowObjTemplate.size = {flying, flying};
    pools.trailEffectTemplate.create = [](ww::Node& under) -> ww::Node& { return BuildTrailEffect(under); };
    // Repeats the size BuildTrailEffect gives its node, as {10, 10} below repeats BuildWinBurst's;
    // change each pair together.
    pools.trailEffectTemplate.size = {44, 44};
    pools.effectLetterObjWinGameTemplate.create = [](ww::Node& under) -> ww::Node& {
        return BuildWinBurst(under);
    };
    pools.effectLetterObjWinGameTemplate.size = {10, 10};
}

WheelParts WheelBuilder::Build(ww::Scene& scene, ww::Node& parent, const WheelLayout& layout,
                               PoolsManager* pools) {
    (void)scene;
    WheelParts parts;
    // With no manager given the shared one is tried. If there is none either, the wheel and the
    // strip are still built and just the templates are skipped.
    if (!pools)
        pools = PoolsManager::TryInstance();
    if (pools)
        SetPoolTemplates(*pools, layout);

    // The preview strip: a frosted pill that hugs the letters, above the wheel.
    ww::Node& preview = kit::Child(parent, "preview", layout.previewSize, layout.previewPosition);
    auto& group = preview.AddComponent<ww::CanvasGroup>();
    // The strip is for looking at: touches pass through it even while it is fully visible.
    group.blocksRaycasts = false;
    auto& fade = preview.AddComponentWith<FadeTween>([&](FadeTween& f) { f.target = &group; });
    ww::Node& background = kit::Child(preview, "background", layout.previewSize);
    auto& backgroundImage = kit::AddImage(background, Color::White(), ww::ImageShape::RoundedRect, 44);
    ww::Node& container = kit::Child(preview, "container", {layout.previewTileSize, layout.previewTileSize});
    auto& row = container.AddComponent<ww::HorizontalLayoutGroup>();
    row.spacing = 10;
    row.childAlignment = ww::Alignment::MiddleCenter;
    // The row's width follows its tiles: five tiles of 104 with four gaps of 10 make 560.
    row.fitWidth = true;
    const float stripTile = layout.previewTileSize;
    // The message stands over the strip and goes where it goes, but keeps its own opacity: it stays
    // readable while the strip fades.
    ww::Node& message = kit::Child(preview, "message", layout.messageSize, layout.messagePosition);
    auto& messageGroup = message.AddComponent<ww::CanvasGroup>();
    messageGroup.blocksRaycasts = false;
    messageGroup.ignoreParentGroups = true;
    messageGroup.alpha = 0.f;
    // A corner radius of half the height gives round ends: 38 for the default height of 76.
    auto& messagePill =
        kit::AddImage(message, MESSAGE_BACK, ww::ImageShape::RoundedRect, layout.messageSize.y / 2);
    kit::SoftShadow(messagePill, {0, -6}, 16, Color{0.05f, 0.05f, 0.15f, 0.3f});
    ww::Node& messageLabel = kit::StretchChild(message, "label", 24, 6, 24, 6);
    ww::Text& messageText =
        kit::AddText(messageLabel, "", {.size = 44, .color = Color::White(), .minSize = 28});
    parts.lettersSelected = &preview.AddComponentWith<LettersSelected>([&](LettersSelected& s) {
        // This callback is stored and runs after Build has returned, so it copies stripTile. The
        // setup around it may capture by reference, since it runs before AddComponentWith returns.
        s.letterShowTemplate.create = [stripTile](ww::Node& under) -> ww::Node& {
            return BuildLetterShow(under, stripTile).GetNode();
        };
        s.letterShowTemplate.size = {stripTile, stripTile};
        s.lettersContainer = &container;
        s.fadeTween = &fade;
        s.boardSelectWord = &backgroundImage;
        s.colorSelectWrong = WRONG;
        s.colorAlreadyFound = ALREADY_FOUND;
        s.colorNewExtraWord = NEW_EXTRA_WORD;
        s.colorKnownExtraWord = KNOWN_EXTRA_WORD;
        s.messageText = &messageText;
        s.messageGroup = &messageGroup;
        // With the default layout (132 - 104) * 0.5 + 6 = 20: the strip's own margin around a tile
        // plus 6 more.
        s.backgroundPadding = (layout.previewSize.y - stripTile) * 0.5f + 6.f;
    });
    parts.preview = &preview;
    parts.previewBackground = &background;
    parts.previewContainer = &container;
    parts.previewMessage = &message;

    // The wheel: a translucent disc that takes the touches, the line under the letters, the letters.
    ww::Node& wheel =
        kit::Child(parent, "wheel", {layout.discDiameter, layout.discDiameter}, layout.wheelPosition);
    auto& disc = kit::AddImage(wheel, Color::White().WithAlpha(0.30f), ww::ImageShape::Circle, 0, true);
    disc.outlineWidth = 3;
    disc.outlineColor = Color::White().WithAlpha(0.45f);
    kit::SoftShadow(disc, {0, -10}, 36, {0.25f, 0.10f, 0.15f, 0.18f});
    wheel.AddComponentWith<GraphicChangeColorFollowTheme>([](GraphicChangeColorFollowTheme& g) {
        g.themeColorName = ThemeBuilder::WHEEL_DISC;
        // Asks for the disc's own opacity of 0.30 to be kept when the theme colours it, so the
        // disc stays translucent in every theme.
        g.useAlphaOfGraphic = true;
    });

    // Made before the letters container, since the order of the siblings puts the line beneath the
    // letters.
    ww::Node& trailNode = kit::StretchChild(wheel, "trail");
    auto& line = trailNode.AddComponent<ww::LineRenderer>();
    // The line's points are world positions, the same units as the manager's radius below.
    line.useWorldSpace = true;
    parts.trail = &trailNode.AddComponentWith<Trail>([&](Trail& t) { t.lineRenderer = &line; });

    ww::Node& letters = kit::StretchChild(wheel, "letters");
    ww::Node& touch = kit::Child(wheel, "touchPoint", {10, 10});

    // Added after the trail and the containers, because it takes parts.trail, which would still be
    // null earlier.
    parts.manager = &wheel.AddComponentWith<LetterObjManager>([&](LetterObjManager& m) {
        m.radius = layout.radius;
        m.touchPoint = &touch;
        m.lettersContainer = &letters;
        m.trail = parts.trail;
    });
    parts.wheel = &wheel;
    parts.letters = &letters;
    parts.touchPoint = &touch;
    return parts;
}
