#include "services/SuggestBuilder.h"

#include <utility>

#include "core/GameManager.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/ScreenNavigator.h"
#include "platform/Text.h"
#include "services/SuggestManager.h"
#include "services/SuggestPopup.h"
#include "ui/BuildKit.h"
#include "ui/MenuScreenObj.h"
#include "ui/PopupKit.h"
#include "ui/SceneContext.h"

namespace {

using ww::Color;
using ww::Node;
using ww::Vec2;

constexpr Vec2 WINDOW_SIZE{760, 210};
constexpr float ARROW_SIZE = 96;

// The level each entry waits for (the player's LastLevel: levels done in the language), and the one of
// the test mode.
struct EntryConfig {
    const char* name;
    SuggestType type;
    int level, testLevel;
    int arrow;
    const char* text;
};
const EntryConfig ENTRIES[] = {
    {"calendar", SuggestType::LEVEL_AND_SCREEN, 9, 1, SuggestBuilder::ARROW_DOWN, "suggest_calendar"},
    {"quest", SuggestType::LEVEL_AND_SCREEN, 4, 1, SuggestBuilder::ARROW_UP, "suggest_quest"},
    {"boosterHint", SuggestType::LEVEL_AND_SCREEN, 1, 0, SuggestBuilder::ARROW_DOWN_RIGHT, "suggest_hint"},
    {"boosterMagic", SuggestType::LEVEL_AND_SCREEN, 3, 0, SuggestBuilder::ARROW_DOWN_RIGHT,
     "suggest_magicwand"},
    {"boosterShuffle", SuggestType::LEVEL_AND_SCREEN, 2, 0, SuggestBuilder::ARROW_DOWN_LEFT,
     "suggest_shuffle"},
    {"boosterMagnifier", SuggestType::LEVEL_AND_SCREEN, 4, 0, SuggestBuilder::ARROW_DOWN_LEFT,
     "suggest_magnifier"},
    {"extraWordsSuggest", SuggestType::EVENT, 0, 0, SuggestBuilder::ARROW_DOWN_LEFT, "suggest_extrawords"},
    {"freeGold", SuggestType::LEVEL_AND_SCREEN, 5, 0, SuggestBuilder::ARROW_UP, "suggest_freegold"},
    {"versusMode", SuggestType::LEVEL_AND_SCREEN, 14, 1, SuggestBuilder::ARROW_DOWN, "suggest_versus"},
};

// The bubble: a card in the dialogs' warm colours with a light bulb badge, the text, a round close
// button and the four arrows (only one shows). Only the close button takes presses: the bubble never
// stands in the way of the game under it.
SuggestPopup& BuildPopup(Node& layer) {
    Node& root = PopupKit::PopupRoot(layer, SuggestManager::POPUP_ID);
    Node& window = kit::Child(root, "window", WINDOW_SIZE);
    Node& arrowsNode = kit::StretchChild(window, "arrows");
    const float halfH = WINDOW_SIZE.y / 2, halfW = WINDOW_SIZE.x / 2;
    struct ArrowPlace {
        const char* name;
        Vec2 position;
        float rotation;
    };
    // The art points down; each arrow stands just outside the bubble's edge.
    const ArrowPlace places[] = {
        {"down", {0, -halfH - ARROW_SIZE * 0.38f}, 0},
        {"downLeft", {-halfW + 120, -halfH - ARROW_SIZE * 0.38f}, -25},
        {"downRight", {halfW - 120, -halfH - ARROW_SIZE * 0.38f}, 25},
        {"up", {halfW - 150, halfH + ARROW_SIZE * 0.38f}, 180},
    };
    std::vector<Node*> arrows;
    for (const auto& place : places) {
        Node& arrow = kit::Child(arrowsNode, place.name, {ARROW_SIZE, ARROW_SIZE}, place.position);
        arrow.Rect().SetLocalRotation(place.rotation);
        kit::AddSprite(arrow, "suggest_arrow");
        arrows.push_back(&arrow);
    }
    Node& card = kit::StretchChild(window, "card");
    auto& bg =
        kit::AddGradient(card, PopupKit::CARD_TOP, PopupKit::CARD_BOTTOM, ww::ImageShape::RoundedRect, 48);
    bg.outlineWidth = 4;
    bg.outlineColor = Color::FromRgb(0xFFB45E);
    kit::SoftShadow(bg, {0, -14}, 30, PopupKit::SHADOW_TINT.WithAlpha(0.35f));
    Node& badge = kit::Child(card, "badge", {132, 132}, {-halfW + 86, 0});
    kit::AddSprite(badge, "suggest_badge");
    Node& textNode = kit::StretchChild(card, "text", 160, 22, 96, 22);
    auto& text = kit::AddText(textNode, "",
                              {.size = 44,
                               .color = PopupKit::INK,
                               .minSize = 26,
                               .wrap = true,
                               .alignment = ww::Alignment::MiddleLeft});
    auto& popup = root.AddComponentWith<SuggestPopup>([&](SuggestPopup& p) {
        p.popupName = SuggestManager::POPUP_ID;
        p.closePopupType = PopUpFrameWork::ClosePopupType::Escapebutton;
        p.animType = PopUpFrameWork::AnimType::Fade;
        p.animDuration = 0.2f;
        p.showBanner = false;
        p.animContainer = &window.Rect();
        p.suggestText = &text;
        p.windowSuggest = &window;
        p.arrows = arrows;
        p.suggestSortingOrder = PopupKit::LAYER_SORTING_ORDER + 20; // above the popup layer
    });
    ww::Button& close = PopupKit::CloseButton(card, popup);
    close.GetNode().Rect().SetCentered({96, 96}, {halfW - 14, halfH - 14}); // a finger's width
    popup.buttonObj = &close.GetNode();
    return popup;
}

} // namespace

// The menu's suggestions and the screens they announce (the calendar, the quests, versus).
constexpr std::pair<int, const char*> MENU_SUGGESTIONS[] = {{0, "calendar"}, {1, "quests"}, {8, "versus"}};
constexpr float MENU_SUGGEST_DELAY = 0.04f;

SuggestManager& SuggestBuilder::Add(SceneContext& context) {
    BuildPopup(context.popupLayer);
    auto& manager =
        context.managers.AddChild("suggestions").AddComponentWith<SuggestManager>([](SuggestManager& m) {
            for (const auto& e : ENTRIES) {
                SuggestData d;
                d.suggestName = e.name;
                d.suggestType = e.type;
                d.levelIDActiveSuggest = e.level;
                d.levelIDActiveSuggestTestMode = e.testLevel;
                d.showArrowIndex = e.arrow;
                d.suggestLocalizationName = e.text;
                m.suggestDatas.push_back(std::move(d));
            }
        });
    SuggestManager* m = &manager;
    context.game.hooks.activeSuggest = [m](int suggest, float delay) { m->ActiveSuggest(suggest, delay); };
    // The menu's daily and versus entries open once their suggestion has been shown; until then a press
    // names the level that shows it. Every showing of the menu offers the suggestions of the features
    // the game has (a feature without its screen is not announced).
    context.menu.levelRequest = [m](int suggest) { return m->GetLevelRequest(suggest); };
    ww::ScreenNavigator* navigator = &context.navigator;
    kit::Keep(context.menuNode, context.menu.onShown.Subscribe([m, navigator] {
        for (const auto& [suggest, screen] : MENU_SUGGESTIONS)
            if (navigator->GetScreen(screen))
                m->ActiveSuggest(suggest, MENU_SUGGEST_DELAY);
    }));
    return manager;
}
