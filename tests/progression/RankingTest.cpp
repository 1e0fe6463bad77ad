// The leaderboards: the first crowd, growth after wins and by the time the game was closed, the sort of
// both orders, the player's place in the shown rows, season ends (also across a closed period and with
// the clock set back), the saved users' codec and damaged saved boards, and the name rules.
#include "progression/RankingManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <set>

#include "core/DataManager.h"
#include "core/DateTimeData.h"
#include "core/GameManager.h"
#include "platform/ManualDateTimeSource.h"
#include "platform/Node.h"
#include "progression/RankingBuilder.h"
#include "progression/RankingName.h"
#include "progression/StatsBuilder.h"
#include "progression/StatsManager.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"
#include "tests/core/CoreScene.h"

namespace {

// Invented users "user0", "user1", ...; every third repeats the one before in capitals, which the crowd
// must refuse as the same name.
RankingAccounts FakeAccounts(std::string* renamed = nullptr) {
    // The count sits behind a shared pointer because the function object gets copied with the
    // accounts. Copies then carry on one numbering instead of each starting again at user0. A new
    // call of FakeAccounts starts at 0.
    auto counter = std::make_shared<int>(0);
    RankingAccounts a;
    a.createUser = [counter](int) {
        const int n = (*counter)++;
        RankingUser u;
        // Calls 0 to 5 give user0, user1, USER1, user3, user4, USER4, so only two of each three
        // names differ once case is ignored.
        u.name = n % 3 == 2 ? "USER" + std::to_string(n - 1) : "user" + std::to_string(n);
        // Runs from 1 to 12 and so never gives 0, the index the player's own account reports
        // below.
        u.avatarIndex = 1 + n % 12;
        return u;
    };
    a.languageCount = [] { return 4; };
    a.myName = [] { return std::string("Me"); };
    a.myAvatarIndex = [] { return 0; };
    // The string is held by plain pointer, so a caller that passes one must keep it alive for as
    // long as the accounts are in use. With null the new name is dropped.
    a.renameMyAccount = [renamed](const std::string& name) {
        if (renamed)
            *renamed = name;
    };
    return a;
}

// Builds a saved date as JSON text. The key is written inside the text as well, so callers pass
// the same key they store it under. The ordered JSON type keeps the fields in the order they are
// added here.
std::string DateRecord(const std::string& key, const ww::DateTime& d) {
    nlohmann::ordered_json o;
    o["keySaveTemplate"] = key;
    o["day"] = d.day;
    o["month"] = d.month;
    o["year"] = d.year;
    o["hour"] = d.hour;
    o["minute"] = d.minute;
    o["second"] = d.second;
    return o.dump();
}

// Names follow the position in the argument list, not the score: Users({90, 50}) gives saved0 with
// 90 and saved1 with 50. After a sort, a test can therefore still tell who moved where.
std::vector<UserRanking> Users(std::initializer_list<int> scores) {
    std::vector<UserRanking> out;
    int i = 0;
    for (int s : scores)
        out.push_back({"saved" + std::to_string(i++), 1, s, 0, false});
    return out;
}

// The scene's default start time repeats this moment as text. Change both together, since the
// tests reckon saved dates as offsets from this one and expect the harness clock to agree.
const ww::DateTime NOW = *ww::DateTime::ParseIso("2026-03-15T10:00:00"); // a Sunday

// Builds the managers under a harness and runs them briefly, so a test body begins with loaded
// boards. The two plain pointers refer to components in the harness's tree and hold only while it
// lives.
struct RankingScene {
    DataManager* data = nullptr;
    RankingManager* ranking = nullptr;
    std::unique_ptr<GameHarness> h;

    // `saved`: (key, string) values of the saved record; `configure` changes the default boards.
    explicit RankingScene(const std::vector<std::tuple<std::string, std::string, int, float>>& saved = {},
                          std::function<void(RankingManager&)> configure = {},
                          std::string now = "2026-03-15T10:00:00",
                          RankingAccounts accounts = FakeAccounts()) {
        GameHarnessOptions o;
        o.now = now;
        // With nothing saved the preference is left out altogether, which is how a test gets a
        // first run.
        if (!saved.empty())
            o.prefStrings["data"] = coretest::Record(saved);
        // The function writes the manager pointers through this scene, while the configure
        // function and the accounts are copied into it.
        o.build = [&, configure, accounts](ww::Scene&, ww::Node& root) {
            data = &root.AddChild("dataManager").AddComponent<DataManager>();
            root.AddChild("stats").AddComponentWith<StatsManager>(
                [](StatsManager& m) { m.statsDatas = StatsBuilder::DefaultStats(); });
            // The test's own changes come last, after the default boards and the accounts are in
            // place, so they can override either.
            ranking = &root.AddChild("ranking").AddComponentWith<RankingManager>([&](RankingManager& m) {
                m.rankingGameModes = RankingBuilder::DefaultBoards();
                m.accounts = accounts;
                if (configure)
                    configure(m);
            });
        };
        h = std::make_unique<GameHarness>(o);
        // The managers load or create their boards in these first frames; before them a test would
        // look at boards that are not set up yet.
        h->Advance(0.1f);
    }
    // Index 0 is the classic board and 1 the versus board. The pointer is not checked, so only
    // these indices of the default boards may be passed.
    StatisticGameMode& Board(int i) { return *ranking->GetCurrentStatisticMode(i); }
};

// The common start of the classic board's saved keys. Tests append _leaderBoard for the users,
// _dateTime for the season's end and _earnRewardSeason for the owed reward.
std::string ClassicKey() {
    return "classic_statistic_levelMaxNormalMode";
}

} // namespace

TEST(Ranking, TheFirstRunMakesEachBoardsCrowdWithDistinctNamesInItsRangeSorted) {
    RankingScene s;
    ASSERT_TRUE(s.ranking->IsStarted());
    for (int b = 0; b < 2; ++b) {
        const StatisticGameMode& board = s.Board(b);
        ASSERT_EQ(board.users.size(), 150u);
        std::set<std::string> names;
        for (const UserRanking& u : board.users) {
            // Names are compared in lower case, so user1 and USER1 count as one. As a third of the
            // invented names are such repeats, 150 distinct ones starting from user0 take 224
            // calls of createUser.
            std::string lower = u.userName;
            std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
            EXPECT_TRUE(names.insert(lower).second) << u.userName;
            EXPECT_GE(u.userScore, board.minScoreBegin);
            // The upper bound is excluded: a starting score may equal minScoreBegin but not
            // maxScoreBegin.
            EXPECT_LT(u.userScore, board.maxScoreBegin);
            EXPECT_GE(u.avatarIndex, 1);
        }
        // The comparison is strict, so neighbours with equal scores still count as sorted.
        EXPECT_TRUE(std::is_sorted(board.users.begin(), board.users.end(),
                                   [](auto& a, auto& c) { return a.userScore > c.userScore; }));
    }
    // The crowd is in the store from the first run on, and reads back the same.
    std::vector<UserRanking> saved;
    ASSERT_TRUE(UserRanking::DecodeList(s.data->GetString(ClassicKey() + "_leaderBoard"), saved));
    ASSERT_EQ(saved.size(), 150u);
    EXPECT_EQ(saved.front().userName, s.Board(0).users.front().userName);
}

TEST(Ranking, WithoutAWayToInventUsersNoBoardIsBuiltAndALogLineSaysSo) {
    // The capture is made ahead of the scene because the line is logged while the scene's
    // constructor runs the first frames.
    LogCapture log;
    RankingScene s({}, {}, "2026-03-15T10:00:00", RankingAccounts{});
    EXPECT_TRUE(s.Board(0).users.empty());
    EXPECT_TRUE(log.Has("No invented users can be made"));
    // Without a crowd there are no rows at all, not even a lone one for the player.
    EXPECT_TRUE(s.Board(0).GetUserListShow(5, "Me", 0).empty());
}

TEST(Ranking, TheTimeTheGameWasClosedGrowsEveryUserOfABoardByOneDrawOfItsOwn) {
    // 600 minutes closed with 10 and 5 minutes per point: one v from [60, 120) per board.
    const ww::DateTime login = NOW.AddSeconds(-600 * 60);
    // Both lists are already highest first, and adding the same amount to everyone keeps that
    // order, so users can be compared by index below.
    const auto classic = Users({90, 50, 10}), versus = Users({9, 5, 1});
    auto configure = [](RankingManager& m) {
        // Minutes per point set the bounds of the draw: 600 / 10 = 60 at least and 600 / 5 = 120,
        // which is excluded.
        m.divisionAutoRankingAddScore = {10, 5};
        for (auto& b : m.rankingGameModes) {
            // Both counts are lowered to three because a saved board with fewer users than the
            // rows shown is thrown away and rebuilt. A limit of -1 means no cap, so nothing cuts
            // the growth short.
            b.totalUsersCreate = 3;
            b.totalUsersShow = 3;
            b.limitScore = -1;
        }
    };
    {
        RankingScene s({{"userLoginGame", DateRecord("userLoginGame", login), 0, 0.f},
                        {ClassicKey() + "_leaderBoard", UserRanking::EncodeList(classic), 0, 0.f},
                        {"versus_statistic_winVersus_leaderBoard", UserRanking::EncodeList(versus), 0, 0.f}},
                       configure);
        const std::vector<UserRanking>* before[] = {&classic, &versus};
        for (int b = 0; b < 2; ++b) {
            const auto& users = s.Board(b).users;
            ASSERT_EQ(users.size(), 3u);
            // The first user's gain gives the board's draw, and the loop then demands the same
            // gain of the others. The two boards may differ, since each makes its own draw.
            const int v = users[0].userScore - (*before[b])[0].userScore;
            EXPECT_GE(v, 60);
            EXPECT_LT(v, 120);
            for (std::size_t i = 0; i < 3; ++i)
                EXPECT_EQ(users[i].userScore - (*before[b])[i].userScore, v)
                    << "board " << b << " user " << i;
        }
        // The last start-up is now, so the next start measures from here.
        s.data->SaveData();
        // The seeded start-up was at 00:00 on the same 15th, so it is the hour that shows the
        // record was rewritten; the day would match either way.
        DateTimeData record;
        record.ReadJsonText(s.data->GetString("userLoginGame"));
        EXPECT_EQ(record.hour, 10);
        EXPECT_EQ(record.day, 15);
    }

    // A last start-up that lies ahead (the clock was set back) grows nothing.
    RankingScene back({{"userLoginGame", DateRecord("userLoginGame", NOW.AddDays(3)), 0, 0.f},
                       {ClassicKey() + "_leaderBoard", UserRanking::EncodeList(classic), 0, 0.f}},
                      configure);
    EXPECT_EQ(back.Board(0).users[0].userScore, 90);
}

TEST(Ranking, GrowthAfterAWinTakesTheFirstBandThatHoldsTheScoreAndWinsItsDrawUpToTheCap) {
    RankingScene s;
    StatisticGameMode& board = s.Board(0);
    // The list is deliberately out of order: the refresh has to sort after it has added the gains,
    // since the scores are read back highest first.
    board.users = Users({990, 120, 40, 5000});
    board.totalUsersCreate = 4;
    board.limitScore = 1000;
    // Everyone is picked, which leaves the bands below alone to decide what a user gains.
    board.percentageGetAccount = RandomPercentage("all", 0, 0, 100, {0, 0});
    board.percentagesAddScore = {
        RandomPercentage("never", 0, 200, 0, {50, 60}), // holds 120 and 40, but its draw never wins
        RandomPercentage("low", 0, 200, 100, {5, 6}),   // so these gain 5
        RandomPercentage("high", 900, 1000, 100, {25, 26}),
    };
    // Traced by band: 990 gains 25 and is cut from 1015 to 1000, 120 fails the first band and
    // gains 5 from the second, and 40 becomes 45 the same way. Gains exclude their upper bound, so
    // {5, 6} can only give 5.
    board.RefeshRanking();
    std::vector<int> scores;
    for (auto& u : board.users)
        scores.push_back(u.userScore);
    // 990 + 25 stops at the cap; 5000 is in no band, gains nothing and is brought down to the cap.
    EXPECT_EQ(scores, (std::vector<int>{1000, 1000, 125, 45}));

    // Nobody is picked at 0 %.
    board.percentageGetAccount.percentage = -1;
    // Had the user with 125 been picked again, the low band would have made it 130.
    board.RefeshRanking();
    EXPECT_EQ(board.users[2].userScore, 125);

    // The cap and a score at the edge of an int.
    UserRanking u{"x", 0, 2147483640, 0, false};
    board.limitScore = -1;
    // The sum would be 2147483740, beyond the largest int. Even without a cap the addition has to
    // stop at 2147483647, since signed overflow is undefined.
    board.AddScore(u, 100);
    EXPECT_EQ(u.userScore, 2147483647);
}

TEST(Ranking, BothOrdersSortStablyAndThePlayerTakesThePlaceOfTheFirstUserNoBetterThanThem) {
    RankingScene s;
    StatisticGameMode& board = s.Board(0);
    board.totalUsersShow = 5;
    board.totalUsersCreate = 6;
    // The two users with 30, saved2 and saved4, show whether the sort is stable and whose row the
    // player takes.
    board.users = Users({20, 50, 30, 40, 30, 10});
    board.Sort();
    std::vector<std::string> order;
    for (auto& u : board.users)
        order.push_back(u.userName);
    // Equal scores keep their order (saved2 before saved4).
    EXPECT_EQ(order, (std::vector<std::string>{"saved1", "saved3", "saved2", "saved4", "saved0", "saved5"}));

    // Equal to the third: ranked third, in the third row; the old third is not shown, the fourth stays.
    EXPECT_EQ(board.SeachUserRank(30), 3);
    auto rows = board.GetUserListShow(30, "Me", 7);
    // The player replaces saved2 rather than being inserted before it. An insertion would push
    // saved2 down to rows[3], where the test expects saved4.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[2].userName, "Me");
    EXPECT_TRUE(rows[2].visibleHighLight);
    EXPECT_EQ(rows[2].avatarIndex, 7);
    EXPECT_EQ(rows[3].userName, "saved4");
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](auto& r) { return r.visibleHighLight; }), 1);
    // Below every shown user: not shown, and the rank past all of them.
    rows = board.GetUserListShow(0, "Me", 0);
    EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [](auto& r) { return r.visibleHighLight; }));
    // One past the five shown rows. The sixth user held, with 10 points, is also ahead of the
    // player but is not counted.
    EXPECT_EQ(board.SeachUserRank(0), 6);
    EXPECT_EQ(board.SeachUserRank(100), 1);

    // Lowest first: the player stands ahead of users with the same or a higher score.
    board.aggregationMethodType = AggregationMethodType::minimum_lowest_value;
    // The list is still highest first after the order is switched, so it must be sorted again
    // before ranks are asked for. It becomes 10, 20, 30, 30, 40, 50 with saved2 still ahead of
    // saved4.
    board.Sort();
    EXPECT_EQ(board.users.front().userScore, 10);
    EXPECT_EQ(board.users[2].userName, "saved2");
    EXPECT_EQ(board.SeachUserRank(30), 3);
    EXPECT_EQ(board.SeachUserRank(5), 1);
    EXPECT_EQ(board.GetUserListShow(30, "Me", 0)[2].userName, "Me");
}

TEST(Ranking, RewardRowsCoverRanksOneToFifty) {
    RankingScene s;
    const StatisticGameMode& board = s.Board(1);
    EXPECT_EQ(board.GetRewardValue(1), 500);
    EXPECT_EQ(board.GetRewardValue(4), 100);
    EXPECT_EQ(board.GetRewardValue(10), 100);
    EXPECT_EQ(board.GetRewardValue(11), 50);
    EXPECT_EQ(board.GetRewardValue(50), 25);
    // A rank without a reward row gives -1, so callers must test for it before paying anything
    // out.
    EXPECT_EQ(board.GetRewardValue(51), -1);
    // Walks each rank because the checks above touch only some of them; a gap between two rows, at
    // rank 2 or 3 for example, would give -1 here.
    for (int rank = 1; rank <= 50; ++rank)
        EXPECT_GT(board.GetRewardValue(rank), 0) << rank;
}

TEST(Ranking, SeasonsEndOnTheirDayAtTheirTime) {
    RankingScene s;
    // This board belongs to no manager. Its fields are set by hand and the current time is passed
    // in, so the harness clock plays no part in the results.
    StatisticGameMode board;
    board.hourEarnReward = 7;
    // The meaning of dayReward depends on the type: for a week it is the weekday, with 0 for
    // Sunday and 1 for Monday, and for a month the day of the month.
    struct Case {
        ResetFrequencyType type;
        int dayReward;
        const char* now;
        const char* end;
    };
    // A daily season ends on the next day even when today's hour is still ahead: 31 December at
    // 06:00 gives 1 January at 07:00, not one hour later. The weekly case on Sunday starts from a
    // Saturday night.
    const Case cases[] = {
        {ResetFrequencyType::Day, 1, "2026-03-15T10:00:00", "2026-03-16T07:00:00"},
        {ResetFrequencyType::Day, 1, "2026-12-31T06:00:00", "2027-01-01T07:00:00"},
        // Set up on a Monday at 06:00: the following Monday, not the same day.
        {ResetFrequencyType::Week, 1, "2026-03-16T06:00:00", "2026-03-23T07:00:00"},
        {ResetFrequencyType::Week, 1, "2026-03-18T12:00:00", "2026-03-23T07:00:00"},
        {ResetFrequencyType::Week, 0, "2026-03-14T23:00:00", "2026-03-15T07:00:00"},
        {ResetFrequencyType::Month, 1, "2026-03-15T10:00:00", "2026-04-01T07:00:00"},
        {ResetFrequencyType::Month, 1, "2026-12-31T23:59:00", "2027-01-01T07:00:00"},
    };
    for (const Case& c : cases) {
        board.resetFrequencyType = c.type;
        board.dayReward = c.dayReward;
        EXPECT_EQ(board.NextSeasonEnd(*ww::DateTime::ParseIso(c.now)).ToIso(), c.end) << c.now;
    }
    // Test mode gives a season of ten minutes from the given time, whatever the type and hour. The
    // board is still set to monthly from the last case.
    board.testMode = true;
    EXPECT_EQ(board.NextSeasonEnd(NOW).ToIso(), "2026-03-15T10:10:00");
}

TEST(Ranking, ASeasonThatEndedWhileTheGameWasClosedGivesANewCrowdWithoutGrowthAndOwesItsReward) {
    // These names start with "saved" while invented ones start with "user" or "USER", which is how
    // the new crowd is told from the old one.
    const auto saved = Users({900, 800, 700});
    auto configure = [](RankingManager& m) {
        m.divisionAutoRankingAddScore = {10, 5};
        for (auto& b : m.rankingGameModes) {
            b.totalUsersCreate = 3;
            b.totalUsersShow = 3;
        }
    };
    const std::string key = ClassicKey();
    // The season ended at 09:00, an hour before this start, while the last start-up lies ten hours
    // back. Both the season change and the growth for closed time are therefore due, and the
    // change has to win.
    RankingScene s({{"userLoginGame", DateRecord("userLoginGame", NOW.AddSeconds(-600 * 60)), 0, 0.f},
                    {key + "_leaderBoard", UserRanking::EncodeList(saved), 0, 0.f},
                    {key + "_dateTime", DateRecord(key + "_dateTime", NOW.AddSeconds(-3600)), 0, 0.f}},
                   configure);
    const StatisticGameMode& board = s.Board(0);
    ASSERT_EQ(board.users.size(), 3u);
    for (const UserRanking& u : board.users) {
        EXPECT_EQ(u.userName.rfind("saved", 0), std::string::npos) << "a new crowd";
        EXPECT_LT(u.userScore, board.maxScoreBegin) << "no growth for the fresh crowd";
    }
    // The reward is only marked as owed under its own saved flag, so it is not lost when the old
    // crowd is replaced.
    EXPECT_TRUE(s.data->GetBool(key + "_earnRewardSeason"));
    EXPECT_EQ(board.SeasonEnd().ToIso(), "2026-04-01T07:00:00");
    // The versus board's season still runs: its crowd grew.
    EXPECT_FALSE(s.data->GetBool("versus_statistic_winVersus_earnRewardSeason"));

    // Running, the season ends when its moment passes.
    s.h->Clock().Set(*ww::DateTime::ParseIso("2026-04-01T07:00:00"));
    // The clock stands exactly on the end, which already counts as passed. The next end is
    // reckoned from that same moment and must move on to May rather than give 1 April again.
    s.h->Frames(2);
    EXPECT_EQ(s.Board(0).SeasonEnd().ToIso(), "2026-05-01T07:00:00");
    EXPECT_EQ(s.Board(0).users.size(), 3u);
}

TEST(Ranking, ASeasonEndFurtherThanOneSeasonAheadIsBroughtBackAndPaysNothing) {
    // The clock was set back a year: the weekly season ends at the coming Monday, not next year.
    const std::string key = "versus_statistic_winVersus";
    LogCapture log;
    // The saved end is 15 March 2027, far more than the week this board's season lasts.
    RankingScene s({{key + "_dateTime", DateRecord(key + "_dateTime", NOW.AddDays(365)), 0, 0.f}});
    EXPECT_EQ(s.Board(1).SeasonEnd().ToIso(), "2026-03-16T07:00:00");
    // No season has really ended, so correcting the date must not leave a reward to collect.
    EXPECT_FALSE(s.data->GetBool(key + "_earnRewardSeason"));
    EXPECT_TRUE(log.Has("more than a season ahead"));
    // The countdown to it.
    EXPECT_EQ(s.Board(1).CountdownText(NOW), "seasonendsin : 0D 21H 0M");
}

TEST(Ranking, SavedUsersRoundTripAndDamagedOnesAreRefusedWhole) {
    const auto users = Users({5, 3});
    std::vector<UserRanking> back;
    ASSERT_TRUE(UserRanking::DecodeList(UserRanking::EncodeList(users), back));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].userName, "saved1");
    EXPECT_EQ(back[1].userScore, 3);
    // Pins the stored text itself. Renaming or reordering a field would still pass the round trip
    // above but would fail here, and boards already saved depend on these names.
    EXPECT_EQ(
        UserRanking::EncodeList(Users({5})),
        R"({"private_ad":[{"userName":"saved0","avatarIndex":1,"userScore":5,"ranking":0,"visibleHighLight":false}]})");
    // Each entry is well formed by itself; the list is refused for its length of 1001 alone.
    std::string many = "{\"private_ad\":[";
    for (int i = 0; i < 1001; ++i)
        many += std::string(i ? "," : "") + "{\"userName\":\"a\",\"userScore\":1}";
    many += "]}";
    // Covers text that is no JSON, a wrong outer type, fields of the wrong type, numbers no int
    // can hold such as 3000000000, a negative avatar, a name of 300 characters and an overlong
    // list.
    const std::string bad[] = {
        "not json",
        "[1,2]",
        R"({"private_ad":[{"userName":5,"userScore":1}]})",
        R"({"private_ad":[{"userName":"a","userScore":"x"}]})",
        R"({"private_ad":[{"userName":"a","userScore":1e40}]})",
        R"({"private_ad":[{"userName":"a","userScore":3000000000}]})",
        R"({"private_ad":[{"userName":"a","avatarIndex":-1}]})",
        R"({"private_ad":[{"userName":"a","visibleHighLight":2}]})",
        R"({"private_ad":[7]})",
        "{\"private_ad\":[{\"userName\":\"" + std::string(300, 'n') + "\"}]}",
        many,
    };
    for (const std::string& text : bad) {
        // The output starts with two users, so a decoder that cleared or partly filled it before
        // failing would be noticed.
        std::vector<UserRanking> out = users;
        std::string error;
        EXPECT_FALSE(UserRanking::DecodeList(text, out, &error)) << text.substr(0, 60);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(out.size(), 2u) << "untouched";
    }
}

TEST(Ranking, AnUnreadableSavedBoardIsRebuiltWithALogLineAndTheOtherKeysStay) {
    const std::string key = ClassicKey() + "_leaderBoard";
    const std::string versusKey = "versus_statistic_winVersus_leaderBoard";
    // 150 entries match the size of a default board, so this one is accepted as it stands while
    // the classic board is rebuilt.
    const std::string versusUsers =
        UserRanking::EncodeList(std::vector<UserRanking>(150, UserRanking{"v", 2, 4}));
    // The first text is damaged; the second decodes well but holds only two users. Both must lead
    // to a rebuild.
    for (const std::string& text : {std::string("{\"private_ad\":[{\"userName\":true}]}"),
                                    UserRanking::EncodeList(Users({1, 2}))}) { // fewer than the rows shown
        LogCapture log;
        RankingScene s({{key, text, 0, 0.f}, {versusKey, versusUsers, 0, 0.f}, {"gold", "", 321, 0.f}});
        EXPECT_EQ(s.Board(0).users.size(), 150u);
        EXPECT_TRUE(log.Has(key)) << "the line names the key";
        EXPECT_FALSE(s.data->BrokenRecordKey().empty()) << "the record is kept aside";
        EXPECT_EQ(s.data->GetInt("gold"), 321);
        // Comparing the exact text also proves that neither growth nor a rebuild touched the
        // versus crowd.
        EXPECT_EQ(s.data->GetString(versusKey), versusUsers);
        std::vector<UserRanking> saved;
        EXPECT_TRUE(UserRanking::DecodeList(s.data->GetString(key), saved))
            << "the new crowd is written at once";
    }
}

TEST(Ranking, ANameIsCleanedOfControlCharactersTrimmedAndCutToWhatTheDisplaysShow) {
    struct Case {
        std::string raw, clean;
    };
    // Some literals are split because a hex escape swallows each hex digit that follows: "\x01d"
    // would be one character, not \x01 and then d.
    const Case cases[] = {
        {"Ada", "Ada"},
        {"  Ada Lovelace \t", "Ada Lovelace"},
        {"A\x01"
         "d\na\x7f",
         "Ada"},
        {"\xc2\x85"
         "Ada"
         "\xe2\x80\xa8",
         "Ada"}, // next-line and line-separator characters
        {"Ad\xff"
         "a"
         "\xc3",
         "Ada"}, // bytes that are no UTF-8
        {"   \t\n", ""},
        {"", ""},
        {"Abcdefghijklmnopqrstuvwxyz", "Abcdefghijklmn"},
        {"Jürgen Größenwahn der Zweite", "Jürgen Größenw"}, // cut by characters, not bytes
        {"Abcdefghijklm  nop", "Abcdefghijklm"},            // no space left at the cut
    };
    // The limit is 14 characters. "Jürgen Größenw" has 14 but takes 17 bytes in UTF-8. Thirteen
    // letters followed by spaces end in a space at the cut, so trimming has to happen after
    // cutting too.
    for (const Case& c : cases)
        EXPECT_EQ(RankingName::Clean(c.raw), c.clean) << c.raw;
}

TEST(Ranking, AWonLevelGrowsEveryBoardAndTheNextSaveWritesIt) {
    RankingScene s;
    for (int b = 0; b < 2; ++b) {
        StatisticGameMode& board = s.Board(b);
        board.percentageGetAccount = RandomPercentage("all", 0, 0, 100, {0, 0});
        // The band is wide enough for the scores here and {1, 2} can only give 1, so the whole
        // crowd gains exactly one point. That keeps the order, and the last user is the same one
        // before and after.
        board.percentagesAddScore = {RandomPercentage("one", -1000, 1000000, 100, {1, 2})};
        board.limitScore = -1;
    }
    const int before0 = s.Board(0).users.back().userScore, before1 = s.Board(1).users.back().userScore;
    // The boards grow inside this call; no frame has to run before the scores are read.
    GameManager::WinGameAction.Invoke();
    EXPECT_EQ(s.Board(0).users.back().userScore, before0 + 1);
    EXPECT_EQ(s.Board(1).users.back().userScore, before1 + 1);
    // The stored list is read only after this save, which is what carries the grown scores into
    // it.
    s.data->SaveData();
    std::vector<UserRanking> saved;
    ASSERT_TRUE(UserRanking::DecodeList(s.data->GetString(ClassicKey() + "_leaderBoard"), saved));
    EXPECT_EQ(saved.back().userScore, before0 + 1);
}
