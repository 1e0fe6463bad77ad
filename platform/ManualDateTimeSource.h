#pragma once

#include "platform/DateTimeSource.h"

namespace ww {

// A clock that moves only when told: tests set a date and advance it with game time. Fractions of a
// second are kept, so sixty steps of 1/60 s make exactly one second.
class ManualDateTimeSource : public DateTimeSource {
public:
    explicit ManualDateTimeSource(DateTime start = {});

    void Set(DateTime value);
    void Advance(double seconds);
    DateTime Now() const override;

private:
    DateTime base;
    double offsetSeconds = 0.0;
};

} // namespace ww
