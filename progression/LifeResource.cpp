/*
 * Works out restored lives from the time between a saved clock moment and the present, so nothing
 * has to run while the lives refill. StartUp loads the clock and then the count,
 * CheckLimitResource decides whether the clock is counting, and Update either writes the countdown
 * or pays the whole periods that have passed. They share isTimeRestoreLife, which is true while
 * lives are missing and makes Update return early otherwise. Later restarts of the clock go
 * through RefeshLifeTime.
 */
#include "progression/LifeResource.h"

#include "core/DataNameID.h"
#include "core/DateTimeData.h"
#include "core/GameManager.h"
#include "core/LocalizationManagerBase.h"
#include "core/TextCase.h"
#include "platform/DateTimeSource.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/SystemDateTimeSource.h"
#include "services/LocalizationManager.h"

LifeResource::LifeResource() {
    // This name also begins the clock's key, so changing it leaves a clock that is already saved
    // unread.
    dataName = "life";
}

LifeResource::~LifeResource() = default;

std::string LifeResource::ClockKey() const {
    return dataName + "_" + std::string(DataNameID::dateTime);
}

ww::DateTime LifeResource::Now() const {
    if (auto* clock = GetServices().clock)
        return clock->Now();
    static const ww::SystemDateTimeSource system;
    return system.Now();
}

// Before StartUp there is no record, and the present moment stands in for it.
ww::DateTime LifeResource::ClockMoment() const {
    return dateTimeLifeResource ? dateTimeLifeResource->GetDateTime() : Now();
}

void LifeResource::StartUp() {
    dateTimeLifeResource = std::make_unique<DateTimeData>();
    dateTimeLifeResource->Setup(ClockKey(), Now());
    if (dateTimeLifeResource->GetDateTime() > Now()) {
        // A moment ahead of the clock (the device's date was set back) would hold the lives forever.
        ww::Log::Warn("[LifeResource] The saved restore clock lies in the future; it starts again now.");
        RefeshLifeTime();
    }
    resourceValue = ReadSavedValue(MAX_LIFES, 0, MAX_LIFES);
    SetValueEarnPopUp(LIFE_FREE_REWARD);
    CheckLimitResource();
    RefreshValueText();
    // Only the full label holds a translated word; a running countdown is digits that Update
    // rewrites anyway.
    connections += LocalizationManagerBase::ChangeLocalizationAction.Subscribe([this] {
        if (!isTimeRestoreLife)
            ShowFull();
    });
    // Set only after the first CheckLimitResource: with lives missing at launch, that call would
    // otherwise restart the loaded clock and lose the time spent away.
    started = true;
}

// Going from 5 lives to 4 restarts the clock, while going from 4 to 3 leaves the running countdown
// alone because isTimeRestoreLife is already true.
void LifeResource::CheckLimitResource() {
    if (resourceValue >= static_cast<float>(MAX_LIFES)) {
        resourceValue = static_cast<float>(MAX_LIFES);
        isTimeRestoreLife = false;
        RefeshLifeTime();
        ShowFull();
        return;
    }
    // While full the clock only stood still; the first missing life counts from now, or a life spent
    // after a long full spell would come back at once.
    if (!isTimeRestoreLife && started)
        RefeshLifeTime();
    isTimeRestoreLife = true;
}

void LifeResource::Update(float) {
    if (!isTimeRestoreLife || !dateTimeLifeResource)
        return;
    const std::int64_t elapsed = Now().ToUnixSeconds() - ClockMoment().ToUnixSeconds();
    if (elapsed < 0) {
        ww::Log::Warn(
            "[LifeResource] The restore clock is ahead of the present moment; it starts again now.");
        RefeshLifeTime();
        return;
    }
    // A period of zero or less counts as one minute, which keeps the division below valid.
    const std::int64_t period = MINUTE_RESTORE_LIFE > 0 ? MINUTE_RESTORE_LIFE : 1;
    // Whole periods only: with 30 minutes each, 3900 seconds are 65 minutes and give k = 2, while
    // 754 seconds give 0 and a label of 17:26.
    const std::int64_t k = elapsed / 60 / period;
    if (k <= 0) {
        UpdateUIText(restoreTimeText, CountdownText(period * 60 - elapsed));
        return;
    }
    // The clock restarts before the lives are added, so the next Update cannot count the same
    // periods again.
    RefeshLifeTime();
    UpdateResource(static_cast<float>(k), false);
}

// Minutes are not carried into hours: 3600 seconds read "60:00".
std::string LifeResource::CountdownText(std::int64_t seconds) {
    auto two = [](std::int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    if (seconds < 0)
        seconds = 0;
    return two(seconds / 60) + ":" + two(seconds % 60);
}

// StartUp picks up a saved moment through the same key, so the old one is cleared before the new
// record is set up.
void LifeResource::RefeshLifeTime() {
    if (dateTimeLifeResource)
        dateTimeLifeResource->ClearDateTimeTemplate();
    // A fresh record: the old one's save subscription goes with it.
    dateTimeLifeResource = std::make_unique<DateTimeData>();
    dateTimeLifeResource->Setup(ClockKey(), Now());
}

void LifeResource::ShowFull() {
    UpdateUIText(restoreTimeText, FullText());
}

// Without a manager, a current language group or a translation, the fixed text is used, so the
// label is not left blank.
std::string LifeResource::FullText() const {
    if (auto* localization = LocalizationManager::TryInstance())
        if (localization->GetCurrentLocalizationGroup()) {
            const std::string text = localization->SearchLocalization(FULL_TEXT_KEY);
            if (!text.empty())
                return TextCase::ToUpper(text);
        }
    return FULL_TEXT_FALLBACK;
}

void LifeResource::LifeEarnRewardPopUp() {
    EarnReward(static_cast<float>(LIFE_FREE_REWARD), LIFE_FREE_REWARD, nullptr, EARN_ICON_SPACING);
}
