#pragma once

#include <chrono>
#include <optional>

#include "platform/DateTimeSource.h"

namespace ww {

// Local calendar time of the machine. With a start value (the `--now` option) the clock begins at
// that value and runs on with real seconds, so timers still move while the date is fixed by hand.
// It does not follow changes of the machine's clock while a start value is set.
class SystemDateTimeSource : public DateTimeSource {
public:
    explicit SystemDateTimeSource(std::optional<DateTime> start = std::nullopt);
    DateTime Now() const override;

private:
    std::optional<DateTime> start;
    std::chrono::steady_clock::time_point startedAt;
};

} // namespace ww
