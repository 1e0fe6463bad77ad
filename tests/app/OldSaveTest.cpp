// A player of the previous version starts this one: the managers start up with the carried-over values
// (the wallet, the progress, the calendar), clamping what is beyond their bounds, and a second start
// copies nothing again.
#include <gtest/gtest.h>

#include "app/GameScene.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "daily/CalendarManager.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/SoundPlayer.h"
#include "progression/GoldResource.h"
#include "progression/PiggyBankResource.h"
#include "support/GameHarness.h"

namespace {

GameHarnessOptions OldPlayer(std::map<std::string, std::string> prefs, GameSceneParts& parts) {
    GameHarnessOptions o;
    o.now = "2026-03-15T10:00:00";
    o.prefStrings = std::move(prefs);
    o.build = [&parts](ww::Scene& scene, ww::Node& root) { parts = GameScene::Build(scene, root); };
    return o;
}

TEST(OldSave, TheManagersStartWithThePreviousVersionsProgress) {
    GameSceneParts parts;
    GameHarness h(OldPlayer({{"Data", R"({"gold":4321,"piggyBankGold":70,"lastLevelLanguage":[12,0,0,0],
                                         "limitMonthCalendar":2,"limitYearCalendar":2026,"muteSound":true})"},
                             {"03-02-2026", R"({"complete":true,"levelIndex":1})"},
                             {"10-03-2026", R"({"complete":true,"levelIndex":2})"}},
                            parts));
    h.Advance(0.5f);
    EXPECT_EQ(parts.gold->GetResourceValue(), 4321.f);
    EXPECT_EQ(parts.piggy->GetResourceValue(), 70.f);
    EXPECT_EQ(parts.game->GetLastLevelLocalization().at(0), 12);
    // The settings applied the carried-over choice in the same first frame.
    EXPECT_TRUE(h.Sound().IsSoundMuted());
    EXPECT_FALSE(h.Sound().IsMusicMuted());
    ASSERT_NE(parts.calendar, nullptr);
    int completed = 0;
    bool february = false, march = false;
    for (const CalendarData& m : parts.calendar->calendarDatas) {
        completed += m.GetTotalDayComplete();
        february |= m.IsSameMonth(2, 2026) && m.GetDayComplete(2);
        march |= m.IsSameMonth(3, 2026) && m.GetDayComplete(9);
    }
    EXPECT_EQ(completed, 2);
    EXPECT_TRUE(february);
    EXPECT_TRUE(march);
    EXPECT_FALSE(parts.data->GetBool("OldData", true));
}

TEST(OldSave, AbsurdValuesAreClampedByTheirOwnersAndTheTransferRunsOnce) {
    std::map<std::string, std::string> saved;
    {
        GameSceneParts parts;
        GameHarness h(OldPlayer({{"Data", R"({"gold":2000000000,"piggyBankGold":-5,"lastLevelLanguage":[999999]})"}},
                                parts));
        h.Advance(0.5f);
        EXPECT_EQ(parts.gold->GetResourceValue(), static_cast<float>(GoldResource::MAX_GOLD));
        EXPECT_EQ(parts.piggy->GetResourceValue(), 0.f);
        const int last = parts.game->GetLastLevelLocalization().at(0);
        EXPECT_GE(last, 0);
        EXPECT_LT(last, 999999);
        parts.gold->UpdateResource(-100.f, false);
        parts.data->SaveData();
        saved = {{"Data", h.Prefs().GetString("Data")}, {"data", h.Prefs().GetString("data")}};
    }
    // The second start on the same preferences: the spent gold stays spent.
    GameSceneParts again;
    GameHarness h(OldPlayer(saved, again));
    h.Advance(0.5f);
    EXPECT_EQ(again.gold->GetResourceValue(), static_cast<float>(GoldResource::MAX_GOLD - 100));
}

} // namespace
