/*
 * Fills one reward row from type-erased list data, blanking its labels and hiding the medal when
 * the data holds another type.
 */
#include "progression/RewardRankingItem.h"

#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "progression/RewardRankingData.h"

void RewardRankingItem::Setup(ScrollRectFrameWork::BaseScrollData& data, bool) {
    // The pointer form of any_cast yields null on a type mismatch instead of throwing.
    const auto* row = std::any_cast<RewardRankingData>(&data.data);
    if (medal) {
        medal->GetNode().SetActive(row && !row->rankingIcon.empty());
        if (row && !row->rankingIcon.empty())
            medal->sprite = row->rankingIcon;
    }
    if (nameText)
        nameText->text = row ? row->name : std::string();
    if (rewardText)
        rewardText->text = row ? "+" + std::to_string(row->resourceReward) : std::string();
}
