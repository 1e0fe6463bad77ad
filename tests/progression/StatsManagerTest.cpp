// The statistics: start-up from the saved record, changes by name stored at once, the win rate, the
// season reset, and the rows as the statistics list writes them.
#include "progression/StatsManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/ConstValue.h"
#include "core/DataManager.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Node.h"
#include "progression/StatsBuilder.h"
#include "services/LocalizationManager.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"
#include "tests/core/CoreScene.h"

namespace {

// A running scene with the data manager, the texts and the statistics. The three pointers refer to
// components in the harness's tree and are valid only while h lives. The build callback captures
// this, so a scene must not be moved while it is being built.
struct StatsScene {
    DataManager* data = nullptr;
    LocalizationManager* texts = nullptr;
    StatsManager* stats = nullptr;
    std::unique_ptr<GameHarness> h;

    // `saved` pre-fills the record; `language` is the saved language of the packaged table.
    explicit StatsScene(const std::string& saved = {}, int language = 0) {
        GameHarnessOptions o;
        // Without a given record no preference is written at all, which is how a first run looks.
        if (!saved.empty())
            o.prefStrings["data"] = saved;
        o.build = [this, language](ww::Scene&, ww::Node& root) {
            data = &root.AddChild("dataManager").AddComponent<DataManager>();
            texts = &root.AddChild("localization")
                         .AddComponentWith<LocalizationManager>(
                             [language](LocalizationManager& l) { l.languageFirstOpenApp = language; });
            stats = &root.AddChild("stats").AddComponentWith<StatsManager>(
                [](StatsManager& m) { m.statsDatas = StatsBuilder::DefaultStats(); });
        };
        h = std::make_unique<GameHarness>(o);
        // Start-up needs more than one frame: AChangeBeforeStartUpChangesNothing runs a single
        // frame and finds the manager not yet started. Tests that use this scene can count on a
        // started manager.
        h->Advance(0.1f);
    }
    // The fallback of -1 tells a key that was never written from a stored 0.
    float Stored(const std::string& name) { return data->GetFloat(name + "_statsversus", -1.f); }
    // GetString reads the preferences, so SaveData has to come first to put the current values
    // there.
    std::string SavedRecord() {
        data->SaveData();
        return h->Prefs().GetString("data");
    }
};

const std::string PLAYED(ConstValue::StatsVersusName::played);
const std::string WIN(ConstValue::StatsVersusName::win);
const std::string WIN_SEASON(ConstValue::StatsVersusName::winSeason);
const std::string WINRATE(ConstValue::StatsVersusName::winrate);
const std::string LAST_LEVEL(ConstValue::StatsVersusName::lastlevelclassicmode);

} // namespace

// The record holds only two of the statistics. The others, such as the last level, start at 0 and
// must still get a key, which the loop checks for the whole configured list.
TEST(StatsManager, StartUpReadsEverySavedValueAndWritesEveryKeyBack) {
    StatsScene s(coretest::Record({{"win_statsversus", "", 0, 4.f}, {"played_statsversus", "", 0, 9.f}}));
    ASSERT_TRUE(s.stats->IsStarted());
    EXPECT_EQ(s.stats->GetStatsValue(WIN), 4.f);
    EXPECT_EQ(s.stats->GetStatsValue(PLAYED), 9.f);
    EXPECT_EQ(s.stats->GetStatsValue(LAST_LEVEL), 0.f);
    // Every configured statistic has its key from the first run on.
    for (const StatsData& d : s.stats->GetStatsDatas()) {
        EXPECT_TRUE(s.data->HasKey(d.nameStats + "_statsversus")) << d.nameStats;
        EXPECT_EQ(d.keySaveStats, d.nameStats + "_statsversus");
    }
}

TEST(StatsManager, ChangesByNameAreStoredAtOnceAndUnknownNamesChangeNothing) {
    StatsScene s;
    // The third argument chooses between adding and replacing. With false, 1 + 1 gives 2; with
    // true, 12 followed by 7 leaves 7 and not 19.
    s.stats->UpdateStats(PLAYED, 1.f, false, false);
    s.stats->UpdateStats(PLAYED, 1.f, false, false);
    EXPECT_EQ(s.Stored(PLAYED), 2.f);
    s.stats->UpdateStats(LAST_LEVEL, 12.f, true, false);
    s.stats->UpdateStats(LAST_LEVEL, 7.f, true, false);
    EXPECT_EQ(s.Stored(LAST_LEVEL), 7.f);

    const std::string before = s.SavedRecord();
    // The last argument also asks for the win rate to be recomputed, and even so the whole record
    // has to stay identical, so an unknown name neither adds a key nor alters another value.
    s.stats->UpdateStats("no_such_statistic", 5.f, false, true);
    EXPECT_EQ(s.stats->GetStatsValue("no_such_statistic"), 0.f);
    EXPECT_EQ(s.SavedRecord(), before);

    // The changes reach the next run through the record.
    StatsScene again(before);
    EXPECT_EQ(again.stats->GetStatsValue(PLAYED), 2.f);
    EXPECT_EQ(again.stats->GetStatsValue(LAST_LEVEL), 7.f);
}

// The harness runs one frame, which is too early for start-up. The change is dropped, not queued:
// once start-up is over the value is still 0 and not 3.
TEST(StatsManager, AChangeBeforeStartUpChangesNothing) {
    GameHarnessOptions o;
    StatsManager* stats = nullptr;
    o.build = [&](ww::Scene&, ww::Node& root) {
        root.AddChild("dataManager").AddComponent<DataManager>();
        stats = &root.AddChild("stats").AddComponentWith<StatsManager>(
            [](StatsManager& m) { m.statsDatas = StatsBuilder::DefaultStats(); });
    };
    GameHarness h(o);
    h.Frames(1);
    stats->UpdateStats(PLAYED, 3.f, false, false);
    h.Advance(0.1f);
    EXPECT_EQ(stats->GetStatsValue(PLAYED), 0.f);
}

TEST(StatsManager, TheWinRateIsTheShareOfStartedMatchesWonInWholePercent) {
    struct Case {
        float played, win, rate;
    };
    // The percentage is cut, not rounded: 2 of 3 is 66.67 and gives 66. With no matches played the
    // rate is 0, so nothing is divided by zero even with 4 wins. 29 of 100 guards the cutting
    // itself: in double arithmetic 0.29 x 100 comes out just below 29, and a plain cut would give
    // 28.
    const Case cases[] = {{10, 3, 30}, {3, 2, 66}, {0, 0, 0}, {0, 4, 0}, {100, 29, 29}, {7, 7, 100}};
    for (const Case& c : cases) {
        StatsScene s;
        s.stats->UpdateStats(PLAYED, c.played, true, false);
        s.stats->UpdateStats(WIN, c.win, true, false);
        EXPECT_EQ(s.stats->GetStatsValue(WINRATE), 0.f) << "recomputed only on request";
        // The recomputation is requested through an unrelated statistic. The rate takes its
        // numbers from played and win, so the added season win does not influence it.
        s.stats->UpdateStats(WIN_SEASON, 1.f, false, true);
        EXPECT_EQ(s.stats->GetStatsValue(WINRATE), c.rate) << c.win << " of " << c.played;
        EXPECT_EQ(s.Stored(WINRATE), c.rate);
    }
}

TEST(StatsManager, TheVersusSeasonEndResetsTheSeasonsWinsForGood) {
    std::string saved;
    {
        // The inner scope ends this scene before the second one starts, so the reset can reach the
        // second only through the saved record.
        StatsScene s;
        s.stats->UpdateStats(WIN_SEASON, 5.f, false, false);
        // The reset depends on the leaderboard's name. The season end of another leaderboard
        // leaves the 5 wins alone, and only winVersus clears them.
        s.stats->ResetMainScoreRanking(std::string(ConstValue::RankingScoreName::levelMaxNormalMode), 0);
        EXPECT_EQ(s.stats->GetStatsValue(WIN_SEASON), 5.f) << "another leaderboard's season";
        LogCapture log;
        s.stats->ResetMainScoreRanking(std::string(ConstValue::RankingScoreName::winVersus), 0);
        EXPECT_TRUE(log.Has("Reset Score "));
        EXPECT_EQ(s.stats->GetStatsValue(WIN_SEASON), 0.f);
        saved = s.SavedRecord();
    }
    StatsScene restarted(saved);
    EXPECT_EQ(restarted.stats->GetStatsValue(WIN_SEASON), 0.f);
}

TEST(StatsData, ValuesAreWrittenAsTheirShowType) {
    struct Case {
        float value;
        StatsTextShowType type;
        const char* text;
    };
    // Times are whole minutes and seconds: 187 is 3 x 60 + 7, and 59.9 loses its fraction instead
    // of becoming a minute. Minutes never turn into hours, so 6000 s is 100:00, and a negative
    // time is written as zero. The ten million must come out in full digits, not as an exponent.
    const Case cases[] = {
        {12.f, StatsTextShowType::None, "12"},
        {2.5f, StatsTextShowType::None, "2.5"},
        {0.f, StatsTextShowType::None, "0"},
        {10000000.f, StatsTextShowType::None, "10000000"},
        {45.f, StatsTextShowType::statsPerCent, "45%"},
        {187.f, StatsTextShowType::statsTime, "03:07"},
        {59.9f, StatsTextShowType::statsTime, "00:59"},
        {3600.f, StatsTextShowType::statsTime, "60:00"},
        {6000.f, StatsTextShowType::statsTime, "100:00"},
        {-5.f, StatsTextShowType::statsTime, "00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatsData::FormatValue(c.value, c.type), c.text) << c.value;
}

TEST(StatsManager, RowsCarryTheTitleInTheCurrentLanguageTheValueAndItsColour) {
    StatsScene s;
    s.stats->UpdateStats(PLAYED, 3.f, true, false);
    // The last argument requests the win rate, so the row below has 2 of 3 as 66%.
    s.stats->UpdateStats(WIN, 2.f, true, true);
    auto rows = s.stats->GetStatsRows();
    ASSERT_EQ(rows.size(), s.stats->GetStatsDatas().size());
    // Rows carry no statistic name, so a row is found by the position of its name in the
    // configured list; this relies on both lists having the same order and the size just asserted.
    // An unknown name records a failure and returns an empty row, so the remaining checks still
    // run.
    auto row = [&](const std::string& name) {
        const auto& datas = s.stats->GetStatsDatas();
        for (std::size_t i = 0; i < datas.size(); ++i)
            if (datas[i].nameStats == name)
                return rows[i];
        ADD_FAILURE() << name;
        return StatsRow{};
    };
    EXPECT_EQ(row(PLAYED).title, s.texts->SearchLocalization("stats_played") + " : ");
    EXPECT_EQ(row(PLAYED).value, "3");
    EXPECT_EQ(row(WINRATE).value, "66%");
    EXPECT_EQ(row(PLAYED).color, ww::Color::White());
    // The separator " : " alone is three characters long, so a longer title means there is text in
    // front of it.
    for (const StatsRow& r : rows)
        EXPECT_GT(r.title.size(), 3u) << "every title key has a text";

    // The variable rows still holds the titles of the first language, while each new GetStatsRows
    // call takes them from the current one. The first row is the played statistic, which is why
    // front() is compared with that key.
    s.texts->UpdateLocalization(2);
    EXPECT_EQ(s.stats->GetStatsRows().front().title, s.texts->SearchLocalization("stats_played") + " : ");
    EXPECT_NE(s.stats->GetStatsRows().front().title, rows.front().title);
}
