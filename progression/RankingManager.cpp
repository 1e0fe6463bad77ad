/*
 * Carries the leaderboards from launch to season payout. Start prepares a private random generator
 * and the login time, then a coroutine sets the boards up after a short wait, hooks them to the
 * save and win events and opens the gate that Update checks. From then on Update hands the current
 * time to the boards that have a season reward and, while one is pending, retries the offer until
 * the main menu is free. The claim comes back with a board index, and the pending flag and rank
 * live in DataManager in between.
 */
#include "progression/RankingManager.h"

#include <cmath>

#include "core/ConstValue.h"
#include "core/DataManager.h"
#include "core/DateTimeData.h"
#include "core/GameManager.h"
#include "platform/DateTimeSource.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/ScreenNavigator.h"
#include "platform/Services.h"
#include "platform/SystemDateTimeSource.h"
#include "progression/GiftManager.h"
#include "progression/RankingName.h"
#include "progression/RewardRankingData.h"
#include "progression/StatsManager.h"
#include "ui/MenuScreenObj.h"
#include "ui/PopupManager.h"
#include "ui/RandomUtility.h"
#include "ui/ScrollItemsPopup.h"

RankingManager::RankingManager() = default;
RankingManager::~RankingManager() = default;

ww::DateTime RankingManager::Now() const {
    if (auto* clock = GetServices().clock)
        return clock->Now();
    static const ww::SystemDateTimeSource system;
    return system.Now();
}

void RankingManager::Start() {
    // The draws advance only this copy; the two 32-bit values fill the high and low halves of the
    // seed.
    ww::Random copy = RandomUtility::Generator();
    const std::uint64_t seed = (static_cast<std::uint64_t>(copy.NextU32()) << 32) | copy.NextU32();
    random = std::make_unique<ww::Random>(seed ^ RANDOM_STREAM);
    dateTimeUserLoginGame = std::make_unique<DateTimeData>();
    dateTimeUserLoginGame->Setup(USER_LOGIN_KEY, Now());
    StartRoutine(StartUp());
}

ww::Routine RankingManager::StartUp() {
    co_await ww::Wait(START_DELAY);
    DataManager* data = DataManager::Instance();
    GameManager* game = GameManager::TryInstance();
    const ww::DateTime now = Now();
    // Bound only after the wait, so the suspended coroutine never holds the binding; it lasts to
    // the end of the function and covers the StartUpGrowth call too.
    const ww::Random::ScopedBind draws(*random);
    statisticModesDictionary.clear();
    // The map points into the vector's elements, so adding or removing boards after this would
    // leave the pointers dangling.
    for (std::size_t i = 0; i < rankingGameModes.size(); ++i)
        statisticModesDictionary[static_cast<int>(i)] = &rankingGameModes[i];
    for (StatisticGameMode& board : rankingGameModes) {
        board.data = data;
        board.accounts = &accounts;
        board.searchText = searchText;
        board.testMode = game && game->testMode;
        board.Setup(now);
    }
    // Both subscriptions come after Setup, so no save or win reaches a board that has not been set
    // up.
    connections += DataManager::SaveDataAction.Subscribe([this] {
        for (StatisticGameMode& board : rankingGameModes)
            board.SaveData();
    });
    connections += GameManager::WinGameAction.Subscribe([this] {
        // The binding made in StartUp has ended by the time a win arrives, so the callback binds
        // the generator again.
        const ww::Random::ScopedBind bound(*random);
        for (StatisticGameMode& board : rankingGameModes)
            board.RefeshRanking();
    });
    isUpdate = true;
    StartUpGrowth();
}

// Turns the minutes since the login time into bounds for the points and makes a separate draw for
// each board. With the default divisions, 600 minutes give 600/120 = 5 and 600/60 = 10, while 90
// minutes give 0 and 1. A clock set back gives negative minutes and so 0 for both.
void RankingManager::StartUpGrowth() {
    const ww::DateTime now = Now();
    const std::int64_t seconds = now.ToUnixSeconds() - dateTimeUserLoginGame->GetDateTime().ToUnixSeconds();
    const std::int64_t minutes = seconds / 60;
    auto points = [minutes](int division) -> int {
        if (division <= 0 || minutes <= 0)
            return 0;
        // A clock set far ahead gives at most what a score can hold.
        return static_cast<int>(std::min<std::int64_t>(minutes / division, 0x7FFFFFFF));
    };
    // The larger division belongs in x, because it yields the lower bound.
    const int lo = points(divisionAutoRankingAddScore.x), hi = points(divisionAutoRankingAddScore.y);
    for (StatisticGameMode& board : rankingGameModes)
        board.UpdateScoreAllUser(RandomUtility::RandomIntHalvoEngine(lo, hi));
    // Must follow the reading of the old time above; the same now that closed this span is passed
    // on.
    dateTimeUserLoginGame->ClearDateTimeTemplate();
    dateTimeUserLoginGame->Setup(USER_LOGIN_KEY, now);
}

// Before StartUp has filled the map, a valid index is still answered straight from the vector; any
// other index gives null, which callers have to check.
StatisticGameMode* RankingManager::GetCurrentStatisticMode(int index) {
    auto it = statisticModesDictionary.find(index);
    if (it != statisticModesDictionary.end())
        return it->second;
    return index >= 0 && index < static_cast<int>(rankingGameModes.size())
               ? &rankingGameModes[static_cast<std::size_t>(index)]
               : nullptr;
}

// A score name other than these two, or a missing manager, counts as 0. The versus wins are
// rounded down, so 12.7 would become 12.
int RankingManager::GetMyScore(const std::string& scoreStatisticName) const {
    if (scoreStatisticName == ConstValue::RankingScoreName::levelMaxNormalMode) {
        const GameManager* game = GameManager::TryInstance();
        return game ? game->GetLastLevelMax() : 0;
    }
    if (scoreStatisticName == ConstValue::RankingScoreName::winVersus) {
        const StatsManager* stats = StatsManager::TryInstance();
        return stats ? static_cast<int>(std::floor(
                           stats->GetStatsValue(std::string(ConstValue::StatsVersusName::winSeason))))
                     : 0;
    }
    return 0;
}

// A name that is empty after cleaning, such as one of spaces only, is replaced by the text for
// "you"; without searchText it stays empty.
std::string RankingManager::MyName() const {
    const std::string name = accounts.myName ? RankingName::Clean(accounts.myName()) : std::string();
    return name.empty() && searchText ? searchText("you") : name;
}

int RankingManager::MyAvatarIndex() const {
    return accounts.myAvatarIndex ? std::max(0, accounts.myAvatarIndex()) : 0;
}

std::vector<UserRanking> RankingManager::GetUserListShow(int index) const {
    // The cast is needed only because the lookup is not const; it changes neither the map nor the
    // boards.
    auto* self = const_cast<RankingManager*>(this);
    const StatisticGameMode* board = self->GetCurrentStatisticMode(index);
    if (!board)
        return {};
    return board->GetUserListShow(GetMyScore(board->scoreStatisticName), MyName(), MyAvatarIndex());
}

void RankingManager::OnEventRewardListPopup(int rankingMode) {
    StatisticGameMode* board = GetCurrentStatisticMode(rankingMode);
    auto* popups = PopUpFrameWork::PopupManager::TryInstance();
    if (!board || !popups)
        return;
    ScrollItemsOffer offer;
    offer.datas = ScrollRectFrameWork::ScrollItemPools::GetBaseScrollDataList(board->GetRewardRankingDatas());
    offer.expandItem = 0;
    popups->Show(REWARD_LIST_POPUP, offer);
}

void RankingManager::Update(float) {
    if (!isUpdate)
        return;
    const ww::DateTime now = Now();
    const ww::Random::ScopedBind draws(*random);
    for (StatisticGameMode& board : rankingGameModes) {
        if (!board.IsSeasonReward())
            continue;
        if (board.IsEarnRewardSeason())
            CheckSeasonReward(board);
        board.UpdateTimeSeasonReward(now);
    }
}

// A rank of 0 means "not fixed yet" to CheckSeasonReward. Nothing is saved here, so each caller
// must save afterwards.
void RankingManager::ClearReward(StatisticGameMode& board) {
    DataManager* data = board.data;
    data->SetBool(board.KeyEarnRewardSeason(), false);
    data->SetInt(board.KeyRankSeason(), 0);
}

// Runs again every frame while the reward is pending, so returning early merely postpones the
// offer. The navigator is searched for until one is found, then kept.
void RankingManager::CheckSeasonReward(StatisticGameMode& board) {
    if (!navigator) {
        std::vector<ww::ScreenNavigator*> found;
        GetScene().Root().GetComponentsInChildren(found, true);
        navigator = found.empty() ? nullptr : found.front();
    }
    auto* popups = PopUpFrameWork::PopupManager::TryInstance();
    if (!navigator || navigator->CurrentScreenId() != MenuScreenObj::SCREEN_ID || !popups ||
        popups->IsPopupOpen())
        return;
    DataManager* data = board.data;
    int rank = data->HasKey(board.KeyRankSeason()) ? data->GetInt(board.KeyRankSeason()) : 0;
    // The rank has to be taken before the score is reset, or it would be worked out from 0. It is
    // stored as at least 1, because a stored 0 would make the next check rank the player again
    // with the reset score.
    if (rank <= 0) {
        // The rank is fixed once, and the season score reset with it; both reach the disk together.
        rank = board.SeachUserRank(GetMyScore(board.scoreStatisticName));
        if (auto* stats = StatsManager::TryInstance())
            stats->ResetMainScoreRanking(board.scoreStatisticName, 0);
        data->SetInt(board.KeyRankSeason(), std::max(1, rank));
        data->SaveDataInBackground();
    }
    // A negative reward stands for "none", both for ranks past the shown count and for missing
    // rows; a reward of 0 is still offered.
    const int reward = rank <= ConstValue::LEADER_BOARD_SHOW_COUNT ? board.GetRewardValue(rank) : -1;
    if (reward < 0) {
        if (rank <= ConstValue::LEADER_BOARD_SHOW_COUNT)
            ww::Log::Warn("[RankingManager] No season reward for rank " + std::to_string(rank) + " of \"" +
                          board.keyTemplate + "\"; the season ends without one.");
        // Without this the same check would repeat on every frame spent in the menu.
        ClearReward(board);
        data->SaveDataInBackground();
        return;
    }
    // The subtraction holds only for a board that is an element of rankingGameModes; the second
    // one gives 1. The claim captures this index and looks the board up again when it is pressed.
    const int index = static_cast<int>(&board - rankingGameModes.data());
    RewardRankingOffer offer;
    offer.rank = rank;
    offer.reward = reward;
    offer.claim = [this, index, reward] { Claim(index, reward); };
    if (!popups->Show(REWARD_POPUP, offer))
        Claim(index, reward); // no popup to show it in: paid at once
}

// The popups are closed even when nothing is left to pay. The flag is cleared before the gift is
// granted, so a repeated call stops at the check above it, and the save comes last to take in both
// changes.
void RankingManager::Claim(int index, int reward) {
    StatisticGameMode* board = GetCurrentStatisticMode(index);
    if (auto* popups = PopUpFrameWork::PopupManager::TryInstance())
        popups->HideAllPopUpActive();
    if (!board || !board->IsEarnRewardSeason())
        return; // paid already
    ClearReward(*board);
    if (auto* gifts = GiftManager::TryInstance())
        gifts->EarnGiftReward(GiftManager::GIFT_GOLD, false, reward, nullptr);
    else
        ww::Log::Warn("[RankingManager] No reward dispatcher; the season reward is not paid.");
    board->data->SaveDataInBackground();
}
