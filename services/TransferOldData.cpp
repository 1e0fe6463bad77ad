/*
 * Moves an old JSON record and its calendar day records into the save store in one pass guarded by
 * a flag. TransferIfNeeded checks the flag and calls Transfer, which decodes the whole record into
 * a DataInGame before writing anything, so an unreadable record leaves the store's values alone.
 * WalkCalendar then uses the record's calendar limit to look up day keys month by month and hands
 * what it found to mergeCalendar. The decoding and date helpers are static and touch neither the
 * store nor the preferences; problems are collected as text and logged by Transfer.
 */
#include "services/TransferOldData.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/DataManager.h"
#include "core/JsonArray.h"
#include "platform/DateTimeSource.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Services.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* TAG = "[TransferOldData] ";

// Reads the members of one object by name; a missing member keeps the default, one of the wrong kind
// keeps it too and is reported.
class MemberReader {
public:
    // Both arguments are held by reference, so the JSON object and the problem list must outlive
    // the reader.
    MemberReader(const Json& object, std::vector<std::string>& problems) : object(object), problems(problems) {}

    void Int(const char* name, int& out) {
        const Json* v = Find(name);
        if (!v)
            return;
        // ToInt writes to out only on success, so a failed read leaves the default in place. A
        // number written as 3.0 is a float to the JSON library and is refused too.
        if (v->is_number_integer() && ToInt(*v, out))
            return;
        Problem(name, "is not a whole number within range");
    }
    void Bool(const char* name, bool& out) {
        const Json* v = Find(name);
        if (!v)
            return;
        if (v->is_boolean()) {
            out = v->get<bool>();
            return;
        }
        Problem(name, "is not true or false");
    }
    // All or nothing: one bad entry rejects the whole list, because the entries are matched by
    // position and skipping one would shift those after it.
    void Ints(const char* name, std::vector<int>& out) {
        const Json* v = Find(name);
        if (!v)
            return;
        std::vector<int> read;
        if (v->is_array()) {
            for (const Json& e : *v) {
                int n = 0;
                if (!e.is_number_integer() || !ToInt(e, n)) {
                    Problem(name, "holds an entry that is not a whole number within range");
                    return;
                }
                read.push_back(n);
            }
            out = std::move(read);
            return;
        }
        Problem(name, "is not a list");
    }
    // Unlike Ints, this drops the entries of the wrong kind and keeps the remaining texts in their
    // order.
    void Strings(const char* name, std::vector<std::string>& out) {
        const Json* v = Find(name);
        if (!v)
            return;
        if (!v->is_array()) {
            Problem(name, "is not a list");
            return;
        }
        std::vector<std::string> read;
        bool dropped = false;
        for (const Json& e : *v) {
            if (e.is_string())
                read.push_back(e.get<std::string>());
            else
                dropped = true;
        }
        if (dropped)
            Problem(name, "holds entries that are not texts (left out)");
        out = std::move(read);
    }

private:
    static bool ToInt(const Json& v, int& out) {
        // Unsigned values are compared as unsigned first. Read as long long, 18446744073709551615
        // would wrap to -1 and pass the range check below.
        if (v.is_number_unsigned()) {
            if (v.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<int>::max()))
                return false;
            out = static_cast<int>(v.get<unsigned long long>());
            return true;
        }
        const long long wide = v.get<long long>();
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(wide);
        return true;
    }
    const Json* Find(const char* name) const {
        const auto it = object.find(name);
        return it == object.end() ? nullptr : &*it;
    }
    void Problem(const char* name, const char* why) {
        problems.push_back(std::string("\"") + name + "\" " + why + "; it keeps its default");
    }

    const Json& object;
    std::vector<std::string>& problems;
};

// Rounds down rather than towards zero, so a start later than the end gives a negative count:
// 86399 seconds give 0 days, -1 second gives -1, and -86400 seconds give exactly -1.
int WholeDaysBetween(const ww::DateTime& from, const ww::DateTime& to) {
    const std::int64_t seconds = to.ToUnixSeconds() - from.ToUnixSeconds();
    std::int64_t days = seconds / 86400;
    if (seconds % 86400 != 0 && seconds < 0)
        --days;
    return static_cast<int>(days);
}

// Numbers months consecutively so that stepping over a year end is plain addition. May 2024 is
// 2024 * 12 + 4 = 24292; dividing by 12 gives back 2024, and the remainder 4 plus 1 gives month 5.
int MonthIndex(int year, int month) { return year * 12 + (month - 1); }

} // namespace

TransferOldData::DecodedRecord TransferOldData::DecodeRecord(const std::string& text) {
    DecodedRecord out;
    Json root;
    const ww::JsonReadResult read = ww::ReadJson(text, LIMITS, root);
    if (!read.Ok()) {
        out.problems.push_back("the record cannot be read (" + read.error + ")");
        return out;
    }
    if (!root.is_object()) {
        out.problems.push_back("the record is not a JSON object");
        return out;
    }
    // From here on a bad member is only a reported problem. Transfer relies on this flag to tell
    // that case from a text that gave no record at all.
    out.readable = true;
    DataInGame& d = out.data;
    MemberReader r(root, out.problems);
    r.Int("gold", d.gold);
    r.Int("piggyBankGold", d.piggyBankGold);
    r.Int("lastLevel", d.lastLevel);
    r.Int("monthComplete", d.monthComplete);
    r.Int("currentTheme", d.currentTheme);
    r.Int("currentLanguage", d.currentLanguage);
    r.Int("boosterHint", d.boosterHint);
    r.Int("boosterShuffle", d.boosterShuffle);
    r.Int("boosterMagicWand", d.boosterMagicWand);
    r.Int("boosterMagnifier", d.boosterMagnifier);
    r.Ints("lastLevelLanguage", d.lastLevelLanguage);
    r.Int("startMonthCalendar", d.startMonthCalendar);
    r.Int("startYearCalendar", d.startYearCalendar);
    r.Int("limitMonthCalendar", d.limitMonthCalendar);
    r.Int("limitYearCalendar", d.limitYearCalendar);
    r.Bool("muteSound", d.muteSound);
    r.Bool("muteMusic", d.muteMusic);
    r.Int("ProgressEarnReward", d.ProgressEarnReward);
    r.Int("ProgressEarnTheme", d.ProgressEarnTheme);
    r.Bool("visibleAdsLocal", d.visibleAdsLocal);
    r.Bool("tipsHint", d.tipsHint);
    r.Bool("tipsMagicWand", d.tipsMagicWand);
    r.Bool("tipsMagnifier", d.tipsMagnifier);
    r.Bool("tipsShuffle", d.tipsShuffle);
    r.Bool("tipsSpecialBonus", d.tipsSpecialBonus);
    r.Bool("tipsExtraWord", d.tipsExtraWord);
    r.Bool("tipsDailyPuzzle", d.tipsDailyPuzzle);
    r.Bool("tipsQuest", d.tipsQuest);
    r.Bool("showRateUs", d.showRateUs);
    r.Int("dayGift", d.dayGift);
    r.Int("monthGift", d.monthGift);
    r.Int("yearGift", d.yearGift);
    r.Int("hourGift", d.hourGift);
    r.Int("minuteGift", d.minuteGift);
    r.Int("secondGift", d.secondGift);
    r.Int("countSpin", d.countSpin);
    r.Int("wordHintTileShowPosition", d.wordHintTileShowPosition);
    r.Strings("extraWordFound", d.extraWordFound);
    r.Ints("levelIndexDaily", d.levelIndexDaily);
    r.Bool("flag_fix_error1_not_save_data", d.flag_fix_error1_not_save_data);

    // Amounts and counts below zero mean nothing; they are taken as none.
    const std::pair<const char*, int*> counts[] = {
        {"gold", &d.gold},
        {"piggyBankGold", &d.piggyBankGold},
        {"boosterHint", &d.boosterHint},
        {"boosterShuffle", &d.boosterShuffle},
        {"boosterMagicWand", &d.boosterMagicWand},
        {"boosterMagnifier", &d.boosterMagnifier},
        {"countSpin", &d.countSpin},
    };
    // The table holds pointers into out.data, so the correction changes the record that is
    // returned. This has to run after the reads above.
    for (const auto& [name, value] : counts) {
        if (*value < 0) {
            out.problems.push_back(std::string("\"") + name + "\" is " + std::to_string(*value) +
                                   "; it is taken as 0");
            *value = 0;
        }
    }
    // Entries are corrected in place, not removed, so each remaining level keeps its index in the
    // list.
    for (int& level : d.lastLevelLanguage) {
        if (level < 0) {
            out.problems.push_back("\"lastLevelLanguage\" holds the level " + std::to_string(level) +
                                   "; it is taken as 0");
            level = 0;
        }
    }
    return out;
}

std::optional<TransferOldData::CalendarItemData> TransferOldData::DecodeDay(const std::string& text) {
    Json root;
    if (!ww::ReadJson(text, DAY_LIMITS, root).Ok() || !root.is_object())
        return std::nullopt;
    CalendarItemData day;
    // MemberReader needs somewhere to report; a day's member problems are dropped, and the day
    // keeps its defaults for them.
    std::vector<std::string> ignored;
    MemberReader r(root, ignored);
    r.Bool("complete", day.complete);
    r.Int("levelIndex", day.levelIndex);
    // -1 is the default level index, so anything lower is folded into it.
    if (day.levelIndex < -1)
        day.levelIndex = -1;
    return day;
}

// The text has to match the old keys character for character: day and month are padded to two
// digits, the year is not padded.
std::string TransferOldData::DayKey(int day, int month, int year) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d-%02d-%d", day, month, year);
    return buffer;
}

// Gives the months oldest first. A limit that is no real month or year, such as the 0 and 0 of a
// record without one, gives an empty list, and so does a limit in the future.
std::vector<ww::DateTime> TransferOldData::WalkMonths(int limitMonth, int limitYear, const ww::DateTime& now) {
    std::vector<ww::DateTime> months;
    if (limitMonth < 1 || limitMonth > 12 || limitYear < 1 || limitYear > 9999)
        return months;
    int index = MonthIndex(limitYear, limitMonth);
    // Bounds the walk for a very old limit. With now in May 2024 (24292) the earliest index is
    // 24052, which is May 2004; counting the current month that makes 241 months.
    index = std::max(index, MonthIndex(now.year, now.month) - MAX_WALK_MONTHS);
    for (;; ++index) {
        ww::DateTime m;
        m.year = index / 12;
        m.month = index % 12 + 1;
        // Only year and month are set, so m stands at DateTime's defaults for the rest, the
        // month's start. On 17 May 2024, 16 whole days have passed and May is included; on 1 May
        // at 09:00 the count is 0 and the walk ends with April.
        if (WholeDaysBetween(m, now) <= 0)
            break;
        months.push_back(m);
    }
    return months;
}

void TransferOldData::Start() { TransferIfNeeded(); }

void TransferOldData::TransferIfNeeded() {
    DataManager* store = DataManager::Instance();
    if (!store)
        return;
    // True, also when the key is absent, means the transfer is still due; false means it has been
    // done.
    if (!store->GetBool(FLAG_KEY, true))
        return;
    Transfer(*store);
    // Transfer reports no result, so the flag is cleared whether or not it found anything to copy.
    // Setting it before the save request lets the copied values and the flag go out together.
    store->SetBool(FLAG_KEY, false);
    store->SaveDataInBackground();
}

void TransferOldData::Transfer(DataManager& store) {
    ww::PreferenceStore* prefs = GetServices().prefs;
    if (!prefs)
        return;
    const std::string text = prefs->GetString(OLD_RECORD_KEY, "");
    // An absent key and an empty text are treated alike: there is no old progress, and nothing is
    // logged.
    if (text.empty())
        return;
    const DecodedRecord decoded = DecodeRecord(text);
    // Logged before the readable check, so the reason a record could not be read appears ahead of
    // the message that nothing is carried over.
    for (const std::string& problem : decoded.problems)
        ww::Log::Warn(std::string(TAG) + "The previous version's record: " + problem + ".");
    if (!decoded.readable) {
        ww::Log::Warn(std::string(TAG) + "Nothing of the previous version's record is carried over; it stays "
                                         "under \"" + OLD_RECORD_KEY + "\".");
        return;
    }
    const DataInGame& d = decoded.data;
    // Each key below is written even if the record lacked the member; the store then receives the
    // default from DataInGame.
    store.SetInt("gold", d.gold);
    store.SetInt("piggyBank", d.piggyBankGold);
    store.SetInt("currentTheme", d.currentTheme);
    store.SetInt("currentLanguage", d.currentLanguage);
    store.SetInt("hintnumber", d.boosterHint);
    store.SetInt("shufflenumber", d.boosterShuffle);
    store.SetInt("magicnumber", d.boosterMagicWand);
    store.SetInt("magnifiernumber", d.boosterMagnifier);
    store.SetString("lastLevelLanguage", JsonArray::ToJson(d.lastLevelLanguage));
    store.SetInt("startMonthCalendar", d.startMonthCalendar);
    store.SetInt("starYearCalendar", d.startYearCalendar);
    store.SetInt("endMonthCalendar", d.limitMonthCalendar);
    store.SetInt("endYearCalendar", d.limitYearCalendar);
    store.SetBool("soundMute", d.muteSound);
    store.SetBool("musicMute", d.muteMusic);
    store.SetBool("adsLocalFeature", d.visibleAdsLocal);
    // The tips flags change meaning on the way: true in the old record becomes false here. A
    // missing member defaults to true and is therefore stored as false. The mute, ads and rate
    // flags are copied without inversion.
    store.SetBool("hint", !d.tipsHint);
    store.SetBool("magic", !d.tipsMagicWand);
    store.SetBool("magnifier", !d.tipsMagnifier);
    store.SetBool("shuffle", !d.tipsShuffle);
    store.SetBool("extraWordsSuggest", !d.tipsExtraWord);
    store.SetBool("calendar", !d.tipsDailyPuzzle);
    store.SetBool("quest", !d.tipsQuest);
    store.SetBool("rateUs", d.showRateUs);
    store.SetInt("dayGift", d.dayGift);
    store.SetInt("monthGift", d.monthGift);
    store.SetInt("yearGift", d.yearGift);
    store.SetInt("hourGift", d.hourGift);
    store.SetInt("minuteGift", d.minuteGift);
    store.SetInt("secondGift", d.secondGift);
    store.SetInt("spinluckywheelads", d.countSpin);
    store.SetString("extraWordsData", JsonArray::ToJson(d.extraWordFound));
    WalkCalendar(store, d);
    ww::Log::Info(std::string(TAG) + "The previous version's progress is carried over.");
}

// Collects the day records of the walked months and replaces the saved calendar text with the
// merged one. It returns without touching that text when the clock, the preferences, the months or
// mergeCalendar are missing.
void TransferOldData::WalkCalendar(DataManager& store, const DataInGame& d) {
    const ww::Services& services = GetServices();
    if (!services.clock || !services.prefs)
        return;
    const std::vector<ww::DateTime> walk = WalkMonths(d.limitMonthCalendar, d.limitYearCalendar, services.clock->Now());
    if (walk.empty())
        return;
    // Checked only once there are months to walk, so the warning stays out of the log when no day
    // could have been carried over. The calendar's owner must set the callback before Start runs.
    if (!mergeCalendar) {
        ww::Log::Warn(std::string(TAG) + "No calendar to carry the previous version's days into.");
        return;
    }
    std::vector<OldMonth> months;
    int unreadable = 0;
    for (const ww::DateTime& m : walk) {
        OldMonth month{m.month, m.year, {}};
        const int length = ww::DateTime::DaysInMonth(m.year, m.month);
        for (int day = 1; day <= length; ++day) {
            const std::string key = DayKey(day, m.month, m.year);
            // Tells a day with no record, which is normal and skipped silently, from a record that
            // exists but cannot be decoded, which is counted.
            if (!services.prefs->HasKey(key))
                continue;
            if (const auto item = DecodeDay(services.prefs->GetString(key, "")))
                month.days.emplace_back(day, *item);
            else
                ++unreadable;
        }
        // A month is added even if no day record was found, because mergeCalendar is expected to
        // have every walked month present.
        months.push_back(std::move(month));
    }
    if (unreadable > 0)
        ww::Log::Warn(std::string(TAG) + std::to_string(unreadable) +
                      " calendar day record(s) of the previous version cannot be read; those days stay as "
                      "the calendar has them.");
    // The merge starts from the calendar text already in the store, or from an empty text if there
    // is none, and its result replaces that text.
    store.SetString("calendarData", mergeCalendar(store.GetString("calendarData", ""), months));
}
