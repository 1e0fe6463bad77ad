/*
 * Builds interface pieces through PopupKit and attaches a LocalizationText to their labels, which
 * then follows the language by itself. Title, Label and Caption all end in Localize.
 * BuildPlainPopup combines them into a whole card and hands back the popup and its buttons, with
 * no click action on the primary or secondary one.
 */
#include "services/LocalizedKit.h"

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "services/LocalizationText.h"
#include "ui/Popup.h"
#include "ui/PopupKit.h"

using PopUpFrameWork::Popup;

ww::Text& LocalizedKit::Localize(ww::Text& label, const std::string& key) {
    label.GetNode().AddComponentWith<LocalizationText>(
        [&](LocalizationText& l) { l.nameLocalizationId = key; });
    return label;
}

void LocalizedKit::Caption(ww::Button& button, const std::string& key) {
    // A button for which the kit finds no caption is left as it is.
    if (ww::Text* caption = PopupKit::Caption(button))
        Localize(*caption, key);
}

ww::Text& LocalizedKit::Title(ww::Node& card, const std::string& key, const std::string& fallback) {
    return Localize(PopupKit::Title(card, fallback), key);
}

ww::Text& LocalizedKit::Label(ww::Node& parent, const std::string& name, const std::string& fallback,
                              int fontSize, ww::Color color, ww::Vec2 size, ww::Vec2 position, bool bold,
                              const std::string& key) {
    return Localize(PopupKit::Label(parent, name, fallback, fontSize, color, size, position, bold), key);
}

LocalizedKit::PlainPopup LocalizedKit::BuildPlainPopup(ww::Node& layer, const PlainPopupText& t) {
    ww::Node& root = PopupKit::PopupRoot(layer, t.id);
    PopupKit::Shade(root);
    ww::Node& card = PopupKit::Card(root, {880, 860}, {0, 40});
    PlainPopup out;
    out.popup = &root.AddComponentWith<Popup>([&](Popup& p) {
        p.popupName = t.id;
        p.closePopupType = PopUpFrameWork::ClosePopupType::Escapebutton;
        p.animType = PopUpFrameWork::AnimType::Zoom;
        p.animDuration = 0.15f;
        p.animContainer = &card.Rect();
    });
    // The key doubles as the fallback, so an untranslated text shows its key.
    Title(card, t.titleKey, t.titleKey);
    // The close button needs the popup, hence the component is added before it.
    PopupKit::CloseButton(card, *out.popup);
    if (!t.iconSprite.empty()) {
        ww::Node& icon = card.AddChild("icon");
        icon.Rect().SetCentered({200, 200}, {0, 170});
        auto& img = icon.AddComponent<ww::Image>();
        img.shape = ww::ImageShape::Sprite;
        img.sprite = t.iconSprite;
        img.preserveAspect = true;
        img.raycastTarget = false;
    }
    Label(card, "text", t.textKey, 44, PopupKit::INK, {740, 170}, {0, -20}, false, t.textKey);
    // A lone primary button sits at -270. With a secondary one it moves up to -220: being 130 high
    // it ends at -285, and the 110 high secondary at -350 starts at -295, 10 lower.
    const float primaryY = t.secondaryKey.empty() ? -270.f : -220.f;
    out.primary = &PopupKit::PrimaryButton(card, "primary", t.primaryKey, {560, 130}, {0, primaryY});
    Caption(*out.primary, t.primaryKey);
    // Without a secondary key out.secondary stays null, so callers must test it before use.
    if (!t.secondaryKey.empty()) {
        out.secondary = &PopupKit::SecondaryButton(card, "secondary", t.secondaryKey, {460, 110}, {0, -350});
        Caption(*out.secondary, t.secondaryKey);
    }
    return out;
}
