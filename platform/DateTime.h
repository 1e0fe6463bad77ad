#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ww {

// A calendar date and time of day as the player's clock shows it. It carries no time zone: the
// arithmetic treats the fields as a proleptic Gregorian calendar value (every day has 86400 s), which
// is what day counters and timers in the game want. Fields are not checked on construction; ParseIso
// rejects impossible values.
struct DateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // Accepts "2026-12-22", "2026-12-22T18:30" and "2026-12-22T18:30:05".
    static std::optional<DateTime> ParseIso(std::string_view text);
    // "2026-12-22T18:30:05".
    std::string ToIso() const;

    std::int64_t ToUnixSeconds() const;
    static DateTime FromUnixSeconds(std::int64_t seconds);
    DateTime AddSeconds(std::int64_t seconds) const;
    DateTime AddDays(int days) const;

    // 0 = Sunday ... 6 = Saturday.
    int DayOfWeek() const;
    static int DaysInMonth(int year, int month);
    static bool IsLeapYear(int year);

    friend auto operator<=>(const DateTime&, const DateTime&) = default;
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

} // namespace ww
