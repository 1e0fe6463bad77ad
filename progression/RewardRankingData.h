#pragma once
// One row of a leaderboard's season reward table: the ranks it covers and the gold it pays. A row
// covers one rank when minRanking = maxRanking, otherwise the ranks minRanking <= rank < maxRanking.
// The label is shown as it is (rank labels read the same in every language).
#include <string>

struct RewardRankingData {
    std::string name;
    int minRanking = 0;
    int maxRanking = 0;
    std::string nameResource; // not used: season rewards are gold
    int resourceReward = 0;   // gold
    std::string rankingIcon;  // medal sprite, empty for none

    bool CanEarnReward(int rank) const {
        return (minRanking == maxRanking && rank == minRanking) || (minRanking <= rank && rank < maxRanking);
    }
};
