// A saved moment, the JSON text of a date record (core/DateTimeData.h), read into a record as the
// game makes one. A text it refuses changes nothing; one it takes is a real moment of the calendar,
// and that moment saved and read again is the same.
// Its limit is 4 KiB: the inputs may be a little longer, so that the limit is crossed too.
// libFuzzer: -max_len=4200 -dict=fuzz/dict/json.dict
#include <cstdint>

#include "core/DateTimeData.h"
#include "fuzz/FuzzCheck.h"
#include "platform/DateTime.h"

namespace {

bool SameMoment(const DateTimeData& a, const DateTimeData& b) {
    return a.day == b.day && a.month == b.month && a.year == b.year && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    DateTimeData record;
    const DateTimeData untouched;
    if (!record.ReadJsonText(text)) {
        FUZZ_CHECK(SameMoment(record, untouched));
        return 0;
    }
    FUZZ_CHECK(text.size() <= DateTimeData::LIMITS.maxBytes);
    FUZZ_CHECK(record.year >= 1 && record.year <= 9999 && record.month >= 1 && record.month <= 12);
    FUZZ_CHECK(record.day >= 1 && record.day <= ww::DateTime::DaysInMonth(record.year, record.month));
    FUZZ_CHECK(record.hour >= 0 && record.hour <= 23 && record.minute >= 0 && record.minute <= 59 &&
               record.second >= 0 && record.second <= 59);
    DateTimeData again;
    FUZZ_CHECK(again.ReadJsonText(record.ToJsonText()));
    FUZZ_CHECK(SameMoment(again, record));
    return 0;
}
