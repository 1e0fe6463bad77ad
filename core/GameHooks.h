#pragma once
// The optional calls of the play controller and the modes into parts of the game built above the core
// (popups, wheel, boosters, pools, layout, tweens, achievements, statistics, suggestions). The scene
// builder fills what exists; an empty hook does nothing and every flow goes on without it. Nothing here
// may be needed for a level to be judged or won.
#include <functional>
#include <string>
#include <vector>

#include "core/BoosterType.h"

namespace ww {
class Node;
}
class LetterTextBase;
class BaseGameMode;

struct GameHooks {
    std::function<void()> closeAllPopups;
    // Deselects the wheel letters without animation.
    std::function<void(const std::vector<LetterTextBase*>&)> deselectLetters;
    // Shows exactly the booster buttons of the types given.
    std::function<void(const std::vector<BoosterType>&)> showBoosterButtons;
    // Returns every flying letter tile to the shared pool.
    std::function<void()> returnFlyingTiles;
    std::function<void(BaseGameMode&)> registerLayoutObserver;
    // Fades an object to a value after a delay over a duration, then calls back.
    std::function<void(ww::Node& animObj, float value, float delay, float duration, std::function<void()>)>
        playAnimFade;
    std::function<void(int achievementType, int amount)> setAchievement;
    std::function<void(int suggestId, float delay)> activeSuggest;
    // Sets (not adds) a named statistic.
    std::function<void(const std::string& statName, int value)> updateStats;
};
