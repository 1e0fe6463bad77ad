/*
 * Assembles the board out of plain nodes and components in code, without any asset file. Build
 * runs once for a board: it stacks a grid layer and a cells layer over the same area, then gives
 * WordNormalMode pointers to both. It also passes two templates whose create callbacks call
 * BuildSlot and BuildCell whenever a slot or a cell is wanted. Within a cell, the order in which
 * children are added is also the order in which they cover each other, so moving a block changes
 * the look.
 */
#include "play/BoardBuilder.h"

#include <string>

#include "core/MonoHandler.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/GridLayoutGroup.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/ParticleBurst.h"
#include "platform/Text.h"
#include "play/LetterSuggestNormalModeObj.h"
#include "play/WordNormalMode.h"
#include "progression/GraphicChangeColorFollowTheme.h"
#include "progression/ThemeBuilder.h"
#include "ui/BuildKit.h"
#include "ui/DestroyByTime.h"

namespace {

// A warm paper tile on the board's glass, with a soft shadow; the theme replaces it when one is set.
const ww::Color TILE = ww::Color::FromRgba(0xFFF7EBE6);
const ww::Color TILE_BOTTOM = ww::Color::FromRgba(0xF1E4D2E6);
// The last byte is the alpha: 0x80 is about half opaque, the 0xE6 of the tile colours about 0.9.
const ww::Color TILE_EDGE = ww::Color::FromRgba(0xFFFFFF80);
const ww::Color INK = ww::Color::FromRgb(0x3B2F2A);
const ww::Color COIN_RIM = ww::Color::FromRgb(0xD08A12);
const ww::Color COIN_FACE = ww::Color::FromRgb(0xFFC93C);
const ww::Color COIN_SHINE = ww::Color::FromRgb(0xFFE79A);
const ww::Color FOUND = ww::Color::FromRgb(0xF6B54A);
const ww::Color FLASH = ww::Color::FromRgb(0xFFE066);

ww::Node& Circle(ww::Node& parent, const std::string& name, ww::Vec2 size, ww::Vec2 pos, ww::Color c) {
    ww::Node& n = kit::Child(parent, name, size, pos);
    kit::AddImage(n, c, ww::ImageShape::Circle);
    return n;
}

} // namespace

ww::Node& BoardBuilder::BuildSlot(ww::Node& parent) {
    // The number is the parent's child count before this slot is added, so the first one under an
    // empty parent is "slot0".
    ww::Node& slot = kit::Child(parent, "slot" + std::to_string(parent.ChildCount()), {CELL_SIZE, CELL_SIZE});
    slot.AddComponent<MonoHandler>();
    return slot;
}

LetterSuggestNormalModeObj& BoardBuilder::BuildCell(ww::Node& parent) {
    const float s = CELL_SIZE;
    ww::Node& cell = kit::Child(parent, "cell" + std::to_string(parent.ChildCount()), {s, s});
    auto& group = cell.AddComponent<ww::CanvasGroup>();

    // The halo a word selected again flashes; behind the tile and transparent at rest.
    ww::Node& flash = kit::Child(cell, "flash", {s + 30, s + 30});
    auto& flashImage = kit::AddImage(flash, FLASH.WithAlpha(0.f), ww::ImageShape::RoundedRect, 36);
    kit::SoftShadow(flashImage, {0, 0}, 24, FLASH.WithAlpha(0.9f));

    // Insets of 6 leave a tile of 138 in a cell of 150, so the 180 wide halo shows 21 pixels
    // around it.
    ww::Node& tile = kit::StretchChild(cell, "tile", 6, 6, 6, 6);
    auto& tileImage = kit::AddGradient(tile, TILE, TILE_BOTTOM, ww::ImageShape::RoundedRect, 26, true);
    tileImage.outlineWidth = 2;
    tileImage.outlineColor = TILE_EDGE;
    kit::SoftShadow(tileImage, {0, -6}, 14, {0.25f, 0.14f, 0.05f, 0.22f});

    // Same insets and corner radius as the tile, so the marker covers it exactly; added before the
    // label, so the letter stays on top.
    ww::Node& found = kit::StretchChild(cell, "found", 6, 6, 6, 6);
    kit::AddImage(found, FOUND, ww::ImageShape::RoundedRect, 26);
    found.AddComponentWith<GraphicChangeColorFollowTheme>(
        [](GraphicChangeColorFollowTheme& g) { g.themeColorName = ThemeBuilder::CELL_FOUND; });
    found.SetActive(false);

    ww::Node& label = kit::StretchChild(cell, "label");
    auto& text = kit::AddText(label, "", {.size = 96, .color = INK, .minSize = 24, .wrap = true});
    label.AddComponentWith<GraphicChangeColorFollowTheme>(
        [](GraphicChangeColorFollowTheme& g) { g.themeColorName = ThemeBuilder::CELL_LETTER; });
    label.SetActive(false);

    // A small gold coin in the tile's upper right corner: rim, face and a shine.
    ww::Node& coin = kit::Child(cell, "coin", {56, 56}, {s * 0.5f - 30, s * 0.5f - 30});
    // The coin's centre is 75 - 30 = 45 from the cell's centre on both axes; with its radius of 28
    // it reaches 73, past the tile's edge at 69 but inside the cell's at 75.
    Circle(coin, "rim", {56, 56}, {0, 0}, COIN_RIM);
    // Raised by 1, so the rim shows 5 pixels above the face and 7 below, which gives the coin some
    // thickness.
    Circle(coin, "face", {44, 44}, {0, 1}, COIN_FACE);
    Circle(coin, "shine", {16, 16}, {-8, 9}, COIN_SHINE);
    coin.SetActive(false);

    auto& button = cell.AddComponent<ww::Button>();
    // The button itself changes no colours on a press, leaving the cell's look to the cell
    // component.
    button.transition = ww::Button::Transition::None;
    // These pointers lead to this cell's own children and components, so they hold only as long as
    // those do.
    return cell.AddComponentWith<LetterSuggestNormalModeObj>([&](LetterSuggestNormalModeObj& c) {
        c.blockEmptyImage = &tileImage;
        c.flashImage = &flashImage;
        c.resourcesObj = {&coin};
        c.foundObj = &found;
        c.canvas = &group;
        c.letterText = &text;
    });
}

ww::Node& BoardBuilder::BuildFoundLetterEffect(ww::Node& parent) {
    ww::Node& effect =
        kit::Child(parent, "found_letter_effect" + std::to_string(parent.ChildCount()), {10, 10});
    auto& burst = effect.AddComponent<ww::ParticleBurst>();
    burst.burstCount = 14;
    burst.particleShape = ww::ParticleShape::Star;
    burst.speedMin = 180;
    burst.speedMax = 420;
    burst.lifetimeMin = 0.35f;
    burst.lifetimeMax = 0.6f;
    burst.sizeMin = 14;
    burst.sizeMax = 26;
    // Negative because y grows upwards: the stars fall.
    burst.gravity = {0, -500};
    burst.startColor = COIN_SHINE;
    burst.endColor = FOUND.WithAlpha(0);
    // Must stay above lifetimeMax: 0.7 outlasts the longest star (0.6 s) by 0.1 s, while a shorter
    // time would cut stars off in flight.
    effect.AddComponentWith<DestroyByTime>([](DestroyByTime& d) { d.timeDestroy = 0.7f; });
    return effect;
}

BoardParts BoardBuilder::Build(ww::Scene& scene, ww::Node& parent, ww::Rect area) {
    (void)scene;
    BoardParts parts;
    // The node is placed by its centre, not its corner: an area at (-500, -300) sized 1000 x 800
    // puts it at (0, 100).
    ww::Node& board = kit::Child(parent, "board", {area.w, area.h}, area.Center());
    parts.board = &board;

    ww::Node& gridNode = kit::StretchChild(board, "grid");
    auto& grid = gridNode.AddComponent<ww::GridLayoutGroup>();
    grid.childAlignment = ww::Alignment::MiddleCenter;
    grid.constraint = ww::GridLayoutGroup::Constraint::FixedColumnCount;
    parts.grid = &grid;

    // A separate layer, so the grid layout arranges only the slots; both layers fill the board and
    // share its local space.
    ww::Node& cells = kit::StretchChild(board, "cells");
    parts.cells = &cells;

    parts.wordNormalMode = &board.AddComponentWith<WordNormalMode>([&](WordNormalMode& mode) {
        mode.letterSuggetRect = &board;
        mode.maxSize = MAX_CELL_SIZE;
        mode.letterSuggetContainer = &cells;
        mode.letterSuggetGridLayoutGroup = &grid;
        // The create callbacks capture nothing, unlike the enclosing lambda, so they can still be
        // called after Build has returned.
        mode.emptyObjTemplate.create = [](ww::Node& under) -> ww::Node& { return BuildSlot(under); };
        mode.emptyObjTemplate.size = {CELL_SIZE, CELL_SIZE};
        mode.letterSuggestTemplate.create = [](ww::Node& under) -> ww::Node& {
            return BuildCell(under).GetNode();
        };
        // Must match the side BuildCell uses, since cells are scaled from it: a cell at the
        // maximum of 200 is scaled by 200 / 150, about 1.33.
        mode.letterSuggestTemplate.size = {CELL_SIZE, CELL_SIZE};
    });
    return parts;
}
