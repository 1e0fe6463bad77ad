#pragma once
// The one dispatcher of every reward paid with a flying animation. Reward ids: 0 gold (the value,
// doubled with the video option; 3 coins), 1 magnifier, 2 hint, 4 magic wand (1 booster, 2 doubled,
// whatever the value; a booster flight), 5 lives (the value, doubled; 1 icon); 3 and anything else
// grant nothing. A doubled reward through EarnGiftReward plays a rewarded video first and pays only when
// it was watched to the end; a caller that offers the reward again after a missed video learns of it
// through the optional settled callback. Gold and lives go to the wallet components linked here, or else to
// those the play controller holds; boosters go to whoever registered addBooster (the booster stocks, which
// live in a later layer). It keeps no wallet state of its own.
#include <functional>

#include "core/BoosterType.h"
#include "core/SingletonComponent.h"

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

    ww::ParticleBurst* effectEarnBooster = nullptr; // the flying booster
    ww::RectTransform* pointEarnBooster = nullptr;  // where boosters fly to
    GoldResource* goldResource = nullptr;           // where gold rewards go (none: not paid)
    LifeResource* lifeResource = nullptr;           // where life rewards go (none: not paid)
    // Adds boosters to the stocks; registered by the boosters. Unset: booster rewards are not paid.
    std::function<void(BoosterType type, int amount)> addBooster;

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

private:
    bool EarnBooster(BoosterType type, int amount, ww::RectTransform* startPoint);
};
