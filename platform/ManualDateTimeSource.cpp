#include "platform/ManualDateTimeSource.h"

#include <cmath>

namespace ww {

ManualDateTimeSource::ManualDateTimeSource(DateTime start) : base(start) {}

void ManualDateTimeSource::Set(DateTime value) {
    base = value;
    offsetSeconds = 0.0;
}

void ManualDateTimeSource::Advance(double seconds) {
    if (std::isfinite(seconds)) {
        offsetSeconds += seconds;
    }
}

DateTime ManualDateTimeSource::Now() const {
    // A small tolerance so that accumulated float steps (60 x 1/60) land on the whole second.
    return base.AddSeconds(static_cast<std::int64_t>(std::floor(offsetSeconds + 1e-9)));
}

} // namespace ww
