#pragma once
// The player's statistics as the game configures them: which numbers are kept, in the order of the
// statistics list, with their title keys and how each value is written; and the statistics manager
// under the context's managers, told by the play controller how far the classic levels go. The
// versus and daily modes change their own numbers by name when they come.
#include <vector>

#include "progression/StatsData.h"

class StatsManager;
struct SceneContext;

class StatsBuilder {
public:
    static std::vector<StatsData> DefaultStats();
    // The statistics manager ("managers/stats") wired to the play controller's hook.
    static StatsManager& Add(SceneContext& context);
};
