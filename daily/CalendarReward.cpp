/*
 * Switches one marker between its two looks. Setup writes the gold and the day threshold,
 * SetComplete chooses the look and leaves star, day number and glow to ShowStarComplete, and
 * AnimationEarnReward adds the pulse and the burst.
 */
#include "daily/CalendarReward.h"

#include "daily/BoxGift.h"
#include "platform/Node.h"
#include "platform/ParticleBurst.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "ui/AnimationUtility.h"

void CalendarReward::Setup(int gold, int days) {
    goldReward = gold;
    dayComplete = days;
    if (rewardText)
        rewardText->text = std::to_string(gold);
    if (dayCompleteText)
        dayCompleteText->text = std::to_string(days);
    if (boxGift)
        boxGift->SetHead(ww::Color::White());
}

void CalendarReward::SetComplete(bool value) {
    complete = value;
    ShowStarComplete(value);
    if (rewardText)
        rewardText->GetNode().SetActive(!value);
    if (goldPoint)
        goldPoint->SetActive(!value);
    // The gift's head is hidden by colour: white with alpha 0 once reached, plain white before.
    if (boxGift)
        boxGift->SetHead(value ? ww::Color{1, 1, 1, 0} : ww::Color::White());
}

void CalendarReward::ShowStarComplete(bool value) {
    if (starComplete)
        starComplete->SetActive(value);
    if (dayCompleteText)
        dayCompleteText->GetNode().SetActive(!value);
    if (effectLight) {
        if (value)
            effectLight->Stop();
        else
            effectLight->Play();
    }
}

void CalendarReward::AnimationEarnReward(ww::ParticleBurst* effectReward) {
    if (!starComplete)
        return;
    // The star is shown directly, so the complete flag keeps its value until SetComplete is
    // called.
    starComplete->SetActive(true);
    AnimationUtility::StretchAnimation(*starComplete, PULSE_FROM, 1.f, PULSE_SECONDS, 0.f);
    if (effectReward) {
        // The burst reads the star's position when the delay ends, at 0.3 s, just as the 0.3 s
        // pulse finishes.
        ww::Node* star = starComplete;
        Delay(EFFECT_DELAY, [effectReward, star] {
            effectReward->GetNode().SetActive(true);
            effectReward->GetNode().Rect().SetWorldPosition(star->Rect().WorldPosition());
            effectReward->Play();
        });
    }
}
