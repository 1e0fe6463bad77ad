/*
 * Converts between calendar fields, ISO text and seconds since 1970-01-01. Arithmetic goes through
 * the second count: ToUnixSeconds folds the fields into one number and FromUnixSeconds splits it
 * again, so AddSeconds and AddDays also bring out-of-range fields back into range. Division rounds
 * down throughout, which keeps dates before 1970 correct.
 */
#include "platform/DateTime.h"

#include <cstdio>

namespace ww {
namespace {

// Days since 1970-01-01 of a civil date (H. Hinnant's algorithm), valid far beyond any game date.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Day within the March-based year: March starts at 0, April at 155 / 5 = 31, May at 308 / 5 =
    // 61.
    const unsigned doy =
        (153u * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2u) / 5u + static_cast<unsigned>(d) - 1u;
    const unsigned doe = yoe * 365u + yoe / 4u - yoe / 100u + doy;
    // For 1970-01-01 era is 4, yoe 369 and doe 135080; 584388 + 135080 - 719468 gives 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil, using the same March-based years and 400-year eras.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing. The last term matters on the final day of an era:
    // 145999 / 365 is 399, where 146000 would give 400.
    const unsigned yoe = (doe - doe / 1460u + doe / 36524u - doe / 146096u) / 365u;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365u * yoe + yoe / 4u - yoe / 100u);
    const unsigned mp = (5u * doy + 2u) / 153u;
    day = static_cast<int>(doy - (153u * mp + 2u) / 5u + 1u);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2 ? 1 : 0));
}

// Plain division rounds toward zero; this rounds down, so -1 by 86400 gives -1 and not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}

// Reads exactly `count` digits at `pos`.
bool ReadDigits(std::string_view text, std::size_t pos, std::size_t count, int& out) {
    if (pos + count > text.size()) {
        return false;
    }
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

} // namespace

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 0;
    }
    return month == 2 && IsLeapYear(year) ? 29 : DAYS[month - 1];
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    DateTime t;
    // The length selects the form and keeps the fixed positions below inside the text.
    if (text.size() != 10 && text.size() != 16 && text.size() != 19) {
        return std::nullopt;
    }
    if (!ReadDigits(text, 0, 4, t.year) || text[4] != '-' || !ReadDigits(text, 5, 2, t.month) ||
        text[7] != '-' || !ReadDigits(text, 8, 2, t.day)) {
        return std::nullopt;
    }
    if (text.size() >= 16) {
        if (text[10] != 'T' || !ReadDigits(text, 11, 2, t.hour) || text[13] != ':' ||
            !ReadDigits(text, 14, 2, t.minute)) {
            return std::nullopt;
        }
    }
    if (text.size() == 19) {
        if (text[16] != ':' || !ReadDigits(text, 17, 2, t.second)) {
            return std::nullopt;
        }
    }
    // ReadDigits takes no sign, so the time fields need only upper limits. 2023-02-29 fails
    // because that month has 28 days.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) || t.hour > 23 ||
        t.minute > 59 || t.second > 59) {
        return std::nullopt;
    }
    return t;
}

std::string DateTime::ToIso() const {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute,
                  second);
    return buffer;
}

std::int64_t DateTime::ToUnixSeconds() const {
    // Out-of-range months are carried into years so that the arithmetic never leaves the calendar.
    std::int64_t y = year;
    std::int64_t m0 = static_cast<std::int64_t>(month) - 1;
    // Month 14 gives m0 13, hence February of the next year; month 0 gives -1, hence December of
    // the year before.
    y += FloorDiv(m0, 12);
    m0 -= FloorDiv(m0, 12) * 12;
    // The day is an offset from the first of the month, so January 32 becomes February 1.
    const std::int64_t days = DaysFromCivil(y, static_cast<int>(m0 + 1), 1) + (day - 1);
    return days * 86400 + static_cast<std::int64_t>(hour) * 3600 + static_cast<std::int64_t>(minute) * 60 +
           second;
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    DateTime t;
    // For -1 second days is -1 and rest 86399, which is 1969-12-31T23:59:59; rest is never
    // negative.
    const std::int64_t days = FloorDiv(seconds, 86400);
    const std::int64_t rest = seconds - days * 86400;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

DateTime DateTime::AddSeconds(std::int64_t seconds) const {
    return FromUnixSeconds(ToUnixSeconds() + seconds);
}

DateTime DateTime::AddDays(int days) const {
    return AddSeconds(static_cast<std::int64_t>(days) * 86400);
}

int DateTime::DayOfWeek() const {
    // 1970-01-01 was a Thursday.
    const std::int64_t days = FloorDiv(ToUnixSeconds(), 86400);
    // The second modulo handles days before 1970: day -5 gives -1, then 6, a Saturday.
    return static_cast<int>(((days + 4) % 7 + 7) % 7);
}

} // namespace ww
