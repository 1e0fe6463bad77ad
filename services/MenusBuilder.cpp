/*
 * Builds the nodes of the main menu's art and buttons, the chapter list and the settings popup,
 * and connects them to the components that drive them. One call to Add does it, on a scene context
 * whose nodes and screen objects already exist. Each builder makes child nodes first, then gives
 * their addresses to a component, then ties button clicks to that component by a plain pointer.
 * Chapter rows and level buttons are not made in that call: the list and the chapter item receive
 * building functions for them. Captions follow the language through LocalizedKit, while some
 * components receive a lookup function instead.
 */
#include "services/MenusBuilder.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/MonoHandler.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/GridLayoutGroup.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "services/LocalizationManager.h"
#include "services/LocalizedKit.h"
#include "ui/BuildKit.h"
#include "ui/LevelItem.h"
#include "ui/LevelsScreenObj.h"
#include "ui/MenuScreenObj.h"
#include "ui/PackItem.h"
#include "ui/PopupKit.h"
#include "ui/PopupManager.h"
#include "ui/SceneContext.h"
#include "ui/ScrollItemPools.h"
#include "ui/SettingPopup.h"
#include "ui/Switch.h"

using ww::Color;
using ww::ImageShape;
using ww::Node;

namespace {

const Color WHITE = Color::White();
const Color ROW_FACE = Color::FromRgb(0xFFF8EE);
const Color ROW_EDGE = Color::FromRgb(0xE6D3B6);
const Color LOCKED_TOP = Color::FromRgb(0xD9D2E3);
const Color LOCKED_BOTTOM = Color::FromRgb(0xBDB3CC);
// Dark ink for locked level buttons, whose pale face would leave white letters hard to read.
const Color LOCKED_INK = Color::FromRgb(0x3B3355);
const Color SWITCH_OFF = Color::FromRgb(0xC9C0D6);
const Color ROW_INK_SOFT = Color::FromRgb(0x5E5672); // the levels line: 4.5:1 on the row's face
// Playable level buttons: a deep green, so that white letters keep 4.5:1 at its lighter end.
const Color LEVEL_TOP = Color::FromRgb(0x1A7F67);
const Color LEVEL_BOTTOM = Color::FromRgb(0x136450);

// Without a manager the key itself comes back, so "level" shows as "level". With a manager, a key
// that is missing from the table gives an empty string, not the key.
std::string SearchText(const std::string& key) {
    auto* texts = LocalizationManager::TryInstance();
    return texts ? texts->SearchLocalization(key) : key;
}

// The main menu's motion: every few seconds a wave runs over the wheel: its letters hop gently, one
// after the other, and the sparkles around it glow up and settle. Between waves (and for the first
// seconds after the menu shows) everything rests where the builder put it, so a picture of the menu
// taken soon after it shows is always the same. It moves only the nodes it is given, by the game clock.
class MenuMotion : public MonoHandler {
public:
    static constexpr float FIRST_WAVE = 2.5f;  // seconds after the menu shows
    static constexpr float WAVE_PERIOD = 6.f;  // from one wave to the next
    static constexpr float HOP_SECONDS = 0.5f; // one letter's hop
    // Shorter than a hop, so neighbouring hops overlap: 0.3 s into a wave letters 0, 1 and 2 are
    // in the air, and letter 3 starts at 0.36 s.
    static constexpr float HOP_STEP = 0.12f;   // the next letter starts this much later
    static constexpr float HOP_HEIGHT = 16;    // canvas pixels

    // Borrowed nodes, which must outlive this component. Entry i of restingPlaces belongs to entry
    // i of letters, and Pose reads both by the same index, so the two lists must grow together.
    std::vector<Node*> letters;
    std::vector<ww::Vec2> restingPlaces;
    std::vector<Node*> sparkles;

protected:
    // Each enabling restarts the clock and puts the nodes back at rest, so a menu hidden in the
    // middle of a hop does not come back with a letter in the air.
    void OnEnable() override {
        shownAt = static_cast<float>(GetScene().Time());
        Pose(-1.f);
    }
    void Update(float) override {
        // Seconds since the first wave began, negative before it. For a menu shown at 10 s the
        // first wave starts at 12.5 s; at 19.5 s this is 7, which the remainder by 6 turns into 1
        // s inside the second wave.
        const float since = static_cast<float>(GetScene().Time()) - shownAt - FIRST_WAVE;
        Pose(since < 0 ? -1.f : std::fmod(since, WAVE_PERIOD));
    }

private:
    // The pose `t` seconds into a wave (negative: at rest).
    void Pose(float t) {
        for (std::size_t i = 0; i < letters.size(); ++i) {
            const float local = t - HOP_STEP * static_cast<float>(i);
            // Half a sine: up and down again within the hop, zero at both ends, so a letter leaves
            // and lands without a jump. At t = 0.61 letter 3 has local = 0.25, the middle of its
            // hop, and stands the full 16 pixels up.
            const float hop = local >= 0 && local < HOP_SECONDS ? std::sin(ww::PI * local / HOP_SECONDS) : 0.f;
            // Counted from the resting place and not from the current position, so repeated frames
            // cannot add up to a drift.
            letters[i]->Rect().SetAnchoredPosition(restingPlaces[i] + ww::Vec2{0, HOP_HEIGHT * hop});
        }
        // The time from the first letter's start until just after the last one lands: 1.1 s for
        // five letters. Sparkle i glows for this long, starting 0.15 s times i into the wave, so
        // the last of five would end at 1.7 s. That end has to stay below WAVE_PERIOD, or the next
        // wave cuts the glow off.
        const float waveLength = HOP_STEP * static_cast<float>(letters.size()) + HOP_SECONDS;
        for (std::size_t i = 0; i < sparkles.size(); ++i) {
            const float local = t - 0.15f * static_cast<float>(i);
            const float glow = local >= 0 && local < waveLength ? std::sin(ww::PI * local / waveLength) : 0.f;
            // At rest a sparkle has scale 0.8 and opacity 0.55; at the peak of its glow it reaches
            // 1.15 and 1.0.
            sparkles[i]->Rect().SetLocalScale(0.8f + 0.35f * glow);
            if (auto* image = sparkles[i]->GetComponent<ww::Image>())
                image->color = WHITE.WithAlpha(0.55f + 0.45f * glow);
        }
    }

    // Scene time of the latest enabling, in seconds.
    float shownAt = 0;
};

// The menu's art around the title and the wheel that the frame builds, and its motion.
void BuildMenuArt(Node& menuNode) {
    // The frame's wheel and its letters must be there before this runs. Without a wheel the menu
    // gets neither the motion nor the sparkles.
    Node* wheel = menuNode.Find("wheel");
    if (!wheel)
        return;
    auto& motion = menuNode.AddComponent<MenuMotion>();
    for (auto& child : wheel->Children())
        if (child->Name().rfind("letter_", 0) == 0) {
            motion.letters.push_back(child.get());
            // The place is recorded once, here. A letter moved later by other code is set back to
            // this place by the next Pose.
            motion.restingPlaces.push_back(child->Rect().AnchoredPosition());
        }
    const ww::Vec2 places[] = {{-380, 300}, {390, 240}, {-330, -240}, {360, -290}, {450, 20}};
    // Paired with places by index; the loop counts places, so a new place needs a size here too.
    const float sizes[] = {90, 70, 60, 84, 56};
    Node& art = kit::Child(menuNode, "sparkles", {1080, 900}, {0, 40});
    for (std::size_t i = 0; i < std::size(places); ++i) {
        Node& s = kit::Child(art, "sparkle_" + std::to_string(i), {sizes[i], sizes[i]}, places[i]);
        kit::AddSprite(s, "sparkle");
        motion.sparkles.push_back(&s);
    }
}

// The menu's daily and versus buttons, under the play button; hidden until their screens exist.
void BuildMenuButtons(SceneContext& context) {
    // The click handlers below copy this pointer, so the menu object must live as long as these
    // buttons can be pressed.
    MenuScreenObj* menu = &context.menu;
    auto& daily =
        PopupKit::SecondaryButton(context.menuNode, "daily", "Daily Challenge", {620, 130}, {0, -630}, "calendar");
    LocalizedKit::Caption(daily, "dailychallenge");
    PopupKit::OnClick(daily, [menu] { menu->OnEventCalendar(); });
    auto& versus =
        PopupKit::SecondaryButton(context.menuNode, "versus", "Versus", {620, 130}, {0, -780}, "crown");
    LocalizedKit::Caption(versus, "versus");
    PopupKit::OnClick(versus, [menu] { menu->OnEventVersusBotScreen(); });
    for (ww::Button* b : {&daily, &versus}) {
        kit::PinToBottom(b->GetNode());
        b->GetNode().SetActive(false);
    }
    menu->dailyButton = &daily.GetNode();
    menu->versusButton = &versus.GetNode();

    // The lucky wheel's round button at the top left, under the settings; hidden until the wheel exists.
    Node& gift = kit::Child(context.menuNode, "gift", {140, 140}, {-420, 690});
    auto& giftImage = kit::AddGradient(gift, PopupKit::PRIMARY_TOP, PopupKit::PRIMARY_BOTTOM, ww::ImageShape::Circle,
                                       0, true);
    giftImage.outlineWidth = 6;
    giftImage.outlineColor = WHITE;
    kit::SoftShadow(giftImage, {0, -8}, 18, PopupKit::SHADOW_TINT.WithAlpha(0.35f));
    Node& giftIcon = kit::StretchChild(gift, "icon", 18, 18, 18, 18);
    kit::AddSprite(giftIcon, "wheel");
    auto& giftButton = gift.AddComponent<ww::Button>();
    PopupKit::OnClick(giftButton, [menu] { menu->OnEventDailyGift(); });
    kit::PinToTop(gift);
    gift.SetActive(false);
    menu->giftButton = &gift;
    // The function itself is handed over, not a text, so each call looks the key up in the
    // language current at that moment.
    menu->searchText = SearchText;
}

// The chapter list on the screen "levels": a clipped view from below the header to the bottom edge.
void BuildLevelsScreen(SceneContext& context) {
    Node& screen = context.levelsNode;
    Node& view = kit::Child(screen, "list", {MenusBuilder::ROW_WIDTH + 40, 1680});
    // Takes the same width as the line above; change the two together. The 40 pixels beyond
    // ROW_WIDTH leave room beside the rows.
    kit::StretchVertically(view, MenusBuilder::ROW_WIDTH + 40, 0, MenusBuilder::LIST_BOTTOM,
                           MenusBuilder::LIST_TOP);
    const kit::VerticalList list = kit::MakeVerticalList(view, 0, 20, 20);
    Node& content = *list.content;
    auto& scroll = *list.scroll;
    auto& pools = view.AddComponentWith<ScrollRectFrameWork::ScrollItemPools>(
        [&](ScrollRectFrameWork::ScrollItemPools& p) {
            p.scrollRect = &scroll;
            p.container = &content;
            p.expandAnimDuration = 0.5f;
            p.itemTemplate.size = {MenusBuilder::ROW_WIDTH, MenusBuilder::ROW_HEIGHT};
            // Captures nothing, so the list can call it long after this function and its local
            // references are gone.
            p.itemTemplate.create = [](Node& parent) -> ScrollRectFrameWork::ExpandableListItem<
                                                         ScrollRectFrameWork::BaseScrollData>& {
                return MenusBuilder::BuildPackItem(parent);
            };
        });
    context.levelsScreen.scrollItemPools = &pools;
}

// An on/off switch "switch" at the right end of a settings row: a green pill with its knob on the
// right when on, a grey one with the knob on the left when off.
Switch& BuildSwitch(Node& row, ww::Vec2 position) {
    Node& node = kit::Child(row, "switch", {190, 104}, position);
    auto& press = node.AddComponent<ww::Button>();
    press.transition = ww::Button::Transition::Scale;
    // The visible faces are children that take turns, so the node carries an image of its own with
    // alpha 1 of 255, practically unseen. The radius 52 is half the height of 104, which rounds
    // the ends fully.
    kit::AddImage(node, Color::FromRgba(0x00000001), ImageShape::RoundedRect, 52, true);
    auto face = [&](const char* name, Color top, Color bottom, float knobX) -> Node& {
        Node& f = kit::StretchChild(node, name);
        kit::AddGradient(f, top, bottom, ImageShape::RoundedRect, 52);
        // With the knob's centre 43 from the middle, its edge is at 43 + 42 = 85 of the pill's
        // half width of 95. That leaves 10 pixels, the same as above and below it: (104 - 84) / 2.
        Node& knob = kit::Child(f, "knob", {84, 84}, {knobX, 0});
        auto& k = kit::AddImage(knob, WHITE, ImageShape::Circle);
        kit::SoftShadow(k, {0, -3}, 8, PopupKit::SHADOW_TINT.WithAlpha(0.25f));
        return f;
    };
    Node& on = face("on", PopupKit::SECONDARY_TOP, PopupKit::SECONDARY_BOTTOM, 43);
    Node& off = face("off", SWITCH_OFF, SWITCH_OFF, -43);
    auto& sw = node.AddComponentWith<Switch>([&](Switch& s) {
        s.onObj = &on;
        s.offObj = &off;
    });
    Switch* target = &sw;
    PopupKit::OnClick(press, [target] { target->OnEventClicked(); });
    return sw;
}

// Lays out one row 700 wide, measured from its middle: the icon covers -342 to -258, the label
// -230 to 130 and the switch 155 to 345. A wider label would run under the switch. The caller
// keeps the returned switch to hand it to the popup.
Switch& BuildSwitchRow(Node& card, const std::string& name, const std::string& icon, const std::string& key,
                       const std::string& fallback, float y) {
    Node& row = kit::Child(card, name, {700, 120}, {0, y});
    Node& iconNode = kit::Child(row, "icon", {84, 84}, {-300, 0});
    auto& badge = kit::AddGradient(iconNode, PopupKit::PRIMARY_TOP, PopupKit::PRIMARY_BOTTOM, ImageShape::Circle);
    (void)badge;
    Node& glyph = kit::StretchChild(iconNode, "glyph", 16, 16, 16, 16);
    kit::AddSprite(glyph, icon);
    LocalizedKit::Label(row, "label", fallback, 58, PopupKit::INK, {360, 100}, {-50, 0}, true, key)
        .alignment = ww::Alignment::MiddleLeft;
    return BuildSwitch(row, {250, 0});
}

} // namespace

LevelItem& MenusBuilder::BuildLevelItem(Node& parent) {
    Node& node = parent.AddChild("level");
    // Matches the cell size of the grid in BuildPackItem; the text and mark positions below are
    // worked out for this width.
    node.Rect().SetCentered({470, 170});
    auto& bkg = kit::AddGradient(node, LEVEL_TOP, LEVEL_BOTTOM, ImageShape::RoundedRect,
                                 40, true);
    kit::SoftShadow(bkg, {0, -6}, 12, PopupKit::SHADOW_TINT.WithAlpha(0.2f));
    Node& highlight = kit::StretchChild(node, "highlight", -8, -8, -8, -8);
    // The fill has alpha 0, so only the outline shows. The ring stands 8 pixels outside the
    // button, and its radius is 40 + 8 so that the two corners run parallel.
    auto& ring = kit::AddImage(highlight, Color::FromRgba(0xFFFFFF00), ImageShape::RoundedRect, 48);
    ring.outlineWidth = 6;
    ring.outlineColor = Color::FromRgb(0xFFD36B);
    Node& textNode = kit::Child(node, "text", {330, 110}, {-40, 0});
    auto& text = kit::AddText(textNode, "", {.size = 58, .color = WHITE, .minSize = 32});
    // The three marks share one spot, from 139 to 211 right of the middle, clear of the text that
    // ends at 125. They are meant to show one at a time, which is left to LevelItem.
    auto mark = [&](const char* name, const char* sprite) -> Node& {
        Node& m = kit::Child(node, name, {72, 72}, {175, 0});
        kit::AddSprite(m, sprite);
        return m;
    };
    Node& locked = mark("locked", "lock");
    Node& play = mark("play", "play");
    Node& replay = mark("replay", "check");
    auto& press = node.AddComponent<ww::Button>();
    press.transition = ww::Button::Transition::Scale;
    auto& item = node.AddComponentWith<LevelItem>([&](LevelItem& i) {
        i.levelText = &text;
        i.bkg = &bkg;
        i.lockedObj = &locked;
        i.playObj = &play;
        i.replayObj = &replay;
        i.highLightObj = &highlight;
        i.button = &press;
        // Both looks are passed in, playable and locked, so the item can switch between them
        // without knowing the palette.
        i.levelItemColorNormal = WHITE;
        i.levelItemColorLocked = LOCKED_INK;
        i.bkgTop = LEVEL_TOP;
        i.bkgBottom = LEVEL_BOTTOM;
        i.bkgLockedTop = LOCKED_TOP;
        i.bkgLockedBottom = LOCKED_BOTTOM;
        // A function rather than a string, so the word is looked up when the item asks for it and
        // not frozen in the language of the moment the button was built.
        i.levelLocalString = [] { return SearchText("level"); };
    });
    LevelItem* target = &item;
    PopupKit::OnClick(press, [target] { target->OnEventClicked(); });
    return item;
}

PackItem& MenusBuilder::BuildPackItem(Node& parent) {
    // The row fills whatever slot its parent gives it, while the header and the grid hang from its
    // top edge. The header therefore stays in place when the slot grows to unfold the chapter.
    Node& row = parent.AddChild("chapter");
    row.Rect().SetStretch();
    // The header: a card the height of a folded row at the row's top.
    Node& header = row.AddChild("header");
    header.Rect().SetAnchors({0, 1}, {1, 1});
    header.Rect().SetPivot({0.5f, 1});
    // ROW_HEIGHT - 20 high and 10 below the top: a folded row keeps 10 pixels free above and below
    // its card, so neighbouring cards stand 20 apart before any spacing of the list.
    header.Rect().SetSizeDelta({0, ROW_HEIGHT - 20});
    header.Rect().SetAnchoredPosition({0, -10});
    auto& card = kit::AddImage(header, ROW_FACE, ImageShape::RoundedRect, 40, true);
    card.outlineWidth = 3;
    card.outlineColor = ROW_EDGE;
    kit::SoftShadow(card, {0, -4}, 10, PopupKit::SHADOW_TINT.WithAlpha(0.12f));
    const float left = -ROW_WIDTH / 2;
    // A child is placed by its middle: 280 is half the text's width of 560, so the name starts 60
    // pixels from the card's left edge. The levels line uses the same sum to line up with it.
    Node& nameNode = kit::Child(header, "name", {560, 80}, {left + 60 + 280, 30});
    auto& name = kit::AddText(nameNode, "", {.size = 60, .color = PopupKit::INK, .minSize = 34,
                                             .alignment = ww::Alignment::MiddleLeft});
    Node& levelsNode = kit::Child(header, "levels", {560, 60}, {left + 60 + 280, -42});
    auto& levels = kit::AddText(levelsNode, "", {.size = 44, .color = ROW_INK_SOFT, .bold = false,
                                                 .alignment = ww::Alignment::MiddleLeft});
    auto mark = [&](const char* nodeName, const char* sprite, Color top, Color bottom) -> Node& {
        // The state marks cover 140 to 240 pixels from the right edge and the arrows below cover
        // 38 to 102, so one of each can show side by side.
        Node& m = kit::Child(header, nodeName, {100, 100}, {ROW_WIDTH / 2 - 190, 0});
        kit::AddGradient(m, top, bottom, ImageShape::Circle);
        Node& glyph = kit::StretchChild(m, "glyph", 22, 22, 22, 22);
        kit::AddSprite(glyph, sprite);
        return m;
    };
    Node& locked = mark("locked", "lock", LOCKED_TOP, LOCKED_BOTTOM);
    Node& current = mark("current", "star", PopupKit::PRIMARY_TOP, PopupKit::PRIMARY_BOTTOM);
    Node& complete = mark("complete", "check", PopupKit::SECONDARY_TOP, PopupKit::SECONDARY_BOTTOM);
    auto arrow = [&](const char* nodeName, const char* sprite) -> Node& {
        Node& a = kit::Child(header, nodeName, {64, 64}, {ROW_WIDTH / 2 - 70, 0});
        kit::AddSprite(a, sprite, PopupKit::INK_SOFT);
        return a;
    };
    Node& open = arrow("open", "chevron_down"); // the chapter is unfolded below its header
    Node& closed = arrow("closed", "play");     // the chapter unfolds when pressed
    auto& press = header.AddComponent<ww::Button>();
    press.transition = ww::Button::Transition::None;
    // The level buttons in two columns under the header.
    Node& grid = row.AddChild("levelList");
    grid.Rect().SetAnchors({0.5f, 1}, {0.5f, 1});
    grid.Rect().SetPivot({0.5f, 1});
    // The width is two cells and their gap: 2 * 470 + 24 = 964. The height and the offset below
    // leave 10 pixels free at the top and bottom of the unfolded part.
    grid.Rect().SetSizeDelta({964, PackItem::UNFOLD_HEIGHT - 20});
    grid.Rect().SetAnchoredPosition({0, -(ROW_HEIGHT + 10)});
    auto& layout = grid.AddComponent<ww::GridLayoutGroup>();
    layout.cellSize = {470, 170};
    // Each line of buttons after the first adds 170 + 26 = 196 pixels, so five lines need 954.
    // UNFOLD_HEIGHT - 20 has to hold the lines of the longest chapter.
    layout.spacing = {24, 26};
    layout.constraint = ww::GridLayoutGroup::Constraint::FixedColumnCount;
    layout.constraintCount = 2;
    layout.childAlignment = ww::Alignment::UpperCenter;
    auto& item = row.AddComponentWith<PackItem>([&](PackItem& p) {
        // Only the way to build a level button is given here; the grid is still empty when this
        // function returns.
        p.levelItemTemplate = [](Node& under) -> LevelItem& { return BuildLevelItem(under); };
        p.packNameText = &name;
        p.levelsText = &levels;
        p.levelListContent = &grid;
        p.lockedObj = &locked;
        p.currentObj = &current;
        p.completeObj = &complete;
        p.openObj = &open;
        p.closeObj = &closed;
        p.chapterLocalization = "chapter";
        p.searchText = SearchText;
    });
    PackItem* target = &item;
    PopupKit::OnClick(press, [target] { target->OnEventClicked(); });
    return item;
}

SettingPopup& MenusBuilder::BuildSettingPopup(Node& layer) {
    Node& root = PopupKit::PopupRoot(layer, SettingPopup::POPUP_ID);
    PopupKit::Shade(root);
    Node& card = PopupKit::Card(root, {900, 1300});
    LocalizedKit::Title(card, "settings", "Settings");
    Switch& music = BuildSwitchRow(card, "music", "music", "music", "Music", 400);
    Switch& sound = BuildSwitchRow(card, "sound", "sound", "sound", "Sound", 260);
    struct Entry {
        const char* name;
        const char* key;
        const char* fallback;
        const char* icon;
        float y;
        bool primary;
    };
    // The order matters: the code below picks buttons by their position in this table, 2 for
    // language and 4 for home. An entry put in between shifts the click handlers and the groups.
    // The y values go on from the switch rows in steps of 140, which leaves 16 pixels between
    // buttons 124 high.
    const Entry entries[] = {
        {"chapters", "chapters", "Chapters", "", 100, true},
        {"howtoplay", "howtoplay", "How to play", "lightbulb", -40, false},
        {"language", "language", "Language", "globe", -180, false},
        {"rate", "ratenow", "Rate now", "star", -320, false},
        {"home", "home", "Home", "back", -460, true},
    };
    std::vector<ww::Button*> buttons;
    for (const Entry& e : entries) {
        auto& b = e.primary ? PopupKit::PrimaryButton(card, e.name, e.fallback, {640, 124}, {0, e.y}, e.icon)
                            : PopupKit::SecondaryButton(card, e.name, e.fallback, {640, 124}, {0, e.y}, e.icon);
        LocalizedKit::Caption(b, e.key);
        buttons.push_back(&b);
    }
    // Only the home and language buttons get a group, through which the popup can treat them apart
    // from the others. The groups are made before the popup because its set-up takes their
    // addresses.
    auto& homeGroup = buttons[4]->GetNode().AddComponent<ww::CanvasGroup>();
    auto& languageGroup = buttons[2]->GetNode().AddComponent<ww::CanvasGroup>();
    auto& popup = root.AddComponentWith<SettingPopup>([&](SettingPopup& p) {
        p.animType = PopUpFrameWork::AnimType::Zoom;
        p.animContainer = &card.Rect();
        p.closePopupType = PopUpFrameWork::ClosePopupType::Escapebutton;
        p.musicSwitch = &music;
        p.soundSwitch = &sound;
        p.buttonHome = &homeGroup;
        p.buttonLanguage = &languageGroup;
    });
    // Clicks are connected last because their target, the popup component, is created after the
    // buttons it needs.
    SettingPopup* target = &popup;
    PopupKit::OnClick(*buttons[0], [target] { target->OnEventChapter(); });
    PopupKit::OnClick(*buttons[1], [target] { target->OnEventHowToPlay(); });
    PopupKit::OnClick(*buttons[2], [target] { target->OnEventLanguage(); });
    PopupKit::OnClick(*buttons[3], [target] { target->OnEventRate(); });
    PopupKit::OnClick(*buttons[4], [target] { target->OnEventHome(); });
    PopupKit::CloseButton(card, popup);
    return popup;
}

// Meant to run once per scene: a second call would add another set of nodes and a second motion
// moving the same letters.
void MenusBuilder::Add(SceneContext& context) {
    BuildMenuArt(context.menuNode);
    BuildMenuButtons(context);
    BuildLevelsScreen(context);
    BuildSettingPopup(context.popupLayer);
}
