#include "progression/RewardRankingPopup.h"

#include "platform/Text.h"
#include "progression/RankingManager.h"

void RewardRankingPopup::OnShowing(const PopUpFrameWork::PopupOffer& offer) {
    const auto* data = OfferAs<RewardRankingOffer>(offer);
    claim = data ? data->claim : std::function<void()>{};
    const std::string ranking = searchText ? searchText("ranking") : std::string("Ranking");
    if (rankingText)
        rankingText->text = data ? ranking + " : " + std::to_string(data->rank) : ranking;
    if (rewardText)
        rewardText->text = data ? "+" + std::to_string(data->reward) : std::string();
}

void RewardRankingPopup::OnEventClaim() {
    // The claim runs once per showing, however often the button is pressed while the popup fades.
    auto action = std::move(claim);
    claim = {};
    if (action)
        action();
}
