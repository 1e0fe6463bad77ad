/*
 * Builds the three parts of the language choice, which meet only through the popup's id and the
 * list's template. The menu button asks the popup manager for LocalizationPopup::POPUP_ID, the
 * popup's list makes its rows with BuildLanguageItem, and a press on a row goes to that row's
 * LocalizationItem.
 */
#include "services/LanguageBuilder.h"

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "services/LocalizationItem.h"
#include "services/LocalizationPopup.h"
#include "services/LocalizedKit.h"
#include "ui/BuildKit.h"
#include "ui/PopupKit.h"
#include "ui/PopupManager.h"

using ww::Color;
using ww::ImageShape;
using ww::Node;

LocalizationItem& LanguageBuilder::BuildLanguageItem(Node& parent) {
    Node& row = parent.AddChild("language");
    row.Rect().SetCentered({ROW_WIDTH, ROW_HEIGHT});
    Node& cardNode = kit::StretchChild(row, "card", 0, 6, 0, 6);
    auto& card = kit::AddImage(cardNode, Color::FromRgb(0xFFF8EE), ImageShape::RoundedRect, 34, true);
    card.outlineWidth = 3;
    card.outlineColor = Color::FromRgb(0xE6D3B6);
    kit::SoftShadow(card, {0, -4}, 10, PopupKit::SHADOW_TINT.WithAlpha(0.12f));
    // Parts are placed from the row's edges at -390 and 390: the flag spans -350 to -250, the name
    // -200 to 220 and the check 266 to 350, which leaves 40 units free at either end.
    const float left = -ROW_WIDTH / 2;
    Node& flagNode = kit::Child(cardNode, "flag", {100, 100}, {left + 40 + 50, 0});
    auto& flag = kit::AddSprite(flagNode, "");
    Node& nameNode = kit::Child(cardNode, "name", {420, 90}, {left + 190 + 210, 0});
    auto& name = kit::AddText(nameNode, "",
                              {.size = 54, .color = PopupKit::INK, .alignment = ww::Alignment::MiddleLeft});
    Node& check = kit::Child(cardNode, "check", {84, 84}, {ROW_WIDTH / 2 - 40 - 42, 0});
    auto& badge =
        kit::AddGradient(check, PopupKit::SECONDARY_TOP, PopupKit::SECONDARY_BOTTOM, ImageShape::Circle);
    badge.outlineWidth = 4;
    badge.outlineColor = Color::White();
    Node& mark = kit::StretchChild(check, "mark", 18, 18, 18, 18);
    kit::AddSprite(mark, "check");
    // Hides the badge together with its mark, so a new row claims no language as current before it
    // is bound to one.
    check.SetActive(false);
    auto& item = row.AddComponentWith<LocalizationItem>([&](LocalizationItem& i) {
        i.nameText = &name;
        i.icon = &flag;
        i.checkObj = &check;
    });
    auto& press = row.AddComponent<ww::Button>();
    press.transition = ww::Button::Transition::Scale;
    // The click handler keeps this raw pointer; item and button both sit on the row node, so keep
    // them on nodes that live equally long.
    LocalizationItem* target = &item;
    PopupKit::OnClick(press, [target] { target->OnEventClicked(); });
    return item;
}

LocalizationPopup& LanguageBuilder::BuildLanguagePopup(Node& layer) {
    Node& root = PopupKit::PopupRoot(layer, LocalizationPopup::POPUP_ID);
    PopupKit::Shade(root);
    Node& card = PopupKit::Card(root, {900, 1080});
    LocalizedKit::Title(card, "language", "Language");

    // The languages: a recycling list in a clipped view.
    const float viewHeight = 4 * ROW_HEIGHT + 3 * ROW_SPACING + 2 * 24;
    // The view is 4 * 150 + 3 * 16 + 2 * 24 = 696 units high, enough for four whole rows. The list
    // below gets the same spacing and padding, so change them together.
    Node& view = kit::Child(card, "list", {ROW_WIDTH + 40, viewHeight}, {0, -70});
    const kit::VerticalList list = kit::MakeVerticalList(view, ROW_SPACING, 24, 24);
    Node& content = *list.content;
    auto& scroll = *list.scroll;
    auto& popup = root.AddComponentWith<LocalizationPopup>([&](LocalizationPopup& p) {
        p.animType = PopUpFrameWork::AnimType::Zoom;
        // The zoom is given the card alone, which keeps the shade behind it out of the animation.
        p.animContainer = &card.Rect();
        p.closePopupType = PopUpFrameWork::ClosePopupType::Escapebutton;
        p.container = &content;
        p.scrollRect = &scroll;
        p.itemTemplate.size = {ROW_WIDTH, ROW_HEIGHT};
        // Captures nothing, so the list can go on making rows after this method has returned.
        p.itemTemplate.create =
            [](Node& parent) -> ScrollRectFrameWork::ExpandableListItem<LocalizationObj*>& {
            return BuildLanguageItem(parent);
        };
    });
    PopupKit::CloseButton(card, popup);
    return popup;
}

Node& LanguageBuilder::BuildLanguageButton(Node& menuNode, PopUpFrameWork::PopupManager& popups) {
    auto& button = PopupKit::SecondaryButton(menuNode, "language", "English", {460, 120}, {0, -650}, "globe");
    LocalizedKit::Caption(button, LocalizationManager::LANGUAGE_NAME_KEY);
    // The popup is looked up by id at the press, so it may be built after the button, but the
    // manager must outlive the button.
    PopUpFrameWork::PopupManager* manager = &popups;
    PopupKit::OnClick(button, [manager] { manager->Show(LocalizationPopup::POPUP_ID); });
    return button.GetNode();
}
