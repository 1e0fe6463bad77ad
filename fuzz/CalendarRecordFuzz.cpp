// The saved list of months of the daily calendar ("calendarData"), read as the calendar reads it. A
// text it takes gives months of their real length with level ids inside the daily set and no month
// twice; those months written and read again are the same, with nothing to repair.
// Its limit is 4 MiB; the inputs stay far below it (the limit itself is checked by the unit tests).
// libFuzzer: -max_len=8192 -dict=fuzz/dict/json.dict
#include <cstdint>

#include "daily/CalendarData.h"
#include "fuzz/FuzzCheck.h"
#include "platform/DateTime.h"

namespace {

constexpr int LEVELS = 366;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    const CalendarData::Decoded decoded = CalendarData::DecodeList(text, LEVELS);
    for (std::size_t i = 0; i < decoded.months.size(); ++i) {
        const CalendarData& m = decoded.months[i];
        FUZZ_CHECK(m.month >= 1 && m.month <= 12);
        FUZZ_CHECK(m.year >= CalendarData::MIN_YEAR && m.year <= CalendarData::MAX_YEAR);
        const std::size_t length = static_cast<std::size_t>(ww::DateTime::DaysInMonth(m.year, m.month));
        FUZZ_CHECK(m.days.size() == length && m.levels.size() == length);
        for (int id : m.levels)
            FUZZ_CHECK(id >= -1 && id < LEVELS);
        for (std::size_t j = 0; j < i; ++j)
            FUZZ_CHECK(!decoded.months[j].IsSameMonth(m.month, m.year));
    }
    const CalendarData::Decoded again = CalendarData::DecodeList(CalendarData::EncodeList(decoded.months), LEVELS);
    FUZZ_CHECK(again.repairs.empty());
    FUZZ_CHECK(again.months.size() == decoded.months.size());
    for (std::size_t i = 0; i < again.months.size(); ++i) {
        FUZZ_CHECK(again.months[i].IsSameMonth(decoded.months[i].month, decoded.months[i].year));
        FUZZ_CHECK(again.months[i].days == decoded.months[i].days);
        FUZZ_CHECK(again.months[i].levels == decoded.months[i].levels);
    }
    return 0;
}
