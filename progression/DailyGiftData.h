#pragma once
// One gift of the daily wheel: its name, the reward id of the dispatcher (0 gold, 1 magnifier, 2 hint,
// 4 magic wand, 5 lives; anything else grants nothing), the sprite of its icon and the amount.
#include <string>

struct DailyGiftData {
    std::string name;
    int rewardID = 0;
    std::string icon;
    int reward = 0;
};
