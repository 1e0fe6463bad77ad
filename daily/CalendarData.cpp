/*
 * Keeps one month's completed days and level ids, and turns a list of months into JSON text and
 * back. DecodeList starts each record as a fresh month of the right length and copies in the
 * values that pass their checks, so whatever can't be read keeps its default. Each repair adds a
 * line to the result, by which the caller knows that the stored text should be replaced.
 * EncodeList writes the same four fields that DecodeList looks for.
 */
#include "daily/CalendarData.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/JsonArray.h"
#include "platform/DateTime.h"

// The arguments come month first, while DaysInMonth takes the year first. Both arrays get the
// month's real length, so (2, 2024) gives 29 entries; the rest of the class relies on the two
// being equally long.
CalendarData::CalendarData(int month_, int year_)
    : month(month_), year(year_) {
    const int length = ww::DateTime::DaysInMonth(year, month);
    days.assign(static_cast<std::size_t>(length), false);
    levels.assign(static_cast<std::size_t>(length), -1);
}

int CalendarData::GetTotalDayComplete() const {
    int total = 0;
    for (bool d : days)
        total += d ? 1 : 0;
    return total;
}

bool CalendarData::GetDayComplete(int day) const {
    return day >= 0 && day < static_cast<int>(days.size()) && days[static_cast<std::size_t>(day)];
}

// With days 3 and 4 complete and day 2 open, a start of 4 gives 2. A start past the end is moved
// to the last day. The result 0 is ambiguous: day 0 may be open, or nothing open was found, so a
// caller who needs to know asks GetDayComplete(0).
int CalendarData::GetDayNotComplete(int length) const {
    const int last = static_cast<int>(days.size()) - 1;
    int start = length == -1 ? last : std::min(length, last);
    for (int i = start; i >= 0; --i)
        if (!days[static_cast<std::size_t>(i)])
            return i;
    return 0;
}

namespace {

std::string Where(int index) { return "month record " + std::to_string(index + 1); }

// Accepts whole numbers between lo and hi inclusive and leaves `out` untouched otherwise. The
// value is read as long long first, so that 3000000000 is refused by the range test instead of
// being cut down to an int. A number written as 5.0 is not an integer here.
bool IntIn(const nlohmann::ordered_json& v, int lo, int hi, int& out) {
    if (!v.is_number_integer())
        return false;
    const auto n = v.get<long long>();
    if (n < lo || n > hi)
        return false;
    out = static_cast<int>(n);
    return true;
}

} // namespace

CalendarData::Decoded CalendarData::DecodeList(const std::string& text, int levelCount) {
    Decoded out;
    if (text.empty())
        return out;
    std::vector<nlohmann::ordered_json> records;
    std::string error;
    if (!JsonArray::FromJson(text, records, &error, LIMITS)) {
        out.repairs.push_back("not a list of months (" + error + "); no month could be read");
        return out;
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& r = records[i];
        const int index = static_cast<int>(i);
        int m = 0, y = 0;
        // The order of the tests matters: a constant JSON object must not be indexed with a key it
        // lacks, so contains() has to come before r["month"] and r["year"].
        if (!r.is_object() || !r.contains("month") || !r.contains("year") || !IntIn(r["month"], 1, 12, m) ||
            !IntIn(r["year"], MIN_YEAR, MAX_YEAR, y)) {
            out.repairs.push_back(Where(index) + " has no readable month and year; dropped");
            continue;
        }
        CalendarData month(m, y);
        const std::size_t length = month.days.size();
        const std::string name = Where(index) + " (" + std::to_string(y) + "-" + std::to_string(m) + ")";
        bool rebuilt = false;
        const auto daysIt = r.find("days");
        if (daysIt != r.end() && daysIt->is_array()) {
            // For an April saved with 31 entries, the first 30 are kept and the month counts as
            // rebuilt. An entry that is not a boolean leaves its day incomplete and does not
            // disturb the days after it.
            rebuilt = daysIt->size() != length;
            for (std::size_t d = 0; d < daysIt->size() && d < length; ++d) {
                if ((*daysIt)[d].is_boolean())
                    month.days[d] = (*daysIt)[d].get<bool>();
                else
                    rebuilt = true;
            }
        } else {
            rebuilt = true;
        }
        bool levelsRebuilt = false;
        int redrawn = 0;
        const auto levelsIt = r.find("levels");
        if (levelsIt != r.end() && levelsIt->is_array()) {
            levelsRebuilt = levelsIt->size() != length;
            for (std::size_t d = 0; d < levelsIt->size() && d < length; ++d) {
                const auto& v = (*levelsIt)[d];
                int id = -1;
                // With 100 levels the highest id is 99, and a saved 100 stays at -1 and is
                // counted. When the size of the set is unknown there is no upper bound, otherwise
                // a set that failed to load would wipe the saved ids.
                const int hi = levelCount > 0 ? levelCount - 1 : std::numeric_limits<int>::max();
                if (IntIn(v, -1, hi, id))
                    month.levels[d] = id;
                else
                    ++redrawn;
            }
        } else {
            levelsRebuilt = true;
        }
        if (rebuilt)
            out.repairs.push_back(name + ": completed days did not fit its " + std::to_string(length) +
                                  " days; rebuilt, keeping the readable days");
        if (levelsRebuilt)
            out.repairs.push_back(name + ": levels did not fit its " + std::to_string(length) +
                                  " days; rebuilt, keeping the readable levels");
        if (redrawn > 0)
            out.repairs.push_back(name + ": " + std::to_string(redrawn) +
                                  " level id(s) outside the daily set; drawn again when played");
        bool merged = false;
        for (CalendarData& earlier : out.months) {
            if (earlier.IsSameMonth(m, y)) {
                // A month saved twice: no completed day of either copy is lost.
                for (std::size_t d = 0; d < length; ++d) {
                    earlier.days[d] = earlier.days[d] || month.days[d];
                    if (earlier.levels[d] == -1)
                        earlier.levels[d] = month.levels[d];
                }
                out.repairs.push_back(name + ": the month was saved twice; merged into the first");
                merged = true;
                break;
            }
        }
        if (!merged)
            out.months.push_back(std::move(month));
    }
    return out;
}

std::string CalendarData::EncodeList(const std::vector<CalendarData>& months) {
    std::vector<nlohmann::ordered_json> records;
    records.reserve(months.size());
    for (const CalendarData& m : months) {
        nlohmann::ordered_json r;
        // ordered_json writes the keys in the order they are set here, so the same months give the
        // same text.
        r["month"] = m.month;
        r["year"] = m.year;
        r["days"] = nlohmann::ordered_json::array();
        for (bool d : m.days)
            r["days"].push_back(d);
        r["levels"] = m.levels;
        records.push_back(std::move(r));
    }
    return JsonArray::ToJson(records);
}
