#pragma once
// The record of one month of the daily challenge: which days were completed and which daily level each
// day uses (−1 until the day is first played). Index 0 is day 1. It also holds the codec of the saved
// list of months ("calendarData"): the months that read well are kept as they are, a month whose arrays
// do not fit its real length is rebuilt for that length (keeping the completed days that can be read),
// a level id outside the daily set is set back to −1 so that the day draws a new one, and each repair
// is reported in one line. It never throws and never decides when to save.
//
// Limits of the saved list (JsonLimits): MAX_BYTES 4 MiB, MAX_VALUES 400,000, MAX_MEMBERS 16. A player
// who opened every month for a hundred years holds 1,200 months of about 66 values each, some 80,000
// values in under 300 KB: the limits are five times that.
#include <string>
#include <vector>

#include "platform/JsonLimits.h"

class CalendarData {
public:
    static constexpr ww::JsonLimits LIMITS{.maxBytes = std::size_t{4} << 20, .maxValues = 400'000, .maxMembers = 16};
    static constexpr int MIN_YEAR = 1, MAX_YEAR = 9999;

    int month = 1;
    int year = 1970;
    std::vector<bool> days;
    std::vector<int> levels;

    // A fresh month: every day not complete and without a level.
    CalendarData() = default;
    CalendarData(int month, int year);

    int GetTotalDayComplete() const;
    // Day is 0-based; false outside the month.
    bool GetDayComplete(int day) const;
    // The latest incomplete day at or before index `length` (the last day for −1), walking towards day
    // 0; 0 when every visited day is complete.
    int GetDayNotComplete(int length) const;
    bool IsSameMonth(int otherMonth, int otherYear) const { return month == otherMonth && year == otherYear; }

    // What reading the saved list gave.
    struct Decoded {
        std::vector<CalendarData> months;  // in saved order
        std::vector<std::string> repairs;  // one line per repair; empty when the text was sound
    };
    // Reads the saved list. An empty text is no months and no repair. `levelCount` is the size of the
    // daily set (ids 0 … levelCount − 1 are valid; with 0 or less, no id is refused for its size).
    static Decoded DecodeList(const std::string& text, int levelCount);
    static std::string EncodeList(const std::vector<CalendarData>& months);
};
