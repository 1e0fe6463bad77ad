/*
 * Merges old day records into the encoded month list by decoding it, updating or adding months,
 * and encoding it again.
 */
#include "daily/OldCalendarDays.h"

#include "daily/CalendarData.h"
#include "platform/Log.h"

std::string OldCalendarDays::Merge(const std::string& savedList,
                                   const std::vector<TransferOldData::OldMonth>& months) {
    CalendarData::Decoded decoded = CalendarData::DecodeList(savedList, 0);
    for (const std::string& repair : decoded.repairs)
        ww::Log::Warn("[OldCalendarDays] " + repair);
    std::vector<CalendarData>& list = decoded.months;
    for (const TransferOldData::OldMonth& old : months) {
        CalendarData* month = nullptr;
        for (CalendarData& m : list)
            if (m.IsSameMonth(old.month, old.year))
                month = &m;
        if (!month) {
            // Adding may move the list's elements, so the pointer is taken afterwards and kept for
            // this month only.
            list.emplace_back(old.month, old.year);
            month = &list.back();
        }
        for (const auto& [day, item] : old.days) {
            // Day 1 lands on index 0; day 0 wraps to a huge index, which the check below skips.
            const auto index = static_cast<std::size_t>(day - 1);
            if (day < 1 || index >= month->days.size() || index >= month->levels.size())
                continue;
            month->days[index] = item.complete;
            month->levels[index] = item.levelIndex;
        }
    }
    return CalendarData::EncodeList(list);
}
