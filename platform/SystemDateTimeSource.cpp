/*
 * Tells the time from one of two clocks: a fixed start plus the steady time elapsed since
 * construction, or the system clock as local time.
 */
#include "platform/SystemDateTimeSource.h"

#include <algorithm>
#include <ctime>

namespace ww {

SystemDateTimeSource::SystemDateTimeSource(std::optional<DateTime> start)
    : start(start), startedAt(std::chrono::steady_clock::now()) {}

DateTime SystemDateTimeSource::Now() const {
    if (start) {
        // Part seconds are cut off: 2.9 seconds after construction adds 2.
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - startedAt)
                .count();
        return start->AddSeconds(elapsed);
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // If the local conversion fails, the time is built from Unix seconds instead.
    if (localtime_r(&now, &local) == nullptr) {
        return DateTime::FromUnixSeconds(static_cast<std::int64_t>(now));
    }
    DateTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = std::min(local.tm_sec, 59); // a leap second reads as the one before it
    return t;
}

} // namespace ww
