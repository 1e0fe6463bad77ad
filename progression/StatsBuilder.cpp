/*
 * Supplies the list of statistics and hangs a manager filled with it under the scene's managers.
 * Add then points the game's updateStats hook at that manager, so game code can report a number by
 * name without knowing the manager.
 */
#include "progression/StatsBuilder.h"

#include "core/ConstValue.h"
#include "core/GameManager.h"
#include "platform/Node.h"
#include "progression/StatsManager.h"
#include "ui/SceneContext.h"

std::vector<StatsData> StatsBuilder::DefaultStats() {
    using N = ConstValue::StatsVersusName;
    // Used by the win rate alone, which is also the one entry written with a percent sign; the
    // others keep the default look.
    const ww::Color gold = ww::Color::FromRgb(0xFFC93C);
    return {
        StatsData(std::string(N::played), "stats_played"),
        StatsData(std::string(N::win), "stats_win"),
        StatsData(std::string(N::draw), "stats_draw"),
        StatsData(std::string(N::lose), "stats_lose"),
        StatsData(std::string(N::winrate), "stats_winrate", StatsTextShowType::statsPerCent, gold),
        StatsData(std::string(N::winSeason), "stats_winseason"),
        StatsData(std::string(N::lastlevelclassicmode), "stats_lastlevel"),
        StatsData(std::string(N::dailymode), "stats_daily"),
    };
}

StatsManager& StatsBuilder::Add(SceneContext& context) {
    auto& stats = context.managers.AddChild("stats").AddComponentWith<StatsManager>(
        [](StatsManager& m) { m.statsDatas = DefaultStats(); });
    // The hook holds a reference to the manager, so it must not be called once the manager is
    // gone.
    context.game.hooks.updateStats = [&stats](const std::string& name, int value) {
        stats.UpdateStats(name, static_cast<float>(value), true, false);
    };
    return stats;
}
