/*
 * Shows one achievement record on a list row and runs its claim. Setup passes the record to Bind,
 * which fills the widgets and asks AchievementScreenObj for the text and the done and claimable
 * states. A press reaches OnClickReward, and once the tracker accepts, ClaimAnimation binds again
 * midway and at the end to show the record's current stage. `claiming` blocks presses meanwhile,
 * and Removed resets the row.
 */
#include "progression/AchievementItem.h"

#include <algorithm>

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/PanelAnimation.h"
#include "platform/Text.h"
#include "progression/AchievementScreenObj.h"
#include "progression/ThemeManager.h"
#include "ui/ProgressSliderObj.h"

void AchievementItem::Initialize(AchievementData*&) {}

void AchievementItem::Setup(AchievementData*& data, bool) {
    if (data)
        Bind(*data);
}

void AchievementItem::Bind(AchievementData& data) {
    // Keeps the address, not a copy, so the record must stay in place until Removed clears the
    // link.
    record = &data;
    const AchievementObject& stage = data.achievementObject;
    if (icon)
        icon->sprite = data.achievementIcon;
    if (rewardText)
        rewardText->text = "+" + std::to_string(data.goldReward);
    // Progress is capped at the target, so 12 of 10 shows as 10 of 10.
    const int target = std::max(stage.numRequestComplete, 1);
    if (progressSlider)
        progressSlider->SetUp(target, std::min(stage.numCurrentAchievement, target));
    auto* tracker = AchievementScreenObj::TryInstance();
    if (descriptionText)
        descriptionText->text = tracker ? tracker->GetQuestInfor(data, stage) : std::string();
    const bool done = tracker && tracker->IsLadderDone(data);
    const bool claimable = tracker && tracker->CanClaim(data);
    if (doneObj)
        doneObj->SetActive(done);
    if (claimButton) {
        claimButton->GetNode().SetActive(!done);
        // `claiming` keeps the button off during the mid-claim Bind, even if the next stage is
        // already complete.
        claimButton->SetInteractable(claimable && !claiming);
    }
    PaintButton(false);
    // `claimable` is captured by value: the delayed paint uses the answer from this Bind.
    Delay(COLOR_DELAY, [this, claimable] { PaintButton(claimable); });
}

void AchievementItem::PaintButton(bool claimable) {
    if (!buttonBackground)
        return;
    ww::Color color = greyButtonColor;
    if (claimable) {
        color = defaultButtonColor;
        if (auto* theme = ThemeManager::TryInstance()) {
            const ww::Color named = theme->SearchThemeColorData(colorButtonName);
            // White counts as "no such colour", so the default stays.
            if (!(named == ww::Color::White()))
                color = named;
        }
    }
    buttonBackground->color = color;
}

void AchievementItem::Collapsed() {
    Rect().SetLocalScale(1.f);
    claiming = false;
}

// Tasks stop first, so a running claim cannot bind or scale the row after the reset; the scale is
// then restored because a stopped fold may leave it partly shut.
void AchievementItem::Removed() {
    StopAllTasks();
    if (animatedObj)
        ww::PanelAnimation::StopAll(*animatedObj);
    if (animatedObj)
        animatedObj->Rect().SetLocalScale(1.f);
    Rect().SetLocalScale(1.f);
    claiming = false;
    record = nullptr;
    if (progressSlider)
        progressSlider->SetUp(1, 0);
}

void AchievementItem::OnClickReward() {
    auto* tracker = AchievementScreenObj::TryInstance();
    if (claiming || !record || !tracker)
        return;
    ww::RectTransform* from = claimButton ? &claimButton->Rect() : nullptr;
    // Asked before anything moves, so a refusal leaves the row as it was.
    if (!tracker->ClaimReward(*record, from))
        return;
    claiming = true;
    if (claimButton)
        claimButton->SetInteractable(false);
    StartRoutine(ClaimAnimation());
    PaintButton(false);
}

ww::Routine AchievementItem::ClaimAnimation() {
    ww::Node& folded = animatedObj ? *animatedObj : GetNode();
    ww::PanelAnimation::ScaleY(folded, 0.f, SHRINK_SECONDS);
    // Each wait matches the scaling just started; presses are ignored for 0.2 + 0.23 + 0.2 = 0.63
    // seconds in all.
    co_await ww::Wait(SHRINK_SECONDS);
    if (record)
        Bind(*record);
    co_await ww::Wait(PAUSE_SECONDS);
    ww::PanelAnimation::ScaleY(folded, 1.f, GROW_SECONDS);
    co_await ww::Wait(GROW_SECONDS);
    // Must be cleared before the last Bind, which would otherwise leave the button disabled.
    claiming = false;
    // Bound again, so a next stage that is complete already can be claimed at once.
    if (record)
        Bind(*record);
}
