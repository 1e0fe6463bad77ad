// A moment saved under its own key: first set-up, reload, restart and its text.
#include <gtest/gtest.h>

#include "core/DateTimeData.h"
#include "platform/Log.h"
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
}

TEST(DateTimeData, AnUnreadableSavedMomentStartsAgain) {
    CoreScene core;
    CoreSceneOptions o;
    o.withMode = false;
    GameHarness h(coretest::Options(core, o, {{"data", coretest::Record({{"t", "{broken", 0, 0.f}})}}));
    std::vector<std::string> lines;
    ww::Log::SetSink([&](ww::LogLevel, std::string_view t) { lines.emplace_back(t); });
    DateTimeData d;
    d.Setup("t", D);
    d.Printf();
    ww::Log::SetSink({});
    EXPECT_EQ(d.GetDateTime(), D);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Date Time Data 2026-03-15T10:30:05");
}
