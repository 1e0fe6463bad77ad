#pragma once
// Carries the previous version's calendar days into the saved list of months ("calendarData"): the
// old-save migration (services/TransferOldData) walks the old day records and hands them here. Every
// walked month gets a record (as opening it in the calendar would); a found day sets that day's
// completion and level. Months already in the list keep their other days. A level id the daily set
// does not hold is set back by the calendar when it loads the list, as for any saved list.
#include <string>
#include <vector>

#include "services/TransferOldData.h"

namespace OldCalendarDays {

std::string Merge(const std::string& savedList, const std::vector<TransferOldData::OldMonth>& months);

} // namespace OldCalendarDays
