#pragma once
// One moment saved as its own JSON record under a key of the store ("keySaveTemplate"). Setup binds it
// to its key and loads it, or starts it from the given date when the key is empty or holds no readable
// moment; from then on every save of the store writes it. It stays bound to the store's save event for
// as long as it lives, so it can be neither copied nor moved. A saved text it cannot read is left to
// the store to keep aside (DataManager::KeepBrokenValue) before the next save writes the new moment.
//
// Limits of the saved text (JsonLimits): 4 KiB, 64 values, 16 members; a saved moment is one flat
// object of seven members, about 110 bytes.
#include <string>

#include "platform/DateTime.h"
#include "platform/Event.h"
#include "platform/JsonLimits.h"

class DateTimeData {
public:
    static constexpr ww::JsonLimits LIMITS{.maxBytes = 4096, .maxValues = 64, .maxMembers = 16};

    std::string keySaveTemplate;
    int day = 1;
    int month = 1;
    int year = 1970;
    int hour = 0;
    int minute = 0;
    int second = 0;

    DateTimeData() = default;
    DateTimeData(const DateTimeData&) = delete;
    DateTimeData& operator=(const DateTimeData&) = delete;

    void Setup(const std::string& key, const ww::DateTime& dt);
    const ww::DateTime& GetDateTime() const { return dateTime; }
    // Empties the key's saved value; the caller follows with a new Setup to restart the record.
    void ClearDateTimeTemplate();
    void Printf() const;

    // The saved text: the seven members in field order.
    std::string ToJsonText() const;
    // Copies the six parts of a saved text; false (nothing changed) when it is not such a record or
    // names no real moment (month 13, 30 February, year 0).
    bool ReadJsonText(const std::string& text);

private:
    void SaveStep();
    void BuildDateTime();

    ww::DateTime dateTime;
    ww::Connection saveConnection; // one per record, however often it is set up again
};
