#pragma once
// The popup "rewardrankinglist": a generic list of rows in a recycling list, for a feature that has
// rows to show (the leaderboard's season rewards). It is shown with its rows, the row to unfold, how
// much that row grows (0 when not given) and whether it unfolds at once; a later showing replaces the
// rows of the list as the list allows (its number of placeholders stays as first made). The row
// template, view and content are scene configuration of its ScrollItemPools; it builds no rows itself.
#include <vector>

#include "ui/Popup.h"
#include "ui/ScrollItemPools.h"

// What the popup "rewardrankinglist" is shown with.
struct ScrollItemsOffer {
    std::vector<ScrollRectFrameWork::BaseScrollData> datas;
    int expandItem = 0;
    float extraHeight = 0;
    bool skipAnimation = false;
};

class ScrollItemsPopup : public PopUpFrameWork::Popup {
public:
    static constexpr const char* POPUP_ID = "rewardrankinglist";

    ScrollRectFrameWork::ScrollItemPools* scrollItemPools = nullptr;

    ScrollItemsPopup() {
        popupName = POPUP_ID;
        showBanner = true;
    }
    void OnShowing(const PopUpFrameWork::PopupOffer& offer) override;
};
