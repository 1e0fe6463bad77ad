/*
 * Turns a reward id into a payment: gold and lives go through the linked wallet's EarnReward,
 * which flies icons to the display, and booster ids become a stock call made when a flying effect
 * arrives. EarnGiftReward can put a rewarded video in front and ends in EarnGiftID, which pays
 * without a video when called directly. The wallets, the effect and addBooster are read at payment
 * time, so they may be linked after the component is created.
 */
#include "progression/GiftManager.h"

#include <string>

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/ParticleBurst.h"
#include "platform/RectTransform.h"
#include "progression/GoldResource.h"
#include "progression/LifeResource.h"
#include "services/AdvertisementsManager.h"
#include "ui/AnimationUtility.h"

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
    // The callbacks may run after this function has returned, so settled is captured by value and
    // the manager has to outlive the video.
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

bool GiftManager::EarnGiftID(int id, bool earnX2, int reward, ww::RectTransform* startPoint) {
    // Doubling in floating point: a huge value must not overflow an int.
    const float amount = static_cast<float>(reward) * (earnX2 ? 2.f : 1.f);
    if (id == GIFT_GOLD || id == GIFT_LIFE) {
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
    return EarnBooster(booster, earnX2 ? 2 : 1, startPoint);
}

bool GiftManager::EarnBooster(BoosterType type, int amount, ww::RectTransform* startPoint) {
    if (!addBooster) {
        ww::Log::Warn("[GiftManager] No booster stocks registered; the booster reward is not paid.");
        return false;
    }
    // Runs when the flight ends, so addBooster is tested again in case it was unset in the
    // meantime.
    auto land = [this, type, amount] {
        if (addBooster)
            addBooster(type, amount);
        if (effectEarnBooster)
            effectEarnBooster->GetNode().SetActive(false);
    };
    // 0.2 + 0.5 = 0.7 s: without an effect the stock still grows at the moment a flight would have
    // landed.
    if (!effectEarnBooster) {
        Delay(BOOSTER_FLIGHT_DELAY + BOOSTER_FLIGHT_SECONDS, land);
        return true;
    }
    ww::Node& effect = effectEarnBooster->GetNode();
    effect.SetActive(true);
    effectEarnBooster->Play();
    if (startPoint)
        effect.Rect().SetWorldPosition(startPoint->WorldPosition());
    // Read after the effect has moved to startPoint: with no pointEarnBooster the target is the
    // effect's own place, and it stays there until land runs.
    const ww::Vec2 to = pointEarnBooster ? pointEarnBooster->WorldPosition() : effect.Rect().WorldPosition();
    AnimationUtility::MoveRectTransform(effect, to, BOOSTER_FLIGHT_SECONDS, BOOSTER_FLIGHT_DELAY, land);
    return true;
}
