#pragma once
// Carries a player's progress over from the previous version of the game. That version kept one JSON
// record under the preference key "Data" (capital D) and one small record per completed calendar day
// under a key "dd-mm-yyyy". On the first start of this version (the save store's "OldData", read with
// default true) the component copies the record's members into the save store under the keys the
// current managers read, walks the calendar day records from the old calendar's limit month up to the
// current month, and stores "OldData" = false. It runs in the first frame, before the managers' delayed
// start-up reads the store, and never again. The old keys are left in place so that nothing is lost.
//
// Damaged input: a record that is not JSON (or beyond LIMITS) copies nothing but still sets the flag;
// a member of the wrong kind keeps its default; a negative count or amount is taken as 0. Each of these
// writes one log line. The owners of the values clamp what is beyond their own bounds (gold above the
// wallet's maximum, progress beyond the last level) when they read them, as they do for any saved value.
//
// Limits of the old record (JsonLimits): MAX_BYTES 1 MiB, MAX_VALUES 100,000, MAX_MEMBERS 64. The
// record has 41 members; its two lists hold one entry per language and one per extra word found (a few
// thousand at most). A day record: 1 KiB, 16 values, 8 members.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/MonoHandler.h"
#include "platform/DateTime.h"
#include "platform/JsonLimits.h"

class DataManager;

class TransferOldData : public MonoHandler {
public:
    static constexpr const char* OLD_RECORD_KEY = "Data";
    static constexpr const char* FLAG_KEY = "OldData";
    static constexpr ww::JsonLimits LIMITS{.maxBytes = std::size_t{1} << 20, .maxValues = 100'000, .maxMembers = 64};
    static constexpr ww::JsonLimits DAY_LIMITS{.maxBytes = 1024, .maxValues = 16, .maxMembers = 8};
    // The walk covers at most this many months back from today: an old limit further back (or none)
    // starts the walk here.
    static constexpr int MAX_WALK_MONTHS = 240;

    // The previous version's record, with the defaults a missing member takes.
    struct DataInGame {
        int gold = 0;
        int piggyBankGold = 0;
        int lastLevel = 0;
        int monthComplete = 0;
        int currentTheme = 0;
        int currentLanguage = 0;
        int boosterHint = 0;
        int boosterShuffle = 0;
        int boosterMagicWand = 0;
        int boosterMagnifier = 0;
        std::vector<int> lastLevelLanguage;
        int startMonthCalendar = 0;
        int startYearCalendar = 0;
        int limitMonthCalendar = 0;
        int limitYearCalendar = 0;
        bool muteSound = false;
        bool muteMusic = false;
        int ProgressEarnReward = 0;
        int ProgressEarnTheme = 0;
        bool visibleAdsLocal = false;
        bool tipsHint = true;
        bool tipsMagicWand = true;
        bool tipsMagnifier = true;
        bool tipsShuffle = true;
        bool tipsSpecialBonus = true;
        bool tipsExtraWord = true;
        bool tipsDailyPuzzle = true;
        bool tipsQuest = true;
        bool showRateUs = false;
        int dayGift = 0, monthGift = 0, yearGift = 0, hourGift = 0, minuteGift = 0, secondGift = 0;
        int countSpin = 0;
        int wordHintTileShowPosition = 0;
        std::vector<std::string> extraWordFound;
        std::vector<int> levelIndexDaily;
        bool flag_fix_error1_not_save_data = false;
    };

    // One previous calendar day.
    struct CalendarItemData {
        bool complete = false;
        int levelIndex = -1;
    };

    struct DecodedRecord {
        DataInGame data;
        std::vector<std::string> problems; // one line per member that kept its default
        bool readable = false;             // false: not a JSON object within LIMITS
    };

    // The day records found for one month of the walk (days 1-based).
    struct OldMonth {
        int month = 1;
        int year = 1970;
        std::vector<std::pair<int, CalendarItemData>> days;
    };

    // Reads the saved calendar list's text and the walked months, and gives the list's new text: every
    // walked month present, each found day's completion and level set. Set by the calendar's owner; the
    // walk is skipped (with a log line) when it is not set.
    std::function<std::string(const std::string& savedCalendar, const std::vector<OldMonth>& months)> mergeCalendar;

    static DecodedRecord DecodeRecord(const std::string& text);
    // A day record; nullopt when it is not an object within DAY_LIMITS. Members of the wrong kind keep
    // their defaults.
    static std::optional<CalendarItemData> DecodeDay(const std::string& text);
    // "05-03-2021" for day 5 of March 2021.
    static std::string DayKey(int day, int month, int year);
    // The months the walk visits for an old limit, up to `now` (a month is visited once a whole day of
    // it has passed); at most MAX_WALK_MONTHS + 1 of them.
    static std::vector<ww::DateTime> WalkMonths(int limitMonth, int limitYear, const ww::DateTime& now);

    // Runs the transfer when the flag says so, then clears the flag. Start calls it.
    void TransferIfNeeded();

protected:
    void Start() override;

private:
    void Transfer(DataManager& store);
    void WalkCalendar(DataManager& store, const DataInGame& data);
};
