/*
 * Presents the tracker's collection and forwards claims to it. OnCreated wires the buttons,
 * Initialize prepares the pool of list entries, and OnShowing reads the tracker afresh at each
 * showing. A claim hides the popup, checks the count again, then pays directly or through the
 * reward video.
 */
#include "play/ExtraWordPopup.h"

#include <string>

#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "play/ExtraWord.h"
#include "services/AdvertisementsManager.h"
#include "ui/ProgressSliderObj.h"

ExtraWordPopup::ExtraWordPopup() {
    popupName = POPUP_ID;
}

void ExtraWordPopup::OnCreated() {
    if (buttonClaim)
        connections += buttonClaim->onClick.Subscribe([this] { OnEventRewardExtraWord(false); });
    if (buttonClaimx2)
        connections += buttonClaimx2->onClick.Subscribe([this] { OnEventRewardExtraWord(true); });
}

ExtraWord* ExtraWordPopup::Tracker() const {
    return extraWord;
}

void ExtraWordPopup::Initialize() {
    // The guard keeps a repeated Initialize from setting up the pool twice.
    if (extraListContainer && extraWordItemTemplate && !extraWordsTextPool.Initialized())
        extraWordsTextPool.Init(*extraListContainer, extraWordItemTemplate, 1);
    Popup::Initialize();
}

void ExtraWordPopup::OnShowing(const PopUpFrameWork::PopupOffer& offer) {
    ExtraWord* tracker = Tracker();
    const int max = tracker ? tracker->MAX_EXTRA_WORD_FOUND_EARN_GOLD : 0;
    const int count = tracker ? static_cast<int>(tracker->GetExtraWordsFound().size()) : 0;
    if (extraRewardText)
        extraRewardText->text = std::to_string(tracker ? tracker->GOLD_REWARD_EXTRA_WORD : 0);
    if (progressSliderObj)
        progressSliderObj->SetUp(max, count);
    // Without a tracker both numbers are 0 and count >= max would hold, hence the extra test. With
    // 4 of 10 words only the doubled claim is enabled.
    if (buttonClaim)
        buttonClaim->SetInteractable(tracker && count >= max);
    if (buttonClaimx2)
        buttonClaimx2->SetInteractable(count > 0);
    if (extraWordsTextPool.Initialized()) {
        // Entries from the previous showing go back first; otherwise the old words would stay
        // listed beside the new ones.
        extraWordsTextPool.ReturnAll();
        if (tracker)
            for (const std::string& word : tracker->GetExtraWordsFound()) {
                extraWordsTextPool.Get().text = word; // entries come back in creation order
            }
    }
    Popup::OnShowing(offer);
}

void ExtraWordPopup::OnEventRewardExtraWord(bool doubleReward) {
    Hide();
    ExtraWord* tracker = Tracker();
    if (!tracker)
        return;
    const int count = static_cast<int>(tracker->GetExtraWordsFound().size());
    // The buttons are already disabled in these cases; a stray press must not pay anything either.
    if (count == 0 || (!doubleReward && !tracker->CanClaim()))
        return;
    if (!doubleReward) {
        tracker->ExtraWordReward(false);
        return;
    }
    auto* ads = AdvertisementsManager::Instance();
    if (!ads)
        return; // no video can play: the words stay collected
    // The callback holds the tracker, not the popup, and the words are counted when it runs.
    ads->ShowRewardVideo([tracker] { tracker->ExtraWordReward(true); });
}
