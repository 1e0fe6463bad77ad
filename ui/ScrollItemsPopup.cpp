/*
 * Unpacks the offer and hands it to the pool; an offer of another type leaves the list as it was.
 */
#include "ui/ScrollItemsPopup.h"

#include <string>

#include "platform/Log.h"

void ScrollItemsPopup::OnShowing(const PopUpFrameWork::PopupOffer& offer) {
    const ScrollItemsOffer* rows = OfferAs<ScrollItemsOffer>(offer);
    if (!rows || !scrollItemPools)
        return;
    ww::Log::Info("_datas scroll item " + std::to_string(rows->datas.size()));
    scrollItemPools->Setup(rows->datas);
    // Must follow Setup: until the pool has its handler, it ignores the request to unfold a row.
    scrollItemPools->ExpandListItem(rows->expandItem, rows->extraHeight, rows->skipAnimation);
}
