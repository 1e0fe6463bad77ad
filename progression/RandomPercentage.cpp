/*
 * Draws a band's chance and its gain independently; neither looks at the score.
 */
#include "progression/RandomPercentage.h"

#include <cmath>

#include "ui/RandomUtility.h"

bool RandomPercentage::CanAdd() const {
    return RandomUtility::RandomFloatHalvoEngine(0.f, 100.f) <= percentage;
}

int RandomPercentage::GetScoreIntAdd() const {
    // {1, 4} yields 1, 2 or 3.
    return RandomUtility::RandomIntHalvoEngine(static_cast<int>(std::floor(scoreAdd.x)),
                                               static_cast<int>(std::floor(scoreAdd.y)));
}
