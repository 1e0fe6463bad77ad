/*
 * Runs a leaderboard's crowd and season cycle on top of the save store. Setup builds the key
 * prefix, settles the season date and only then loads or creates the users, sorts them and stores
 * them. Later calls to UpdateTimeSeasonReward compare the clock with the season end and pass to
 * EndSeason once it is reached. Score updates go through AddScore and finish with Sort, because
 * the rank and list queries walk the users from the front and rely on that order. Updated scores
 * stay in memory until SaveData encodes them into the store.
 */
#include "progression/StatisticGameMode.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <unordered_set>

#include "core/DataManager.h"
#include "core/DateTimeData.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "progression/RankingAccounts.h"
#include "progression/RankingName.h"
#include "ui/RandomUtility.h"

namespace {

// Folds case for comparing names. The cast to unsigned char is needed because tolower is undefined
// for negative char values.
std::string Lower(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Keeps the date and replaces the time, forcing each part into range: an hour of 24 becomes 23.
ww::DateTime AtTime(ww::DateTime day, int hour, int minute, int second) {
    day.hour = std::clamp(hour, 0, 23);
    day.minute = std::clamp(minute, 0, 59);
    day.second = std::clamp(second, 0, 59);
    return day;
}

} // namespace

// These are defaulted here, not in the header, because the unique_ptr member needs DateTimeData to
// be a complete type when it is destroyed.
StatisticGameMode::StatisticGameMode() = default;
StatisticGameMode::~StatisticGameMode() = default;
StatisticGameMode::StatisticGameMode(StatisticGameMode&&) noexcept = default;
StatisticGameMode& StatisticGameMode::operator=(StatisticGameMode&&) noexcept = default;

void StatisticGameMode::Setup(const ww::DateTime& now) {
    // Comes first, since every store key is derived from this prefix.
    keyTemplate = statisticName + "_statistic_" + scoreStatisticName;
    if (IsSeasonReward()) {
        SetDateSeasonReward(now);
        // A season never runs longer than one season from now: a saved end further away means the
        // device's clock was set back, and the season would otherwise wait for the old date.
        const ww::DateTime longest = NextSeasonEnd(now);
        if (dateSeasonReward->GetDateTime() > longest) {
            ww::Log::Warn("[RankingManager] The season end of \"" + KeyDateTime() + "\" (" +
                          dateSeasonReward->GetDateTime().ToIso() +
                          ") lies more than a season ahead; it is " + longest.ToIso() + " instead.");
            dateSeasonReward->ClearDateTimeTemplate();
            dateSeasonReward->Setup(KeyDateTime(), longest);
        }
        // Must run before LoadUsers: a season that ended while the game was closed empties the
        // leaderboard key here, so the load makes a new crowd.
        UpdateTimeSeasonReward(now);
    }
    LoadUsers();
    Sort();
    SaveData();
}

void StatisticGameMode::SetDateSeasonReward(const ww::DateTime& now) {
    if (!dateSeasonReward)
        dateSeasonReward = std::make_unique<DateTimeData>();
    dateSeasonReward->Setup(KeyDateTime(), NextSeasonEnd(now));
}

ww::DateTime StatisticGameMode::NextSeasonEnd(const ww::DateTime& now) const {
    // Test seasons last ten minutes, whatever the reset frequency.
    if (testMode)
        return now.AddSeconds(10 * 60);
    switch (resetFrequencyType) {
    case ResetFrequencyType::Day:
        return AtTime(now.AddDays(1), hourEarnReward, minuteEarnReward, secondEarnReward);
    case ResetFrequencyType::Week: {
        // Days until the reward weekday; the extra + 7 keeps the remainder from going negative.
        // From Wednesday (3) to Monday (1): -2 becomes 5 days. On the reward day itself the result
        // is 0, which turns into a full week, even before the reward hour.
        int d = ((dayReward - now.DayOfWeek()) % 7 + 7) % 7;
        if (d == 0)
            d = 7;
        return AtTime(now.AddDays(d), hourEarnReward, minuteEarnReward, secondEarnReward);
    }
    case ResetFrequencyType::Month: {
        // Monthly seasons end on the first of the next month. Setting the day to 1 also avoids
        // dates such as 31 February, and December rolls over into January of the next year.
        ww::DateTime first = now;
        first.day = 1;
        first.month = now.month == 12 ? 1 : now.month + 1;
        first.year = now.month == 12 ? now.year + 1 : now.year;
        return AtTime(first, hourEarnReward, minuteEarnReward, secondEarnReward);
    }
    case ResetFrequencyType::None:
        break;
    }
    return now;
}

ww::DateTime StatisticGameMode::SeasonEnd() const {
    return dateSeasonReward ? dateSeasonReward->GetDateTime() : ww::DateTime{};
}

// A missing key counts as no reward owed.
bool StatisticGameMode::IsEarnRewardSeason() const {
    return IsSeasonReward() && data && data->HasKey(KeyEarnRewardSeason()) &&
           data->GetBool(KeyEarnRewardSeason());
}

// Seconds are dropped and a past end counts as zero: 191820 seconds left gives 2D 5H 17M, and 59
// seconds already reads 0D 0H 0M.
std::string StatisticGameMode::CountdownText(const ww::DateTime& now) const {
    const std::int64_t remaining =
        std::max<std::int64_t>(0, SeasonEnd().ToUnixSeconds() - now.ToUnixSeconds());
    auto text = [this](const char* key, const char* fallback) {
        return searchText ? searchText(key) : std::string(fallback);
    };
    const std::string title =
        searchText ? searchText(seasonRewardLocalizationName) : seasonRewardLocalizationName;
    return title + " : " + std::to_string(remaining / 86400) + text("dayshort", "D") + " " +
           std::to_string(remaining % 86400 / 3600) + text("hourshort", "H") + " " +
           std::to_string(remaining % 3600 / 60) + text("minuteshort", "M");
}

void StatisticGameMode::UpdateTimeSeasonReward(const ww::DateTime& now) {
    if (!IsSeasonReward() || !dateSeasonReward)
        return;
    const std::int64_t remaining = SeasonEnd().ToUnixSeconds() - now.ToUnixSeconds();
    if (!seasonEndRewardText.empty()) {
        std::string shown = CountdownText(now);
        // Labels are written only when the visible text changes, which is at most about once a
        // minute while the clock runs normally.
        if (shown != shownCountdown) {
            shownCountdown = std::move(shown);
            for (ww::Text* label : seasonEndRewardText)
                if (label)
                    label->text = shownCountdown;
        }
    }
    if (remaining <= 0)
        EndSeason(now);
}

void StatisticGameMode::EndSeason(const ww::DateTime& now) {
    ww::Log::Info("[RankingManager] The season of \"" + keyTemplate + "\" ended at " + SeasonEnd().ToIso() +
                  ".");
    // Makes the next UpdateScoreAllUser call skip its change, so the new crowd keeps its starting
    // scores once.
    resetSeasonReward = true;
    // The old end is cleared before SetDateSeasonReward sets up the next one under the same key.
    dateSeasonReward->ClearDateTimeTemplate();
    if (data) {
        data->SetString(KeyLeaderBoard(), "");
        data->SetBool(KeyEarnRewardSeason(), true);
    }
    SetDateSeasonReward(now);
    // During set-up the load that follows makes the new crowd from the emptied key.
    if (!users.empty()) {
        CreateUsers();
        Sort();
        if (data)
            data->SetString(KeyLeaderBoard(), UserRanking::EncodeList(users));
    }
    // The reward owed reaches the disk at once.
    if (data)
        data->SaveDataInBackground();
}

void StatisticGameMode::LoadUsers() {
    const std::string key = KeyLeaderBoard();
    const std::string saved = data ? data->GetString(key, "") : std::string();
    if (!saved.empty()) {
        std::vector<UserRanking> decoded;
        std::string error;
        // A list that decodes but holds fewer users than the board shows is rejected as well, and
        // so is an empty one.
        if (UserRanking::DecodeList(saved, decoded, &error) &&
            decoded.size() >= static_cast<std::size_t>(std::max(0, totalUsersShow)) && !decoded.empty()) {
            users = std::move(decoded);
            for (UserRanking& u : users)
                u.visibleHighLight = false;
            return;
        }
        if (error.empty())
            error = std::to_string(decoded.size()) + " users, fewer than the " +
                    std::to_string(totalUsersShow) + " shown";
        // The store pointer needs no check here, because a non-empty saved string can only have
        // come from it.
        const std::string copy = data->KeepBrokenValue(key);
        ww::Log::Warn(
            "[RankingManager] Saved \"" + key + "\" cannot be read (" + error + "); a new crowd is made" +
            (copy.empty() ? std::string(".") : " (the saved record is kept under \"" + copy + "\")."));
    }
    CreateUsers(); // written sorted at the end of the set-up
}

void StatisticGameMode::CreateUsers() {
    users.clear();
    if (!accounts || !accounts->createUser) {
        ww::Log::Warn("[RankingManager] No invented users can be made; the board \"" + keyTemplate +
                      "\" is not built.");
        return;
    }
    const int languages = accounts->languageCount ? std::max(1, accounts->languageCount()) : 1;
    const int wanted = std::max(0, totalUsersCreate);
    // Holds lower-case names, so "Anna" and "anna" count as the same user.
    std::unordered_set<std::string> names;
    // The draw limit guarantees an end when the name source is too small: 150 wanted users allow
    // 3000 draws. Empty and repeated names use up a draw without adding a user.
    for (int draws = 0; static_cast<int>(users.size()) < wanted && draws < wanted * DRAWS_PER_USER; ++draws) {
        const RankingUser made = accounts->createUser(RandomUtility::RandomIntHalvoEngine(0, languages));
        const std::string name = RankingName::Clean(made.name);
        if (name.empty() || !names.insert(Lower(name)).second)
            continue;
        UserRanking u;
        u.userName = name;
        u.avatarIndex = std::max(0, made.avatarIndex);
        u.userScore = RandomUtility::RandomIntHalvoEngine(minScoreBegin, maxScoreBegin);
        users.push_back(std::move(u));
    }
    if (static_cast<int>(users.size()) < wanted)
        ww::Log::Warn("[RankingManager] Only " + std::to_string(users.size()) +
                      " distinct names for the board \"" + keyTemplate + "\" of " + std::to_string(wanted) +
                      ".");
}

// An empty crowd is not written, so a failed creation leaves the stored value as it was.
void StatisticGameMode::SaveData() {
    if (data && !users.empty())
        data->SetString(KeyLeaderBoard(), UserRanking::EncodeList(users));
}

// Adds in 64 bits so that the sum cannot overflow before it is clamped to the int range. A
// negative limitScore means no cap; with a cap of 100, 95 plus 10 gives 100.
void StatisticGameMode::AddScore(UserRanking& user, int value) const {
    long long score = static_cast<long long>(user.userScore) + value;
    score = std::clamp<long long>(score, INT_MIN, INT_MAX);
    if (limitScore >= 0 && score >= limitScore)
        score = limitScore;
    user.userScore = static_cast<int>(score);
}

void StatisticGameMode::UpdateScoreAllUser(int value) {
    if (resetSeasonReward) {
        resetSeasonReward = false;
        return;
    }
    for (UserRanking& u : users)
        AddScore(u, value);
    Sort();
}

// Picks the users first, then gives each a gain from the first band that covers their score and
// also passes its own chance. A band that fails its chance lets the next one try; if none passes,
// the gain is 0.
void StatisticGameMode::RefeshRanking() {
    const std::size_t count = std::min(users.size(), static_cast<std::size_t>(std::max(0, totalUsersCreate)));
    std::vector<std::size_t> selected;
    for (std::size_t i = 0; i < count; ++i)
        if (percentageGetAccount.CanAdd())
            selected.push_back(i);
    for (std::size_t i : selected) {
        UserRanking& u = users[i];
        int gain = 0;
        for (const RandomPercentage& band : percentagesAddScore)
            if (band.InRange(u.userScore) && band.CanAdd()) {
                gain = band.GetScoreIntAdd();
                break;
            }
        AddScore(u, gain);
    }
    Sort();
}

// The sort is stable, so users with equal scores keep their relative order between updates.
void StatisticGameMode::Sort() {
    if (aggregationMethodType == AggregationMethodType::minimum_lowest_value)
        std::stable_sort(users.begin(), users.end(), [](const UserRanking& a, const UserRanking& b) {
            return a.userScore < b.userScore;
        });
    else
        std::stable_sort(users.begin(), users.end(), [](const UserRanking& a, const UserRanking& b) {
            return a.userScore > b.userScore;
        });
}

namespace {

// The player stands ahead of a user whose score is no better than theirs.
bool Ahead(AggregationMethodType order, int myScore, int userScore) {
    return order == AggregationMethodType::minimum_lowest_value ? userScore >= myScore : userScore <= myScore;
}

} // namespace

// Ranks start at 1 and ties favour the player: with 90, 80, 70 sorted highest first, a score of 80
// ranks 2. A score behind the whole crowd gets totalUsersCreate.
int StatisticGameMode::SeachUserRank(int score) const {
    for (std::size_t i = 0; i < users.size(); ++i)
        if (Ahead(aggregationMethodType, score, users[i].userScore))
            return static_cast<int>(i) + 1;
    return totalUsersCreate;
}

// The player replaces the first user they stand ahead of instead of pushing the rest down, so the
// list keeps its length and the row matches SeachUserRank. With a score behind every shown user,
// the player does not appear. The rows are copies, so the stored crowd is unchanged.
std::vector<UserRanking> StatisticGameMode::GetUserListShow(int myScore, const std::string& myName,
                                                            int myAvatarIndex) const {
    const std::size_t shown = std::min(users.size(), static_cast<std::size_t>(std::max(0, totalUsersShow)));
    std::vector<UserRanking> out;
    out.reserve(shown);
    bool placed = false;
    for (std::size_t i = 0; i < shown; ++i) {
        UserRanking row = users[i];
        row.visibleHighLight = false;
        if (!placed && Ahead(aggregationMethodType, myScore, row.userScore)) {
            placed = true;
            row.userName = myName;
            row.avatarIndex = myAvatarIndex;
            row.userScore = myScore;
            row.visibleHighLight = true;
        }
        out.push_back(std::move(row));
    }
    return out;
}

// The first matching row wins, so row order matters where ranges overlap. -1 means the rank earns
// nothing, as distinct from a row that pays 0.
int StatisticGameMode::GetRewardValue(int rank) const {
    for (const RewardRankingData& row : rewardRankingDatas)
        if (row.CanEarnReward(rank))
            return row.resourceReward;
    return -1;
}
