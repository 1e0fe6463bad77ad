// A moment saved under its own key: first set-up, reload, restart and its text.
#include <gtest/gtest.h>

#include "core/DateTimeData.h"
#include "platform/MemoryPreferenceStore.h"
#include "support/LogCapture.h"
#include "tests/core/CoreScene.h"

namespace {
const ww::DateTime D{2026, 3, 15, 10, 30, 5};
const ww::DateTime E{2027, 1, 2, 3, 4, 5};
} // namespace

TEST(DateTimeData, StartsFromTheGivenDateThenKeepsTheSavedOne) {
    CoreScene core;
    CoreSceneOptions o;
    o.withMode = false;
    GameHarness h(coretest::Options(core, o));
    DateTimeData first;
    first.Setup("userLoginGame", D);
    EXPECT_EQ(first.GetDateTime(), D);
    {
        DateTimeData beforeSave; // the key is still empty: it starts from its own date
        beforeSave.Setup("userLoginGame", E);
        EXPECT_EQ(beforeSave.GetDateTime(), E);
    }
    core.data->SaveData();
    EXPECT_EQ(
        core.data->GetString("userLoginGame"),
        R"({"keySaveTemplate":"userLoginGame","day":15,"month":3,"year":2026,"hour":10,"minute":30,"second":5})");
    DateTimeData later;
    later.Setup("userLoginGame", E);
    EXPECT_EQ(later.GetDateTime(), D);

    later.ClearDateTimeTemplate();
    EXPECT_EQ(core.data->GetString("userLoginGame", "x"), "");
    DateTimeData restarted;
    restarted.Setup("userLoginGame", E);
    EXPECT_EQ(restarted.GetDateTime(), E);

    // Set up again (a clock restarting): still one save step for the record, not one per set-up.
    const auto subscribers = DataManager::SaveDataAction.SubscriberCount();
    restarted.ClearDateTimeTemplate();
    restarted.Setup("userLoginGame", D);
    restarted.ClearDateTimeTemplate();
    restarted.Setup("userLoginGame", D);
    EXPECT_EQ(DataManager::SaveDataAction.SubscriberCount(), subscribers);
}

TEST(DateTimeData, AnUnreadableSavedMomentStartsAgain) {
    // Texts that are not a record, and records of moments that are not on the calendar.
    const std::vector<std::string> unreadable = {
        "{broken",
        "[1,2]",
        R"({"day":15,"month":"3","year":2026})",
        R"({"day":15,"month":13,"year":2026,"hour":1,"minute":2,"second":3})",
        R"({"day":30,"month":2,"year":2024,"hour":1,"minute":2,"second":3})",
        R"({"day":0,"month":1,"year":2026,"hour":1,"minute":2,"second":3})",
        R"({"day":1,"month":1,"year":2026,"hour":24,"minute":2,"second":3})",
        R"({"day":1,"month":1,"year":2026,"hour":1,"minute":-1,"second":3})",
        R"({"day":1,"month":1,"year":0,"hour":1,"minute":2,"second":3})",
        R"({"day":4294967297,"month":1,"year":2026,"hour":1,"minute":2,"second":3})",
    };
    for (const auto& text : unreadable) {
        CoreScene core;
        CoreSceneOptions o;
        o.withMode = false;
        GameHarness h(coretest::Options(core, o, {{"data", coretest::Record({{"t", text, 0, 0.f}})}}));
        LogCapture log;
        DateTimeData d;
        d.Setup("t", D);
        d.Printf();
        log.Stop();
        EXPECT_EQ(d.GetDateTime(), D) << text;
        ASSERT_EQ(log.Lines().size(), 2u) << text;
        EXPECT_NE(log.Lines().front().find("cannot be read"), std::string::npos);
        EXPECT_EQ(log.Lines().back(), "Date Time Data 2026-03-15T10:30:05");
    }
    // 29 February of a leap year is a real moment.
    CoreScene core;
    CoreSceneOptions o;
    o.withMode = false;
    const std::string leap =
        R"({"keySaveTemplate":"t","day":29,"month":2,"year":2024,"hour":23,"minute":59,"second":59})";
    GameHarness h(coretest::Options(core, o, {{"data", coretest::Record({{"t", leap, 0, 0.f}})}}));
    DateTimeData d;
    d.Setup("t", D);
    EXPECT_EQ(d.GetDateTime(), (ww::DateTime{2024, 2, 29, 23, 59, 59}));
}

// The next save writes the new moment over the unreadable text: the record holding it is kept first.
TEST(DateTimeData, AnUnreadableSavedMomentIsKeptAsideBeforeItIsWrittenAgain) {
    const std::vector<std::string> unreadable = {
        "{broken",
        R"({"day":30,"month":2,"year":2024,"hour":1,"minute":2,"second":3})",
        "{\"day\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
    };
    for (const auto& text : unreadable) {
        CoreScene core;
        CoreSceneOptions o;
        o.withMode = false;
        const std::string record = coretest::Record({{"gold", "", 9, 0.f}, {"t", text, 0, 0.f}});
        GameHarness h(coretest::Options(core, o, {{"data", record}}));
        LogCapture log;
        DateTimeData d;
        d.Setup("t", D);
        log.Stop();
        EXPECT_EQ(d.GetDateTime(), D);
        const std::string key = core.data->BrokenRecordKey();
        ASSERT_FALSE(key.empty()) << text;
        EXPECT_TRUE(log.Has(key));
        EXPECT_TRUE(h.Prefs().GetString(key) == record);
        core.data->SaveData();
        EXPECT_NE(core.data->GetString("t"), text);
        EXPECT_TRUE(h.Prefs().GetString(key) == record);
    }
}
