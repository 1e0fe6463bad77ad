// The carry-over of the previous version's saved record: every member lands under the key the current
// managers read (booleans inverted where the old "tips" flags meant "not yet shown"), the old keys stay,
// the transfer runs once, and a damaged record carries over what can be read.
#include "services/TransferOldData.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "core/JsonArray.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"

namespace {

// A player's record as the previous version wrote it, every member set to a value of its own.
const std::string OLD_RECORD = R"({
  "gold": 1234,
  "piggyBankGold": 56,
  "lastLevel": 17,
  "monthComplete": 2,
  "currentTheme": 3,
  "currentLanguage": 2,
  "boosterHint": 4,
  "boosterShuffle": 5,
  "boosterMagicWand": 6,
  "boosterMagnifier": 7,
  "lastLevelLanguage": [17, 3, 0, 9],
  "startMonthCalendar": 11,
  "startYearCalendar": 2025,
  "limitMonthCalendar": 9,
  "limitYearCalendar": 2025,
  "muteSound": true,
  "muteMusic": false,
  "ProgressEarnReward": 8,
  "ProgressEarnTheme": 9,
  "visibleAdsLocal": true,
  "tipsHint": false,
  "tipsMagicWand": true,
  "tipsMagnifier": false,
  "tipsShuffle": true,
  "tipsSpecialBonus": false,
  "tipsExtraWord": false,
  "tipsDailyPuzzle": true,
  "tipsQuest": false,
  "showRateUs": true,
  "dayGift": 14,
  "monthGift": 3,
  "yearGift": 2026,
  "hourGift": 9,
  "minuteGift": 41,
  "secondGift": 27,
  "countSpin": 2,
  "wordHintTileShowPosition": 5,
  "extraWordFound": ["ART", "TEA", "EAT"],
  "levelIndexDaily": [4, 8, 15],
  "flag_fix_error1_not_save_data": true
})";

using Prefs = std::map<std::string, std::string>;

// Runs one transfer in a fresh scene and records what it handed to the calendar merge. The
// callbacks keep this object's address, so it has to stay where it was built: after a move they
// would still write to the old place.
struct Migration {
    std::unique_ptr<GameHarness> h;
    std::vector<std::vector<TransferOldData::OldMonth>> merged; // what each calendar merge was given

    // The preferences are filled before any component exists. The date in now is where a calendar
    // walk ends; the default makes March 2026 the last month of a walk.
    explicit Migration(std::map<std::string, std::string> prefs, std::string now = "2026-03-15T10:00:00") {
        GameHarnessOptions o;
        o.now = std::move(now);
        o.prefStrings = std::move(prefs);
        o.build = [this](ww::Scene&, ww::Node& root) {
            // The transfer writes through DataManager, so that component is added first.
            root.AddChild("data").AddComponent<DataManager>();
            // The component is handed over for setup here, so the recording stub is in place when
            // the transfer runs. Its fixed answer "merged" is what a test later looks for under
            // calendarData.
            root.AddChild("transfer").AddComponentWith<TransferOldData>([this](TransferOldData& t) {
                t.mergeCalendar = [this](const std::string&, const std::vector<TransferOldData::OldMonth>& m) {
                    merged.push_back(m);
                    return std::string("merged");
                };
            });
        };
        h = std::make_unique<GameHarness>(o);
        // The transfer has run by the end of this frame, so a test can read the results right
        // after construction.
        h->Frames(1);
    }
    // This is the shared instance, not one held by the Migration, so the tests keep only one
    // Migration alive at a time.
    DataManager& Store() { return *DataManager::Instance(); }
};

TEST(TransferOldData, EveryMemberOfTheOldRecordLandsUnderItsKey) {
    Migration m(Prefs{{"Data", OLD_RECORD}});
    DataManager& s = m.Store();
    // Keys are the new names and values come from OLD_RECORD: boosterHint 4 is expected under
    // hintnumber, countSpin 2 under spinluckywheelads. The spelling starYearCalendar is the key as
    // stored.
    const std::map<std::string, int> ints = {
        {"gold", 1234},          {"piggyBank", 56},        {"currentTheme", 3},       {"currentLanguage", 2},
        {"hintnumber", 4},       {"shufflenumber", 5},     {"magicnumber", 6},        {"magnifiernumber", 7},
        {"startMonthCalendar", 11}, {"starYearCalendar", 2025}, {"endMonthCalendar", 9}, {"endYearCalendar", 2025},
        {"dayGift", 14},         {"monthGift", 3},         {"yearGift", 2026},        {"hourGift", 9},
        {"minuteGift", 41},      {"secondGift", 27},       {"spinluckywheelads", 2},
    };
    for (const auto& [key, value] : ints) {
        EXPECT_TRUE(s.HasKey(key)) << key;
        // -99 is not in the table, so falling back to the default fails here instead of matching
        // by chance.
        EXPECT_EQ(s.GetInt(key, -99), value) << key;
    }
    // The mute, ads and rate-us flags keep their value, while the tips flags are turned round:
    // tipsHint false gives hint true, tipsShuffle true gives shuffle false.
    const std::map<std::string, bool> bools = {
        {"soundMute", true}, {"musicMute", false},        {"adsLocalFeature", true}, {"hint", true},
        {"magic", false},    {"magnifier", true},         {"shuffle", false},        {"extraWordsSuggest", true},
        {"calendar", false}, {"quest", true},             {"rateUs", true},
    };
    for (const auto& [key, value] : bools) {
        EXPECT_TRUE(s.HasKey(key)) << key;
        // The default is the opposite of the expected value, so a value that cannot be read fails.
        EXPECT_EQ(s.GetBool(key, !value), value) << key;
    }
    // Lists are stored as text, wrapped in an object whose single member is private_ad.
    EXPECT_EQ(s.GetString("lastLevelLanguage"), R"({"private_ad":[17,3,0,9]})");
    EXPECT_EQ(s.GetString("extraWordsData"), R"({"private_ad":["ART","TEA","EAT"]})");
    // Members without a counterpart write nothing.
    for (const char* unused : {"lastLevel", "monthComplete", "ProgressEarnReward", "ProgressEarnTheme",
                               "tipsSpecialBonus", "wordHintTileShowPosition", "levelIndexDaily",
                               "flag_fix_error1_not_save_data"})
        EXPECT_FALSE(s.HasKey(unused)) << unused;
    // The walk from September 2025 to March 2026 (past its first day) went to the calendar.
    ASSERT_EQ(m.merged.size(), 1u);
    // Both ends count: September to December 2025 are four months, January to March 2026 are
    // three.
    ASSERT_EQ(m.merged[0].size(), 7u);
    EXPECT_EQ(m.merged[0].front().month, 9);
    EXPECT_EQ(m.merged[0].back().month, 3);
    EXPECT_EQ(s.GetString("calendarData"), "merged");
    // With a default of true, false proves that the transfer wrote the flag which keeps it from
    // running again.
    EXPECT_FALSE(s.GetBool("OldData", true));
    // Nothing is lost: the old record stays where it was.
    EXPECT_EQ(m.h->Prefs().GetString("Data"), OLD_RECORD);
}

// An empty object still counts as a record, so defaults are written for it, unlike for a player
// who has no record at all.
TEST(TransferOldData, MissingMembersTakeTheOldDefaults) {
    Migration m(Prefs{{"Data", "{}"}});
    DataManager& s = m.Store();
    EXPECT_EQ(s.GetInt("gold", -1), 0);
    // The default "x" tells a written empty list from a key that was never written.
    EXPECT_EQ(s.GetString("lastLevelLanguage", "x"), JsonArray::ToJson(std::vector<int>{}));
    EXPECT_EQ(s.GetString("extraWordsData", "x"), JsonArray::ToJson(std::vector<std::string>{}));
    // The "tips" flags default to true, so their shown-flags are false; the same-value ones stay false.
    for (const char* key : {"hint", "magic", "magnifier", "shuffle", "extraWordsSuggest", "calendar", "quest",
                            "soundMute", "musicMute", "adsLocalFeature", "rateUs"})
        EXPECT_FALSE(s.GetBool(key, true)) << key;
    // No calendar limit: no walk.
    EXPECT_TRUE(m.merged.empty());
    EXPECT_FALSE(s.GetBool("OldData", true));
}

// Without a "Data" entry no defaults are written: gold stays absent, where an empty record would
// give 0.
TEST(TransferOldData, ANewPlayerOnlyGetsTheFlag) {
    Migration m(Prefs{});
    EXPECT_FALSE(m.Store().GetBool("OldData", true));
    EXPECT_FALSE(m.Store().HasKey("gold"));
}

TEST(TransferOldData, RunsOnceOnly) {
    // A store whose flag is already cleared: the old record is there but nothing is copied.
    GameHarnessOptions o;
    o.prefStrings["Data"] = OLD_RECORD;
    TransferOldData* transfer = nullptr;
    o.build = [&](ww::Scene&, ww::Node& root) {
        root.AddChild("data").AddComponent<DataManager>();
        transfer = &root.AddChild("transfer").AddComponent<TransferOldData>();
    };
    GameHarness h(o);
    h.Frames(1);
    DataManager& s = *DataManager::Instance();
    EXPECT_EQ(s.GetInt("gold"), 1234);
    s.SetInt("gold", 10); // spent since
    // The first frame has already done the transfer. The old record still holds 1234, so a second
    // copy would overwrite the 10 and show up below.
    transfer->TransferIfNeeded();
    EXPECT_EQ(s.GetInt("gold"), 10);
}

TEST(TransferOldData, ADamagedRecordCarriesWhatCanBeRead) {
    struct Case {
        const char* text;
        std::map<std::string, int> expected; // key -> value; -1 for "not written"
    };
    // Text that is not a JSON object writes none of the keys. Inside an object each member is
    // judged alone: negative counts become 0, and so do values of the wrong kind, fractions and
    // numbers too large for an int, while the valid boosterShuffle 9 beside them is kept.
    const Case cases[] = {
        {"not json at all", {{"gold", -1}, {"hintnumber", -1}}},
        {"[1,2,3]", {{"gold", -1}}},
        {R"({"gold":-500,"piggyBankGold":-3,"boosterHint":-2,"countSpin":-1})",
         {{"gold", 0}, {"piggyBank", 0}, {"hintnumber", 0}, {"spinluckywheelads", 0}}},
        {R"({"gold":"lots","boosterHint":2.5,"boosterShuffle":9,"muteSound":1,"currentTheme":99999999999})",
         {{"gold", 0}, {"hintnumber", 0}, {"shufflenumber", 9}, {"soundMute", 0}, {"currentTheme", 0}}},
    };
    for (const Case& c : cases) {
        // The capture has to exist before the Migration, because the transfer runs and logs its
        // warning while that is being constructed.
        LogCapture log;
        Migration m(Prefs{{"Data", c.text}});
        DataManager& s = m.Store();
        for (const auto& [key, value] : c.expected) {
            if (value < 0)
                EXPECT_FALSE(s.HasKey(key)) << c.text << " " << key;
            else
                EXPECT_EQ(s.GetInt(key, -7), value) << c.text << " " << key;
        }
        EXPECT_TRUE(log.Has(ww::LogLevel::Warn, "[TransferOldData]")) << c.text;
        // The flag is cleared even when nothing could be read, so a damaged record is not tried
        // again.
        EXPECT_FALSE(s.GetBool("OldData", true)) << c.text;
        EXPECT_EQ(m.h->Prefs().GetString("Data"), c.text);
    }
}

TEST(TransferOldData, ProgressBelowZeroAndBadListsAreRepaired) {
    {
        // A place in the level list stands for a language, so a bad entry becomes 0 instead of
        // being dropped: [5,-4] gives [5,0]. In the word list the 7 is simply left out. The block
        // ends this Migration before the next one brings its own DataManager.
        Migration m(Prefs{{"Data", R"({"lastLevelLanguage":[5,-4],"extraWordFound":["ART",7,"TEA"]})"}});
        EXPECT_EQ(m.Store().GetString("lastLevelLanguage"), JsonArray::ToJson(std::vector<int>{5, 0}));
        EXPECT_EQ(m.Store().GetString("extraWordsData"), JsonArray::ToJson(std::vector<std::string>{"ART", "TEA"}));
    }
    // A string or an object where a list belongs gives an empty list; "17" does not become a list
    // of one level.
    Migration wrongKind(Prefs{{"Data", R"({"lastLevelLanguage":"17","extraWordFound":{}})"}});
    EXPECT_EQ(wrongKind.Store().GetString("lastLevelLanguage"), JsonArray::ToJson(std::vector<int>{}));
    EXPECT_EQ(wrongKind.Store().GetString("extraWordsData"), JsonArray::ToJson(std::vector<std::string>{}));
}

TEST(TransferOldData, DayKeysAndDayRecords) {
    // The day comes first, and day and month are padded to two digits. The day records in the
    // preferences are stored under keys of this form.
    EXPECT_EQ(TransferOldData::DayKey(5, 3, 2021), "05-03-2021");
    EXPECT_EQ(TransferOldData::DayKey(31, 12, 1999), "31-12-1999");
    const auto day = TransferOldData::DecodeDay(R"({"complete":true,"levelIndex":12})");
    ASSERT_TRUE(day);
    EXPECT_TRUE(day->complete);
    EXPECT_EQ(day->levelIndex, 12);
    // A record without members is valid: the day is not complete and its level index is -1.
    const auto defaults = TransferOldData::DecodeDay("{}");
    ASSERT_TRUE(defaults);
    EXPECT_FALSE(defaults->complete);
    EXPECT_EQ(defaults->levelIndex, -1);
    // Valid JSON that is not an object is refused in the same way as broken JSON.
    EXPECT_FALSE(TransferOldData::DecodeDay("true"));
    EXPECT_FALSE(TransferOldData::DecodeDay("{"));
    // A negative index such as -50 is brought back to the default -1.
    EXPECT_EQ(TransferOldData::DecodeDay(R"({"levelIndex":-50})")->levelIndex, -1);
}

TEST(TransferOldData, TheWalkIncludesTheCurrentMonthOnceAWholeDayOfItHasPassed) {
    // Each of these walks starts at November 2025; only the current date differs. The date text
    // has to parse, since the result is dereferenced unchecked.
    const auto walk = [](const char* now) {
        return TransferOldData::WalkMonths(11, 2025, *ww::DateTime::ParseIso(now));
    };
    EXPECT_EQ(walk("2026-01-01T08:00").size(), 2u); // November and December
    // Midnight at the start of the 2nd is the first moment at which a whole day of January has
    // passed.
    EXPECT_EQ(walk("2026-01-02T00:00").size(), 3u); // and January
    // The same rule holds when the start month is the current month: one minute short of a full
    // day gives no month.
    EXPECT_TRUE(walk("2025-11-01T23:59").empty());
    EXPECT_TRUE(walk("2025-06-10T12:00").empty()); // a limit in the future
    // No limit, or an impossible one: no walk; one far back starts MAX_WALK_MONTHS ago.
    EXPECT_TRUE(TransferOldData::WalkMonths(0, 0, *ww::DateTime::ParseIso("2026-03-15")).empty());
    EXPECT_TRUE(TransferOldData::WalkMonths(13, 2025, *ww::DateTime::ParseIso("2026-03-15")).empty());
    // A start in year 1 is moved up to March 2006, which is 240 months before March 2026. Both end
    // months are in the result, hence the + 1.
    const auto far = TransferOldData::WalkMonths(1, 1, *ww::DateTime::ParseIso("2026-03-15"));
    ASSERT_EQ(far.size(), static_cast<std::size_t>(TransferOldData::MAX_WALK_MONTHS) + 1);
    EXPECT_EQ(far.front().year, 2006);
    EXPECT_EQ(far.front().month, 3);
}

// Day records are separate preference entries beside "Data", keyed by date. The walk starts at the
// limit month, February 2026, and looks for them day by day.
TEST(TransferOldData, TheWalkReadsTheDayRecordsOfEachMonth) {
    Migration m(Prefs{{"Data", R"({"limitMonthCalendar":2,"limitYearCalendar":2026})"},
                 {"05-02-2026", R"({"complete":true,"levelIndex":3})"},
                 {"28-02-2026", R"({"complete":false,"levelIndex":9})"},
                 {"29-02-2026", R"({"complete":true,"levelIndex":1})"}, // no such day
                 {"01-03-2026", "broken"},
                 {"14-03-2026", R"({"complete":true,"levelIndex":4})"}},
                "2026-03-15T10:00:00");
    ASSERT_EQ(m.merged.size(), 1u);
    const auto& months = m.merged[0];
    ASSERT_EQ(months.size(), 2u);
    EXPECT_EQ(months[0].month, 2);
    ASSERT_EQ(months[0].days.size(), 2u);
    EXPECT_EQ(months[0].days[0].first, 5);
    EXPECT_TRUE(months[0].days[0].second.complete);
    EXPECT_EQ(months[0].days[0].second.levelIndex, 3);
    // Day 28 is listed although it is not complete. Nothing follows it, because February 2026 has
    // no 29th.
    EXPECT_EQ(months[0].days[1].first, 28);
    EXPECT_EQ(months[0].days[1].second.levelIndex, 9);
    // The entry for 1 March cannot be decoded, so that day is left out and the walk still reaches
    // the 14th.
    ASSERT_EQ(months[1].days.size(), 1u);
    EXPECT_EQ(months[1].days[0].first, 14);
}

} // namespace
