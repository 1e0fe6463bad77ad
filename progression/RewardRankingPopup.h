#pragma once
// The popup "rewardranking" at the end of a leaderboard season: "Ranking : <rank>", "+<gold>" and the
// claim button, which runs the claim of its offer (RewardRankingOffer). It pays nothing itself, and it
// has no close button: the reward is taken with the claim. Shown without an offer it shows no rank and
// its button does nothing.
#include <functional>
#include <string>

#include "ui/Popup.h"

namespace ww {
class Text;
}

class RewardRankingPopup : public PopUpFrameWork::Popup {
public:
    static constexpr const char* POPUP_ID = "rewardranking";

    ww::Text* rankingText = nullptr;
    ww::Text* rewardText = nullptr;
    std::function<std::string(const std::string& key)> searchText;

    RewardRankingPopup() {
        popupName = POPUP_ID;
        showBanner = true;
    }
    void OnShowing(const PopUpFrameWork::PopupOffer& offer) override;
    void OnEventClaim();

private:
    std::function<void()> claim;
};
