#pragma once
// The player's lives: a versus match costs one, and below MAX_LIFES they come back one per
// MINUTE_RESTORE_LIFE minutes on a clock saved with the store, so time with the app closed counts too.
// While lives are missing the restore labels count down (mm:ss); when full they read "FULL" in the
// current language and the clock stands still. A clock moment that cannot be read or lies in the
// future starts again at the present moment. It never shows an advert: the popup button that grants
// a free life decides that.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "platform/Event.h"
#include "progression/BaseResource.h"

class DateTimeData;

class LifeResource : public BaseResource {
public:
    static constexpr const char* FULL_TEXT_KEY = "full";
    static constexpr const char* FULL_TEXT_FALLBACK = "FULL";

    int MAX_LIFES = 5;
    int LIFE_FREE_REWARD = 1;
    int MINUTE_RESTORE_LIFE = 30;
    std::vector<ww::Text*> restoreTimeText;
    bool isTimeRestoreLife = false;

    LifeResource();
    ~LifeResource() override;

    bool FullLife() const { return resourceValue >= static_cast<float>(MAX_LIFES); }
    // One icon per free life, from the default start point.
    void LifeEarnRewardPopUp();
    // The moment the restore clock counts from.
    ww::DateTime ClockMoment() const;
    // The key of the saved clock record: dataName + "_dateTime".
    std::string ClockKey() const;
    // "mm:ss" of a number of seconds (each part below 10 with a leading zero).
    static std::string CountdownText(std::int64_t seconds);

protected:
    void StartUp() override;
    void CheckLimitResource() override;
    void Update(float dt) override;

private:
    // Restarts the clock at the present moment (clears the saved record, then sets it up anew).
    void RefeshLifeTime();
    void ShowFull();
    std::string FullText() const;
    ww::DateTime Now() const;

    std::unique_ptr<DateTimeData> dateTimeLifeResource;
    bool started = false;
    ww::Connections connections;
};
