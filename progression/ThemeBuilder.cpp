#include "progression/ThemeBuilder.h"

#include <string>

#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/ScreenNavigator.h"
#include "platform/Text.h"
#include "progression/GraphicChangeColorFollowTheme.h"
#include "progression/ThemeItem.h"
#include "progression/ThemeManager.h"
#include "progression/ThemeScreenObj.h"
#include "services/LocalizedKit.h"
#include "ui/BuildKit.h"
#include "ui/GameScreenObj.h"
#include "ui/LevelsScreenObj.h"
#include "ui/MenuScreenObj.h"
#include "ui/PopupKit.h"
#include "ui/SceneContext.h"
#include "ui/SceneFrameBuilder.h"
#include "ui/ScreenFader.h"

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

ww::DropShadow Shadow(ww::Vec2 offset, float blur, float alpha, Color tint = {0.29f, 0.13f, 0.08f, 1}) {
    ww::DropShadow s;
    s.enabled = true;
    s.offset = offset;
    s.blur = blur;
    s.color = tint.WithAlpha(alpha);
    return s;
}

// What sets one of the player's themes apart: its sky, its tiles, its inks and its trail. Every ink
// keeps 4.5:1 with both ends of the tile it is written on (the legibility test checks each theme).
struct Palette {
    const char* name;
    const char* nameKey;
    Color skyTop, skyBottom;   // the play screen's background
    Color menuTop, menuBottom; // the menu screens' background
    Color tileTop, tileBottom, ink;
    Color takenTop, takenBottom, takenEdge, takenInk;
    Color cellTop, cellBottom; // an empty board cell (translucent)
    Color found, foundInk;     // a filled board cell
    Color trail, trailEnd;
    Color shadow; // the tint of every soft shadow
    Color accent, claim, disc;
    Color bokeh; // the soft lights of the theme's backdrop
};

ThemeData FromPalette(const Palette& p) {
    ThemeData t;
    t.themeName = p.name;
    t.themeNameKey = p.nameKey;
    t.themeOwnedFirstLoginGame = true;
    t.themeIcon = Picture(ww::ImageShape::RoundedRect, 32, p.skyTop, p.skyBottom);
    t.blockEmpty = Picture(ww::ImageShape::RoundedRect, 26, p.cellTop, p.cellBottom);
    t.blockEmpty.outlineWidth = 2;
    t.blockEmpty.outlineColor = Color::FromRgba(0xFFFFFF80);
    t.blockEmpty.shadow = Shadow({0, -6}, 14, 0.22f, p.shadow);
    t.blockNormal = Picture(ww::ImageShape::RoundedRect, TILE_CORNER, p.tileTop, p.tileBottom);
    t.blockNormal.shadow = Shadow({0, -7}, 16, 0.28f, p.shadow);
    t.blockNormal.outlineWidth = 2;
    t.blockNormal.outlineColor = Color::FromRgba(0xFFFFFFB0);
    t.blockSelected = Picture(ww::ImageShape::RoundedRect, TILE_CORNER, p.takenTop, p.takenBottom);
    t.blockSelected.shadow = Shadow({0, -7}, 18, 0.32f, p.shadow);
    t.blockSelected.outlineWidth = 3;
    t.blockSelected.outlineColor = p.takenEdge;
    t.boardSelectWord =
        Picture(ww::ImageShape::RoundedRect, 44, Color::FromRgba(0xFFFFFF8C), p.tileBottom.WithAlpha(0.4f));
    t.boardSelectWord.shadow = Shadow({0, -5}, 18, 0.16f, p.shadow);
    t.letterObjMaxFontSize = 96;
    t.fontNormal = t.fontSelected = {true, true};
    t.letterOffSetMin = {4, 4};
    t.letterOffSetMax = {-4, -4};
    t.trail.startColor = p.trail.WithAlpha(0.95f);
    t.trail.endColor = p.trailEnd.WithAlpha(0.9f);
    t.trail.width = 26;
    t.themesColorDataList = {
        {ThemeBuilder::LETTER_NORMAL, p.ink},
        {ThemeBuilder::LETTER_SELECTED, p.takenInk},
        {"text_dark", p.ink},
        {"text_light", Color::FromRgb(0xFFFFFF)},
        {"accent", p.accent},
        {"gold", Color::FromRgb(0xFFC93C)},
        {"button_claim", p.claim},
        {ThemeBuilder::WHEEL_DISC, p.disc},
        {ThemeBuilder::CELL_FOUND, p.found},
        {ThemeBuilder::CELL_LETTER, p.foundInk},
        {ThemeBuilder::BOKEH, p.bokeh},
    };
    t.backGroundMenu = Picture(ww::ImageShape::Rect, 0, p.menuTop, p.menuBottom);
    t.backGroundPlaying = Picture(ww::ImageShape::Rect, 0, p.skyTop, p.skyBottom);
    return t;
}

// Meadow: spring grass under a pale morning sky; mint tiles, pine-green ink.
const Palette MEADOW = {
    .name = "Meadow",
    .nameKey = "theme_meadow",
    .skyTop = Color::FromRgb(0xE4F5E1),
    .skyBottom = Color::FromRgb(0x5E9F86),
    .menuTop = Color::FromRgb(0xEAF7DF),
    .menuBottom = Color::FromRgb(0x6FAA8F),
    .tileTop = Color::FromRgb(0xFFFFFF),
    .tileBottom = Color::FromRgb(0xEAF5E8),
    .ink = Color::FromRgb(0x234A3B),
    .takenTop = Color::FromRgb(0x8FE0AE),
    .takenBottom = Color::FromRgb(0x4DB884),
    .takenEdge = Color::FromRgba(0xD9FBE6A0),
    .takenInk = Color::FromRgb(0x0E3022),
    .cellTop = Color::FromRgba(0xFFFFFFE0),
    .cellBottom = Color::FromRgba(0xE9F6EADC),
    .found = Color::FromRgb(0x9DE3B6),
    .foundInk = Color::FromRgb(0x173A2C),
    .trail = Color::FromRgb(0x3FAF78),
    .trailEnd = Color::FromRgb(0x8FE0AE),
    .shadow = {0.06f, 0.22f, 0.15f, 1},
    .accent = Color::FromRgb(0x2F9E6B),
    .claim = Color::FromRgb(0x2F9E6B),
    .disc = Color::FromRgba(0xFFFFFF4D),
    .bokeh = Color::FromRgba(0xFFFFFF26),
};

// Ocean: a bright shore fading into deep water; white pebbles, sea-blue taken tiles, navy ink.
const Palette OCEAN = {
    .name = "Ocean",
    .nameKey = "theme_ocean",
    .skyTop = Color::FromRgb(0xDDF1FA),
    .skyBottom = Color::FromRgb(0x3F7FB2),
    .menuTop = Color::FromRgb(0xE2F3FB),
    .menuBottom = Color::FromRgb(0x4F8CBC),
    .tileTop = Color::FromRgb(0xFFFFFF),
    .tileBottom = Color::FromRgb(0xE6F1FA),
    .ink = Color::FromRgb(0x1B3857),
    .takenTop = Color::FromRgb(0x85D3F6),
    .takenBottom = Color::FromRgb(0x47A5E0),
    .takenEdge = Color::FromRgba(0xD6F1FFA0),
    .takenInk = Color::FromRgb(0x0A2540),
    .cellTop = Color::FromRgba(0xFFFFFFE0),
    .cellBottom = Color::FromRgba(0xE5F1FADC),
    .found = Color::FromRgb(0x9BD8F6),
    .foundInk = Color::FromRgb(0x12304C),
    .trail = Color::FromRgb(0x2E8FD0),
    .trailEnd = Color::FromRgb(0x85D3F6),
    .shadow = {0.04f, 0.14f, 0.28f, 1},
    .accent = Color::FromRgb(0x2E8FD0),
    .claim = Color::FromRgb(0x2BA37A),
    .disc = Color::FromRgba(0xFFFFFF4D),
    .bokeh = Color::FromRgba(0xFFFFFF24),
};

// Lavender: a field at dusk; lilac tiles and a deep violet ink.
const Palette LAVENDER = {
    .name = "Lavender",
    .nameKey = "theme_lavender",
    .skyTop = Color::FromRgb(0xEFE6F8),
    .skyBottom = Color::FromRgb(0x7A66AE),
    .menuTop = Color::FromRgb(0xF2EAF9),
    .menuBottom = Color::FromRgb(0x8672B8),
    .tileTop = Color::FromRgb(0xFFFFFF),
    .tileBottom = Color::FromRgb(0xF0E9F8),
    .ink = Color::FromRgb(0x3A2C5C),
    .takenTop = Color::FromRgb(0xD0B5F5),
    .takenBottom = Color::FromRgb(0xA582E4),
    .takenEdge = Color::FromRgba(0xF0E4FFA0),
    .takenInk = Color::FromRgb(0x1C0D33),
    .cellTop = Color::FromRgba(0xFFFFFFE0),
    .cellBottom = Color::FromRgba(0xF0E9F8DC),
    .found = Color::FromRgb(0xD3BDF5),
    .foundInk = Color::FromRgb(0x27184A),
    .trail = Color::FromRgb(0x8F68D8),
    .trailEnd = Color::FromRgb(0xD0B5F5),
    .shadow = {0.16f, 0.09f, 0.28f, 1},
    .accent = Color::FromRgb(0x8F68D8),
    .claim = Color::FromRgb(0x3FA57E),
    .disc = Color::FromRgba(0xFFFFFF4D),
    .bokeh = Color::FromRgba(0xFFFFFF26),
};

// Blossom: cherry trees in April; pale petals, rose taken tiles, a dark plum ink.
const Palette BLOSSOM = {
    .name = "Blossom",
    .nameKey = "theme_blossom",
    .skyTop = Color::FromRgb(0xFDE9EE),
    .skyBottom = Color::FromRgb(0xC07290),
    .menuTop = Color::FromRgb(0xFEEDF1),
    .menuBottom = Color::FromRgb(0xC97D99),
    .tileTop = Color::FromRgb(0xFFFFFF),
    .tileBottom = Color::FromRgb(0xFBEDF1),
    .ink = Color::FromRgb(0x5A2A3D),
    .takenTop = Color::FromRgb(0xFFAFC6),
    .takenBottom = Color::FromRgb(0xF27594),
    .takenEdge = Color::FromRgba(0xFFE3ECA0),
    .takenInk = Color::FromRgb(0x3A0E1F),
    .cellTop = Color::FromRgba(0xFFFFFFE0),
    .cellBottom = Color::FromRgba(0xFBEDF1DC),
    .found = Color::FromRgb(0xFFBDCF),
    .foundInk = Color::FromRgb(0x47182B),
    .trail = Color::FromRgb(0xEC6A8C),
    .trailEnd = Color::FromRgb(0xFFAFC6),
    .shadow = {0.28f, 0.08f, 0.15f, 1},
    .accent = Color::FromRgb(0xE0587F),
    .claim = Color::FromRgb(0x3FA57E),
    .disc = Color::FromRgba(0xFFFFFF4D),
    .bokeh = Color::FromRgba(0xFFFFFF2E),
};

// Arena, the versus theme: a cool stadium sky at night's edge with golden taken tiles.
const Palette ARENA = {
    .name = "Arena",
    .nameKey = "theme_arena",
    .skyTop = Color::FromRgb(0xE4E8FC),
    .skyBottom = Color::FromRgb(0x4A55A6),
    .menuTop = Color::FromRgb(0xE6E9FC),
    .menuBottom = Color::FromRgb(0x5661B0),
    .tileTop = Color::FromRgb(0xFFFFFF),
    .tileBottom = Color::FromRgb(0xE9ECFA),
    .ink = Color::FromRgb(0x22285A),
    .takenTop = Color::FromRgb(0xFFD66E),
    .takenBottom = Color::FromRgb(0xF5A623),
    .takenEdge = Color::FromRgba(0xFFF0C4A0),
    .takenInk = Color::FromRgb(0x3A2400),
    .cellTop = Color::FromRgba(0xFFFFFFE0),
    .cellBottom = Color::FromRgba(0xE9ECFADC),
    .found = Color::FromRgb(0xFFD66E),
    .foundInk = Color::FromRgb(0x3A2400),
    .trail = Color::FromRgb(0xF5A623),
    .trailEnd = Color::FromRgb(0xFFD66E),
    .shadow = {0.08f, 0.10f, 0.30f, 1},
    .accent = Color::FromRgb(0xF5A623),
    .claim = Color::FromRgb(0x2BA37A),
    .disc = Color::FromRgba(0xFFFFFF4D),
    .bokeh = Color::FromRgba(0xFFFFFF24),
};

// A theme's backdrop decoration: a few soft lights spread over the window (their places are shares
// of the window, so they spread on any shape). Drawn over the shared background, under the screens.
ww::Node& BuildBokeh(ww::Node& background, const std::string& name, Color light) {
    ww::Node& decor = kit::StretchChild(background, name);
    struct Light {
        float x, y, size;
    };
    const Light lights[] = {
        {0.12f, 0.78f, 260}, {0.86f, 0.66f, 340}, {0.2f, 0.32f, 380}, {0.9f, 0.18f, 300}, {0.55f, 0.5f, 180}};
    int i = 0;
    for (const Light& l : lights) {
        ww::Node& n = decor.AddChild("light_" + std::to_string(i++));
        n.Rect().SetAnchors({l.x, l.y}, {l.x, l.y});
        n.Rect().SetSizeDelta({l.size, l.size});
        n.Rect().SetAnchoredPosition({0, 0});
        auto& image = kit::AddImage(n, light, ww::ImageShape::Circle);
        kit::SoftShadow(image, {0, 0}, l.size * 0.25f, light);
        n.AddComponentWith<GraphicChangeColorFollowTheme>(
            [](GraphicChangeColorFollowTheme& g) { g.themeColorName = ThemeBuilder::BOKEH; });
    }
    decor.SetActive(false);
    return decor;
}

constexpr float ROW_WIDTH = 1000, ROW_HEIGHT = 280, ROW_SPACING = 24;
constexpr float TITLE_Y = 960 - SceneFrameBuilder::HEADER_HEIGHT - 70; // from the screen's middle
constexpr float LIST_TOP = SceneFrameBuilder::HEADER_HEIGHT + 150, LIST_BOTTOM = 30;
const Color HIGHLIGHT = Color::FromRgb(0xFFB347);
const Color SELECTED_PILL = Color::FromRgb(0x1A7F67);
const Color SELECT_PILL = Color::FromRgb(0xEEE7F5);

// One row of the themes screen: the card, the theme's picture with its miniature board and wheel, the
// name and the selected / select mark; the whole row is the button.
ThemeItem& BuildThemeItem(ww::Node& parent) {
    ww::Node& node = parent.AddChild("theme");
    node.Rect().SetCentered({ROW_WIDTH, ROW_HEIGHT});
    kit::AddImage(node, Color::FromRgba(0x00000001), ww::ImageShape::RoundedRect, 44,
                  true); // takes the press
    // The own highlight: a warm rim around the card, behind it.
    ww::Node& highlight = kit::StretchChild(node, "highlight", -9, -9, -9, -9);
    auto& rim = kit::AddImage(highlight, HIGHLIGHT, ww::ImageShape::RoundedRect, 52);
    kit::SoftShadow(rim, {0, 0}, 16, HIGHLIGHT.WithAlpha(0.6f));
    ww::Node& cardNode = kit::StretchChild(node, "card");
    auto& card = kit::AddGradient(cardNode, PopupKit::CARD_TOP, PopupKit::CARD_BOTTOM,
                                  ww::ImageShape::RoundedRect, 44);
    kit::SoftShadow(card, {0, -8}, 18, PopupKit::SHADOW_TINT.WithAlpha(0.22f));

    // The picture: the theme's sky with three board cells (one filled) and three wheel tiles.
    ww::Node& icon = kit::Child(node, "icon", {236, 236}, {-362, 0});
    auto& iconImage = kit::AddImage(icon, Color::White(), ww::ImageShape::RoundedRect, 32);
    std::vector<ww::Image*> cells;
    ww::Image* foundCell = nullptr;
    ww::Text* foundLetter = nullptr;
    for (int i = 0; i < 3; ++i) {
        ww::Node& c = kit::Child(icon, "cell_" + std::to_string(i), {58, 58}, {(i - 1) * 64.f, 52});
        cells.push_back(&kit::AddImage(c, Color::White(), ww::ImageShape::RoundedRect, 14));
        if (i == 1) {
            ww::Node& f = kit::StretchChild(c, "found", 3, 3, 3, 3);
            foundCell = &kit::AddImage(f, Color::White(), ww::ImageShape::RoundedRect, 12);
            foundLetter = &kit::AddText(kit::StretchChild(f, "letter"), "A", {.size = 40, .minSize = 40});
        }
    }
    std::vector<ww::Image*> tiles;
    std::vector<ww::Text*> letters;
    const char* tileLetters[] = {"W", "O", "R"};
    for (int i = 0; i < 3; ++i) {
        ww::Node& t = kit::Child(icon, "tile_" + std::to_string(i), {64, 64}, {(i - 1) * 72.f, -48});
        tiles.push_back(&kit::AddImage(t, Color::White(), ww::ImageShape::RoundedRect, 22));
        letters.push_back(
            &kit::AddText(kit::StretchChild(t, "letter"), tileLetters[i], {.size = 40, .minSize = 40}));
    }

    ww::Node& nameNode = kit::Child(node, "name", {600, 96}, {110, 52});
    auto& name = kit::AddText(nameNode, "", {.size = 66, .color = PopupKit::INK, .minSize = 36});
    name.alignment = ww::Alignment::MiddleLeft;
    auto pill = [&](const char* id, Color face, Color ink, ww::Text*& label) -> ww::Node& {
        ww::Node& p = kit::Child(node, id, {330, 96}, {-25, -60});
        kit::AddImage(p, face, ww::ImageShape::RoundedRect, 48);
        label = &kit::AddText(kit::StretchChild(p, "label", 24, 8, 24, 8), "",
                              {.size = 46, .color = ink, .minSize = 30});
        return p;
    };
    ww::Text* selectedText = nullptr;
    ww::Text* selectText = nullptr;
    ww::Node& selected = pill("selected", SELECTED_PILL, Color::White(), selectedText);
    ww::Node& select = pill("select", SELECT_PILL, PopupKit::INK, selectText);

    auto& press = node.AddComponent<ww::Button>();
    press.transition = ww::Button::Transition::Scale;
    auto& item = node.AddComponentWith<ThemeItem>([&](ThemeItem& r) {
        r.themeIconImage = &iconImage;
        r.highLightObj = &highlight;
        r.themeNameText = &name;
        r.selectedObj = &selected;
        r.selectObj = &select;
        r.selectedText = selectedText;
        r.selectText = selectText;
        r.previewCells = cells;
        r.previewFoundCell = foundCell;
        r.previewFoundLetter = foundLetter;
        r.previewTiles = tiles;
        r.previewLetters = letters;
    });
    ThemeItem* target = &item;
    PopupKit::OnClick(press, [target] { target->OnEventThemeClicked(); });
    return item;
}

// The screen "themes": its title, the list from under the title to the bottom edge, and the frame that
// glides over the rows.
ThemeScreenObj& BuildThemeScreen(SceneContext& context, ThemeManager& manager) {
    ww::Node& screenNode = context.root.AddChild(ThemeScreenObj::SCREEN_ID);
    screenNode.Rect().SetAnchors({0.5f, 0}, {0.5f, 1});
    screenNode.Rect().SetPivot({0.5f, 0.5f});
    screenNode.Rect().SetSizeDelta({SceneFrameBuilder::COLUMN_WIDTH, 0});
    // Under the header, which the frame builder made before the features: the header draws over it.
    screenNode.SetSiblingIndex(context.header.SiblingIndex());
    auto& group = screenNode.AddComponent<ww::CanvasGroup>();
    auto& screen = screenNode.AddComponent<ThemeScreenObj>();

    ww::Node& titleNode = kit::Child(screenNode, "title", {900, 120}, {0, TITLE_Y});
    kit::PinToTop(titleNode);
    LocalizedKit::Localize(
        kit::AddText(titleNode, "Themes", {.size = 84, .color = PopupKit::INK, .minSize = 48}), "themes");

    ww::Node& view = kit::Child(screenNode, "list", {ROW_WIDTH + 40, 1400});
    kit::StretchVertically(view, ROW_WIDTH + 40, 0, LIST_BOTTOM, LIST_TOP);
    const kit::VerticalList list = kit::MakeVerticalList(view, ROW_SPACING, 24, 24);
    ww::Node& content = *list.content;
    auto& scroll = *list.scroll;

    // The frame: a ring the size of a row, over the rows, shown only while it glides.
    ww::Node& frame = kit::Child(view, "frame", {ROW_WIDTH + 12, ROW_HEIGHT + 12});
    auto& frameGlow = kit::AddImage(frame, HIGHLIGHT.WithAlpha(0.3f), ww::ImageShape::RoundedRect, 50);
    frameGlow.outlineWidth = 8;
    frameGlow.outlineColor = Color::White();
    frame.SetActive(false);

    screen.itemTemplate.size = {ROW_WIDTH, ROW_HEIGHT};
    screen.itemTemplate.create =
        [](ww::Node& parent) -> ScrollRectFrameWork::ExpandableListItem<ThemeData*>& {
        return BuildThemeItem(parent);
    };
    screen.themeHighLightObj = &frame;
    screen.themeContainer = &content;
    screen.themeScrollRect = &scroll;
    manager.themeHighLight = &frame;

    context.navigator.Register(screen);
    if (ScreenFader* fader = ScreenFader::TryInstance())
        fader->AddScreen(ThemeScreenObj::SCREEN_ID, group);
    screenNode.SetActive(false);
    return screen;
}

// The menu's way to the themes: a round palette button at the bottom right (the leaderboard's trophy
// stands at the bottom left).
void BuildMenuButton(SceneContext& context) {
    ww::Node& node = kit::Child(context.menuNode, "themes", {150, 150}, {430, -820});
    kit::PinToBottom(node);
    auto& face = kit::AddGradient(node, Color::FromRgb(0xA99BF5), Color::FromRgb(0x6E5BD6),
                                  ww::ImageShape::Circle, 0, true);
    face.outlineWidth = 4;
    face.outlineColor = Color::FromRgba(0xFFFFFFB0);
    kit::SoftShadow(face, {0, -6}, 14, PopupKit::SHADOW_TINT.WithAlpha(0.3f));
    kit::AddSprite(kit::StretchChild(node, "icon", 30, 30, 30, 30), "palette");
    auto& button = node.AddComponent<ww::Button>();
    button.transition = ww::Button::Transition::Scale;
    ww::ScreenNavigator* nav = &context.navigator;
    PopupKit::OnClick(button, [nav] { nav->Show(ThemeScreenObj::SCREEN_ID); });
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
    t.themeNameKey = "theme_sunset";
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
        {WHEEL_DISC, Color::FromRgba(0xFFFFFF4D)},
        // The board's filled cells, as the board is built.
        {CELL_FOUND, Color::FromRgb(0xF6B54A)},
        {CELL_LETTER, Color::FromRgb(0x3B2F2A)},
        {BOKEH, Color::FromRgba(0xFFFFFF26)},
    };
    return t;
}

std::vector<ThemeData> ThemeBuilder::AllThemes() {
    return {DefaultTheme(),        FromPalette(MEADOW),  FromPalette(OCEAN),
            FromPalette(LAVENDER), FromPalette(BLOSSOM), FromPalette(ARENA)};
}

ThemeManager& ThemeBuilder::Build(ww::Scene& scene, ww::Node& parent, ww::Image* background) {
    (void)scene;
    ww::Node& node = parent.AddChild("themeManager");
    return node.AddComponentWith<ThemeManager>([&](ThemeManager& m) {
        m.allThemes = AllThemes();
        m.backGroundMenu = MenuBackground();
        m.backGroundPlaying = PlayingBackground();
        m.themeImage = background;
    });
}

ThemeManager& ThemeBuilder::Add(SceneContext& context) {
    MenuBackground().ApplyTo(context.background);
    ThemeManager& theme = Build(context.scene, context.managers, &context.background);
    // Every theme but the first brings its soft lights over the background.
    for (std::size_t i = 1; i < theme.allThemes.size(); ++i)
        theme.allThemes[i].showObjs = {&BuildBokeh(context.background.GetNode(), "decor_" + std::to_string(i),
                                                   Color::FromRgba(0xFFFFFF26))};
    ThemeScreenObj& screen = BuildThemeScreen(context, theme);
    kit::Keep(theme.GetNode(), screen.onShown.Subscribe([&theme] { theme.ChangeTheme(true); }));
    BuildMenuButton(context);
    // The menu shows the player's own theme again (after a screen that showed one of its own), once the
    // saved theme has been restored: before that the choice is not known yet.
    kit::Keep(theme.GetNode(), context.menu.onShown.Subscribe([&theme] {
        if (theme.IsStarted())
            theme.ChangeTheme(theme.PrevThemeIndex(), MENU_THEME_DURATION);
    }));
    kit::Keep(theme.GetNode(), context.menu.onShown.Subscribe([&theme] { theme.ChangeTheme(true); }));
    kit::Keep(theme.GetNode(), context.gameScreen.onShown.Subscribe([&theme] { theme.ChangeTheme(false); }));
    kit::Keep(theme.GetNode(), context.levelsScreen.onShown.Subscribe([&theme] { theme.ChangeTheme(true); }));
    return theme;
}
