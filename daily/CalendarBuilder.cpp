/*
 * Builds the calendar's node tree in code and wires it to the components that run it. AddCalendar
 * creates the manager, then the screen from top to bottom: month row, weekdays, 42 empty slots,
 * progress bar with its markers, selected day and play button. The local helpers build one cell,
 * one marker or one arrow and hand back the component the screen needs. References to these parts
 * are then stored in the screen's fields, presses are subscribed, and the screen is registered and
 * hidden. LinkQuoteMode is a separate step, taken once the quote mode exists.
 */
#include "daily/CalendarBuilder.h"

#include "daily/BoxGift.h"
#include "daily/CalendarItem.h"
#include "daily/CalendarManager.h"
#include "daily/CalendarReward.h"
#include "daily/CalendarScreenObj.h"
#include "daily/QuoteGameMode.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/ParticleBurst.h"
#include "platform/ScreenNavigator.h"
#include "platform/Text.h"
#include "progression/HudBuilder.h"
#include "progression/LifeResource.h"
#include "services/LocalizedKit.h"
#include "ui/BuildKit.h"
#include "ui/FadeTween.h"
#include "ui/PopupKit.h"
#include "ui/ProgressSliderObj.h"
#include "ui/SceneContext.h"
#include "ui/SceneFrameBuilder.h"
#include "ui/ScreenFader.h"

using ww::Color;
using ww::Node;
using ww::Vec2;

namespace {

// The calendar's palette: cream day tiles on the theme's backdrop, warm ink, an orange selection ring
// and a green completion mark.
constexpr Color TILE = Color::FromRgb(0xFFFBF4);
constexpr Color TILE_LOCKED = {1, 1, 1, 0.35f};
constexpr Color SELECT = Color::FromRgb(0xF27A3D);
constexpr Color DONE = Color::FromRgb(0x23A587);
constexpr Color PANEL = {1, 1, 1, 0.9f};

// Seven cells and six gaps make the grid 7 * 140 + 6 * 8 = 1028 wide, and six rows make it 6 * 112
// + 5 * 8 = 712 high. A change here moves the grid's lower edge, which stands at 470 - 712 = -242.
constexpr float CELL_W = 140, CELL_H = 112, GAP = 8;
constexpr float GRID_TOP = 470; // the grid's upper edge, from the canvas centre
// The rewards area spans -520 to -260, which leaves 18 units under the grid at the design height.
// The day panel spans -650 to -550 and the play button -850 to -690, so these centres and heights
// have to be changed together.
constexpr float REWARDS_Y = -390, REWARDS_H = 260, DAY_Y = -600, PLAY_Y = -770;
constexpr float MARKER_Y = 70;       // a marker's centre above the bar's
// The label's centre is 70 - 120 = -50 from the bar's centre. With a height of 44 its upper edge
// is at -28, just below the lower edge of the 54 high bar at -27.
constexpr float MARKER_DAYS_Y = -120; // its day count under the bar, from the marker's centre

// Localization keys in calendar order: the manager copies them into nameMonthInYear and MonthName
// looks them up by month - 1, so the order must stay January to December.
const char* const MONTH_KEYS[12] = {"january", "february", "march",     "april",   "may",      "june",
                                    "july",    "august",   "september", "october", "november", "december"};
const char* const WEEKDAY_KEYS[7] = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};

// Builds the cell of one slot. The nodes for the states (pressable, not pressable, selected,
// locked, complete) exist side by side, and CalendarItem switches them on and off. Their
// visibility is therefore not settled here but by the cell's first Setup.
CalendarItem& BuildCell(Node& slot) {
    Node& root = kit::StretchChild(slot, "day");
    // The root's own image is fully transparent. The tile the player sees is one of the two
    // children below, canPress or canNotPress, of which Setup shows exactly one.
    kit::AddImage(root, {1, 1, 1, 0}, ww::ImageShape::RoundedRect, 26, true);
    auto& button = root.AddComponent<ww::Button>();
    Node& canPress = kit::StretchChild(root, "canPress");
    auto& tile = kit::AddImage(canPress, TILE, ww::ImageShape::RoundedRect, 26);
    kit::SoftShadow(tile, {0, -5}, 10, PopupKit::SHADOW_TINT.WithAlpha(0.22f));
    Node& canNotPress = kit::StretchChild(root, "canNotPress");
    kit::AddImage(canNotPress, TILE_LOCKED, ww::ImageShape::RoundedRect, 26);
    // The selection reaches 4 units beyond the tile on each side, and its corner radius grows by
    // the same amount, 26 + 4 = 30, so that the two outlines stay parallel.
    Node& current = kit::StretchChild(root, "current", -4, -4, -4, -4);
    auto& ring = kit::AddImage(current, SELECT, ww::ImageShape::RoundedRect, 30);
    ring.outlineWidth = 0;
    Node& locked = kit::Child(root, "locked", {56, 8}, {0, -CELL_H * 0.5f + 16});
    kit::AddImage(locked, Color::FromRgb(0xF2C48A), ww::ImageShape::RoundedRect, 4);
    Node& number = kit::StretchChild(root, "number", 6, 6, 6, 6);
    auto& label = kit::AddText(number, "", {.size = 56, .color = PopupKit::INK});
    // The badge's centre is at (46, 32) from the cell's centre. With a size of 50 it reaches 1
    // unit past the cell's right and upper edges, at 70 and 56.
    Node& complete = kit::Child(root, "complete", {50, 50}, {CELL_W * 0.5f - 24, CELL_H * 0.5f - 24});
    kit::AddImage(complete, DONE, ww::ImageShape::Circle);
    kit::AddSprite(kit::Child(complete, "mark", {32, 32}), "calendar_done");
    Node& star = kit::Child(root, "starPoint", {10, 10});
    auto& item = root.AddComponentWith<CalendarItem>([&](CalendarItem& c) {
        c.completeObj = &complete;
        c.canPressObj = &canPress;
        c.canNotPressObj = &canNotPress;
        c.currentObj = &current;
        c.lockedObj = &locked;
        // These three colours follow the state of the number: ink on a pressable day, white while
        // that day is selected, and a weaker white on a future day, whose tile is mostly
        // see-through.
        c.colorNormal = PopupKit::INK;
        c.colorSelected = Color::White();
        c.colorLocked = Color::White().WithAlpha(0.85f);
        c.dayInMonth = &label;
        c.starPoint = &star;
    });
    // The item is captured by reference, which holds because the button and the item sit on the
    // same node. The item itself decides whether the press counts.
    PopupKit::OnClick(button, [&item] { item.OnEventPlayClicked(); });
    return item;
}

// Builds one reward marker on the bar, with its gift box, star, day count and gold amount. The
// sizes inside follow from `size`, so the larger final marker keeps the same proportions. The
// marker is put at x 0; moving it along the bar is left to the caller or the screen.
CalendarReward& BuildMarker(Node& bar, const std::string& name, bool final) {
    const float size = final ? 120 : 100;
    Node& root = kit::Child(bar, name, {size, size}, {0, MARKER_Y});
    auto& reward = root.AddComponent<CalendarReward>();
    Node& glow = kit::StretchChild(root, "glow");
    auto& light = glow.AddComponent<ww::ParticleBurst>();
    light.burstCount = 6;
    light.gravity = {0, 40};
    light.speedMin = 20;
    light.speedMax = 60;
    light.startColor = Color::FromRgb(0xFFE7A8);
    Node& box = kit::StretchChild(root, "box");
    kit::AddSprite(box, final ? "calendar_chest" : "calendar_gift");
    // The lid is a child of the box, as is the effect point below, so both follow the box when it
    // moves or scales.
    Node& head = kit::Child(box, "head", {size * 0.9f, size * 0.36f}, {0, size * 0.26f});
    auto& headImage = kit::AddSprite(head, "calendar_gift_lid");
    Node& effPoint = kit::Child(box, "effPoint", {10, 10}, {0, size * 0.3f});
    Node& effNode = kit::Child(root, "effect", {10, 10});
    auto& eff = effNode.AddComponent<ww::ParticleBurst>();
    eff.startColor = Color::FromRgb(0xFFD36B);
    // The burst's node starts inactive, so no effect shows before the marker's gift is opened.
    effNode.SetActive(false);
    auto& gift = box.AddComponentWith<BoxGift>([&](BoxGift& b) {
        b.headObj = &headImage;
        b.effRewardPoint = &effPoint;
        b.effReward = &eff;
    });
    Node& star = kit::Child(root, "star", {size * 0.8f, size * 0.8f}, {0, 0});
    kit::AddSprite(star, "star");
    Node& days = kit::Child(root, "days", {size, 44}, {0, MARKER_DAYS_Y});
    auto& daysText = kit::AddText(days, "", {.size = 34, .color = Color::White()});
    Node& gold = kit::Child(root, "gold", {size + 10, 44}, {14, size * 0.5f + 24});
    auto& goldText = kit::AddText(gold, "", {.size = 34, .color = Color::White(), .alignment = ww::Alignment::MiddleLeft});
    // The coin hangs on the gold node and so moves and hides with the amount. For size 100 the
    // text is 110 wide and the coin's centre is at -55 - 20 = -75; being 34 wide, it ends at -58,
    // 3 units before the text's left edge.
    Node& coin = kit::Child(gold, "coin", {34, 34}, {-(size + 10) * 0.5f - 20, 0});
    auto& coinImage = kit::AddSprite(coin, "coin");
    reward.rewardText = &goldText;
    reward.dayCompleteText = &daysText;
    reward.effectLight = &light;
    reward.starComplete = &star;
    reward.goldIcon = &coinImage;
    reward.goldPoint = &gold;
    reward.starRect = &star;
    reward.boxGift = &gift;
    // Hidden last, once the reward holds its pointers: a marker starts as not yet reached.
    star.SetActive(false);
    return reward;
}

ww::Button& ArrowButton(Node& parent, const std::string& name, float x, bool left) {
    Node& n = kit::Child(parent, name, {120, 120}, {x, 0});
    kit::AddGradient(n, PopupKit::SECONDARY_TOP, PopupKit::SECONDARY_BOTTOM, ww::ImageShape::Circle, 0, true);
    auto& b = n.AddComponent<ww::Button>();
    Node& icon = kit::Child(n, "icon", {64, 64});
    kit::AddSprite(icon, "back");
    // Both arrows share the sprite "back", which points left; the right one is the same picture
    // turned half a circle.
    if (!left)
        icon.Rect().SetLocalRotation(180);
    return b;
}

} // namespace

// Expects the wallet's lives and piggy display to exist already and to outlive the screen, since
// the handler at the end keeps pointers to them. The returned parts point to components owned by
// the scene's nodes, so the caller must not delete them.
CalendarParts CalendarBuilder::AddCalendar(SceneContext& context, const WalletParts& wallet) {
    auto& manager = context.managers.AddChild("calendarManager").AddComponentWith<CalendarManager>([](CalendarManager& m) {
        // The two lists are paired by index: 7 completed days give 50 gold, 14 give 100 and 21
        // give 200. CanEarnReward stops at the end of the shorter list, so a threshold without an
        // amount would pay nothing.
        m.DAY_COMPLETED_EARN_REWARD_CALENDAR = {7, 14, 21};
        m.GOLD_REWARD_CALENDAR = {50, 100, 200};
        m.nameMonthInYear.assign(std::begin(MONTH_KEYS), std::end(MONTH_KEYS));
    });

    // The screen: the portrait column, as high as the canvas.
    Node& screenNode = context.root.AddChild(CalendarScreenObj::SCREEN_ID);
    // The anchors meet in the middle horizontally and span the canvas vertically. The size delta
    // is added to that span, so the width is exactly COLUMN_WIDTH and the height is the canvas
    // height plus 0.
    screenNode.Rect().SetAnchors({0.5f, 0}, {0.5f, 1});
    screenNode.Rect().SetPivot({0.5f, 0.5f});
    screenNode.Rect().SetSizeDelta({SceneFrameBuilder::COLUMN_WIDTH, 0});
    auto& group = screenNode.AddComponent<ww::CanvasGroup>();
    auto& screen = screenNode.AddComponent<CalendarScreenObj>();

    // The month row: previous, name and year, next.
    Node& monthRow = kit::Child(screenNode, "month", {1040, 130}, {0, GRID_TOP + 170});
    // The month row, the weekdays and the grid are pinned to the same edge. If one of them were
    // left out, it would drift away from the others in a taller window.
    kit::PinToTop(monthRow);
    auto& prev = ArrowButton(monthRow, "prev", -450, true);
    auto& next = ArrowButton(monthRow, "next", 450, false);
    // The label reaches 380 to either side, and the arrows begin at 450 - 60 = 390, so a
    // full-width month name still leaves 10 units before each arrow.
    Node& monthLabel = kit::Child(monthRow, "text", {760, 110});
    auto& monthText = kit::AddText(monthLabel, "", {.size = 74, .color = Color::White()});

    // Weekday initials over the grid, Sunday first.
    Node& weekRow = kit::Child(screenNode, "weekdays", {7 * CELL_W + 6 * GAP, 60}, {0, GRID_TOP + 40});
    kit::PinToTop(weekRow);
    for (int d = 0; d < 7; ++d) {
        Node& w = kit::Child(weekRow, WEEKDAY_KEYS[d], {CELL_W, 60},
                             {(d - 3) * (CELL_W + GAP), 0});
        // The key serves as the node's name and as the first text, and Localize then ties the text
        // to that key.
        LocalizedKit::Localize(kit::AddText(w, WEEKDAY_KEYS[d], {.size = 38, .color = Color::White(), .minSize = 20}),
                               WEEKDAY_KEYS[d]);
    }

    // The grid of 42 slots, row by row.
    const float gridH = 6 * CELL_H + 5 * GAP;
    Node& grid = kit::Child(screenNode, "grid", {7 * CELL_W + 6 * GAP, gridH}, {0, GRID_TOP - gridH * 0.5f});
    kit::PinToTop(grid);
    for (int p = 0; p < CalendarScreenObj::totalDate; ++p) {
        // Slot 0 is the upper left: x = -3 * 148 = -444, y = 356 - 56 = 300. Slot 41 is row 5,
        // column 6, the lower right: x = 444, y = 300 - 5 * 120 = -300.
        const int row = p / 7, col = p % 7;
        Node& slot = kit::Child(grid, "cell_" + std::to_string(p), {CELL_W, CELL_H},
                                {(col - 3) * (CELL_W + GAP), gridH * 0.5f - CELL_H * 0.5f - row * (CELL_H + GAP)});
        // Pushed in reading order, so an index in calendarContainers is the grid position p.
        screen.calendarContainers.push_back(&slot);
    }

    // The month's progress with its markers.
    Node& barArea = kit::Child(screenNode, "rewards", {1040, REWARDS_H}, {0, REWARDS_Y});
    kit::PinToBottom(barArea);
    auto& slider = PopupKit::ProgressBar(barArea, {820, 54}, {-10, -50});
    Node& bar = slider.GetNode();
    // Three markers, as many as the manager has thresholds; the final one is kept apart in
    // finalReward. They lie on top of one another at x 0 until they are placed.
    for (int i = 0; i < 3; ++i)
        screen.rewards.push_back(&BuildMarker(bar, "reward_" + std::to_string(i), false));
    CalendarReward& finalMarker = BuildMarker(bar, "final", true);
    // Half the bar's width of 820 is 410. Setting the position replaces both coordinates, so
    // MARKER_Y has to be given again.
    finalMarker.GetNode().Rect().SetAnchoredPosition({410, MARKER_Y}); // the whole month: the bar's end
    // One entry for each of the three markers in `rewards`; the two lists must keep the same
    // length.
    screen.rangeRewardProgress = {0, 0, 0};

    // The selected day and the play button.
    Node& dayPanel = kit::Child(screenNode, "selected", {560, 100}, {0, DAY_Y});
    kit::PinToBottom(dayPanel);
    auto& panel = kit::AddImage(dayPanel, PANEL, ww::ImageShape::RoundedRect, 55);
    kit::SoftShadow(panel, {0, -6}, 14, PopupKit::SHADOW_TINT.WithAlpha(0.25f));
    Node& dayLabel = kit::Child(dayPanel, "day", {300, 90}, {-40, 0});
    auto& dayText = kit::AddText(dayLabel, "", {.size = 60, .color = PopupKit::INK});
    Node& done = kit::Child(dayPanel, "complete", {70, 70}, {200, 0});
    kit::AddImage(done, DONE, ww::ImageShape::Circle);
    kit::AddSprite(kit::Child(done, "mark", {44, 44}), "calendar_done");
    done.SetActive(false);
    auto& play = PopupKit::PrimaryButton(screenNode, "play", "Play", {620, 160}, {0, PLAY_Y}, "play");
    kit::PinToBottom(play.GetNode());
    LocalizedKit::Caption(play, "play");

    // The completion star: it grows in the middle over a dimmed backdrop and lands on the bar's icon.
    Node& shade = kit::StretchChild(screenNode, "shade", -600, -600, -600, -600);
    kit::AddImage(shade, PopupKit::SHADE);
    auto& shadeGroup = shade.AddComponent<ww::CanvasGroup>();
    shadeGroup.alpha = 0;
    // The shade lies over the entire screen even while its alpha is 0, so it has to let presses
    // through or the cells and buttons beneath would not get them.
    shadeGroup.blocksRaycasts = false;
    auto& fade = shade.AddComponentWith<FadeTween>([&](FadeTween& f) { f.target = &shadeGroup; });
    // The bar's left end is at -410, so this icon, 90 wide around -440, overlaps it by 15 units.
    Node& winIcon = kit::Child(bar, "winIcon", {90, 90}, {-440, 0});
    kit::AddSprite(winIcon, "star");
    Node& starWin = kit::Child(screenNode, "starWin", {110, 110}, {0, 0});
    kit::AddSprite(starWin, "star");
    // Scaled to nothing rather than deactivated: the star is invisible but its node stays active
    // for the animation.
    starWin.Rect().SetLocalScale(0.f);
    Node& burst = kit::Child(screenNode, "effectEarnReward", {10, 10});
    auto& effect = burst.AddComponent<ww::ParticleBurst>();
    effect.startColor = Color::FromRgb(0xFFD36B);

    // The screen gets the recipe for a cell, not finished cells: the 42 slots are still empty when
    // AddCalendar returns.
    screen.calendarItemTemplate = [](Node& slot) -> CalendarItem& { return BuildCell(slot); };
    screen.buttonPrevMonth = &prev.GetNode();
    screen.progressSliderObj = &slider;
    screen.dayText = &dayText;
    screen.monthText = &monthText;
    screen.completeObj = &done;
    screen.buttonPlay = &play;
    // Order matters to readers of this list: previous first, next second.
    screen.buttonsAction = {&prev, &next};
    screen.effectEarnReward = &effect;
    screen.finalReward = &finalMarker;
    screen.fadeAnimation = &fade;
    screen.starWin = &starWin;
    screen.winIcon = &winIcon;
    PopupKit::OnClick(prev, [&screen] { screen.OnEventPrevMonth(); });
    PopupKit::OnClick(next, [&screen] { screen.OnEventNextMonth(); });
    PopupKit::OnClick(play, [&screen] { screen.OnEventPlayDailyGame(); });

    LifeResource* lives = &wallet.lives;
    // Looked up once and kept as a plain pointer. The piggy display may have no FadeTween, hence
    // the test before use. Copying both pointers also keeps the handler from depending on the
    // `wallet` parameter after this function has returned.
    FadeTween* piggyFade = wallet.piggyDisplay.GetComponent<FadeTween>();
    kit::Keep(screenNode, screen.onShown.Subscribe([lives, piggyFade] {
        lives->VisibleResourceObj(false);
        if (piggyFade)
            piggyFade->SetValueCanvas(0.f);
    }));

    context.navigator.Register(screen);
    // The fader is optional; without one the screen is still registered and works without being
    // added to it.
    if (ScreenFader* fader = ScreenFader::TryInstance())
        fader->AddScreen(CalendarScreenObj::SCREEN_ID, group);
    // Deactivated at the very end, after building and registration, so the game starts with the
    // calendar closed.
    screenNode.SetActive(false);

    // The main menu's daily button opens the screen by its id ("calendar").
    return CalendarParts{&manager, &screen, &screenNode};
}

void CalendarBuilder::LinkQuoteMode(const CalendarParts& calendar, QuoteGameMode& mode) {
    // The pointer is copied out, so the handler stays valid after `calendar` is gone. It is used
    // without a test, so the parts must come from AddCalendar. WinGame raises WinAction and marks
    // no day by itself.
    CalendarManager* manager = calendar.manager;
    mode.calendarWinGame = [manager] { manager->WinGame(); };
}
