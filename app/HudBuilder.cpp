/*
 * Builds the wallet's header displays together with the resource components behind them, then the
 * flying icon, the booster sparkle, the extra-words button and the popups for free gold, the piggy
 * bank and extra words. Build goes first, because the free-gold and piggy popups need the
 * GoldResource and PiggyBankResource it creates. The builders make their nodes first and then hand
 * raw pointers to the component that uses them, so those nodes have to live as long as that
 * component. No state is kept here between calls: parts are linked through return values, the
 * parts structs and the fields filled in on each component.
 */
#include "app/HudBuilder.h"

#include <string>

#include "app/BuildKit.h"
#include "app/PopupBuilder.h"
#include "core/GameManager.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/GridLayoutGroup.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/ParticleBurst.h"
#include "platform/RectMask.h"
#include "platform/Scene.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "play/ExtraWord.h"
#include "play/ExtraWordPopup.h"
#include "progression/GiftManager.h"
#include "progression/GoldResource.h"
#include "progression/LifeResource.h"
#include "progression/PiggyBankResource.h"
#include "services/ButtonWatchAds.h"
#include "services/LocalizationText.h"
#include "ui/PoolsManager.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/ProgressSliderObj.h"

using ww::Button;
using ww::Color;
using ww::Image;
using ww::ImageShape;
using ww::Node;
using ww::Text;
using ww::Vec2;

namespace {
// The tint of the HUD's soft shadows (each call sets its own strength).
const Color SHADOW{0.1f, 0.06f, 0.16f, 1};

// A translucent pill with a round icon over its left end; the icon is "icon", the label "value".
Node& Display(Node& header, const std::string& name, Vec2 size, Vec2 position, const std::string& sprite,
              Text*& value) {
    Node& display = kit::Child(header, name, size, position);
    auto& pill = kit::AddImage(display, HudBuilder::PILL, ImageShape::RoundedRect, size.y * 0.5f, true);
    pill.outlineWidth = 3;
    pill.outlineColor = Color::White().WithAlpha(0.25f);
    // The icon is taller than the pill and hangs over its end. For a 300 by 100 display it is 118
    // wide and centred at -150 + 44.84 = -105.16, so its left edge lies near -164, about 14 units
    // outside the pill.
    const float iconSize = size.y * 1.18f;
    Node& icon = kit::Child(display, "icon", {iconSize, iconSize}, {-size.x * 0.5f + iconSize * 0.38f, 0});
    kit::AddSprite(icon, sprite);
    // At height 100 the label keeps about 85 units free on the left and 40 on the right. Build
    // replaces these insets for gold and life, whose pills carry a further part.
    Node& label = kit::StretchChild(display, "value", iconSize * 0.72f, 6, size.y * 0.4f, 6);
    // The text goes out through the reference parameter because the caller needs both the display
    // node and its label; the caller's pointer is overwritten on every call.
    value =
        &kit::AddText(label, "0", {.size = static_cast<int>(size.y * 0.52f), .color = HudBuilder::GOLD_TEXT});
    return display;
}

// A progress bar "progress": a dark track, a warm fill and the "done/total" label over it.
ProgressSliderObj& ProgressBar(Node& parent, Vec2 size, Vec2 position) {
    Node& bar = kit::Child(parent, "progress", size, position);
    auto& track = kit::AddImage(bar, Color::FromRgb(0xE9DCC8), ImageShape::RoundedRect, size.y * 0.5f);
    track.outlineWidth = 3;
    track.outlineColor = Color::FromRgb(0xD8C6AC);
    // The fill sits 6 units inside the track, and its corner radius is reduced by the same 6 so
    // the two curves stay parallel: a 70 high bar has a track radius of 35, a fill 58 high and a
    // fill radius of 29.
    Node& fillNode = kit::StretchChild(bar, "fill", 6, 6, 6, 6);
    auto& fill = kit::AddGradient(fillNode, Color::FromRgb(0xFFD36B), Color::FromRgb(0xF29A38),
                                  ImageShape::RoundedRect, size.y * 0.5f - 6);
    // The bar grows by revealing more of the fill image, not by resizing its node. A 640 wide bar
    // has a 628 wide fill, so an amount of 0.5 shows 314 units of it.
    fill.fillMethod = ww::FillMethod::Horizontal;
    fill.fillAmount = 0;
    Node& labelNode = kit::StretchChild(bar, "label");
    auto& label = kit::AddText(labelNode, "0/0",
                               {.size = static_cast<int>(size.y * 0.56f), .color = PopupBuilder::INK});
    // The lambda captures locals by reference, so it may run during this call but must not be
    // stored.
    return bar.AddComponentWith<ProgressSliderObj>([&](ProgressSliderObj& p) {
        p.progressImage = &fill;
        p.progressText = &label;
    });
}

// A round icon on a soft glow, the centre piece of the wallet popups.
Node& Medallion(Node& card, const std::string& sprite, float size, Vec2 position) {
    Node& medal = kit::Child(card, "medal", {size, size}, position);
    kit::AddImage(medal, Color::FromRgb(0xFFE3A3).WithAlpha(0.6f), ImageShape::Circle);
    // The insets are fractions of the size, so the rings keep their proportions. At size 260 the
    // core is inset 31.2 on each side and 197.6 wide, and the icon is inset 52 and 156 wide.
    Node& core = kit::StretchChild(medal, "core", size * 0.12f, size * 0.12f, size * 0.12f, size * 0.12f);
    kit::AddImage(core, Color::FromRgb(0xFFF4DA), ImageShape::Circle);
    Node& icon = kit::StretchChild(medal, "icon", size * 0.2f, size * 0.2f, size * 0.2f, size * 0.2f);
    kit::AddSprite(icon, sprite);
    return medal;
}

// Keeps a kit button's caption in the current language.
void LocalizeCaption(Button& button, const std::string& key) {
    // The pill buttons take plain caption text and no localization key, so the key is attached
    // afterwards. A button without a caption text is left as it is.
    if (Text* caption = PopupBuilder::Caption(button))
        caption->GetNode().AddComponentWith<LocalizationText>(
            [&](LocalizationText& l) { l.nameLocalizationId = key; });
}

// The manager is looked up when the button is pressed, not when it is built, so a button can be
// made before the popups exist. Without a manager the press does nothing.
void OpenPopup(const char* id) {
    if (auto* popups = PopUpFrameWork::PopupManager::Instance())
        popups->Show(id);
}

// Sets the fields shared by the popups that need no class of their own. The animated container is
// the card and not the root, which leaves the shade outside it. The id passed here should match
// the one used to show the popup, as OpenPopup does.
PopUpFrameWork::Popup& PlainPopup(Node& root, const char* id, Node& card) {
    return root.AddComponentWith<PopUpFrameWork::Popup>([&](PopUpFrameWork::Popup& p) {
        p.popupName = id;
        p.animType = PopUpFrameWork::AnimType::Zoom;
        p.animContainer = &card.Rect();
        p.closePopupType = PopUpFrameWork::ClosePopupType::Escapebutton;
    });
}
} // namespace

// Creates the header nodes first and the resources after them, because each resource is wired to
// finished nodes. The order also fixes how the header's children are stacked. The pools argument
// may be null, in which case the shared instance is tried, and with neither the templates are
// skipped.
HudParts HudBuilder::Build(ww::Scene& scene, Node& header, Node& managers, const HudLayout& layout,
                           PoolsManager* pools) {
    (void)scene;
    HudParts parts;
    if (!pools)
        pools = PoolsManager::TryInstance();
    if (pools)
        SetPoolTemplates(*pools);

    // One small node marks where reward effects start; all three resources below share its rect.
    Node& start = kit::Child(header, "rewardStart", {10, 10}, layout.startPoint);

    Text* goldValue = nullptr;
    const Vec2 goldSize{layout.goldWidth, layout.displaySize.y};
    Node& gold = Display(header, "gold", goldSize, layout.goldPosition, "coin", goldValue);
    const float plusSize = goldSize.y * 0.78f;
    // For a 300 by 100 gold display the button is 78 wide and centred at 150 - 39 - 8 = 103, which
    // leaves 8 units between it and the pill's right end.
    Node& plus = kit::Child(gold, "plus", {plusSize, plusSize}, {goldSize.x * 0.5f - plusSize * 0.5f - 8, 0});
    auto& plusBg = kit::AddGradient(plus, PLUS_TOP, PLUS_BOTTOM, ImageShape::Circle, 0, true);
    plusBg.outlineWidth = 3;
    plusBg.outlineColor = Color::White();
    Node& plusLabel = kit::StretchChild(plus, "label", 0, 4, 0, 0);
    kit::AddText(plusLabel, "+", {.size = static_cast<int>(plusSize * 0.8f), .color = Color::White()});
    auto& plusButton = plus.AddComponent<Button>();
    // Display reserved just 40% of the height on the right, too little for the button. At height
    // 100 the new inset is 78 + 12 = 90, while the button's left edge lies 86 from the pill's end,
    // so 4 units stay free between them.
    goldValue->GetNode().Rect().SetStretch(goldSize.y * 0.8f, 6, plusSize + 12, 6); // clear of the "+"

    Text* lifeValue = nullptr;
    Node& life = Display(header, "life", layout.displaySize, layout.lifePosition, "heart", lifeValue);
    // The count stands on the heart; the pill holds the countdown.
    Node& lifeIcon = *life.Find("icon");
    // Moving the label under the icon changes what its insets are measured against, so SetStretch
    // has to follow the move. After this the label is no longer a direct child of the life
    // display.
    lifeValue->GetNode().SetParent(lifeIcon);
    lifeValue->GetNode().Rect().SetStretch(0, 4, 0, 0);
    lifeValue->color = Color::White();
    // Font size and upper limit are lowered together so they agree. At height 100 both become 46,
    // where Display had picked 52 for a label on the pill.
    lifeValue->fontSize = lifeValue->maxSize = static_cast<int>(layout.displaySize.y * 0.46f);
    Node& timerNode = kit::StretchChild(life, "timer", layout.displaySize.y * 0.95f, 6, 16, 6);
    auto& timer = kit::AddText(timerNode, LifeResource::FULL_TEXT_FALLBACK,
                               {.size = static_cast<int>(layout.displaySize.y * 0.42f), .color = GOLD_TEXT});

    Text* piggyValue = nullptr;
    Node& piggy = Display(header, "piggy", layout.displaySize, layout.piggyPosition, "piggy", piggyValue);
    // The whole piggy display is the button, unlike gold, where just the plus reacts, and life,
    // which gets no button here.
    auto& piggyButton = piggy.AddComponent<Button>();

    // The resources stand under the managers node, apart from the header nodes they update. Hiding
    // or rearranging the header therefore doesn't touch the components that hold the amounts.
    Node& wallet = managers.AddChild("wallet");
    parts.wallet = &wallet;
    parts.gold = &wallet.AddChild("gold").AddComponentWith<GoldResource>([&](GoldResource& g) {
        g.resourceImage = "coin";
        g.resourceContainer = &gold;
        g.startPointEffectResource = &start.Rect();
        // Find depends on the child name given in Display. If that name changes, this field
        // silently becomes null, and the life display, which dereferences the same lookup, would
        // break at once.
        g.resouceIcon = gold.Find("icon");
        g.showResourceText = {goldValue};
        g.buttonsOpenPopUp = {&plusButton};
    });
    parts.life = &wallet.AddChild("life").AddComponentWith<LifeResource>([&](LifeResource& l) {
        l.resourceImage = "heart";
        l.resourceContainer = &life;
        l.startPointEffectResource = &start.Rect();
        l.resouceIcon = &lifeIcon;
        l.showResourceText = {lifeValue};
        l.restoreTimeText = {&timer};
    });
    parts.piggy = &wallet.AddChild("piggy").AddComponentWith<PiggyBankResource>([&](PiggyBankResource& p) {
        // The resource image is the coin although the header shows a piggy: the display's picture
        // and the resource's own image are set separately.
        p.resourceImage = "coin";
        p.resourceContainer = &piggy;
        p.startPointEffectResource = &start.Rect();
        p.resouceIcon = piggy.Find("icon");
        p.showResourceText = {piggyValue};
        p.buttonsOpenPopUp = {&piggyButton};
    });
    parts.goldDisplay = &gold;
    parts.lifeDisplay = &life;
    parts.piggyDisplay = &piggy;
    parts.goldPlus = &plusButton;

    // A resource already registered with the game manager is kept, so building a second HUD
    // doesn't replace the first one's links. The returned parts still point to the newly made
    // resources in that case.
    if (auto* game = GameManager::TryInstance()) {
        if (!game->goldResource)
            game->goldResource = parts.gold;
        if (!game->lifeResource)
            game->lifeResource = parts.life;
    }
    return parts;
}

// The lambda captures nothing, so the pool can keep it and call it long after Build has returned.
// The size stored beside it has to equal the size BuildFlyingIcon uses, which is why both read the
// same constant.
void HudBuilder::SetPoolTemplates(PoolsManager& pools) {
    pools.imageMoveTemplate.create = [](Node& under) -> Node& { return BuildFlyingIcon(under); };
    pools.imageMoveTemplate.size = {FLYING_ICON_SIZE, FLYING_ICON_SIZE};
}

Node& HudBuilder::BuildFlyingIcon(Node& parent) {
    Node& icon = kit::Child(parent, "flyingIcon", {FLYING_ICON_SIZE, FLYING_ICON_SIZE});
    // The icon gets a canvas with its own sorting order, so its layer doesn't depend on which node
    // it is created under.
    icon.AddComponent<ww::Canvas>().sortingOrder = FLYING_SORTING_ORDER;
    kit::AddSprite(icon, "coin");
    return icon;
}

// The sparkle belongs to a child of the gift manager's own node, so the two are kept together. The
// target point is stored as given; a null pointer is passed on without a check.
GiftManager& HudBuilder::BuildGiftManager(ww::Scene& scene, Node& managers,
                                          ww::RectTransform* pointEarnBooster) {
    (void)scene;
    Node& node = managers.AddChild("gifts");
    Node& flight = kit::Child(node, "boosterFlight", {10, 10});
    flight.AddComponent<ww::Canvas>().sortingOrder = FLYING_SORTING_ORDER;
    auto& sparkle = flight.AddComponent<ww::ParticleBurst>();
    sparkle.burstCount = 30;
    sparkle.particleShape = ww::ParticleShape::Star;
    sparkle.speedMin = 60;
    sparkle.speedMax = 220;
    sparkle.lifetimeMin = 0.5f;
    sparkle.lifetimeMax = 0.9f;
    sparkle.sizeMin = 20;
    sparkle.sizeMax = 40;
    // With no gravity the stars spread evenly around the flight instead of falling away from it.
    sparkle.gravity = {0, 0};
    sparkle.startColor = Color::FromRgb(0xFFE07A);
    sparkle.endColor = Color::FromRgb(0xFF9A3D).WithAlpha(0);
    // The flight node starts inactive, so nothing of the effect shows until it is switched on.
    flight.SetActive(false);
    return node.AddComponentWith<GiftManager>([&](GiftManager& g) {
        g.effectEarnBooster = &sparkle;
        g.pointEarnBooster = pointEarnBooster;
    });
}

// The Button sits on the outer node while the picture is a child, which lets the indicator be a
// sibling of the face and be switched without affecting it. The tracker receives both nodes and is
// changed by this call, so a second button built for the same tracker would take over its
// pointers.
ExtraWordButtonParts HudBuilder::BuildExtraWordButton(ww::Scene& scene, Node& parent, ExtraWord& tracker,
                                                      Vec2 position) {
    (void)scene;
    ExtraWordButtonParts parts;
    const float size = 150;
    Node& button = kit::Child(parent, "extraWords", {size, size}, position);
    Node& faceNode = kit::StretchChild(button, "face");
    auto& face = kit::AddGradient(faceNode, Color::FromRgb(0x8E7CF0), Color::FromRgb(0x5B48C8),
                                  ImageShape::Circle, 0, true);
    face.outlineWidth = 5;
    face.outlineColor = Color::White();
    kit::SoftShadow(face, {0, -8}, 20, SHADOW.WithAlpha(0.3f));
    Node& icon = kit::StretchChild(faceNode, "icon", size * 0.22f, size * 0.22f, size * 0.22f, size * 0.22f);
    kit::AddSprite(icon, "star");
    // While a claim is allowed a warm ring surrounds the button and a dot marks it.
    Node& indicator = kit::Child(button, "indicator", {size * 1.3f, size * 1.3f});
    // A clear fill with an outline leaves just the ring visible. The indicator is 195 wide around
    // the 150 wide button, so the ring runs outside the face instead of covering it.
    auto& ring = kit::AddImage(indicator, Color::Clear(), ImageShape::Circle);
    ring.outlineWidth = 12;
    ring.outlineColor = Color::FromRgb(0xFFC94D).WithAlpha(0.85f);
    // The dot is 45 wide and centred at (54, 54), about 76 units from the middle, which puts it on
    // the rim of the button, whose radius is 75.
    Node& dot = kit::Child(indicator, "dot", {size * 0.3f, size * 0.3f}, {size * 0.36f, size * 0.36f});
    auto& dotImage = kit::AddImage(dot, Color::FromRgb(0xF2545B), ImageShape::Circle);
    dotImage.outlineWidth = 4;
    dotImage.outlineColor = Color::White();
    indicator.SetActive(false);
    auto& press = button.AddComponent<Button>();
    PopupBuilder::OnClick(press, [] { OpenPopup(ExtraWordPopup::POPUP_ID); });
    tracker.extraWordPoint = &button;
    tracker.wheelExtraWord = &indicator;
    parts.button = &button;
    parts.indicator = &indicator;
    return parts;
}

PopUpFrameWork::Popup& HudBuilder::BuildFreeGoldPopup(ww::Scene& scene, Node& layer, GoldResource& gold) {
    (void)scene;
    Node& root = PopupBuilder::PopupRoot(layer, GoldResource::FREE_GOLD_POPUP);
    PopupBuilder::Shade(root);
    Node& card = PopupBuilder::Card(root, {860, 900}, {0, 60});
    PopupBuilder::Title(card, "freegold", "Free coins");
    Medallion(card, "coin", 260, {0, 150});
    // The amount is written once from the resource's reward, so a reward of 50 would read "+50".
    // No localization key is passed, since a translated text would replace the number.
    auto& earn = PopupBuilder::Label(card, "reward", "+" + std::to_string(gold.GOLD_FREE_REWARD), 84,
                                     PopupBuilder::INK, {400, 110}, {0, -40}, true);
    PopupBuilder::Label(card, "info", "Watch a short video to get free coins", 44, PopupBuilder::INK_SOFT,
                        {700, 120}, {0, -150}, false, "freegoldinfo");
    auto& watch = PopupBuilder::SecondaryButton(card, "watch", "Watch", {520, 140}, {0, -310}, "play");
    watch.GetNode().AddComponent<ButtonWatchAds>();
    LocalizeCaption(watch, "watch");
    auto& popup = PlainPopup(root, GoldResource::FREE_GOLD_POPUP, card);
    PopupBuilder::CloseButton(card, popup);
    // The popup hides before the earn event runs, so whatever that event shows doesn't appear
    // beneath this popup. Both objects are captured by reference and must outlive the button.
    PopupBuilder::OnClick(watch, [&popup, &gold] {
        popup.Hide();
        gold.OnEventEarnFreeGold();
    });
    // The label is appended, so labels registered earlier stay in the list. Building this popup
    // twice for one resource leaves two entries.
    gold.resourcePopUpEarnText.push_back(&earn);
    return popup;
}

PopUpFrameWork::Popup& HudBuilder::BuildPiggyBankPopup(ww::Scene& scene, Node& layer,
                                                       PiggyBankResource& piggy) {
    (void)scene;
    Node& root = PopupBuilder::PopupRoot(layer, PiggyBankResource::PIGGY_POPUP);
    PopupBuilder::Shade(root);
    Node& card = PopupBuilder::Card(root, {860, 1000}, {0, 60});
    PopupBuilder::Title(card, "piggybank", "Piggy bank");
    Node& medal = Medallion(card, "piggy", 300, {0, 170});
    // The full marks: a warm ring round the piggy and a "FULL" ribbon.
    Node& ring = kit::Child(medal, "fullRing", {340, 340});
    auto& ringImage = kit::AddImage(ring, Color::Clear(), ImageShape::Circle);
    ringImage.outlineWidth = 10;
    ringImage.outlineColor = Color::FromRgb(0xFFB13B);
    // First among the medal's children means drawn behind them, so the ring frames the core and
    // the icon without covering them.
    ring.SetAsFirstSibling();
    Node& ribbon = kit::Child(card, "full", {300, 78}, {0, 20});
    auto& ribbonImage = kit::AddGradient(ribbon, Color::FromRgb(0xFF8A7A), Color::FromRgb(0xE65A5F),
                                         ImageShape::RoundedRect, 39);
    kit::SoftShadow(ribbonImage, {0, -6}, 14, SHADOW.WithAlpha(0.3f));
    PopupBuilder::Label(ribbon, "label", "Full", 46, Color::White(), {260, 70}, {}, true, "full");
    PopupBuilder::Label(card, "info", "Every level you finish adds coins to your piggy bank.", 42,
                        PopupBuilder::INK_SOFT, {720, 120}, {0, -90}, false, "piggybankinfo");
    // The bar and the claim button get no behaviour here. Both are passed to the piggy resource
    // below, together with the two full marks.
    auto& bar = ProgressBar(card, {640, 70}, {0, -200});
    auto& claim = PopupBuilder::PrimaryButton(card, "claim", "Claim", {480, 130}, {0, -350}, "coin");
    LocalizeCaption(claim, "claim");
    claim.transition = Button::Transition::ColorTint;
    auto& popup = PlainPopup(root, PiggyBankResource::PIGGY_POPUP, card);
    PopupBuilder::CloseButton(card, popup);
    piggy.progressSliderObj = &bar;
    piggy.buttonPiggyClaim = &claim;
    // This assignment replaces the list, so after a rebuild the resource refers to the marks of
    // the newest popup.
    piggy.fullObjs = {&ring, &ribbon};
    return popup;
}

// Pill and text share one node, so the returned text's node is the whole item: moving, hiding or
// removing it takes the background along.
Text& HudBuilder::BuildExtraWordItem(Node& parent) {
    Node& item = kit::Child(parent, "word", {240, 72});
    auto& pill = kit::AddImage(item, Color::FromRgb(0xF3E6D2), ImageShape::RoundedRect, 36);
    pill.outlineWidth = 2;
    pill.outlineColor = Color::FromRgb(0xE0CDB0);
    auto& label = kit::AddText(item, "", {.size = 40, .color = PopupBuilder::INK});
    return label;
}

ExtraWordPopup& HudBuilder::BuildExtraWordPopup(ww::Scene& scene, Node& layer, ExtraWord* tracker) {
    (void)scene;
    Node& root = PopupBuilder::PopupRoot(layer, ExtraWordPopup::POPUP_ID);
    PopupBuilder::Shade(root);
    Node& card = PopupBuilder::Card(root, {900, 1360}, {0, 40});
    PopupBuilder::Title(card, "extrawords", "Extra words");
    PopupBuilder::Label(card, "info", "Words that aren't on the board fill the jar. Fill it up for a reward!",
                        40, PopupBuilder::INK_SOFT, {760, 120}, {0, 450}, false, "extrawordsinfo");
    Node& line = kit::Child(card, "rewardLine", {400, 100}, {0, 340});
    Node& coin = kit::Child(line, "icon", {92, 92}, {-70, 0});
    kit::AddSprite(coin, "coin");
    Node& rewardNode = kit::Child(line, "text", {200, 100}, {50, 0});
    auto& reward = kit::AddText(rewardNode, "0", {.size = 72, .color = PopupBuilder::INK});
    auto& bar = ProgressBar(card, {680, 70}, {0, 240});

    // The collected words: a scrolling grid of pills, three to a row.
    Node& view = kit::Child(card, "list", {780, 560}, {0, -110});
    kit::AddImage(view, Color::FromRgb(0xFFF8EE), ImageShape::RoundedRect, 28, true);
    // The mask belongs on the fixed view, not on the content, because it has to cut off rows that
    // scroll past the view's edges.
    view.AddComponent<ww::RectMask>();
    Node& content = view.AddChild("content");
    // The content spans the view's width and hangs from its top edge. With the pivot also at the
    // top, added height extends downwards and the first row stays in place.
    content.Rect().SetAnchors({0, 1}, {1, 1});
    content.Rect().SetPivot({0.5f, 1});
    content.Rect().SetSizeDelta({0, 0});
    content.Rect().SetAnchoredPosition({0, 0});
    auto& grid = content.AddComponent<ww::GridLayoutGroup>();
    grid.cellSize = {236, 72};
    grid.spacing = {14, 14};
    grid.padding = {14, 14, 18, 18};
    grid.constraint = ww::GridLayoutGroup::Constraint::FixedColumnCount;
    // Three cells and two gaps take 3 * 236 + 2 * 14 = 736 of the view's 780 units, which leaves
    // 44 for side padding. A fourth column would need 986.
    grid.constraintCount = 3;
    grid.childAlignment = ww::Alignment::UpperCenter;
    // The content's height follows its rows. Six rows take 6 * 72 + 5 * 14 = 502 units and fit the
    // 560 high view even with padding; a seventh makes 588, so scrolling starts with the 19th
    // word.
    grid.fitHeight = true;
    view.AddComponentWith<ww::ScrollRect>([&](ww::ScrollRect& s) {
        s.content = &content;
        s.viewport = &view;
        s.horizontal = false;
        s.movementType = ww::ScrollRect::Movement::Elastic;
    });

    // The buttons differ in width but fill a centred row: this one spans -400 to -70 and the
    // double claim -50 to 400, with a gap of 20 between them.
    auto& claim = PopupBuilder::PrimaryButton(card, "claim", "Claim", {330, 130}, {-235, -520});
    auto& doubled =
        PopupBuilder::SecondaryButton(card, "claimx2", "Double reward", {450, 130}, {175, -520}, "play");
    LocalizeCaption(claim, "claim");
    LocalizeCaption(doubled, "x2reward");
    // The popup itself decides when the claims are pressable (by the count of words), so the double
    // claim carries no video-readiness switch that would override it.
    claim.transition = doubled.transition = Button::Transition::ColorTint;
    // ExtraWordPopup is itself the popup component, so it is added directly and PlainPopup isn't
    // used. The tracker may be null here and is stored unchecked.
    auto& popup = root.AddComponentWith<ExtraWordPopup>([&](ExtraWordPopup& p) {
        p.animType = PopUpFrameWork::AnimType::Zoom;
        p.animContainer = &card.Rect();
        p.closePopupType = PopUpFrameWork::ClosePopupType::Escapebutton;
        p.buttonClaim = &claim;
        p.buttonClaimx2 = &doubled;
        p.progressSliderObj = &bar;
        p.extraRewardText = &reward;
        p.extraListContainer = &content;
        // The popup creates its word items through this function, so their look stays in
        // BuildExtraWordItem. It captures nothing and can be kept safely for the popup's lifetime.
        p.extraWordItemTemplate = [](Node& under) -> Text& { return BuildExtraWordItem(under); };
        p.extraWord = tracker;
    });
    PopupBuilder::CloseButton(card, popup);
    return popup;
}
