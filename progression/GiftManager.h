#pragma once
// The one dispatcher of every reward paid with a flying animation. Reward ids: 0 gold (the value,
// doubled with the video option; 3 coins), 1 magnifier, 2 hint, 4 magic wand (1 booster, 2 doubled,
// whatever the value; a booster flight), 5 lives (the value, doubled; 1 icon); 3 and anything else
// grant nothing. A doubled reward through EarnGiftReward plays a rewarded video first and pays only when
// it was watched to the end; a caller that offers the reward again after a missed video learns of it
// through the optional settled callback. Gold and lives go to the wallet components linked here, or else to
// those the play controller holds; boosters go to whoever registered addBooster (the booster stocks, which
// live in a later layer). It keeps no wallet state of its own.
//
// It also keeps the daily gift wheel's gift list and the time of the next daily gift: at start-up it
// pays a wheel prize that a closed game left unpaid, then (when openDailyGiftOnStart is set) runs the
// daily check that opens the wheel "gift". The next gift time is six whole-number keys of local time;
// the wheel's prize waiting to be paid is two keys (PENDING_PRIZE_ID, PENDING_PRIZE_VALUE) written
// the moment a spin stops and cleared in the same record write that pays it, so a prize is paid once.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/BoosterType.h"
#include "core/SingletonComponent.h"
#include "platform/DateTime.h"
#include "platform/Routine.h"
#include "progression/DailyGiftData.h"

namespace ww {
class ParticleBurst;
class RectTransform;
} // namespace ww
class GoldResource;
class LifeResource;

class GiftManager : public SingletonComponent<GiftManager> {
public:
    static constexpr int GIFT_GOLD = 0;
    static constexpr int GIFT_MAGNIFIER = 1;
    static constexpr int GIFT_HINT = 2;
    static constexpr int GIFT_MAGIC = 4;
    static constexpr int GIFT_LIFE = 5;
    static constexpr int GOLD_ICONS = 3;
    static constexpr int LIFE_ICONS = 1;
    static constexpr float ICON_SPACING = 0.04f;
    static constexpr float BOOSTER_FLIGHT_DELAY = 0.2f;
    static constexpr float BOOSTER_FLIGHT_SECONDS = 0.5f;
    static constexpr float DAILY_CHECK_DELAY = 0.06f;
    static constexpr const char* GIFT_POPUP = "gift";
    static constexpr const char* SPIN_COUNT_KEY = "spinluckywheelads";
    static constexpr const char* PENDING_PRIZE_ID = "giftWheelPrizeID"; // -1: nothing waits
    static constexpr const char* PENDING_PRIZE_VALUE = "giftWheelPrizeValue";
    static constexpr int MAX_PRIZE_VALUE = 100000; // a larger saved prize is not ours: dropped
    static constexpr int MIN_GIFT_YEAR = 1000, MAX_GIFT_YEAR = 9999;

    ww::ParticleBurst* effectEarnBooster = nullptr; // the flying booster
    ww::RectTransform* pointEarnBooster = nullptr;  // where boosters fly to
    GoldResource* goldResource = nullptr;           // where gold rewards go (none: not paid)
    LifeResource* lifeResource = nullptr;           // where life rewards go (none: not paid)
    // Adds boosters to the stocks; registered by the boosters. Unset: booster rewards are not paid.
    std::function<void(BoosterType type, int amount)> addBooster;

    // The daily wheel's gifts (shuffled in place by the wheel).
    std::vector<DailyGiftData> dailyGiftDatas;
    // Runs the daily check at start-up and opens the wheel when it passes. Automation runs leave it off.
    bool openDailyGiftOnStart = false;

    std::vector<DailyGiftData>& GetDailyGiftData() { return dailyGiftDatas; }
    // The stored next daily gift time; a missing key takes that part of the moment one day before now,
    // so with nothing stored the wheel is due at once. A stored time that is no real date (a part out
    // of range) is rebuilt the same way, with a log line, and written back.
    ww::DateTime GetDateGift();
    // Stores now plus one day as the next daily gift time.
    void SetNextDailyGift();
    // True once the stored next gift time has been reached.
    bool IsDailyGiftDue();
    // When the daily gift is due: a fresh daily cycle (the spin counter back to 0, saved). True if due.
    bool DailyCheck();
    // The spins of the current cycle, as saved; a value below 0 or above total is rebuilt as total
    // (nothing left to spin today) with a log line.
    int SpinCount(int total);

    // The wheel's prize waiting to be paid (the reward id and amount), if any.
    struct PendingPrize {
        int rewardID = -1;
        int reward = 0;
    };
    std::optional<PendingPrize> GetPendingPrize();
    // Writes the prize as waiting and saves at once.
    void SetPendingPrize(int rewardID, int reward);
    // Pays the waiting prize at once (doubled or plain) in the same record write that clears it; false
    // when nothing waits or nothing could be paid (then it keeps waiting).
    bool PayPendingPrize(bool earnX2, ww::RectTransform* startPoint);
    // Every booster still flying lands now (the game is closing or going to the background).
    void LandBoosters();

    // With earnX2 a rewarded video first; the reward only when it was watched to the end. settled, when
    // given, runs once the offer is over: with true after the reward went out (at once without the
    // doubling), with false when the video was not watched to the end and nothing was paid.
    void EarnGiftReward(int id, bool earnX2, int value, ww::RectTransform* startPoint,
                        std::function<void(bool watched)> settled = {});
    // Grants at once per the reward table; false when the id grants nothing or the receiver is missing.
    bool EarnGiftID(int id, bool earnX2, int reward, ww::RectTransform* startPoint);

    // The booster of a reward id, or NONE.
    static BoosterType BoosterOfGift(int id);
    GoldResource* Gold() const { return goldResource; }
    LifeResource* Life() const { return lifeResource; }

protected:
    void Start() override;
    void OnPause(bool paused) override;
    void OnQuit() override;

private:
    bool EarnBooster(BoosterType type, int amount, ww::RectTransform* startPoint);
    ww::Routine DailyGiftRoutine();
    ww::DateTime Now() const;
    void ClearPendingPrize();

    struct BoosterFlight {
        unsigned id;
        BoosterType type;
        int amount;
    };
    std::vector<BoosterFlight> flights; // boosters in the air, added to the stocks when they land
    unsigned nextFlight = 1;
};
