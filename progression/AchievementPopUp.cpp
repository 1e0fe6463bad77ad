/*
 * Fills the achievement card from the offered notice and starts the timer that hides it again.
 */
#include "progression/AchievementPopUp.h"

#include "platform/Image.h"
#include "platform/Text.h"
#include "progression/AchievementScreenObj.h"

AchievementPopUp::AchievementPopUp() {
    popupName = AchievementScreenObj::POPUP_ID;
    closePopupType = PopUpFrameWork::ClosePopupType::Escapebutton;
}

void AchievementPopUp::OnShowing(const PopUpFrameWork::PopupOffer& offer) {
    const AchievementNotice* notice = OfferAs<AchievementNotice>(offer);
    if (questText)
        questText->text = notice ? notice->questText : std::string();
    if (iconImage && notice && !notice->icon.empty())
        iconImage->sprite = notice->icon;
    // A timer left over from an earlier showing would otherwise hide this card too soon.
    StopAllTasks();
    Delay(NOTICE_SECONDS, [this] { Hide(); });
}
