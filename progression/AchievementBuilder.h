#pragma once
// Adds the quests to the game: the fifteen ladders with their gold, quest words and icons; the screen
// "achievements" (a recycling list of quest rows under the header, which shows its back button and
// the title); the notice popup "achievement"; the main menu's quests button with its badge (the
// number of quests ready to claim, hidden at 0, brought up to date each time the menu shows); the
// play controller's achievement hook; and the combos over the play screen's board.
#include <vector>

#include "progression/AchievementData.h"
#include "progression/TextShowEffect.h"

namespace ww {
class Node;
}
struct SceneContext;
struct WalletParts;
class AchievementScreenObj;
class AchievementItem;

struct AchievementParts {
    AchievementScreenObj* screen = nullptr;
    TextShowEffect* combos = nullptr;
    ww::Node* menuButton = nullptr;
    ww::Node* badge = nullptr;
};

class AchievementBuilder {
public:
    static constexpr float ROW_WIDTH = 1000, ROW_HEIGHT = 250;
    static constexpr float LIST_TOP = 200, LIST_BOTTOM = 40;

    static AchievementParts Add(SceneContext& context, const WalletParts& wallet);

    // The configuration, group i matching quest words i and icon i.
    static std::vector<AchievementGroup> DefaultGroups();
    static std::vector<AchievementInforGroup> DefaultQuestWords();
    static std::vector<std::string> DefaultIcons();
    // The six grades, from a streak and the word's letters: a score of (streak - 1) plus the letters
    // beyond four; 1 is GOOD and 6 or more MARVELOUS. The last grade also holds every pair at streak
    // MAX_EXACT_STREAK, which its open-ended test stretches to any longer streak.
    static constexpr int MAX_EXACT_STREAK = 7;
    static constexpr int MAX_WORD_LETTERS = 24;
    static std::vector<ComboDataGroup> DefaultCombos();

    static AchievementItem& BuildItem(ww::Node& parent);
};
