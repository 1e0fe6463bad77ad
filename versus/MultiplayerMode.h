#pragma once
// One kind of versus match: its number of rounds, the word-count band of its round levels, what a win
// pays, and the seconds of each round. levelDatas is filled when a match is prepared and points into the
// classic level set of the current language (it owns nothing).
#include <string>
#include <vector>

class LevelData;

struct MultiplayerMode {
    std::string name;
    int match = 1;
    int minWordsInLevel = 0; // inclusive
    int maxWordsInLevel = 0; // exclusive
    int lifeReward = 1;
    int gold = 30;
    std::vector<LevelData*> levelDatas;
    std::vector<int> timeOneRound; // seconds per round, by round number from 0
};
