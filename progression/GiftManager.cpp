/*
 * Pays rewards with a flying animation and keeps the daily wheel's next gift time, spin counter
 * and waiting prize in the saved data. EarnGiftReward puts the optional video in front of
 * EarnGiftID, which sends gold and lives to a wallet and boosters to EarnBooster. Boosters wait in
 * flights until their animation lands them, or until LandBoosters does so early on pause or quit.
 * Start launches a coroutine that deals with a leftover prize before the daily check may open the
 * wheel. Without a DataManager, reads fall back to defaults and writes are skipped.
 */
#include "progression/GiftManager.h"

#include <algorithm>
#include <string>

#include "core/DataManager.h"
#include "platform/DateTimeSource.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/ParticleBurst.h"
#include "platform/RectTransform.h"
#include "platform/Services.h"
#include "progression/GoldResource.h"
#include "progression/LifeResource.h"
#include "services/AdvertisementsManager.h"
#include "ui/AnimationUtility.h"
#include "ui/PopupManager.h"

// NONE also comes back for gold and lives, so a caller must rule out those two ids before reading
// NONE as "grants nothing", as PayPendingPrize does.
BoosterType GiftManager::BoosterOfGift(int id) {
    switch (id) {
    case GIFT_MAGNIFIER:
        return BoosterType::MAGNIFIER;
    case GIFT_HINT:
        return BoosterType::HINT;
    case GIFT_MAGIC:
        return BoosterType::MAGIC;
    default:
        return BoosterType::NONE;
    }
}

void GiftManager::EarnGiftReward(int id, bool earnX2, int value, ww::RectTransform* startPoint,
                                 std::function<void(bool watched)> settled) {
    if (!earnX2) {
        EarnGiftID(id, false, value, startPoint);
        if (settled)
            settled(true);
        return;
    }
    auto* ads = AdvertisementsManager::TryInstance();
    if (!ads) {
        // No video can play, so the doubled reward is not paid.
        ww::Log::Warn("[GiftManager] No advertising to play the video of a doubled reward; nothing is paid.");
        if (settled)
            settled(false);
        return;
    }
    // startPoint is captured as a bare pointer and used only once the video has ended, so it must
    // stay alive until then. Both callbacks hold their own copy of settled.
    ads->ShowRewardVideo(
        [this, id, value, startPoint, settled] {
            EarnGiftID(id, true, value, startPoint);
            if (settled)
                settled(true);
        },
        [settled] {
            if (settled)
                settled(false);
        });
}

// False tells PayPendingPrize that the prize was not handed out. A float holds whole numbers
// exactly up to 16777216, so the largest wheel prize, 100000, doubles to exactly 200000.
bool GiftManager::EarnGiftID(int id, bool earnX2, int reward, ww::RectTransform* startPoint) {
    // Doubling in floating point: a huge value must not overflow an int.
    const float amount = static_cast<float>(reward) * (earnX2 ? 2.f : 1.f);
    if (id == GIFT_GOLD || id == GIFT_LIFE) {
        // The cast gives both branches a common type; GoldResource* and LifeResource* do not
        // convert to each other.
        BaseResource* wallet = id == GIFT_GOLD ? static_cast<BaseResource*>(Gold()) : Life();
        if (!wallet) {
            ww::Log::Warn("[GiftManager] No wallet for reward " + std::to_string(id) + "; nothing is paid.");
            return false;
        }
        wallet->EarnReward(amount, id == GIFT_GOLD ? GOLD_ICONS : LIFE_ICONS, startPoint, ICON_SPACING);
        return true;
    }
    const BoosterType booster = BoosterOfGift(id);
    if (booster == BoosterType::NONE) {
        ww::Log::Info("[GiftManager] Reward " + std::to_string(id) + " grants nothing.");
        return false;
    }
    // The reward value plays no part here: a booster prize with value 5 still gives 1, or 2 when
    // doubled.
    return EarnBooster(booster, earnX2 ? 2 : 1, startPoint);
}

// True means the boosters are on their way, not that the stocks have grown; that happens in land,
// after 0.2 + 0.5 = 0.7 seconds or earlier through LandBoosters.
bool GiftManager::EarnBooster(BoosterType type, int amount, ww::RectTransform* startPoint) {
    if (!addBooster) {
        ww::Log::Warn("[GiftManager] No booster stocks registered; the booster reward is not paid.");
        return false;
    }
    // The flight is remembered until it lands, so a game closed meanwhile still adds the boosters.
    const unsigned id = nextFlight++;
    flights.push_back({id, type, amount});
    auto land = [this, id] {
        // Looked up by id, because other flights may have landed meanwhile and shifted the
        // positions in the vector.
        auto it =
            std::find_if(flights.begin(), flights.end(), [id](const BoosterFlight& f) { return f.id == id; });
        if (it == flights.end())
            return; // landed already
        // Copied first, since erase invalidates the iterator. The entry is gone before addBooster
        // runs, so the same flight cannot be added twice.
        const BoosterFlight flight = *it;
        flights.erase(it);
        if (addBooster)
            addBooster(flight.type, flight.amount);
        // All flights share one effect node, so it is hidden only when the last one lands; with
        // two in the air, the first landing leaves it visible.
        if (effectEarnBooster && flights.empty())
            effectEarnBooster->GetNode().SetActive(false);
    };
    if (!effectEarnBooster) {
        Delay(BOOSTER_FLIGHT_DELAY + BOOSTER_FLIGHT_SECONDS, land);
        return true;
    }
    ww::Node& effect = effectEarnBooster->GetNode();
    effect.SetActive(true);
    effectEarnBooster->Play();
    if (startPoint)
        effect.Rect().SetWorldPosition(startPoint->WorldPosition());
    // Without a target the effect moves to where it already is, so land still runs after the usual
    // time.
    const ww::Vec2 to = pointEarnBooster ? pointEarnBooster->WorldPosition() : effect.Rect().WorldPosition();
    AnimationUtility::MoveRectTransform(effect, to, BOOSTER_FLIGHT_SECONDS, BOOSTER_FLIGHT_DELAY, land);
    return true;
}

// The list is emptied before any booster is added, so a landing callback that fires later no
// longer finds its id and adds nothing.
void GiftManager::LandBoosters() {
    auto landing = std::move(flights);
    flights.clear();
    for (const BoosterFlight& f : landing)
        if (addBooster)
            addBooster(f.type, f.amount);
    if (!landing.empty() && effectEarnBooster)
        effectEarnBooster->GetNode().SetActive(false);
}

void GiftManager::OnPause(bool paused) {
    if (paused)
        LandBoosters();
}

void GiftManager::OnQuit() {
    // With nothing in the air the stocks have not changed here, so no second record write is
    // needed.
    if (flights.empty())
        return;
    LandBoosters();
    // The store wrote its record before this component heard of the quit: write it again.
    if (auto* data = DataManager::TryInstance())
        data->SaveData();
}

void GiftManager::Start() {
    StartRoutine(DailyGiftRoutine());
}

// The prize comes first because paying it may start a booster flight; the last step then sees a
// non-empty flights and leaves the effect visible.
ww::Routine GiftManager::DailyGiftRoutine() {
    co_await ww::Wait(DAILY_CHECK_DELAY);
    if (GetPendingPrize()) {
        ww::Log::Info("[GiftManager] A wheel prize of the last run was not paid; it is paid now.");
        PayPendingPrize(false, nullptr);
    }
    if (openDailyGiftOnStart && DailyCheck()) {
        if (auto* popups = PopUpFrameWork::PopupManager::TryInstance()) {
            ww::Log::Info("[GiftManager] The daily gift is due: the wheel opens.");
            popups->Show(GIFT_POPUP);
        }
    }
    if (effectEarnBooster && flights.empty())
        effectEarnBooster->GetNode().SetActive(false);
}

ww::DateTime GiftManager::Now() const {
    if (auto* clock = GetServices().clock)
        return clock->Now();
    return {};
}

namespace {
// The order must match the year-to-second arrays in GetDateGift and SetNextDailyGift, which are
// paired with these keys by index.
constexpr const char* GIFT_KEYS[] = {"yearGift", "monthGift",  "dayGift",
                                     "hourGift", "minuteGift", "secondGift"};
} // namespace

// Each key has its own default, so a partly stored time is mixed with parts of yesterday's moment
// and must still pass the date check below.
ww::DateTime GiftManager::GetDateGift() {
    const ww::DateTime fallback = Now().AddDays(-1);
    auto* data = DataManager::TryInstance();
    if (!data)
        return fallback;
    const int defaults[] = {fallback.year, fallback.month,  fallback.day,
                            fallback.hour, fallback.minute, fallback.second};
    int parts[6];
    for (int i = 0; i < 6; ++i)
        parts[i] = data->GetInt(GIFT_KEYS[i], defaults[i]);
    const ww::DateTime t{parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]};
    // The month is tested before DaysInMonth is called with it. Month 4 with day 31 fails on the
    // day, and month 13 never reaches that call.
    const bool real = t.year >= MIN_GIFT_YEAR && t.year <= MAX_GIFT_YEAR && t.month >= 1 && t.month <= 12 &&
                      t.day >= 1 && t.day <= ww::DateTime::DaysInMonth(t.year, t.month) && t.hour >= 0 &&
                      t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 && t.second <= 59;
    if (real)
        return t;
    ww::Log::Warn("[GiftManager] The saved next daily gift time " + t.ToIso() +
                  " is no date; it is rebuilt as due now.");
    for (int i = 0; i < 6; ++i)
        data->SetInt(GIFT_KEYS[i], defaults[i]);
    return fallback;
}

// The day counts from the moment of the call, not from midnight. The keys are only set here; no
// save is started.
void GiftManager::SetNextDailyGift() {
    auto* data = DataManager::TryInstance();
    if (!data)
        return;
    const ww::DateTime t = Now().AddDays(1);
    const int parts[] = {t.year, t.month, t.day, t.hour, t.minute, t.second};
    for (int i = 0; i < 6; ++i)
        data->SetInt(GIFT_KEYS[i], parts[i]);
}

// The exact stored second already counts as due. Asking can also write, because GetDateGift
// repairs a time that is no date.
bool GiftManager::IsDailyGiftDue() {
    return Now() >= GetDateGift();
}

// The next gift time is left alone, so until SetNextDailyGift moves it, a further call is due
// again and zeroes the counter again.
bool GiftManager::DailyCheck() {
    if (!IsDailyGiftDue())
        return false;
    if (auto* data = DataManager::TryInstance()) {
        data->SetInt(SPIN_COUNT_KEY, 0);
        data->SaveDataInBackground();
    }
    return true;
}

// With total 3, a saved 2 is returned as it is, while a saved 7 or -1 becomes 3 and is written
// back.
int GiftManager::SpinCount(int total) {
    auto* data = DataManager::TryInstance();
    if (!data)
        return 0;
    const int count = data->GetInt(SPIN_COUNT_KEY, 0);
    if (count >= 0 && count <= total)
        return count;
    ww::Log::Warn("[GiftManager] The saved spin count " + std::to_string(count) + " is out of range 0.." +
                  std::to_string(total) + "; rebuilt as " + std::to_string(total) + " (no spin left today).");
    data->SetInt(SPIN_COUNT_KEY, total);
    return total;
}

std::optional<GiftManager::PendingPrize> GiftManager::GetPendingPrize() {
    auto* data = DataManager::TryInstance();
    if (!data || !data->HasKey(PENDING_PRIZE_ID))
        return std::nullopt;
    const int id = data->GetInt(PENDING_PRIZE_ID, -1);
    if (id < 0)
        return std::nullopt;
    const int value = data->GetInt(PENDING_PRIZE_VALUE, 0);
    // Id 3 passes this range check although it grants nothing; PayPendingPrize sorts that case
    // out.
    if (id > GIFT_LIFE || value < 0 || value > MAX_PRIZE_VALUE) {
        ww::Log::Warn("[GiftManager] The saved wheel prize (" + std::to_string(id) + ", " +
                      std::to_string(value) + ") is out of range; it is dropped.");
        ClearPendingPrize();
        return std::nullopt;
    }
    return PendingPrize{id, value};
}

void GiftManager::SetPendingPrize(int rewardID, int reward) {
    auto* data = DataManager::TryInstance();
    if (!data)
        return;
    // An id above 5 is stored as 6, just outside the valid range, so GetPendingPrize drops it
    // instead of paying some other reward.
    data->SetInt(PENDING_PRIZE_ID, std::clamp(rewardID, 0, GIFT_LIFE + 1));
    data->SetInt(PENDING_PRIZE_VALUE, std::clamp(reward, 0, MAX_PRIZE_VALUE));
    data->SaveDataInBackground();
}

void GiftManager::ClearPendingPrize() {
    if (auto* data = DataManager::TryInstance()) {
        data->SetInt(PENDING_PRIZE_ID, -1);
        data->SetInt(PENDING_PRIZE_VALUE, 0);
    }
}

bool GiftManager::PayPendingPrize(bool earnX2, ww::RectTransform* startPoint) {
    // This is a copy, so the prize can still be paid or put back after the saved keys are cleared.
    const std::optional<PendingPrize> prize = GetPendingPrize();
    if (!prize)
        return false;
    // Cleared before the grant: the grant's own save (the wallet's, at once) writes both together.
    ClearPendingPrize();
    // Gold and lives save at once; boosters save when they land (or when the game closes, LandBoosters),
    // so until then the record on disk still holds the prize and a killed game pays it next time.
    if (EarnGiftID(prize->rewardID, earnX2, prize->reward, startPoint))
        return true;
    // Separates the two reasons for a failed grant. Id 3 can never be paid, so it stays cleared
    // and that is saved; gold without a wallet could be paid later, so it goes back.
    const bool grantsNothing = BoosterOfGift(prize->rewardID) == BoosterType::NONE &&
                               prize->rewardID != GIFT_GOLD && prize->rewardID != GIFT_LIFE;
    if (grantsNothing) {
        if (auto* data = DataManager::TryInstance())
            data->SaveDataInBackground();
        return false;
    }
    // Nobody could take it now (no wallet or stocks): it keeps waiting for the next start.
    SetPendingPrize(prize->rewardID, prize->reward);
    return false;
}
