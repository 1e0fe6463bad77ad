#include "progression/ThemeBuilder.h"

#include "platform/Image.h"
#include "platform/Node.h"
#include "progression/ThemeManager.h"
#include "ui/BuildKit.h"
#include "ui/GameScreenObj.h"
#include "ui/LevelsScreenObj.h"
#include "ui/MenuScreenObj.h"
#include "ui/SceneContext.h"

namespace {

using ww::Color;

// Sunset over sand: apricot light falling into a dusty plum evening, cream tiles with brown ink, and
// a glowing amber for everything the finger touches.
const Color INK = Color::FromRgb(0x4A3428);
// Letters on the amber tiles: a deeper brown, since white on amber stays under 3:1.
const Color INK_ON_AMBER = Color::FromRgb(0x3A2318);
const Color CREAM_TOP = Color::FromRgb(0xFFFBF4);
const Color CREAM_BOTTOM = Color::FromRgb(0xF3E4CF);
const Color AMBER_TOP = Color::FromRgb(0xFFB65C);
const Color AMBER_BOTTOM = Color::FromRgb(0xEE7F2D);
const Color AMBER_LINE = Color::FromRgb(0xF59A3A);
const Color SKY_TOP = Color::FromRgb(0xF7C9A0);
const Color SKY_BOTTOM = Color::FromRgb(0x8E5E86);
// Corner radius of the letter tiles (canvas pixels): a 136 px wheel tile with this corner reaches at
// most 76 px from its centre, inside the wheel's 77 px hit distance.
constexpr float TILE_CORNER = 48;

ThemeImage Picture(ww::ImageShape shape, float radius, Color top, Color bottom) {
    ThemeImage i;
    i.set = true;
    i.shape = shape;
    i.cornerRadius = radius;
    i.color = Color::White();
    i.gradientTop = top;
    i.gradientBottom = bottom;
    return i;
}

ww::DropShadow Shadow(ww::Vec2 offset, float blur, float alpha) {
    ww::DropShadow s;
    s.enabled = true;
    s.offset = offset;
    s.blur = blur;
    s.color = {0.29f, 0.13f, 0.08f, alpha};
    return s;
}

} // namespace

ThemeImage ThemeBuilder::MenuBackground() {
    return Picture(ww::ImageShape::Rect, 0, Color::FromRgb(0xFAD7B5), Color::FromRgb(0xA46E8F));
}

ThemeImage ThemeBuilder::PlayingBackground() {
    return Picture(ww::ImageShape::Rect, 0, SKY_TOP, SKY_BOTTOM);
}

ThemeData ThemeBuilder::DefaultTheme() {
    ThemeData t;
    t.themeName = "Sunset";
    t.themeOwnedFirstLoginGame = true;
    t.themeIcon = Picture(ww::ImageShape::RoundedRect, 28, SKY_TOP, SKY_BOTTOM);

    // A board cell waiting for its letter: warm paper, a light rim and a soft shadow.
    t.blockEmpty =
        Picture(ww::ImageShape::RoundedRect, 26, Color::FromRgba(0xFFF7EBE6), Color::FromRgba(0xF1E4D2E6));
    t.blockEmpty.outlineWidth = 2;
    t.blockEmpty.outlineColor = Color::FromRgba(0xFFFFFF80);
    t.blockEmpty.shadow = Shadow({0, -6}, 14, 0.22f);

    // Wheel letters: soft cream pebbles (rounded squares, so that the same amber tile can also land
    // on a square board cell); taken ones glow amber.
    t.blockNormal = Picture(ww::ImageShape::RoundedRect, TILE_CORNER, CREAM_TOP, CREAM_BOTTOM);
    t.blockNormal.shadow = Shadow({0, -7}, 16, 0.28f);
    t.blockNormal.outlineWidth = 2;
    t.blockNormal.outlineColor = Color::FromRgba(0xFFFFFFB0);
    t.blockSelected = Picture(ww::ImageShape::RoundedRect, TILE_CORNER, AMBER_TOP, AMBER_BOTTOM);
    t.blockSelected.shadow = Shadow({0, -7}, 18, 0.32f);
    t.blockSelected.outlineWidth = 3;
    t.blockSelected.outlineColor = Color::FromRgba(0xFFE2B380);

    // The preview strip: a frosted pill; its tiles are amber like the taken wheel letters.
    t.boardSelectWord =
        Picture(ww::ImageShape::RoundedRect, 44, Color::FromRgba(0xFFFFFF8C), Color::FromRgba(0xFFF3E366));
    t.boardSelectWord.shadow = Shadow({0, -5}, 18, 0.16f);

    t.letterObjMaxFontSize = 96;
    t.fontNormal.bold = true;
    t.fontSelected.bold = true;
    t.fontNormal.display = true;
    t.fontSelected.display = true;
    t.letterOffSetMin = {4, 4};
    t.letterOffSetMax = {-4, -4};

    t.trail.startColor = AMBER_LINE.WithAlpha(0.95f);
    t.trail.endColor = Color::FromRgb(0xFFC46B).WithAlpha(0.9f);
    t.trail.width = 26;

    t.themesColorDataList = {
        {LETTER_NORMAL, INK},
        {LETTER_SELECTED, INK_ON_AMBER},
        {"text_dark", INK},
        {"text_light", Color::FromRgb(0xFFF8EE)},
        {"accent", AMBER_BOTTOM},
        {"gold", Color::FromRgb(0xFFC93C)},
        {"button_claim", Color::FromRgb(0x4CAF7A)},
        {"wheel_disc", Color::FromRgba(0xFFFFFF4D)},
    };
    return t;
}

ThemeManager& ThemeBuilder::Build(ww::Scene& scene, ww::Node& parent, ww::Image* background) {
    (void)scene;
    ww::Node& node = parent.AddChild("themeManager");
    return node.AddComponentWith<ThemeManager>([&](ThemeManager& m) {
        m.allThemes = {DefaultTheme()};
        m.backGroundMenu = MenuBackground();
        m.backGroundPlaying = PlayingBackground();
        m.themeImage = background;
    });
}

ThemeManager& ThemeBuilder::Add(SceneContext& context) {
    MenuBackground().ApplyTo(context.background);
    ThemeManager& theme = Build(context.scene, context.managers, &context.background);
    kit::Keep(theme.GetNode(), context.menu.onShown.Subscribe([&theme] { theme.ChangeTheme(true); }));
    kit::Keep(theme.GetNode(), context.gameScreen.onShown.Subscribe([&theme] { theme.ChangeTheme(false); }));
    kit::Keep(theme.GetNode(), context.levelsScreen.onShown.Subscribe([&theme] { theme.ChangeTheme(true); }));
    return theme;
}
