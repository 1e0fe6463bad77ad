#pragma once
// A chance and a score gain for one score band of a leaderboard's growth (minScore <= score <
// maxScore): CanAdd draws against the percentage, GetScoreIntAdd draws the gain from the range
// [floor(x), floor(y)). Draws go through the game's one generator, so a fixed seed replays them.
#include <string>

#include "platform/Math.h"

struct RandomPercentage {
    std::string name;
    int minScore = 0;
    int maxScore = 0;
    float percentage = 0; // 0 to 100
    ww::Vec2 scoreAdd{};  // the gain range

    RandomPercentage() = default;
    RandomPercentage(std::string name, int minScore, int maxScore, float percentage, ww::Vec2 scoreAdd)
        : name(std::move(name)), minScore(minScore), maxScore(maxScore), percentage(percentage),
          scoreAdd(scoreAdd) {}
    RandomPercentage(const RandomPercentage& other) = default;
    RandomPercentage& operator=(const RandomPercentage& other) = default;

    bool InRange(int score) const { return minScore <= score && score < maxScore; }
    // True when a uniform draw from [0, 100] is at most the percentage.
    bool CanAdd() const;
    // A uniform integer from floor(x) up to but excluding floor(y); floor(x) when floor(y) <= floor(x).
    int GetScoreIntAdd() const;
};
