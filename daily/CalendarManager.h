#pragma once
// The daily calendar model: one record per month the player has opened, the browsing window and its
// limit (the earliest month the calendar may show, two months before the window's start; the window
// restarts when its start is more than 60 days old), the level each day keeps for every replay, the
// reward thresholds of a month and the relay of a won daily level to the calendar screen (WinAction).
// "Today" is the game clock's (the services' date source; `--now` moves it). Every change of the
// records is written at once under "calendarData"; a saved value it cannot use is repaired as
// CalendarData says, with one log line, the saved record kept aside first, and no other key touched.
// It draws nothing and starts no level itself.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/SingletonComponent.h"
#include "daily/CalendarData.h"
#include "platform/DateTime.h"
#include "platform/Event.h"
#include "platform/Routine.h"

class DataManager;
class LevelData;
class LevelsModeData;
class LocalizationString;
class StatsManager;

class CalendarManager : public SingletonComponent<CalendarManager> {
public:
    static constexpr float START_DELAY = 0.04f;
    static constexpr int WINDOW_DAYS = 60;   // a window start older than this restarts the window
    static constexpr int LIMIT_MONTHS = 2;   // the limit lies this many months before the window start
    static constexpr const char* SAVE_KEY = "calendarData";
    static constexpr const char* START_MONTH_KEY = "startMonthCalendar";
    static constexpr const char* START_YEAR_KEY = "starYearCalendar";
    static constexpr const char* END_MONTH_KEY = "endMonthCalendar";
    static constexpr const char* END_YEAR_KEY = "endYearCalendar";

    int GOLD_REWARD_FINAL_DAILY = 1000;
    std::vector<int> DAY_COMPLETED_EARN_REWARD_CALENDAR;
    std::vector<int> GOLD_REWARD_CALENDAR;
    std::vector<std::string> nameMonthInYear;
    std::vector<std::unique_ptr<LocalizationString>> monthLocalizationString;
    std::vector<CalendarData> calendarDatas;
    int limitYear = 0, limitMonth = 0;

    // Optional: the statistics ("dailymode"); found as the scene's instance when not set.
    StatsManager* stats = nullptr;

    static inline ww::Event<> WinAction;

    CalendarManager();
    ~CalendarManager() override;

    LevelsModeData* GetLevelDaily();
    CalendarData* GetCurrentCalendarData();
    bool IsStarted() const { return started; }

    void SetUp();
    bool TimeLimit(const ww::DateTime& currentDateTime) const;
    void SetCalendarData(const ww::DateTime& currentDateTime);
    bool CheckDayComplete(int day) const; // 1-based
    void UpdateDayComplete(int day);      // 0-based
    void SaveCalendarData();
    std::string MonthName(int month) const;
    static int GetDayofWeek(int day);
    std::pair<int, int> CanEarnReward(int dayComplete) const;
    LevelData* GetRandomLevelDaily();
    // The level a day of the current month plays: the stored one, or a fresh draw that is stored and
    // saved at once. Null when the daily set has no such level (a missing or unreadable file).
    LevelData* LevelOfDay(int day);
    // Whether a daily level's file was read and holds a quotation with target words.
    static bool IsPlayable(LevelData& level);
    void WinGame();

    // The game clock's present moment.
    ww::DateTime Now() const;
    // The date `months` whole months from `date`, its day shortened to a shorter month's length.
    static ww::DateTime AddMonths(const ww::DateTime& date, int months);
    // Whole days from `from` to `to` (negative when `to` is earlier), as a count of elapsed days.
    static int WholeDays(const ww::DateTime& from, const ww::DateTime& to);
    // Months from (year, month) a to b.
    static int MonthsBetween(int yearA, int monthA, int yearB, int monthB);

protected:
    void Start() override;

private:
    ww::Routine StartUp();
    void RefeshCalendar();
    void SetDailyStatistic(int total, bool isEqual);

    int currentIndex = -1; // the month on display (currentCalendarData), −1 for none
    LevelsModeData* calendarLevels = nullptr;
    bool started = false;
};
