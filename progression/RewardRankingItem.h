#pragma once
// A row of the season reward list ("rewardrankinglist"): the medal (hidden when the row has none), the
// rank range's label and the gold it pays. It shows RewardRankingData items and leaves other rows blank.
#include "ui/ScrollItemPools.h"

namespace ww {
class Image;
class Text;
} // namespace ww

class RewardRankingItem : public ScrollRectFrameWork::BaseScrollItem {
public:
    ww::Image* medal = nullptr;
    ww::Text* nameText = nullptr;
    ww::Text* rewardText = nullptr;

    void Setup(ScrollRectFrameWork::BaseScrollData& data, bool isExpanded) override;
};

// A marker of the leaderboard's reward rows; it has no behaviour.
class LeaderBoardRewardItem : public ww::Component {};
