/*
 * Turns six calendar fields into a small JSON record and back, so that one moment survives between
 * runs. Setup subscribes to the store's save event, fills the fields from the saved text or the
 * given date, then builds dateTime from them. Later save events run SaveStep, which writes the
 * fields, not dateTime, under the key.
 */
#include "core/DateTimeData.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "core/DataManager.h"
#include "platform/JsonLimits.h"
#include "platform/Log.h"

using nlohmann::ordered_json;

void DateTimeData::Setup(const std::string& key, const ww::DateTime& dt) {
    keySaveTemplate = key;
    saveConnection = DataManager::SaveDataAction.Subscribe([this] { SaveStep(); });
    std::string saved;
    if (auto* store = DataManager::Instance())
        saved = store->GetString(keySaveTemplate, "");
    bool fromSaved = false;
    if (!saved.empty()) {
        fromSaved = ReadJsonText(saved);
        if (!fromSaved) {
            // The next save writes the new moment over the text: the record holding it is kept first.
            auto* store = DataManager::Instance();
            const std::string kept = store ? store->KeepBrokenValue(keySaveTemplate) : std::string();
            ww::Log::Warn("[DateTimeData] The saved moment under \"" + keySaveTemplate +
                          "\" cannot be read; it starts again from the given date" +
                          (kept.empty() ? "." : " (the saved record is kept under \"" + kept + "\")."));
        }
    }
    if (!fromSaved) {
        day = dt.day;
        month = dt.month;
        year = dt.year;
        hour = dt.hour;
        minute = dt.minute;
        second = dt.second;
    }
    BuildDateTime();
}

bool DateTimeData::ReadJsonText(const std::string& text) {
    ordered_json j;
    if (!ww::ReadJson(text, LIMITS, j).Ok() || !j.is_object())
        return false;
    // Starting from the current fields lets a missing member keep its value. The work is done on
    // this copy, so a refusal halfway leaves the fields untouched.
    std::int64_t parts[6] = {day, month, year, hour, minute, second};
    const char* names[6] = {"day", "month", "year", "hour", "minute", "second"};
    for (int i = 0; i < 6; ++i) {
        auto it = j.find(names[i]);
        if (it == j.end())
            continue; // a member that is missing keeps its value
        // The unsigned test comes before the conversion to a signed 64-bit number, where a huge
        // value could turn negative.
        if (!it->is_number_integer() || (it->is_number_unsigned() && it->get<std::uint64_t>() > 9999))
            return false;
        parts[i] = it->get<std::int64_t>();
    }
    // A moment that is not on the calendar (a damaged record) would make every timer and season
    // built on it wrong; it is refused like an unreadable text.
    const auto [d, mo, y, h, mi, s] = parts;
    // Year and month are checked before DaysInMonth is called with them. Day 30, month 2, year
    // 2024 fails because that month has 29 days.
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 ||
        d > ww::DateTime::DaysInMonth(static_cast<int>(y), static_cast<int>(mo)) || h < 0 || h > 23 ||
        mi < 0 || mi > 59 || s < 0 || s > 59)
        return false;
    day = static_cast<int>(d);
    month = static_cast<int>(mo);
    year = static_cast<int>(y);
    hour = static_cast<int>(h);
    minute = static_cast<int>(mi);
    second = static_cast<int>(s);
    return true;
}

void DateTimeData::BuildDateTime() {
    dateTime = ww::DateTime{year, month, day, hour, minute, second};
}

std::string DateTimeData::ToJsonText() const {
    ordered_json o = ordered_json::object();
    o["keySaveTemplate"] = keySaveTemplate;
    o["day"] = day;
    o["month"] = month;
    o["year"] = year;
    o["hour"] = hour;
    o["minute"] = minute;
    o["second"] = second;
    // Invalid UTF-8 in the key is replaced instead of making dump throw during a save.
    return o.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

void DateTimeData::SaveStep() {
    if (auto* store = DataManager::Instance())
        store->SetString(keySaveTemplate, ToJsonText());
}

// The fields and the save subscription stay, so a store save before the next Setup writes the
// current moment back.
void DateTimeData::ClearDateTimeTemplate() {
    if (auto* store = DataManager::Instance())
        store->SetString(keySaveTemplate, "");
}

void DateTimeData::Printf() const {
    ww::Log::Info("Date Time Data " + dateTime.ToIso());
}
