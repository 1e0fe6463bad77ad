#pragma once
// A row of the statistics list of the leaderboard popup: the statistic's title and its value in the
// statistic's colour, as the statistics manager writes them.
#include "progression/StatsManager.h"
#include "ui/ExpandableListItem.h"

namespace ww {
class Text;
}

class StatsItem : public ScrollRectFrameWork::ExpandableListItem<StatsRow> {
public:
    ww::Text* titleText = nullptr;
    ww::Text* valueText = nullptr;

    void Setup(StatsRow& row, bool isExpanded) override;
};
