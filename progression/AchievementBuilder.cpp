/*
 * Builds the quests' data, screen, notice card and menu button, and the combo word of the play
 * screen. One table, Ladders, feeds the groups, the quest words and the icons, so these lists
 * share one order. Add is the entry point: it makes the screen first, because the list, the
 * notice, the button and the callbacks all point to its AchievementScreenObj. Progress then comes
 * in through the win event and the game's setAchievement hook, and the screen's UpdateAchievement
 * event carries it on to the menu badge. The callbacks hold plain pointers, so the screen and the
 * wallet's parts must live as long as they can fire.
 */
#include "progression/AchievementBuilder.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "core/LocalizationManagerBase.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/ScreenNavigator.h"
#include "platform/Text.h"
#include "progression/AchievementItem.h"
#include "progression/AchievementPopUp.h"
#include "progression/AchievementScreenObj.h"
#include "progression/GoldResource.h"
#include "progression/HudBuilder.h"
#include "progression/LifeResource.h"
#include "services/LocalizedKit.h"
#include "services/SuggestManager.h"
#include "ui/BuildKit.h"
#include "ui/FadeTween.h"
#include "ui/MenuScreenObj.h"
#include "ui/PopupKit.h"
#include "ui/SceneContext.h"
#include "ui/SceneFrameBuilder.h"
#include "ui/ScreenFader.h"

using ww::Color;
using ww::ImageShape;
using ww::Node;
using T = AchievementsType;

namespace {

const Color ROW_FACE = Color::FromRgb(0xFFF8EE);
const Color ROW_EDGE = Color::FromRgb(0xE6D3B6);
const Color BADGE = Color::FromRgb(0xE5484D);
const Color NOTICE_TITLE = Color::FromRgb(0xFFD36B);
const Color DONE = Color::FromRgb(0x1A7F67);
constexpr float NOTICE_BOTTOM = 70; // the notice card's lower edge above the window's
// The combo word: warm gold letters on a deep violet ribbon, readable over any board.
const Color COMBO_INK = Color::FromRgb(0xFFE08A);
const Color COMBO_TOP = Color::FromRgb(0x8A3FD1);
const Color COMBO_BOTTOM = Color::FromRgb(0x5B2A9E);

// One quest type and its stages. targets holds the amount each stage asks for, in rising order;
// gold is one figure for the whole ladder, not one per stage; words are the parts of the quest's
// sentence, passed on in this order.
struct Ladder {
    T type;
    int gold;
    std::vector<int> targets;
    std::vector<std::string> words;
    const char* icon;
};

// Built on the first call and shared from then on. The row order becomes the order of the groups,
// the words and the icons alike, so a new row extends all three at once. The ladders differ in
// length, from five stages to seven, so take the count from targets.
const std::vector<Ladder>& Ladders() {
    static const std::vector<Ladder> ladders = {
        {T::USE_HINT, 25, {3, 10, 25, 50, 100, 250}, {"quest_use", "", "quest_hints"}, "booster_hint"},
        {T::USE_MAGIC_WAND, 40, {2, 5, 15, 30, 60, 120}, {"quest_use", "", "quest_wands"}, "booster_magic"},
        {T::USE_MAGNIFIER,
         30,
         {2, 5, 15, 30, 60, 120},
         {"quest_use", "", "quest_magnifiers"},
         "booster_magnifier"},
        {T::EARN_COIN, 50, {100, 500, 2000, 5000, 10000, 50000}, {"quest_earn", "", "quest_coins"}, "coin"},
        {T::WIN_GAME, 50, {10, 50, 100, 250, 500, 1000}, {"quest_win", "", "quest_levels"}, "trophy"},
        {T::WIN_DAILY_GAME,
         60,
         {3, 7, 30, 100, 365},
         {"quest_complete", "", "quest_dailypuzzles"},
         "calendar"},
        {T::PLAYED, 40, {5, 20, 50, 100, 250, 500, 1000}, {"quest_play", "", "quest_levels"}, "play"},
        {T::OPEN_LUCKY_BOX, 30, {3, 7, 30, 100, 365}, {"quest_spinwheel", "", "quest_times"}, "gift"},
        {T::EXTRA_WORD, 40, {5, 25, 100, 250, 500, 1000}, {"quest_find", "", "quest_extrawords"}, "star"},
        {T::GOOD_COMBOS, 20, {5, 20, 50, 100, 250}, {"quest_get", "", "quest_combo_good"}, "sparkle"},
        {T::GREAT_COMBOS, 25, {5, 20, 50, 100, 250}, {"quest_get", "", "quest_combo_great"}, "sparkle"},
        {T::PERFECT_COMBOS, 30, {3, 10, 30, 75, 150}, {"quest_get", "", "quest_combo_perfect"}, "sparkle"},
        {T::IMPRESSIVE_COMBOS,
         40,
         {3, 10, 25, 50, 100},
         {"quest_get", "", "quest_combo_impressive"},
         "sparkle"},
        {T::BRILLIANT_COMBOS, 50, {2, 5, 15, 30, 60}, {"quest_get", "", "quest_combo_brilliant"}, "crown"},
        {T::MARVELOUS_COMBOS, 60, {2, 5, 10, 25, 50}, {"quest_get", "", "quest_combo_marvelous"}, "crown"},
    };
    return ladders;
}

// One combo word: the name its entries carry, the quest that counts it, and the key of its
// translated text.
struct Grade {
    const char* name;
    T type;
    const char* key;
};
// The order is the ranking: DefaultCombos uses a combo's score as the position here, so GOOD is
// score 1 and MARVELOUS is 6 and above. A grade put in the middle moves the later ones up by one
// score. Each type also has its own row in Ladders.
const Grade GRADES[] = {
    {"GOOD", T::GOOD_COMBOS, "combo_good"},
    {"GREAT", T::GREAT_COMBOS, "combo_great"},
    {"PERFECT", T::PERFECT_COMBOS, "combo_perfect"},
    {"IMPRESSIVE", T::IMPRESSIVE_COMBOS, "combo_impressive"},
    {"BRILLIANT", T::BRILLIANT_COMBOS, "combo_brilliant"},
    {"MARVELOUS", T::MARVELOUS_COMBOS, "combo_marvelous"},
};

// The quests list on its screen: a clipped view from below the header to the bottom edge.
void BuildList(Node& screenNode, AchievementScreenObj& screen) {
    // 40 wider than a row, which leaves 20 on either side. The height of 1680 is a starting value;
    // the call below ties the view to the screen's height with the margins LIST_BOTTOM and
    // LIST_TOP.
    Node& view = kit::Child(screenNode, "list", {AchievementBuilder::ROW_WIDTH + 40, 1680});
    kit::StretchVertically(view, AchievementBuilder::ROW_WIDTH + 40, 0, AchievementBuilder::LIST_BOTTOM,
                           AchievementBuilder::LIST_TOP);
    const kit::VerticalList list = kit::MakeVerticalList(view, 0, 20, 20);
    Node& content = *list.content;
    auto& scroll = *list.scroll;
    screen.achievementListContainer = &content;
    screen.achievementScrollRect = &scroll;
    // BuildItem merely stretches its row over the parent, so the size of a row is set here and not
    // there.
    screen.achievementItemTemplate.size = {AchievementBuilder::ROW_WIDTH, AchievementBuilder::ROW_HEIGHT};
    // The return type is written out so that the item comes back as a reference to its list base
    // class; a deduced type would be a copy of the item.
    screen.achievementItemTemplate.create =
        [](Node& parent) -> ScrollRectFrameWork::ExpandableListItem<AchievementData*>& {
        return AchievementBuilder::BuildItem(parent);
    };
}

// The notice: a dark card near the bottom edge with the quest's icon, "Quest complete!" and the
// quest, clear of the rows at the top that it announces.
void BuildNotice(Node& layer, AchievementScreenObj& screen) {
    Node& root = PopupKit::PopupRoot(layer, AchievementScreenObj::POPUP_ID);
    Node& card = kit::Child(root, "card", {940, 200});
    // Anchors and pivot both sit at the bottom centre, so the position below is measured from the
    // window's lower edge to the card's. On any window height the card covers 70 to 270.
    card.Rect().SetAnchors({0.5f, 0}, {0.5f, 0});
    card.Rect().SetPivot({0.5f, 0});
    card.Rect().SetAnchoredPosition({0, NOTICE_BOTTOM});
    auto& bg = kit::AddImage(card, PopupKit::INK.WithAlpha(0.96f), ImageShape::RoundedRect, 50);
    kit::SoftShadow(bg, {0, -10}, 26, PopupKit::SHADOW_TINT.WithAlpha(0.35f));
    // The card reaches 470 to each side, so the badge starts 27 from its left edge and ends at
    // -307. The texts, 680 wide around 70, start at -270 and leave a gap of 37.
    Node& badge = kit::Child(card, "icon", {136, 136}, {-375, 0});
    kit::AddGradient(badge, PopupKit::PRIMARY_TOP, PopupKit::PRIMARY_BOTTOM, ImageShape::Circle);
    Node& glyph = kit::StretchChild(badge, "glyph", 26, 26, 26, 26);
    // A stand-by picture: the popup gets the image below and can put the announced quest's icon
    // there.
    auto& icon = kit::AddSprite(glyph, "trophy");
    Node& titleNode = kit::Child(card, "title", {680, 64}, {70, 42});
    LocalizedKit::Localize(
        kit::AddText(
            titleNode, "Quest complete!",
            {.size = 48, .color = NOTICE_TITLE, .minSize = 30, .alignment = ww::Alignment::MiddleLeft}),
        "quest_notice");
    Node& textNode = kit::Child(card, "text", {680, 84}, {70, -38});
    auto& text = kit::AddText(textNode, "",
                              {.size = 40,
                               .color = Color::White(),
                               .bold = false,
                               .minSize = 30,
                               .wrap = true,
                               .alignment = ww::Alignment::MiddleLeft});
    auto& popup = root.AddComponentWith<AchievementPopUp>([&](AchievementPopUp& p) {
        p.questText = &text;
        p.iconImage = &icon;
        // A short fade in place, with the card as the animated part and not the whole popup root.
        p.animType = PopUpFrameWork::AnimType::Fade;
        p.animDuration = 0.2f;
        p.animContainer = &card.Rect();
    });
    (void)popup;
    screen.achieventPopupObj = &root;
}

// The menu's quests button under the gold, with the number of quests ready to claim.
AchievementParts BuildMenuButton(SceneContext& context, AchievementScreenObj& screen) {
    // The caller gets the button and its badge back; the other fields of the result are filled in
    // by Add.
    Node& node = kit::Child(context.menuNode, "quests", {136, 136}, {430, 700});
    kit::PinToTop(node);
    auto& face = kit::AddGradient(node, PopupKit::SECONDARY_TOP, PopupKit::SECONDARY_BOTTOM,
                                  ImageShape::Circle, 0, true);
    kit::SoftShadow(face, {0, -6}, 12, PopupKit::SHADOW_TINT.WithAlpha(0.3f));
    auto& button = node.AddComponent<ww::Button>();
    button.transition = ww::Button::Transition::Scale;
    Node& glyph = kit::StretchChild(node, "glyph", 28, 28, 28, 28);
    kit::AddSprite(glyph, "quest");
    // Upper left corner: the badge reaches from -82 to -10 while the button ends at -68, so it
    // overhangs by 14.
    Node& badge = kit::Child(node, "badge", {72, 72}, {-46, 46});
    kit::AddImage(badge, BADGE, ImageShape::Circle);
    Node& count = kit::StretchChild(badge, "text", 4, 4, 4, 4);
    auto& countText = kit::AddText(count, "0", {.size = 40, .color = Color::White(), .minSize = 30});
    // Hidden at first, as refresh is not run here; the badge gets its first count when the menu is
    // shown or a quest changes.
    badge.SetActive(false);
    // The callbacks below outlive this call, so they copy pointers to the long-lived objects and
    // do not refer to the parameters or locals.
    ww::ScreenNavigator* navigator = &context.navigator;
    PopupKit::OnClick(button, [navigator] { navigator->Show(AchievementScreenObj::SCREEN_ID); });
    AchievementScreenObj* tracker = &screen;
    Node* badgeNode = &badge;
    ww::Text* label = &countText;
    // Captures by value, so both subscriptions can hold their own copy. A count of 0 hides the
    // badge instead of showing a zero.
    auto refresh = [tracker, badgeNode, label] {
        const int n = tracker->numberAchievementComplete();
        badgeNode->SetActive(n > 0);
        label->text = std::to_string(n);
    };
    // Two triggers are needed: the menu coming up, and a quest that moves on while the menu
    // already stands.
    kit::Keep(context.menuNode, context.menu.onShown.Subscribe(refresh));
    kit::Keep(context.menuNode, screen.UpdateAchievement.Subscribe(refresh));
    // The quests' introduction points at this button.
    if (auto* suggestions = SuggestManager::TryInstance())
        for (SuggestData& d : suggestions->suggestDatas)
            if (d.suggestName == "quest") {
                // Reached just when the suggestion manager exists and already has the entry
                // "quest". The link is not tried again later, so the entries must be there before
                // Add runs.
                d.windowSuggestPosition = &node.Rect();
                d.buttonSuggest = &button;
            }
    AchievementParts parts;
    parts.menuButton = &node;
    parts.badge = &badge;
    return parts;
}

// The combo word between the board and the wheel, over the word strip, with its ring of sparkles.
TextShowEffect& BuildCombos(Node& gameNode) {
    Node& holder = kit::Child(gameNode, "combo", {900, 180}, {0, -60});
    // The component sits on the holder, which stays active, and not on show, which is switched off
    // between combos; there it would be switched off along with the picture.
    auto& effect = holder.AddComponentWith<TextShowEffect>(
        [](TextShowEffect& e) { e.comboDataGroups = AchievementBuilder::DefaultCombos(); });
    Node& show = kit::StretchChild(holder, "show");
    Node& sparkles = kit::StretchChild(show, "sparkles");
    // Large and small sparkles take turns: even ones measure 76, odd ones 56. They get no position
    // here; the effect receives them in its list and is left to spread them.
    for (int i = 0; i < 10; ++i) {
        Node& s =
            kit::Child(sparkles, "sparkle_" + std::to_string(i), {i % 2 ? 56.f : 76.f, i % 2 ? 56.f : 76.f});
        kit::AddSprite(s, "sparkle", Color::FromRgb(0xFFE6A0));
        effect.effect.push_back(&s);
    }
    Node& pill = kit::Child(show, "ribbon", {640, 150});
    // The radius of 75 is half the ribbon's height of 150, so its ends are round.
    auto& ribbon = kit::AddGradient(pill, COMBO_TOP, COMBO_BOTTOM, ImageShape::RoundedRect, 75);
    ribbon.outlineWidth = 5;
    ribbon.outlineColor = COMBO_INK;
    kit::SoftShadow(ribbon, {0, -8}, 18, PopupKit::SHADOW_TINT.WithAlpha(0.35f));
    // The margins leave 560 by 130 for the word; a long translation shrinks from 92 down to 46 to
    // fit.
    Node& word = kit::StretchChild(pill, "text", 40, 10, 40, 10);
    auto& text = kit::AddText(word, "", {.size = 92, .color = COMBO_INK, .minSize = 46});
    show.SetActive(false);
    effect.textEffectObj = &show;
    effect.textImage = &text;
    return effect;
}

} // namespace

// Turns each ladder into a group with one object per target. The hints' ladder 3, 10, 25, 50, 100,
// 250 becomes six stages with the levels 1 to 6.
std::vector<AchievementGroup> AchievementBuilder::DefaultGroups() {
    std::vector<AchievementGroup> groups;
    for (const Ladder& l : Ladders()) {
        AchievementGroup g;
        // The same type name heads the entry in DefaultQuestWords, so a group and its words can be
        // matched by name.
        g.nameAchievement = AchievementsTypeName(l.type);
        g.achievementIcon = l.icon;
        g.achievementsType = l.type;
        g.goldReward = l.gold;
        for (std::size_t i = 0; i < l.targets.size(); ++i) {
            AchievementObject o;
            o.achievementsType = l.type;
            o.numRequestComplete = l.targets[i];
            // Counted from zero, this is the index of the stage that follows: the first stage
            // holds 1, where the second target stands. In a ladder of six the last one holds 6, so
            // check it against the size before using it as an index.
            o.level = static_cast<int>(i) + 1; // the last stage points past the ladder
            g.achievementObjects.push_back(o);
        }
        groups.push_back(std::move(g));
    }
    return groups;
}

std::vector<AchievementInforGroup> AchievementBuilder::DefaultQuestWords() {
    std::vector<AchievementInforGroup> words;
    for (const Ladder& l : Ladders())
        words.push_back({AchievementsTypeName(l.type), l.words});
    return words;
}

// One icon per ladder, at the same index as its group in DefaultGroups.
std::vector<std::string> AchievementBuilder::DefaultIcons() {
    std::vector<std::string> icons;
    for (const Ladder& l : Ladders())
        icons.emplace_back(l.icon);
    return icons;
}

// Lists each exact pair of streak and word length under the grade it earns, so a lookup needs no
// formula. A pair lands in one group at most. Streaks above MAX_EXACT_STREAK and words above
// MAX_WORD_LETTERS get no entry.
std::vector<ComboDataGroup> AchievementBuilder::DefaultCombos() {
    std::vector<ComboDataGroup> groups;
    for (const Grade& g : GRADES)
        groups.push_back({g.name, g.type, g.key, {}});
    const int last = static_cast<int>(groups.size());
    for (int streak = 1; streak <= MAX_EXACT_STREAK; ++streak)
        for (int letters = 1; letters <= MAX_WORD_LETTERS; ++letters) {
            // One point for each found word after the first in the streak and one for each letter
            // beyond four. A streak of 3 with a word of 6 letters scores 2 + 2 = 4, which is
            // IMPRESSIVE. Short words cost nothing: a streak of 2 with 3 letters still scores 1,
            // GOOD.
            const int score = (streak - 1) + std::max(0, letters - 4);
            // A first word of up to four letters scores 0 and is no combo. Without this check the
            // index below would be -1.
            if (score < 1)
                continue;
            // Scores past the last grade stay there: with six grades a score of 9 becomes min(9,
            // 6) - 1 = 5, MARVELOUS.
            const int grade = std::min(score, last) - 1;
            auto& group = groups[static_cast<std::size_t>(grade)];
            group.comboDatas.push_back({group.name, streak, letters});
        }
    return groups;
}

// Makes an empty row; the icon, texts and amounts set here are placeholders that AchievementItem
// can replace through the links it gets at the end.
AchievementItem& AchievementBuilder::BuildItem(Node& parent) {
    Node& row = parent.AddChild("quest");
    row.Rect().SetStretch();
    // The card is inset by 10 above and below, which leaves 20 between the cards of two
    // neighbouring rows. It is the animated part (animatedObj), so the row keeps its place in the
    // list while the card moves.
    Node& card = kit::StretchChild(row, "card", 0, 10, 0, 10);
    auto& face = kit::AddImage(card, ROW_FACE, ImageShape::RoundedRect, 40, true);
    face.outlineWidth = 3;
    face.outlineColor = ROW_EDGE;
    kit::SoftShadow(face, {0, -4}, 10, PopupKit::SHADOW_TINT.WithAlpha(0.12f));
    // Positions count from the card's middle, so this is its left edge. The badge's centre lies
    // 110 further in, which leaves 40 free before it.
    const float left = -ROW_WIDTH / 2;
    Node& badge = kit::Child(card, "icon", {140, 140}, {left + 110, 0});
    kit::AddGradient(badge, PopupKit::PRIMARY_TOP, PopupKit::PRIMARY_BOTTOM, ImageShape::Circle);
    Node& glyph = kit::StretchChild(badge, "glyph", 28, 28, 28, 28);
    auto& icon = kit::AddSprite(glyph, "trophy");
    // Text and progress bar share width and centre, so their edges line up from -290 to 220. The
    // text ends at -18 and the bar begins at -36, 18 apart.
    Node& textNode = kit::Child(card, "text", {510, 112}, {-35, 38});
    auto& text = kit::AddText(textNode, "",
                              {.size = 46,
                               .color = PopupKit::INK,
                               .display = false,
                               .minSize = 30,
                               .wrap = true,
                               .alignment = ww::Alignment::MiddleLeft});
    auto& progress = PopupKit::ProgressBar(card, {510, 56}, {-35, -64});
    // Ends 25 short of the card's right edge: its centre is 150 in and half its width is 125.
    Node& claimNode = kit::Child(card, "claim", {250, 150}, {ROW_WIDTH / 2 - 150, 0});
    auto& claimFace = kit::AddImage(claimNode, Color::FromRgb(0x9C95A8), ImageShape::RoundedRect, 40, true);
    kit::SoftShadow(claimFace, {0, -5}, 10, PopupKit::SHADOW_TINT.WithAlpha(0.2f));
    auto& claim = claimNode.AddComponent<ww::Button>();
    claim.transition = ww::Button::Transition::Scale;
    Node& coin = kit::Child(claimNode, "coin", {70, 70}, {-66, 0});
    kit::AddSprite(coin, "coin");
    Node& rewardNode = kit::Child(claimNode, "reward", {140, 90}, {40, 0});
    auto& reward = kit::AddText(rewardNode, "+0", {.size = 54, .color = Color::White(), .minSize = 30});
    // Shares its centre with the claim button, whose place it takes for a finished quest. It
    // starts hidden, so that the two do not overlap.
    Node& done = kit::Child(card, "done", {130, 130}, {ROW_WIDTH / 2 - 150, 0});
    kit::AddImage(done, DONE, ImageShape::Circle);
    kit::AddSprite(kit::StretchChild(done, "mark", 30, 30, 30, 30), "check");
    done.SetActive(false);
    auto& item = row.AddComponentWith<AchievementItem>([&](AchievementItem& i) {
        i.icon = &icon;
        i.rewardText = &reward;
        i.descriptionText = &text;
        i.progressSlider = &progress;
        i.claimButton = &claim;
        i.buttonBackground = &claimFace;
        i.doneObj = &done;
        i.animatedObj = &card;
    });
    AchievementItem* target = &item;
    // Linked once per row. The click goes to the item and not to a certain quest, so a row that is
    // given another quest needs no new link.
    PopupKit::OnClick(claim, [target] { target->OnClickReward(); });
    return item;
}

// Call it once per scene, after the menu, the game node, the navigator and the wallet exist. Each
// call adds another screen and another set of subscriptions.
AchievementParts AchievementBuilder::Add(SceneContext& context, const WalletParts& wallet) {
    // The screen: the portrait column, as high as the canvas.
    Node& screenNode = context.root.AddChild(AchievementScreenObj::SCREEN_ID);
    // The anchors meet in the middle across and span the parent from bottom to top, so in the size
    // below the width is absolute, while 0 for the height means the parent's full height.
    screenNode.Rect().SetAnchors({0.5f, 0}, {0.5f, 1});
    screenNode.Rect().SetPivot({0.5f, 0.5f});
    screenNode.Rect().SetSizeDelta({SceneFrameBuilder::COLUMN_WIDTH, 0});
    auto& group = screenNode.AddComponent<ww::CanvasGroup>();
    // The screen keeps the address of the wallet's gold, not a copy, so rewards reach the amount
    // that the header shows.
    auto& screen = screenNode.AddComponentWith<AchievementScreenObj>([&](AchievementScreenObj& s) {
        s.achievementGroups = DefaultGroups();
        s.achievementsLocalization = DefaultQuestWords();
        s.achievementsIcon = DefaultIcons();
        s.goldResource = &wallet.gold;
    });
    BuildList(screenNode, screen);
    BuildNotice(context.popupLayer, screen);

    // On the quests the header keeps the gold; the lives and the piggy bank make way.
    LifeResource* lives = &wallet.lives;
    // May be null when the piggy bank has no fade; the callback checks for that and then leaves
    // the display alone.
    FadeTween* piggyFade = wallet.piggyDisplay.GetComponent<FadeTween>();
    AchievementScreenObj* tracker = &screen;
    kit::Keep(screenNode,
              context.navigator.ScreenChanged.Subscribe([lives, piggyFade](const std::string& id) {
                  // The event comes for each screen change, so the other screens are filtered out
                  // here.
                  if (id != AchievementScreenObj::SCREEN_ID)
                      return;
                  lives->VisibleResourceObj(false);
                  if (piggyFade)
                      piggyFade->SetValueCanvas(0.f);
              }));
    // A language change while the list shows writes its quests in the new language.
    kit::Keep(screenNode, LocalizationManagerBase::ChangeLocalizationAction.Subscribe([tracker] {
        // There is no list handler until the list has been set up, and a hidden screen is left
        // out.
        if (auto* list = tracker->ListHandler(); list && tracker->GetNode().ActiveSelf())
            list->Refresh();
    }));
    // Every won level counts for the quest of won levels (no mode reports it on its own).
    kit::Keep(screenNode, GameManager::WinGameAction.Subscribe(
                              [tracker] { tracker->SetAchievement(AchievementsType::WIN_GAME, 1); }));
    // A single slot and not an event: assigning it replaces an earlier handler. Modes report
    // through it, but not WIN_GAME, which the subscription above already counts; reporting it here
    // too would count a win twice.
    context.game.hooks.setAchievement = [tracker](int type, int amount) {
        // The type arrives as a bare number, so one that names no quest is dropped before the
        // cast.
        if (IsAchievementsType(type))
            tracker->SetAchievement(static_cast<AchievementsType>(type), amount);
    };

    context.navigator.Register(screen);
    // The fader is optional; it gets the screen's canvas group so that it can fade the screen as a
    // whole.
    if (ScreenFader* fader = ScreenFader::TryInstance())
        fader->AddScreen(AchievementScreenObj::SCREEN_ID, group);
    // Hidden after it is wired and registered; the navigator brings it up when the menu button
    // asks for it by its id.
    screenNode.SetActive(false);

    // Needs the finished screen, as the badge counts its quests and listens to its event.
    AchievementParts parts = BuildMenuButton(context, screen);
    parts.screen = &screen;
    // Stands under the game node and not under the quests' screen, which is inactive during play.
    parts.combos = &BuildCombos(context.gameNode);
    return parts;
}
