// The versus accounts: the player's saved account and what a damaged one falls back to, opponents, the
// experience table and level rule, avatar ownership, match preparation, the flags and the relay of
// emotions to the displays.
#include "versus/MultiplayerManager.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include "core/ConstValue.h"
#include "core/LevelDataManager.h"
#include "core/LevelsModeData.h"
#include "platform/MemoryPreferenceStore.h"
#include "support/LogCapture.h"
#include "tests/core/CoreScene.h"
#include "tests/versus/VersusScene.h"
#include "versus/LevelExpData.h"

namespace {

// The tests run the real manager inside a VersusScene, while the displays merely log what they are
// asked to do. Many of them check twice: the account in memory, and through SavedValue the text
// that has already reached the preference store, which tells an immediate save from a pending one.
// Damaged or prepared accounts enter through the save record before the scene is built, and a
// LogCapture is made ahead of the code whose messages it should catch. Random draws are repeated
// many times, with hard bounds on each draw and a tolerance on shares.
std::string SavedValue(VersusScene& s, const std::string& key) {
    // Decodes the stored text itself and not DataManager's values, which could hold a change that
    // is not written yet.
    DataManager::RecordContents r = DataManager::DecodeRecord(s.h->Prefs().GetString("data"));
    for (const DataObject& v : r.values)
        if (v.dataName == key)
            return v.valueString;
    // A marker that is no account text, so a missing entry cannot pass for an empty one.
    return "<not saved>";
}

std::string RecordWithAccount(const std::string& account) {
    // The second entry has nothing to do with accounts; it shows whether a bad account costs the
    // player the rest of the record.
    return coretest::Record(
        {{MultiplayerManager::MY_ACCOUNT_KEY, account, 0, 0.f}, {"keepMe", "untouched", 7, 0.f}});
}

float Stat(VersusScene& s, std::string_view name) {
    return s.stats->GetStatsValue(std::string(name));
}

} // namespace

TEST(MultiplayerManager, AFirstRunMakesAUserAccountAndWritesItAtOnce) {
    VersusScene s;
    ASSERT_TRUE(s.manager->IsStarted());
    const AccountData& me = s.manager->GetMyAccount();
    // The five digits run from 0 to 8; a 9 would not match.
    EXPECT_TRUE(std::regex_match(me.accountName, std::regex("User[0-8]{5}"))) << me.accountName;
    EXPECT_EQ(me.avatarIndex, 0);
    EXPECT_EQ(me.level, 1);
    EXPECT_EQ(me.levelExpEarn, 0);
    // The account points into the manager's catalogue and holds no copy of the entry, so the
    // addresses are compared.
    EXPECT_EQ(me.avatarData, &s.manager->GetAvatarDatas()[0]);
    // On the disk already, without any save having been asked for, members in their order.
    EXPECT_EQ(SavedValue(s, MultiplayerManager::MY_ACCOUNT_KEY),
              "{\"accountName\":\"" + me.accountName +
                  "\",\"avatarIndex\":0,\"level\":1,\"levelExpEarn\":0}");
}

TEST(MultiplayerManager, ASavedAccountIsReadBack) {
    VersusScene s(VersusScene::WithRecord(
        RecordWithAccount(R"({"accountName":"Wren","avatarIndex":5,"level":7,"levelExpEarn":120})")));
    const AccountData& me = s.manager->GetMyAccount();
    EXPECT_EQ(me.accountName, "Wren");
    EXPECT_EQ(me.avatarIndex, 5);
    EXPECT_EQ(me.level, 7);
    EXPECT_EQ(me.levelExpEarn, 120);
    // The saved text holds only the index; the pointer has to be found again from it on loading.
    EXPECT_EQ(me.avatarData, &s.manager->GetAvatarDatas()[5]);
}

TEST(MultiplayerManager, AnUnreadableSavedAccountFallsBackToANewOneAndKeepsTheRest) {
    // Each text breaks one rule and is otherwise plausible. The oversized one is well-formed, so
    // only its length can refuse it. Avatar indexes end at 12, which makes 13 the first one
    // outside. A bad avatar discards the whole account, while a low level or negative experience
    // is merely repaired, as the next test shows.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not JSON", "{\"accountName\":"},
        {"too large", "{\"accountName\":\"" + std::string(5000, 'a') +
                          "\",\"avatarIndex\":0,\"level\":1,"
                          "\"levelExpEarn\":0}"},
        {"not an object", "[\"Wren\",0,1,0]"},
        {"a name that is a number", R"({"accountName":5,"avatarIndex":0,"level":1,"levelExpEarn":0})"},
        {"a level that is text", R"({"accountName":"Wren","avatarIndex":0,"level":"7","levelExpEarn":0})"},
        {"a member missing", R"({"accountName":"Wren","avatarIndex":0,"level":1})"},
        {"an avatar past the catalogue",
         R"({"accountName":"Wren","avatarIndex":13,"level":1,"levelExpEarn":0})"},
        {"a negative avatar", R"({"accountName":"Wren","avatarIndex":-1,"level":1,"levelExpEarn":0})"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        LogCapture log;
        VersusScene s(VersusScene::WithRecord(RecordWithAccount(text)));
        const AccountData& me = s.manager->GetMyAccount();
        EXPECT_TRUE(std::regex_match(me.accountName, std::regex("User[0-8]{5}"))) << me.accountName;
        EXPECT_EQ(me.avatarIndex, 0);
        EXPECT_EQ(me.level, 1);
        EXPECT_TRUE(log.Has(ww::LogLevel::Warn, "\"myaccountdata\" unreadable"));
        EXPECT_EQ(s.data->GetString("keepMe"), "untouched");
        EXPECT_FALSE(s.data->BrokenRecordKey().empty()); // the damaged record is kept aside
        // The new account replaces the unreadable text in the live record at once, so the next
        // start reads a good one.
        EXPECT_EQ(SavedValue(s, MultiplayerManager::MY_ACCOUNT_KEY), me.ToJsonText());
    }
}

TEST(MultiplayerManager, ASavedAccountOutOfRangeIsRepairedAndALongNameCut) {
    LogCapture log;
    const std::string longName = "\u00c9" + std::string(40, 'x'); // a two-byte letter first
    VersusScene s(VersusScene::WithRecord(RecordWithAccount(
        R"({"accountName":")" + longName + R"(","avatarIndex":2,"level":0,"levelExpEarn":-50})")));
    const AccountData& me = s.manager->GetMyAccount();
    // The limit counts characters and not bytes: the two-byte first letter uses up one place, so
    // MAX_NAME_CHARACTERS - 1 of the x's remain. A limit in bytes would leave one fewer and could
    // cut a letter in half.
    EXPECT_EQ(me.accountName, "\u00c9" + std::string(AccountData::MAX_NAME_CHARACTERS - 1, 'x'));
    // Only the values out of range change: level 0 is raised to 1 and -50 experience to 0, while
    // the valid avatar 2 stays.
    EXPECT_EQ(me.avatarIndex, 2);
    EXPECT_EQ(me.level, 1);
    EXPECT_EQ(me.levelExpEarn, 0);
    EXPECT_TRUE(log.Has(ww::LogLevel::Warn, "\"myaccountdata\" repaired"));

    // A rename obeys the same limit as loading and is written at once.
    s.manager->ChangeNameMyAccount(std::string(100, 'n'));
    EXPECT_EQ(s.manager->GetMyAccount().accountName, std::string(AccountData::MAX_NAME_CHARACTERS, 'n'));
    EXPECT_EQ(SavedValue(s, MultiplayerManager::MY_ACCOUNT_KEY), s.manager->GetMyAccount().ToJsonText());
}

TEST(MultiplayerManager, OpponentsStayNearThePlayersLevelAndNeverWearTheFirstAvatar) {
    // The offset from the player's level runs from -3 to 4 and the result is held at 1 or more.
    // Level 2 therefore gives 1 to 2 + 4 = 6, and level 1 gives 1 to 5.
    for (const auto& [playerLevel, lowest, highest] :
         std::vector<std::tuple<int, int, int>>{{2, 1, 6}, {1, 1, 5}}) {
        SCOPED_TRACE(playerLevel);
        VersusScene s;
        s.manager->GetMyAccount().level = playerLevel;
        std::map<int, int> levels;
        std::set<int> avatars;
        // Enough draws that each level and each of the 12 avatars is practically certain to turn
        // up; the bounds below rely on the extremes having been seen.
        const int draws = 4000;
        for (int i = 0; i < draws; ++i) {
            const AccountData bot = s.manager->CreateBotAccount();
            ++levels[bot.level];
            avatars.insert(bot.avatarIndex);
            ASSERT_GE(bot.avatarIndex, 1);
            ASSERT_EQ(bot.avatarData,
                      &s.manager->GetAvatarDatas()[static_cast<std::size_t>(bot.avatarIndex)]);
            ASSERT_EQ(s.manager->GetBotAccount().accountName, bot.accountName); // stored as the opponent
        }
        EXPECT_EQ(levels.begin()->first, lowest);
        EXPECT_EQ(levels.rbegin()->first, highest);
        // As many distinct levels as the span holds means that none in between is left out: six
        // for player level 2, five for level 1.
        EXPECT_EQ(static_cast<int>(levels.size()), highest - lowest + 1);
        EXPECT_EQ(static_cast<int>(avatars.size()), 12);
        if (playerLevel == 1) { // -3 to 0 all give level 1: half of the eight offsets
            // The tolerance is 160 of 4000 draws, about five standard deviations, so a fair draw
            // hardly ever fails.
            EXPECT_NEAR(levels[1] / static_cast<double>(draws), 0.5, 0.04);
        }
    }
}

TEST(MultiplayerManager, ALeaderboardUserIsNotTheOpponent) {
    VersusScene s;
    const std::string opponent = s.manager->GetBotAccount().accountName;
    // Given a number, CreateBotAccount only hands the account to its caller; without one, as in
    // the test above, it also stores it as the opponent. Fifty repeats make it unlikely that a
    // stored account would go unnoticed through an equal name.
    for (int i = 0; i < 50; ++i)
        s.manager->CreateBotAccount(2);
    EXPECT_EQ(s.manager->GetBotAccount().accountName, opponent);
}

TEST(MultiplayerManager, TheExperienceTableAnswersItsLastEntryOutsideIt) {
    VersusScene s;
    const std::vector<int> table = LevelExpData::DefaultTable();
    ASSERT_EQ(table.size(), 50u);
    // Strictly rising, so each level costs more than the one before and the last entry is the
    // largest.
    for (std::size_t i = 1; i < table.size(); ++i)
        EXPECT_GT(table[i], table[i - 1]);
    LogCapture log;
    // Not a clamp to the nearest entry: -1 also gets the last value, not the first.
    EXPECT_EQ(s.manager->GetLevelExp(-1), table.back());
    EXPECT_EQ(s.manager->GetLevelExp(static_cast<int>(table.size())), table.back());
    EXPECT_EQ(s.manager->GetLevelExp(0), table.front());
    EXPECT_TRUE(log.Has("Level Exp -1"));
}

TEST(MultiplayerManager, AnAwardGainsAtMostOneLevelAndIsSavedAtOnce) {
    VersusScene s;
    // Level 1 needs the first entry, level 2 the second and so on: 100, then 150, then 400.
    s.manager->levelExpData->levelExpDatas = {100, 150, 400};
    AccountData& me = s.manager->GetMyAccount();
    me.levelExpEarn = 80;
    // 80 + 200 = 280; less the 100 needed, 180 is carried into level 2.
    const MultiplayerManager::LevelGain gain = s.manager->AddExperience(200);
    EXPECT_TRUE(gain.levelUp);
    EXPECT_EQ(gain.need, 100);
    EXPECT_EQ(gain.remain, 180);
    EXPECT_EQ(me.level, 2);
    EXPECT_EQ(me.levelExpEarn, 180); // above level 2's 150, yet no second level in the same award
    EXPECT_EQ(SavedValue(s, MultiplayerManager::MY_ACCOUNT_KEY), me.ToJsonText());

    // 180 + 10 = 190 covers the 150 of level 2 and leaves 40. The level that was held back comes
    // with the next award, however small.
    const MultiplayerManager::LevelGain next = s.manager->AddExperience(10);
    EXPECT_TRUE(next.levelUp);
    EXPECT_EQ(me.level, 3);
    EXPECT_EQ(me.levelExpEarn, 40);
    const MultiplayerManager::LevelGain short_ = s.manager->AddExperience(10);
    EXPECT_FALSE(short_.levelUp);
    // 40 + 10 - 400 = -350: a negative remainder is what is still missing, and the account keeps
    // its 50.
    EXPECT_EQ(short_.remain, -350);
    EXPECT_EQ(me.levelExpEarn, 50);
}

TEST(MultiplayerManager, AFreeAvatarIsOwnedWithoutARecordABoughtOneOnlyWithIt) {
    // A purchase is recorded as the integer 1 under the avatar's key; only avatar 5 gets one here.
    VersusScene s(VersusScene::WithRecord(coretest::Record({{AvatarData::PurchaseKey(5), "", 1, 0.f}})));
    auto& avatars = s.manager->GetAvatarDatas();
    // These three checks guard the test itself: if the catalogue changed the kinds of these
    // avatars, the expectations below would mean nothing.
    ASSERT_EQ(avatars[1].avatarRewardType, AvatarRewardType::Free);
    ASSERT_EQ(avatars[4].avatarRewardType, AvatarRewardType::Buy);
    ASSERT_EQ(avatars[5].avatarRewardType, AvatarRewardType::Buy);
    EXPECT_TRUE(avatars[1].purchase);
    // Ownership of a free avatar follows from its kind alone, and no purchase is written for it.
    EXPECT_FALSE(s.data->GetBool(AvatarData::PurchaseKey(1)));
    EXPECT_FALSE(avatars[4].purchase);
    EXPECT_TRUE(avatars[5].purchase);
    EXPECT_EQ(avatars[5].avatarIndex, 5);

    avatars[4].PurchaseComplete();
    EXPECT_TRUE(avatars[4].purchase);
    // Read from the store and not from DataManager, so a purchase held only in memory would fail.
    const DataManager::RecordContents saved = DataManager::DecodeRecord(s.h->Prefs().GetString("data"));
    bool onDisk = false;
    for (const DataObject& v : saved.values)
        onDisk = onDisk || (v.dataName == "avatardata_4" && v.valueInt == 1);
    EXPECT_TRUE(onDisk);
}

TEST(MultiplayerManager, MatchPreparationDrawsDistinctLevelsInTheBandAndStartsTheFirst) {
    VersusScene s;
    int raised = 0;
    const float played = Stat(s, ConstValue::StatsVersusName::played);
    for (int match = 0; match < 20; ++match) {
        ASSERT_TRUE(s.manager->PrepareMatch(0, 60, [&] { ++raised; }));
        MultiplayerMode& mode = s.manager->GetCurrentMultiplayerMode();
        ASSERT_EQ(static_cast<int>(mode.levelDatas.size()), mode.match);
        std::set<LevelData*> distinct(mode.levelDatas.begin(), mode.levelDatas.end());
        // The set merges equal pointers, so a level drawn twice makes it smaller than the list.
        EXPECT_EQ(distinct.size(), mode.levelDatas.size());
        for (LevelData* level : mode.levelDatas) {
            // Both upper bounds are exclusive: ID 60 lies outside the range, and so does a level
            // with maxWordsInLevel words.
            EXPECT_LT(level->ID, 60);
            EXPECT_GE(level->GetWordLength(), mode.minWordsInLevel);
            EXPECT_LT(level->GetWordLength(), mode.maxWordsInLevel);
        }
        EXPECT_EQ(s.game->GetGameMode(), GameMode::MULTIPLAYER);
        // The first level has already been started by the time PrepareMatch returns.
        EXPECT_EQ(s.mode->playedLevels.back(), mode.levelDatas.front());
        s.h->Frames(2);
    }
    EXPECT_EQ(raised, 20);
    // Each match counts as played once when it is prepared, not once per round.
    EXPECT_EQ(Stat(s, ConstValue::StatsVersusName::played), played + 20);
}

TEST(MultiplayerManager, ARangeWithTooFewLevelsStartsNothing) {
    VersusScene s;
    // No level holds 100 words.
    for (auto& m : s.manager->multiplayerModes) {
        m.minWordsInLevel = 100;
        m.maxWordsInLevel = 200;
    }
    int raised = 0;
    const float played = Stat(s, ConstValue::StatsVersusName::played);
    const std::size_t started = s.mode->playedLevels.size();
    LogCapture log;
    // A refusal must leave nothing half done: no callback, no statistic, no started level and no
    // levels left in the mode.
    EXPECT_FALSE(s.manager->PrepareMatch(0, 40, [&] { ++raised; }));
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(Stat(s, ConstValue::StatsVersusName::played), played);
    EXPECT_EQ(s.mode->playedLevels.size(), started);
    EXPECT_TRUE(s.manager->GetCurrentMultiplayerMode().levelDatas.empty());
    EXPECT_TRUE(log.Has(ww::LogLevel::Error, "the match does not start"));

    // A range of exactly enough qualifying levels is always found, however the draws fall.
    s.manager->multiplayerModes = {VersusBuilder::MatchTypes()[2]}; // three rounds of 4 to 7 words
    LevelsModeData* set = LevelDataManager::Instance()->GetLevelsNormal();
    int first = 0, qualifying = 0;
    // Walks up from level 0 to the third qualifying level and leaves first one past it, so that
    // the range holds exactly three. If levels 2, 5 and 9 qualified, first would be 10. The test
    // on words has to match the band of the match type chosen above.
    for (int id = 0; qualifying < 3; ++id) {
        const int words = set->GetLevelData(id)->GetWordLength();
        if (words >= 4 && words < 8)
            ++qualifying;
        first = id + 1;
    }
    // The callback may be empty.
    EXPECT_TRUE(s.manager->PrepareMatch(0, first, {}));
    EXPECT_EQ(s.manager->GetCurrentMultiplayerMode().levelDatas.size(), 3u);
}

TEST(MultiplayerManager, StartingAnyPlayClearsTheOpponentLeftFlag) {
    VersusScene s;
    EXPECT_FALSE(s.manager->IsBotOutRoom());
    s.manager->BotOutRoom();
    s.manager->SetReMatch(true);
    EXPECT_TRUE(s.manager->IsBotOutRoom());
    // PlayRound starts the level through GameManager and not through PrepareMatch, so clearing the
    // flag cannot depend on match preparation.
    s.PlayRound(3);
    EXPECT_FALSE(s.manager->IsBotOutRoom());
    EXPECT_TRUE(s.manager->isReMatch()); // the rematch choice is the result screen's to change
}

TEST(MultiplayerManager, EmotionsReachTheActiveDisplaysOfTheirSide) {
    VersusScene s;
    ww::Node& root = s.h->Root();
    auto& myHud = root.AddChild("myHud").AddComponent<AccountHUD>();
    auto& botHud = root.AddChild("botHud").AddComponent<AccountHUD>();
    botHud.accountType = AccountType::BOT;
    auto& hiddenBot = root.AddChild("hiddenBotHud").AddComponent<AccountHUD>();
    hiddenBot.accountType = AccountType::BOT;
    hiddenBot.GetNode().SetActive(false);
    s.manager->RegisterAccountHUD(AccountType::MY, myHud);
    s.manager->RegisterAccountHUD(AccountType::BOT, botHud);
    s.manager->RegisterAccountHUD(AccountType::BOT, hiddenBot);
    const std::string me = s.manager->GetMyAccount().accountName,
                      bot = s.manager->GetBotAccount().accountName;
    // Registering fills a display at once, in the order of the calls, and the inactive one is
    // filled too.
    EXPECT_EQ(s.calls, (std::vector<std::string>{"setup MY " + me, "setup BOT " + bot, "setup BOT " + bot}));

    std::vector<EmotionType> heard;
    ww::Connection c = MultiplayerManager::UserShowEmotionAction.Subscribe(
        [&](const EmotionData& e) { heard.push_back(e.emotionType); });
    EmotionData troll(3, "emotion_troll");
    troll.emotionType = EmotionType::Troll;
    troll.emotionSound = "opponent_fill";
    s.calls.clear();
    s.manager->ShowEmotion(AccountType::BOT, troll);
    // The hidden display is registered for the same side, yet only the active one is asked to show
    // the emotion.
    EXPECT_EQ(s.calls, (std::vector<std::string>{"emotion botHud"}));
    EXPECT_TRUE(heard.empty()); // the bot's emotions raise nothing

    s.calls.clear();
    s.manager->ShowEmotion(AccountType::MY, troll);
    // The player's own emotion also toggles the emotions panel, after the display was told; the
    // bot's leaves the panel alone.
    EXPECT_EQ(s.calls, (std::vector<std::string>{"emotion myHud", "toggle"}));
    EXPECT_EQ(heard, (std::vector<EmotionType>{EmotionType::Troll}));
}

TEST(MultiplayerManager, ChangingTheAvatarUpdatesThePlayersSideAndIsSaved) {
    VersusScene s;
    std::vector<int> shown;
    ww::Connection c = MultiplayerManager::ChangeMyAccountInforAction.Subscribe(
        [&](AccountData& a) { shown.push_back(a.avatarIndex); });
    int row = 0; // stands for the list row showing the current avatar; the double never reads it
    s.manager->GetAvatarDatas()[0].avatarItem = reinterpret_cast<AvatarItem*>(&row);
    // Avatar 0 has a row to lose its highlight and avatar 3 has none, so exactly one call is
    // logged.
    s.manager->ChangeAvatar(3);
    s.manager->ChangeAvatar(99); // not in the catalogue: nothing changes
    EXPECT_EQ(shown, std::vector<int>{3});
    EXPECT_EQ(s.calls, std::vector<std::string>{"highlight off"});
    EXPECT_EQ(s.manager->GetMyAccount().avatarData, &s.manager->GetAvatarDatas()[3]);
    EXPECT_EQ(SavedValue(s, MultiplayerManager::MY_ACCOUNT_KEY), s.manager->GetMyAccount().ToJsonText());
}
