/*
 * Holds the saved months of the daily challenge and the index of the one on display. After a
 * delay, StartUp loads the month names and SetUp reads the stored list, repairing and saving it if
 * needed. SetCalendarData then selects a month, and CheckDayComplete, UpdateDayComplete and
 * LevelOfDay work on that selection, so it has to come first. Changes to the list are written back
 * at once through SaveCalendarData. Without a DataManager nothing is loaded or saved.
 */
#include "daily/CalendarManager.h"

#include "core/ConstValue.h"
#include "core/DataManager.h"
#include "core/GameMode.h"
#include "core/LevelData.h"
#include "core/LevelDataManager.h"
#include "core/LevelsModeData.h"
#include "platform/DateTimeSource.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "progression/StatsManager.h"
#include "services/LocalizationString.h"

namespace {

const std::string DAILY_STAT(ConstValue::StatsVersusName::dailymode);

} // namespace

CalendarManager::CalendarManager() = default;
CalendarManager::~CalendarManager() = default;

void CalendarManager::Start() {
    StartRoutine(StartUp());
}

// Clearing the list first keeps a second run from doubling the names. Until the delay is over the
// list is empty and MonthName returns an empty string.
ww::Routine CalendarManager::StartUp() {
    co_await ww::Wait(START_DELAY);
    monthLocalizationString.clear();
    for (const std::string& key : nameMonthInYear)
        monthLocalizationString.push_back(std::make_unique<LocalizationString>(key));
    SetUp();
}

ww::DateTime CalendarManager::Now() const {
    const ww::Services& s = GetServices();
    return s.clock ? s.clock->Now() : ww::DateTime{};
}

ww::DateTime CalendarManager::AddMonths(const ww::DateTime& date, int months) {
    // Counting months from zero lets the year roll over by itself. January 2024 minus one is 2024
    // * 12 + 0 - 1 = 24287, which divides into year 2023 and remainder 11, December. The day is
    // then cut to the new month: 31 March 2024 minus one month gives 29 February.
    int index = date.year * 12 + (date.month - 1) + months;
    ww::DateTime out = date;
    out.year = index / 12;
    out.month = index % 12 + 1;
    out.day = std::min(date.day, ww::DateTime::DaysInMonth(out.year, out.month));
    return out;
}

int CalendarManager::WholeDays(const ww::DateTime& from, const ww::DateTime& to) {
    // The division drops the fraction towards zero: 36 hours count as one day, and a span shorter
    // than a day counts as 0 in either direction.
    return static_cast<int>((to.ToUnixSeconds() - from.ToUnixSeconds()) / 86400);
}

int CalendarManager::MonthsBetween(int yearA, int monthA, int yearB, int monthB) {
    // Positive when the second month is the later one: from December 2023 to January 2024 is 24289
    // - 24288 = 1.
    return (yearB * 12 + monthB) - (yearA * 12 + monthA);
}

// Restarts the window at the clock's month. The "start" keys hold the current month and the "end"
// keys the limit LIMIT_MONTHS away from it. The values are set in the DataManager here, but no
// save is requested.
void CalendarManager::RefeshCalendar() {
    DataManager* data = DataManager::Instance();
    if (!data)
        return;
    const ww::DateTime now = Now();
    const ww::DateTime limit = AddMonths(now, -LIMIT_MONTHS);
    data->SetInt(START_MONTH_KEY, now.month);
    data->SetInt(START_YEAR_KEY, now.year);
    data->SetInt(END_MONTH_KEY, limit.month);
    data->SetInt(END_YEAR_KEY, limit.year);
}

void CalendarManager::SetUp() {
    DataManager* data = DataManager::Instance();
    if (!data)
        return;
    const ww::DateTime now = Now();
    if (data->IsDefault())
        RefeshCalendar();
    const int startYear = data->GetInt(START_YEAR_KEY, now.year);
    // Clamped because the month goes straight into a date, and a damaged value must not produce a
    // month outside 1 to 12.
    const int startMonth = std::clamp(data->GetInt(START_MONTH_KEY, now.month), 1, 12);
    const int elapsed = WholeDays(ww::DateTime{startYear, startMonth, 1}, now);
    // A clock set back before the window's start restarts the window too, so that the limit follows
    // the clock; the months already saved stay as they are.
    if (elapsed > WINDOW_DAYS || elapsed < 0)
        RefeshCalendar();
    const ww::DateTime limit = AddMonths(now, -LIMIT_MONTHS);
    limitMonth = data->GetInt(END_MONTH_KEY, limit.month);
    limitYear = data->GetInt(END_YEAR_KEY, limit.year);
    // Month and year are replaced together, so that the limit does not mix a saved year with a
    // computed month.
    if (limitMonth < 1 || limitMonth > 12) {
        limitMonth = limit.month;
        limitYear = limit.year;
    }

    const std::string saved = data->GetString(SAVE_KEY, "");
    // Fetched before decoding, since the size of the set decides which saved level ids are valid.
    LevelsModeData* set = GetLevelDaily();
    CalendarData::Decoded decoded = CalendarData::DecodeList(saved, set ? set->GetTotalLevels() : 0);
    if (!decoded.repairs.empty()) {
        // The copy has to be taken before SaveCalendarData below overwrites SAVE_KEY with the
        // repaired list.
        const std::string copy = data->KeepBrokenValue(SAVE_KEY);
        std::string line = "[CalendarManager] Saved \"calendarData\" repaired";
        if (!copy.empty())
            line += " (the saved record is kept under \"" + copy + "\")";
        line += ":";
        for (const std::string& r : decoded.repairs)
            line += " " + r + ";";
        ww::Log::Warn(line);
    }
    // An empty, sound text leaves calendarDatas alone, so a month added before this delayed SetUp
    // is kept. When the list is replaced, the old index may point to another month, so the
    // selection is dropped and SetCalendarData has to be called again.
    if (!decoded.months.empty() || !decoded.repairs.empty()) {
        calendarDatas = std::move(decoded.months);
        currentIndex = -1;
        int total = 0;
        for (const CalendarData& m : calendarDatas)
            total += m.GetTotalDayComplete();
        // The total is recounted from the saved days and passed with isEqual true, whereas
        // UpdateDayComplete passes a step of 1 with false.
        SetDailyStatistic(total, true);
    }
    if (!decoded.repairs.empty())
        SaveCalendarData();
    started = true;
}

void CalendarManager::SetDailyStatistic(int value, bool isEqual) {
    // A StatsManager set in `stats` takes precedence over the shared instance; with neither, the
    // value is dropped silently.
    StatsManager* s = stats ? stats : StatsManager::TryInstance();
    if (s)
        s->UpdateStats(DAILY_STAT, static_cast<float>(value), isEqual, false);
}

LevelsModeData* CalendarManager::GetLevelDaily() {
    // The set is cached once found. While it is missing, each call asks again, so a
    // LevelDataManager that appears later is still picked up.
    if (!calendarLevels) {
        if (LevelDataManager* levels = LevelDataManager::TryInstance())
            calendarLevels = levels->GetLevelModeData(GameMode::DAILY);
    }
    return calendarLevels;
}

CalendarData* CalendarManager::GetCurrentCalendarData() {
    if (currentIndex < 0 || currentIndex >= static_cast<int>(calendarDatas.size()))
        return nullptr;
    // The pointer leads into the vector. SetCalendarData may add a month and move the elements, so
    // don't keep it across that call.
    return &calendarDatas[static_cast<std::size_t>(currentIndex)];
}

bool CalendarManager::TimeLimit(const ww::DateTime& currentDateTime) const {
    // True in the limit month and before it. With a limit of March 2024, 15 March is 14 days after
    // the 1st and 14 < 15; 10 April is 40 days after it and 40 < 10 fails.
    const int d = WholeDays(ww::DateTime{limitYear, limitMonth, 1}, currentDateTime);
    return d < currentDateTime.day;
}

void CalendarManager::SetCalendarData(const ww::DateTime& date) {
    for (std::size_t i = 0; i < calendarDatas.size(); ++i) {
        if (calendarDatas[i].IsSameMonth(date.month, date.year)) {
            currentIndex = static_cast<int>(i);
            return;
        }
    }
    const ww::DateTime now = Now();
    // A later month than the clock's has no record: nothing is saved for it.
    if (MonthsBetween(now.year, now.month, date.year, date.month) > 0) {
        currentIndex = -1;
        return;
    }
    // The current month, or an earlier one seen for the first time, gets a blank record that is
    // saved at once, even if no day in it is ever completed. The index is set after the insertion
    // and points to the new last element.
    calendarDatas.emplace_back(date.month, date.year);
    currentIndex = static_cast<int>(calendarDatas.size()) - 1;
    SaveCalendarData();
}

// Takes the day counted from 1, unlike UpdateDayComplete and LevelOfDay, which count from 0.
bool CalendarManager::CheckDayComplete(int day) const {
    if (currentIndex < 0 || currentIndex >= static_cast<int>(calendarDatas.size()))
        return false;
    return calendarDatas[static_cast<std::size_t>(currentIndex)].GetDayComplete(day - 1);
}

void CalendarManager::UpdateDayComplete(int day) {
    CalendarData* current = GetCurrentCalendarData();
    if (!current || day < 0 || day >= static_cast<int>(current->days.size())) {
        ww::Log::Warn("[CalendarManager] No day " + std::to_string(day + 1) + " in the month on display.");
        return;
    }
    // Tested before the flag is set, so that winning the same day again does not add to the
    // statistic.
    if (!current->days[static_cast<std::size_t>(day)])
        SetDailyStatistic(1, false);
    current->days[static_cast<std::size_t>(day)] = true;
    SaveCalendarData();
}

void CalendarManager::SaveCalendarData() {
    DataManager* data = DataManager::Instance();
    if (!data)
        return;
    // The whole list is encoded anew on each save, so the stored text is replaced and not
    // extended.
    data->SetString(SAVE_KEY, CalendarData::EncodeList(calendarDatas));
    data->SaveDataInBackground();
}

std::string CalendarManager::MonthName(int month) const {
    if (month < 1 || month > static_cast<int>(monthLocalizationString.size()))
        return {};
    return monthLocalizationString[static_cast<std::size_t>(month - 1)]->GetLocalizationText();
}

int CalendarManager::GetDayofWeek(int day) {
    // A value outside 0 to 6 becomes 0.
    return day >= 0 && day <= 6 ? day : 0;
}

std::pair<int, int> CalendarManager::CanEarnReward(int dayComplete) const {
    // The match is exact: 14 completed days give {1, 100}, while 15 give {-1, -1}. It should thus
    // be asked when the count changes, as a skipped threshold is not made up for later.
    for (std::size_t i = 0; i < DAY_COMPLETED_EARN_REWARD_CALENDAR.size() && i < GOLD_REWARD_CALENDAR.size(); ++i)
        if (DAY_COMPLETED_EARN_REWARD_CALENDAR[i] == dayComplete)
            return {static_cast<int>(i), GOLD_REWARD_CALENDAR[i]};
    return {-1, -1};
}

LevelData* CalendarManager::GetRandomLevelDaily() {
    LevelsModeData* set = GetLevelDaily();
    if (!set || set->GetTotalLevels() <= 0)
        return nullptr;
    ww::Random* random = GetServices().random;
    // Without a random service the draw falls back to id 0.
    const int id = random ? random->Range(0, set->GetTotalLevels()) : 0;
    return set->GetLevelData(id);
}

bool CalendarManager::IsPlayable(LevelData& level) {
    // A quotation, its author, at least one target word and the source line.
    return level.Lines().size() >= 5 && !level.GetQuoteFull().empty() && level.GetWordLength() > 0;
}

LevelData* CalendarManager::LevelOfDay(int day) {
    CalendarData* current = GetCurrentCalendarData();
    LevelsModeData* set = GetLevelDaily();
    if (!current || !set || day < 0 || day >= static_cast<int>(current->levels.size()))
        return nullptr;
    // A reference into the month's record, so the assignment below changes the list that is then
    // saved. The day keeps its first level for later plays. A drawn level that is not playable is
    // not stored, and the next call draws again.
    int& stored = current->levels[static_cast<std::size_t>(day)];
    if (stored == -1) {
        LevelData* level = GetRandomLevelDaily();
        if (!level || !IsPlayable(*level))
            return nullptr;
        stored = level->ID;
        SaveCalendarData();
        return level;
    }
    LevelData* level = set->GetLevelData(stored);
    // A stored level is checked as well, because the level data may differ from when the id was
    // saved; the caller must be ready for null.
    return level && IsPlayable(*level) ? level : nullptr;
}

void CalendarManager::WinGame() {
    // Tells the subscribers of WinAction and changes no record here; a day is marked through
    // UpdateDayComplete.
    WinAction.Invoke();
}
