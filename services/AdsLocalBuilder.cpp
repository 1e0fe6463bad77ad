/*
 * Assembles the band as a node tree of canvas, strip and scrolling list, with the AdsLocalPopup
 * that drives it on the canvas node. Build adds that component last, when the nodes it points to
 * exist. Rows come later through the list's template, whose factory is BuildRow; it returns a row
 * whose AdsLocalItem already points to its icon, address and button.
 */
#include "services/AdsLocalBuilder.h"

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/SpriteFolder.h"
#include "platform/Text.h"
#include "services/AdsLocalItem.h"
#include "services/AdsLocalPopup.h"
#include "ui/BuildKit.h"
#include "ui/PopupKit.h"
#include "ui/SceneContext.h"

namespace {

using ww::Color;
using ww::ImageShape;
using ww::Node;

constexpr float STRIP_WIDTH = 1000;
constexpr float MARGIN = 20;
constexpr float ROW_WIDTH = STRIP_WIDTH - 2 * MARGIN;

AdsLocalItem& BuildRow(Node& parent) {
    Node& row = parent.AddChild("ad");
    row.Rect().SetCentered({ROW_WIDTH, AdsLocalBuilder::ROW_HEIGHT});
    Node& pill = kit::StretchChild(row, "pill", 6, 8, 6, 8);
    auto& background = kit::AddImage(pill, Color::FromRgb(0xFFF8EE), ImageShape::RoundedRect, 30, true);
    background.outlineWidth = 2;
    background.outlineColor = Color::FromRgba(0xF1E4D2FF);
    auto& button = pill.AddComponent<ww::Button>();
    button.transition = ww::Button::Transition::ColorTint;

    // Places count from the row's middle: at a width of 960 the icon spans -456 to -344, the
    // address -330 to 310 and the arrow 378 to 442, so a wider part must not reach its neighbour.
    Node& iconNode = kit::Child(pill, "icon", {112, 112}, {-ROW_WIDTH / 2 + 80, 0});
    auto& icon = kit::AddSprite(iconNode, "");
    Node& hostNode = kit::Child(pill, "address", {ROW_WIDTH - 320, 90}, {-10, 0});
    auto& host = kit::AddText(
        hostNode, "",
        {.size = 44, .color = PopupKit::INK, .bold = true, .alignment = ww::Alignment::MiddleLeft});
    Node& arrow = kit::Child(pill, "open", {64, 64}, {ROW_WIDTH / 2 - 70, 0});
    kit::AddSprite(arrow, "play", PopupKit::PRIMARY_BOTTOM);

    return row.AddComponentWith<AdsLocalItem>([&](AdsLocalItem& item) {
        item.icon = &icon;
        item.address = &host;
        item.button = &button;
    });
}

} // namespace

AdsLocalPopup& AdsLocalBuilder::Build(Node& parent, const std::function<void(AdsLocalPopup&)>& configure) {
    Node& root = kit::StretchChild(parent, "houseAds");
    root.AddComponent<ww::Canvas>().sortingOrder = STRIP_SORTING_ORDER;

    // The band hangs from the bottom edge of the canvas, whatever the window's shape.
    Node& strip = root.AddChild("strip");
    // Both anchors meet in one point, so the size delta is the strip's full size; with the pivot
    // on the bottom edge, the 40 below is the gap under the band.
    strip.Rect().SetAnchors({0.5f, 0}, {0.5f, 0});
    strip.Rect().SetPivot({0.5f, 0});
    strip.Rect().SetSizeDelta({STRIP_WIDTH, STRIP_HEIGHT});
    strip.Rect().SetAnchoredPosition({0, 40});
    auto& band = kit::AddImage(strip, Color::FromRgba(0xFFFFFFEB), ImageShape::RoundedRect, 40, true);
    kit::SoftShadow(band, {0, -8}, 24, PopupKit::SHADOW_TINT.WithAlpha(0.3f));

    // The margins leave 960 by 300 units: one row's width and two rows' height.
    Node& view = kit::StretchChild(strip, "list", MARGIN, MARGIN, MARGIN, MARGIN);
    const kit::VerticalList list = kit::MakeVerticalList(view);
    Node& content = *list.content;
    auto& scroll = *list.scroll;

    return root.AddComponentWith<AdsLocalPopup>([&](AdsLocalPopup& p) {
        // Collected with the prefix as it stands before configure runs; a configure that changes
        // iconSpritePrefix must refill adsImages too.
        p.adsImages = ww::SpriteNamesWithPrefix(p.iconSpritePrefix);
        p.scrollRect = &scroll;
        p.adsContainer = &content;
        p.container = &strip;
        p.itemTemplate.size = {ROW_WIDTH, ROW_HEIGHT};
        p.itemTemplate.create = [](Node& parent) -> ScrollRectFrameWork::ExpandableListItem<AdsLocalData>& {
            return BuildRow(parent);
        };
        if (configure)
            configure(p);
    });
}

AdsLocalPopup& AdsLocalBuilder::Add(SceneContext& context) {
    return Build(context.root);
}
