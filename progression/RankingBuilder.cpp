/*
 * Builds the leaderboards' part of the scene: the manager with its two default boards, the
 * leaderboard popup, the season reward popup, the reward list popup and the menu button. Add runs
 * it all and makes the manager first, because the leaderboard popup registers its countdown labels
 * inside the manager's boards and its rows read the manager's account links. Rows are not built
 * here but by the create functions handed to the lists, which may run long after the builders
 * return. Those functions and the button handlers therefore hold pointers to long-lived
 * components, never to a builder's locals.
 */
#include "progression/RankingBuilder.h"

#include "core/ConstValue.h"
#include "core/GameManager.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "progression/LeaderBoardPopup.h"
#include "progression/RankingManager.h"
#include "progression/RankingName.h"
#include "progression/RewardRankingItem.h"
#include "progression/RewardRankingPopup.h"
#include "progression/StatsItem.h"
#include "progression/UserRankingItem.h"
#include "services/LocalizationManager.h"
#include "services/LocalizedKit.h"
#include "ui/BuildKit.h"
#include "ui/MenuScreenObj.h"
#include "ui/PopupKit.h"
#include "ui/PopupManager.h"
#include "ui/SceneContext.h"
#include "ui/ScrollItemPools.h"
#include "ui/ScrollItemsPopup.h"
#include "ui/Switch.h"

using ww::Color;
using ww::ImageShape;
using ww::Node;
using ww::Vec2;

namespace {

const Color WHITE = Color::White();
const Color ROW_FACE = Color::FromRgb(0xF4EFFA);
const Color ROW_EDGE = Color::FromRgb(0xDCD0EA);
const Color MY_ROW_TOP = Color::FromRgb(0xFFDE7A);
const Color MY_ROW_BOTTOM = Color::FromRgb(0xFFCB45);
const Color TAB_ON_TOP = Color::FromRgb(0x5A4A8A);
const Color TAB_ON_BOTTOM = Color::FromRgb(0x3B3355);
const Color TAB_OFF = Color::FromRgb(0xECE4F4);
const Color STATS_FACE = Color::FromRgb(0x453B66);
const Color STATS_TITLE = Color::FromRgb(0xF3EEFF);
const Color FIELD_FACE = Color::White();
const Color FIELD_EDGE = Color::FromRgb(0xCFC3E0);

// Positions count from the middle of the card, so it spans 500 to each side and 860 up and down.
// The list width of 920 leaves a margin of 40 on both sides.
constexpr float CARD_W = 1000, CARD_H = 1720;
constexpr float LIST_W = 920, ROW_H = 124;
constexpr float LIST_TOP = 150, LIST_BOTTOM = -820; // card coordinates

// Shared by the manager and the popups as their text search. With no localization manager in the
// scene the key itself is shown instead of an empty label.
std::string SearchText(const std::string& key) {
    auto* texts = LocalizationManager::TryInstance();
    return texts ? texts->SearchLocalization(key) : key;
}

// A tab: a Switch whose on face is dark with a white label and whose off face is light with dark ink.
Switch& BuildTab(Node& parent, const std::string& name, const std::string& key, const std::string& fallback,
                 Vec2 size, Vec2 position) {
    Node& node = kit::Child(parent, name, size, position);
    auto& press = node.AddComponent<ww::Button>();
    press.transition = ww::Button::Transition::Scale;
    // An alpha of 1 out of 255 cannot be seen, yet gives the tab a touch surface of its own that
    // does not depend on which face is active.
    kit::AddImage(node, Color::FromRgba(0x00000001), ImageShape::RoundedRect, size.y / 2, true);
    // Makes one of the two faces, both filling the tab so that they swap in place. Half the height
    // as corner radius gives a pill, and the label scales with the height: a tab 106 high gets
    // size 48 (48.76 cut to a whole number), one 96 high gets 44.
    auto face = [&](const char* faceName, Color top, Color bottom, Color ink) -> Node& {
        Node& f = kit::StretchChild(node, faceName);
        auto& img = kit::AddGradient(f, top, bottom, ImageShape::RoundedRect, size.y / 2);
        kit::SoftShadow(img, {0, -4}, 10, PopupKit::SHADOW_TINT.WithAlpha(0.18f));
        LocalizedKit::Label(f, "label", fallback, static_cast<int>(size.y * 0.46f), ink,
                            {size.x - 40, size.y - 16}, {0, 0}, true, key);
        return f;
    };
    Node& on = face("on", TAB_ON_TOP, TAB_ON_BOTTOM, WHITE);
    Node& off = face("off", TAB_OFF, TAB_OFF, PopupKit::INK);
    auto& sw = node.AddComponentWith<Switch>([&](Switch& s) {
        s.onObj = &on;
        s.offObj = &off;
    });
    // The handler holds a pointer to a component on the button's own node. The switch decides what
    // a tap means; the popup hears of it through UpdateSwitch.
    Switch* target = &sw;
    PopupKit::OnClick(press, [target] { target->OnEventClicked(); });
    return sw;
}

// A clipped vertical list view with its scrolled content.
LeaderBoardPopup::ListView BuildListView(Node& parent, const std::string& name, float top, float bottom) {
    // Turns two edges into a height and a centre: 150 and -820 give a view 970 high centred at
    // -335. Top must lie above bottom, or the height turns negative.
    Node& view = kit::Child(parent, name, {LIST_W, top - bottom}, {0, (top + bottom) / 2});
    kit::AddImage(view, Color::FromRgba(0xFFFFFF01), ImageShape::Rect, 0, true); // takes the drags
    const kit::VerticalList list = kit::MakeVerticalList(view, 0, 4, 4);
    Node& content = *list.content;
    auto& scroll = *list.scroll;
    return {&view, &content, &scroll};
}

// Builds one row of a board with empty texts and hands its parts to the UserRankingItem, which
// fills them for each user. The row stretches over its parent, while the parts stand at offsets
// worked out from LIST_W, so the parent has to be as wide as the template size says.
UserRankingItem& BuildUserRow(Node& parent, const RankingManager& manager) {
    Node& row = parent.AddChild("user");
    row.Rect().SetStretch();
    Node& face = kit::StretchChild(row, "face", 6, 8, 6, 8);
    auto& img = kit::AddImage(face, ROW_FACE, ImageShape::RoundedRect, 36);
    img.outlineWidth = 3;
    img.outlineColor = ROW_EDGE;
    // The same insets as the face make the highlight cover it exactly. It is made after the face
    // and before the medal and the texts, so it lies between them.
    Node& highlight = kit::StretchChild(row, "highlight", 6, 8, 6, 8);
    auto& mine = kit::AddGradient(highlight, MY_ROW_TOP, MY_ROW_BOTTOM, ImageShape::RoundedRect, 36);
    mine.outlineWidth = 4;
    mine.outlineColor = Color::FromRgb(0xF0A81C);
    const float left = -LIST_W / 2;
    // Medal and rank share one centre at -390, the number being made later so that it lies over
    // the disc. To the right follow the avatar from -321 to -229, the name from -210 to 260 and
    // the score from 285 to 435, inside the row's edge at 460. Widening one part means moving its
    // neighbours.
    Node& medalNode = kit::Child(row, "medal", {84, 84}, {left + 70, 0});
    auto& medal = kit::AddImage(medalNode, Color::FromRgb(0xFFC93C), ImageShape::Circle);
    medal.outlineWidth = 4;
    medal.outlineColor = WHITE.WithAlpha(0.9f);
    Node& rankNode = kit::Child(row, "rank", {110, 80}, {left + 70, 0});
    auto& rank = kit::AddText(rankNode, "", {.size = 46, .color = PopupKit::INK, .minSize = 30});
    Node& discNode = kit::Child(row, "avatar", {92, 92}, {left + 185, 0});
    auto& disc = kit::AddImage(discNode, Color::FromRgb(0x6A4C93), ImageShape::Circle);
    disc.outlineWidth = 4;
    disc.outlineColor = WHITE;
    Node& figure = kit::StretchChild(discNode, "picture", 10, 6, 10, 10);
    auto& picture = kit::AddSprite(figure, "avatar_person");
    Node& nameNode = kit::Child(row, "name", {470, 80}, {left + 250 + 235, 0});
    auto& name = kit::AddText(
        nameNode, "",
        {.size = 46, .color = PopupKit::INK, .minSize = 30, .alignment = ww::Alignment::MiddleLeft});
    // Names are free text: with rich text off, any markup in one is shown as typed instead of
    // being applied, and without wrapping a long name stays on one line.
    name.richText = false;
    name.wrap = false;
    Node& scoreNode = kit::Child(row, "score", {150, 80}, {LIST_W / 2 - 100, 0});
    auto& score = kit::AddText(
        scoreNode, "",
        {.size = 48, .color = PopupKit::INK, .minSize = 30, .alignment = ww::Alignment::MiddleRight});
    // The link is looked up at each call, not when the row is built, so accounts changed later are
    // used by existing rows too. The manager must outlive the rows, and an empty result means that
    // no picture is known.
    const RankingManager* links = &manager;
    return row.AddComponentWith<UserRankingItem>([&](UserRankingItem& item) {
        item.rankText = &rank;
        item.medal = &medal;
        item.avatarDisc = &disc;
        item.avatar = &picture;
        item.nameText = &name;
        item.scoreText = &score;
        item.highLight = &highlight;
        item.avatarSprite = [links](int index) {
            return links->accounts.avatarSprite ? links->accounts.avatarSprite(index) : std::string();
        };
    });
}

// The statistics counterpart of the user row, made for the same LIST_W. The title runs from -420
// to 180 and the value from 195 to 425, which leaves 15 between them.
StatsItem& BuildStatsRow(Node& parent) {
    Node& row = parent.AddChild("stat");
    row.Rect().SetStretch();
    Node& face = kit::StretchChild(row, "face", 6, 8, 6, 8);
    kit::AddGradient(face, Color::FromRgb(0x51457A), STATS_FACE, ImageShape::RoundedRect, 36);
    const float left = -LIST_W / 2;
    Node& titleNode = kit::Child(row, "title", {600, 80}, {left + 40 + 300, 0});
    auto& title = kit::AddText(
        titleNode, "",
        {.size = 44, .color = STATS_TITLE, .minSize = 30, .alignment = ww::Alignment::MiddleLeft});
    Node& valueNode = kit::Child(row, "value", {230, 80}, {LIST_W / 2 - 150, 0});
    auto& value = kit::AddText(
        valueNode, "", {.size = 50, .color = WHITE, .minSize = 30, .alignment = ww::Alignment::MiddleRight});
    return row.AddComponentWith<StatsItem>([&](StatsItem& item) {
        item.titleText = &title;
        item.valueText = &value;
    });
}

// The board's view: its list and, above it, the season countdown and the reward list button.
LeaderBoardPopup::ListView BuildBoardView(Node& card, const std::string& name, LeaderBoardPopup& popup,
                                          StatisticGameMode& board) {
    // The area is as large as the card and centred on it, so everything inside can use card
    // coordinates. The countdown and the reward button are centred at 225, between the board tabs
    // ending at 287 and the list starting at 150.
    Node& area = kit::Child(card, name, {CARD_W, CARD_H});
    Node& countdownNode = kit::Child(area, "countdown", {700, 70}, {-90, LIST_TOP + 75});
    auto& countdown = kit::AddText(
        countdownNode, "",
        {.size = 40, .color = PopupKit::INK, .minSize = 30, .alignment = ww::Alignment::MiddleLeft});
    countdown.wrap = false;
    // The label is registered on the board itself, so the caller must pass the manager's own
    // element; on a copy the registration would be lost to the manager.
    board.seasonEndRewardText.push_back(&countdown);
    Node& rewards = kit::Child(area, "rewards", {120, 104}, {CARD_W / 2 - 110, LIST_TOP + 75});
    auto& bg = kit::AddGradient(rewards, PopupKit::PRIMARY_TOP, PopupKit::PRIMARY_BOTTOM,
                                ImageShape::RoundedRect, 52, true);
    kit::SoftShadow(bg, {0, -4}, 10, PopupKit::SHADOW_TINT.WithAlpha(0.25f));
    Node& icon = kit::StretchChild(rewards, "icon", 22, 16, 22, 16);
    kit::AddSprite(icon, "trophy");
    auto& press = rewards.AddComponent<ww::Button>();
    LeaderBoardPopup* target = &popup;
    PopupKit::OnClick(press, [target] { target->OnEventRewardList(); });
    LeaderBoardPopup::ListView list = BuildListView(area, "list", LIST_TOP, LIST_BOTTOM);
    // The view becomes the whole area instead of the list alone, so that ShowLists hides the
    // countdown and the reward button together with their list.
    list.view = &area;
    return list;
}

// Adds the popup component early with just the links it needs, because the board views want it for
// their button handlers. The switches, lists and row templates are filled in afterwards, all
// before the function returns and thus before a first showing can subscribe and fill them.
LeaderBoardPopup& BuildLeaderBoardPopup(SceneContext& context, RankingManager& manager) {
    Node& root = PopupKit::PopupRoot(context.popupLayer, LeaderBoardPopup::POPUP_ID);
    PopupKit::Shade(root);
    Node& card = PopupKit::Card(root, {CARD_W, CARD_H});
    LocalizedKit::Title(card, "leaderboard", "Leaderboard");
    auto& popup = root.AddComponentWith<LeaderBoardPopup>([&](LeaderBoardPopup& p) {
        p.animType = PopUpFrameWork::AnimType::Zoom;
        p.animContainer = &card.Rect();
        p.rankingManager = &manager;
        p.searchText = SearchText;
        // Only a game manager that reports no internet counts as offline. Without a game manager
        // the versus board stays open.
        p.isOnline = [] {
            auto* game = GameManager::TryInstance();
            return !game || !game->IsNoInternet();
        };
    });

    // The player's account: the avatar, the name field and its save button.
    Node& account = kit::Child(card, "account", {CARD_W - 80, 130}, {0, 600});
    // Half the row's width plus half the slot's puts the slot flush with the left end: -460 + 62 =
    // -398. The save button is set against the right end in the same way, at 460 - 125 = 335.
    Node& slot = kit::Child(account, "slot", {124, 124}, {-(CARD_W - 80) / 2 + 62, 0});
    auto& disc =
        kit::AddGradient(slot, Color::FromRgb(0x7A5CB0), Color::FromRgb(0x5A3F8F), ImageShape::Circle);
    disc.outlineWidth = 5;
    disc.outlineColor = WHITE;
    Node& figure = kit::StretchChild(slot, "picture", 14, 8, 14, 14);
    auto& avatar = kit::AddSprite(figure, "avatar_person");
    Node& fieldNode = kit::Child(account, "name", {460, 110}, {-20, 0});
    auto& fieldFace = kit::AddImage(fieldNode, FIELD_FACE, ImageShape::RoundedRect, 30, true);
    fieldFace.outlineWidth = 4;
    fieldFace.outlineColor = FIELD_EDGE;
    Node& fieldText = fieldNode.AddChild("text");
    fieldText.Rect().SetStretch(28, 0, 28, 0);
    auto& label = kit::AddText(
        fieldText, "",
        {.size = 46, .color = PopupKit::INK, .minSize = 30, .alignment = ww::Alignment::MiddleLeft});
    // What the player types is shown literally and on one line, as the names in the rows are.
    label.richText = false;
    label.wrap = false;
    auto& field = fieldNode.AddComponentWith<ww::InputField>([&](ww::InputField& f) {
        // The field takes its limit from RankingName, so typing and the cleaning at save share one
        // constant.
        f.characterLimit = RankingName::MAX_CHARACTERS;
        f.fontSize = 46;
        f.textColor = PopupKit::INK;
        f.placeholderColor = PopupKit::INK_SOFT;
        f.placeholder = "";
    });
    auto& save = PopupKit::PrimaryButton(account, "save", "Save", {250, 110}, {(CARD_W - 80) / 2 - 125, 0});
    LocalizedKit::Caption(save, "save");
    LeaderBoardPopup* target = &popup;
    PopupKit::OnClick(save, [target] { target->OnEventSaveName(); });

    // The two pairs of switches.
    Node& tabs = kit::Child(card, "tabs", {CARD_W - 80, 110}, {0, 455});
    Switch& statistics = BuildTab(tabs, "statistics", "stats", "Statistics", {440, 106}, {-225, 0});
    Switch& boards = BuildTab(tabs, "leaderboard", "leaderboard", "Leaderboard", {440, 106}, {225, 0});
    Node& boardTabs = kit::Child(card, "boards", {CARD_W - 80, 100}, {0, 335});
    Switch& classic = BuildTab(boardTabs, "classic", "classic", "Classic", {340, 96}, {-180, 0});
    Switch& versus = BuildTab(boardTabs, "versus", "versus", "Versus", {340, 96}, {180, 0});

    // These links must be in place before the first showing: the popup subscribes to the switches
    // once, and a switch set later would never reach its handler.
    popup.statisticsSwitch = &statistics;
    popup.leaderBoardSwitch = &boards;
    popup.classicSwitch = &classic;
    popup.versusSwitch = &versus;
    popup.boardSwitches = &boardTabs;
    popup.nameField = &field;
    popup.accountSlot = &slot;
    popup.accountAvatar = &avatar;
    // The indexes have to agree with the popup's board numbers, 0 for classic and 1 for versus,
    // and with the order in DefaultBoards. The manager must already hold both boards here, since
    // the views register labels in them.
    popup.classicList = BuildBoardView(card, "classicBoard", popup, manager.rankingGameModes[0]);
    popup.versusList = BuildBoardView(card, "versusBoard", popup, manager.rankingGameModes[1]);
    // The statistics hide the classic and versus tabs, so their list reaches 220 higher, into the
    // freed space: its top at 370 stays below the upper tabs, which end at 402.
    popup.statisticsList = BuildListView(card, "statistics", LIST_TOP + 220, LIST_BOTTOM);
    const RankingManager* links = &manager;
    popup.userRankingItem.size = {LIST_W, ROW_H};
    // The popup skips a list whose template has no create function, so each template needs one. It
    // captures a pointer to the manager because rows are made after this builder has returned.
    popup.userRankingItem.create =
        [links](Node& parent) -> ScrollRectFrameWork::ExpandableListItem<UserRanking>& {
        return BuildUserRow(parent, *links);
    };
    popup.statsItem.size = {LIST_W, ROW_H};
    popup.statsItem.create = [](Node& parent) -> ScrollRectFrameWork::ExpandableListItem<StatsRow>& {
        return BuildStatsRow(parent);
    };
    PopupKit::CloseButton(card, popup);
    return popup;
}

// Ranking and reward start as empty texts that the popup component is given to fill. The claim
// button is the only button built here; there is no close button.
void BuildRewardRankingPopup(SceneContext& context) {
    Node& root = PopupKit::PopupRoot(context.popupLayer, RewardRankingPopup::POPUP_ID);
    PopupKit::Shade(root);
    Node& card = PopupKit::Card(root, {880, 900}, {0, 40});
    LocalizedKit::Title(card, "seasonover", "Season over!");
    Node& trophy = kit::Child(card, "trophy", {240, 240}, {0, 150});
    kit::AddSprite(trophy, "trophy");
    auto& ranking = PopupKit::Label(card, "ranking", "", 64, PopupKit::INK, {720, 90}, {0, -40}, true);
    Node& rewardLine = kit::Child(card, "reward", {400, 100}, {0, -150});
    Node& coin = kit::Child(rewardLine, "coin", {84, 84}, {-110, 0});
    kit::AddSprite(coin, "coin");
    Node& amount = kit::Child(rewardLine, "amount", {250, 100}, {60, 0});
    auto& reward = kit::AddText(
        amount, "",
        {.size = 72, .color = PopupKit::INK, .minSize = 36, .alignment = ww::Alignment::MiddleLeft});
    auto& claim = PopupKit::PrimaryButton(card, "claim", "Claim", {520, 130}, {0, -330});
    LocalizedKit::Caption(claim, "claim");
    auto& popup = root.AddComponentWith<RewardRankingPopup>([&](RewardRankingPopup& p) {
        p.animType = PopUpFrameWork::AnimType::Zoom;
        p.animContainer = &card.Rect();
        p.rankingText = &ranking;
        p.rewardText = &reward;
        p.searchText = SearchText;
    });
    RewardRankingPopup* target = &popup;
    PopupKit::OnClick(claim, [target] { target->OnEventClaim(); });
}

// Builds one line of the season's prize list. W repeats the template width set in
// BuildRewardListPopup, and the two must change together. From the left come the trophy up to
// -258, the name from -240 to 100, the coin from 108 to 172 and the amount from 180 to 350, with
// the edge at 370.
RewardRankingItem& BuildRewardRow(Node& parent) {
    Node& row = parent.AddChild("reward");
    row.Rect().SetStretch();
    Node& face = kit::StretchChild(row, "face", 6, 8, 6, 8);
    auto& img = kit::AddImage(face, ROW_FACE, ImageShape::RoundedRect, 36);
    img.outlineWidth = 3;
    img.outlineColor = ROW_EDGE;
    constexpr float W = 740;
    Node& medalNode = kit::Child(row, "medal", {84, 84}, {-W / 2 + 70, 0});
    auto& medal = kit::AddSprite(medalNode, "trophy");
    Node& nameNode = kit::Child(row, "name", {340, 80}, {-W / 2 + 130 + 170, 0});
    auto& name = kit::AddText(
        nameNode, "",
        {.size = 46, .color = PopupKit::INK, .minSize = 30, .alignment = ww::Alignment::MiddleLeft});
    Node& coin = kit::Child(row, "coin", {64, 64}, {W / 2 - 230, 0});
    kit::AddSprite(coin, "coin");
    Node& valueNode = kit::Child(row, "value", {170, 80}, {W / 2 - 105, 0});
    auto& value = kit::AddText(
        valueNode, "",
        {.size = 48, .color = PopupKit::INK, .minSize = 30, .alignment = ww::Alignment::MiddleLeft});
    row.AddComponent<LeaderBoardRewardItem>();
    return row.AddComponentWith<RewardRankingItem>([&](RewardRankingItem& item) {
        item.medal = &medal;
        item.nameText = &name;
        item.rewardText = &value;
    });
}

// Dresses the general ScrollItemsPopup as the reward list. The pools are made first because the
// popup keeps a pointer to them; the rows go through the base type BaseScrollData, so the pools
// need not know about rankings. The view is 760 wide for rows of 740, which leaves 10 on each
// side.
void BuildRewardListPopup(SceneContext& context) {
    Node& root = PopupKit::PopupRoot(context.popupLayer, ScrollItemsPopup::POPUP_ID);
    PopupKit::Shade(root);
    Node& card = PopupKit::Card(root, {860, 1040});
    LocalizedKit::Title(card, "seasonreward", "Season reward");
    Node& view = kit::Child(card, "list", {760, 760}, {0, -90});
    kit::AddImage(view, Color::FromRgba(0xFFFFFF01), ImageShape::Rect, 0, true);
    const kit::VerticalList list = kit::MakeVerticalList(view);
    Node& content = *list.content;
    auto& scroll = *list.scroll;
    auto& pools = view.AddComponentWith<ScrollRectFrameWork::ScrollItemPools>(
        [&](ScrollRectFrameWork::ScrollItemPools& p) {
            p.scrollRect = &scroll;
            p.container = &content;
            p.itemTemplate.size = {740, 124};
            p.itemTemplate.create = [](Node& parent)
                -> ScrollRectFrameWork::ExpandableListItem<ScrollRectFrameWork::BaseScrollData>& {
                return BuildRewardRow(parent);
            };
        });
    auto& popup = root.AddComponentWith<ScrollItemsPopup>([&](ScrollItemsPopup& p) {
        p.animType = PopUpFrameWork::AnimType::Zoom;
        p.animContainer = &card.Rect();
        p.closePopupType = PopUpFrameWork::ClosePopupType::Escapebutton;
        p.scrollItemPools = &pools;
    });
    PopupKit::CloseButton(card, popup);
}

// The main menu's round leaderboard button, at the bottom left.
void BuildMenuButton(SceneContext& context) {
    Node& node = kit::Child(context.menuNode, "leaderboard", {150, 150}, {-430, -820});
    auto& bg = kit::AddGradient(node, PopupKit::SECONDARY_TOP, PopupKit::SECONDARY_BOTTOM, ImageShape::Circle,
                                0, true);
    bg.outlineWidth = 5;
    bg.outlineColor = WHITE;
    kit::SoftShadow(bg, {0, -6}, 14, PopupKit::SHADOW_TINT.WithAlpha(0.3f));
    Node& icon = kit::StretchChild(node, "icon", 30, 30, 30, 30);
    kit::AddSprite(icon, "trophy");
    auto& press = node.AddComponent<ww::Button>();
    // The handler binds to the popup manager and not to the context, so only the popup manager has
    // to live as long as the button.
    PopupKit::OnClick(press, [&popups = context.popups] { popups.Show(LeaderBoardPopup::POPUP_ID); });
    kit::PinToBottom(node);
}

// One reward line paid in gold. For a band maxRanking is one past the last rank, so 4 and 11 cover
// ranks 4 to 10; a single rank repeats its number, as 1 and 1 do for the first place. Without a
// medal the icon name stays empty.
RewardRankingData Row(const std::string& name, int minRanking, int maxRanking, int gold, bool medal) {
    RewardRankingData r;
    r.name = name;
    r.minRanking = minRanking;
    r.maxRanking = maxRanking;
    r.nameResource = "gold";
    r.resourceReward = gold;
    r.rankingIcon = medal ? "trophy" : "";
    return r;
}

} // namespace

std::vector<StatisticGameMode> RankingBuilder::DefaultBoards() {
    // Ranks 1 to 50 each have exactly one row.
    const std::vector<RewardRankingData> rewards = {
        Row("#1", 1, 1, 500, true),          Row("#2", 2, 2, 300, true),
        Row("#3", 3, 3, 200, true),          Row("#4 - #10", 4, 11, 100, false),
        Row("#11 - #25", 11, 26, 50, false), Row("#26 - #50", 26, 51, 25, false),
    };
    // Both boards are created at once so that the references below stay valid; adding a board with
    // push_back while they are in use could move the elements and leave them dangling.
    std::vector<StatisticGameMode> boards(2);
    StatisticGameMode& classic = boards[0];
    classic.statisticName = "classic";
    classic.scoreStatisticName = std::string(ConstValue::RankingScoreName::levelMaxNormalMode);
    classic.resetFrequencyType = ResetFrequencyType::Month;
    classic.aggregationMethodType = AggregationMethodType::maximum_highest_value;
    classic.totalUsersCreate = ConstValue::LEADER_BOARD_COUNT;
    classic.totalUsersShow = ConstValue::LEADER_BOARD_SHOW_COUNT * 2;
    classic.minScoreBegin = 1;
    classic.maxScoreBegin = 120;
    classic.limitScore = 1700;
    classic.seasonRewardLocalizationName = "seasonendsin";
    classic.rewardRankingDatas = rewards;
    // Only the percentage matters in this entry: its score band is empty, so InRange is false for
    // every score, and its gain range yields 0. CanAdd comes out true in about 30 of 100 draws.
    classic.percentageGetAccount = RandomPercentage("account", 0, 0, 30, {0, 0});
    // The bands meet without overlapping, because InRange leaves out maxScore: a score of 100
    // belongs to "middle", and 1701 lets "far" include the limit of 1700. Growth slows with the
    // score: 70 percent of a gain of 1 to 3 averages 1.4 a draw, 50 percent of 1 or 2 gives 0.75,
    // and 30 percent of 1 gives 0.3.
    classic.percentagesAddScore = {
        RandomPercentage("new", 0, 100, 70, {1, 4}),
        RandomPercentage("middle", 100, 500, 50, {1, 3}),
        RandomPercentage("far", 500, 1701, 30, {1, 2}),
    };
    StatisticGameMode& versus = boards[1];
    versus.statisticName = "versus";
    versus.scoreStatisticName = std::string(ConstValue::RankingScoreName::winVersus);
    versus.resetFrequencyType = ResetFrequencyType::Week;
    versus.dayReward = 1; // Monday
    versus.aggregationMethodType = AggregationMethodType::maximum_highest_value;
    versus.totalUsersCreate = ConstValue::LEADER_BOARD_COUNT;
    versus.totalUsersShow = ConstValue::LEADER_BOARD_SHOW_COUNT * 2;
    versus.minScoreBegin = 0;
    versus.maxScoreBegin = 40;
    versus.limitScore = -1;
    versus.seasonRewardLocalizationName = "seasonendsin";
    versus.rewardRankingDatas = rewards;
    versus.percentageGetAccount = RandomPercentage("account", 0, 0, 25, {0, 0});
    // Up to 19 a draw adds 0.9 on average (60 percent of 1 or 2); from 20 on it adds 0.4 (40
    // percent of 1). The high upper end keeps every score below a million inside a band.
    versus.percentagesAddScore = {
        RandomPercentage("few", 0, 20, 60, {1, 3}),
        RandomPercentage("many", 20, 1000000, 40, {1, 2}),
    };
    return boards;
}

// The boards are set while the manager is being added, ahead of the popup that puts label pointers
// into them. Replacing rankingGameModes afterwards would drop those labels. The accounts are taken
// by value and moved into the manager, which then owns the links that the popup and the rows read
// through it.
RankingParts RankingBuilder::Add(SceneContext& context, RankingAccounts accounts) {
    auto& manager =
        context.managers.AddChild("ranking").AddComponentWith<RankingManager>([&](RankingManager& m) {
            m.rankingGameModes = DefaultBoards();
            m.accounts = std::move(accounts);
            m.searchText = SearchText;
            m.navigator = &context.navigator;
        });
    RankingParts parts;
    parts.manager = &manager;
    parts.popup = &BuildLeaderBoardPopup(context, manager);
    BuildRewardRankingPopup(context);
    BuildRewardListPopup(context);
    BuildMenuButton(context);
    return parts;
}
