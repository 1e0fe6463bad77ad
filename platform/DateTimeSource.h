#pragma once

#include "platform/DateTime.h"

namespace ww {

// Where the game asks "what time is it now". The system source is used in play; tests and the
// `--now` option set the clock, so that daily and timed features can be driven to any date.
// Implementations must be cheap to call every frame.
class DateTimeSource {
public:
    virtual ~DateTimeSource() = default;
    virtual DateTime Now() const = 0;
};

} // namespace ww
