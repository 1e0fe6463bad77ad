/*
 * Runs the daily wheel from showing to prize. OnShowing settles a waiting prize, reads the spin
 * count and fills the slots; OnSpinWheelClicked books a spin and sets isUpdate; Update then speeds
 * the disc up and slows it down until EndSpin picks the slot; OfferPrize opens the reward popup.
 * isUpdate marks the turning disc and isEnding the pause after it, and together they keep a second
 * spin from starting. The prize stays pending in GiftManager until it is paid from the reward
 * popup or at a later showing.
 */
#include "progression/DailyGiftPopup.h"

#include <algorithm>
#include <cmath>

#include "core/ConstValue.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "platform/Button.h"
#include "platform/DateTimeSource.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/ParticleBurst.h"
#include "platform/RectTransform.h"
#include "platform/Services.h"
#include "platform/SoundPlayer.h"
#include "platform/Text.h"
#include "progression/GiftManager.h"
#include "progression/RewardPopup.h"
#include "progression/SpinArrow.h"
#include "progression/SpinItem.h"
#include "services/AdvertisementsManager.h"
#include "ui/Extensions.h"
#include "ui/PopupManager.h"
#include "ui/RandomUtility.h"
#include "ui/StringUtility.h"

using PopUpFrameWork::PopupManager;

DailyGiftPopup::DailyGiftPopup() {
    popupName = POPUP_ID;
    closePopupType = PopUpFrameWork::ClosePopupType::Escapebutton;
    showBanner = false;
}

std::string DailyGiftPopup::Search(const std::string& key) const {
    return searchText ? searchText(key) : key;
}

void DailyGiftPopup::OnShowing(const PopUpFrameWork::PopupOffer& offer) {
    (void)offer;
    GiftManager* gifts = GiftManager::TryInstance();
    // A spin cut short by a closed popup stays spent; a prize it left waiting is paid now.
    isUpdate = isEnding = false;
    // A popup closed in mid-spin leaves its speed and the blocked back key behind, so both are
    // reset.
    angle = 0;
    closePopupType = PopUpFrameWork::ClosePopupType::Escapebutton;
    if (gifts && gifts->PayPendingPrize(false, nullptr))
        ww::Log::Info("[DailyGiftPopup] The prize of an interrupted spin was paid plain.");
    // A day that began while the game ran starts its cycle here too.
    if (gifts)
        gifts->DailyCheck();
    // Read after DailyCheck, so that a new cycle's count is seen. Without a GiftManager the count
    // is the full total, which offers no spin.
    countSpin = gifts ? gifts->SpinCount(numberSpinAdsDay) : numberSpinAdsDay;
    if (eff_fireWork) {
        eff_fireWork->Stop();
        eff_fireWork->GetNode().SetActive(false);
    }
    if (gifts)
        Extensions::Shuffle(gifts->GetDailyGiftData());
    if (buttonClose)
        buttonClose->GetNode().SetActive(true);
    elapsedTimeLight = 0;
    SetUpItems();
    Delay(SETUP_DELAY, [this] {
        if (GiftManager* g = GiftManager::TryInstance())
            Extensions::Shuffle(g->GetDailyGiftData());
        SetUpItems();
    });
    ShowButtons();
    if (spinArrow)
        spinArrow->VisibleCollider(true);
    if (countSpin >= numberSpinAdsDay)
        SetCountdownMessage();
    else
        SetRemainMessage();
}

void DailyGiftPopup::SetUpItems() {
    GiftManager* gifts = GiftManager::TryInstance();
    if (!gifts)
        return;
    const auto& list = gifts->GetDailyGiftData();
    // The shorter of the two lists sets how many are filled: with 8 slots and 6 gifts, the last
    // two slots keep what they had.
    for (std::size_t i = 0; i < spinItems.size() && i < list.size(); ++i)
        spinItems[i]->Setup(list[i]);
}

// With a total of 3, a count of 0 shows the free button, 1 or 2 the video button, and 3 neither.
void DailyGiftPopup::ShowButtons() {
    if (buttonSpinAds)
        buttonSpinAds->GetNode().SetActive(countSpin > 0 && countSpin < numberSpinAdsDay);
    if (buttonSpin)
        buttonSpin->GetNode().SetActive(countSpin == 0);
}

void DailyGiftPopup::SetRemainMessage() {
    if (messageNextDay)
        messageNextDay->text = Search("remain") + ": " + std::to_string(numberSpinAdsDay - countSpin);
}

// Splits the seconds until the next gift into hours, minutes and seconds: 3725 gives 1, 2 and 5. A
// time already passed counts as 0.
void DailyGiftPopup::SetCountdownMessage() {
    if (!messageNextDay)
        return;
    long long left = 0;
    if (GiftManager* gifts = GiftManager::TryInstance()) {
        const ww::DateTime now = GetServices().clock ? GetServices().clock->Now() : ww::DateTime{};
        left = std::max<long long>(0, gifts->GetDateGift().ToUnixSeconds() - now.ToUnixSeconds());
    }
    messageNextDay->text = Search("remain") + ": " +
                           StringUtility::ConvertNumber(static_cast<int>(left / 3600)) + ":" +
                           StringUtility::ConvertNumber(static_cast<int>(left / 60 % 60)) + ":" +
                           StringUtility::ConvertNumber(static_cast<int>(left % 60));
}

void DailyGiftPopup::OnSpinWheelAdsClicked() {
    if (isUpdate || isEnding || countSpin <= 0 || countSpin >= numberSpinAdsDay)
        return;
    auto* ads = AdvertisementsManager::TryInstance();
    if (!ads) {
        ww::Log::Warn("[DailyGiftPopup] No advertising to play the video of a spin.");
        return;
    }
    // The spin comes only with a video watched to the end, and only while the wheel is still open.
    ads->ShowRewardVideo([this] {
        if (GetNode().ActiveInHierarchy())
            OnSpinWheelClicked();
    });
}

// Serves the free spin and, through the video's callback, the paid ones. The conditions are tested
// again because the state can have changed while the video played.
void DailyGiftPopup::OnSpinWheelClicked() {
    if (isUpdate || isEnding || countSpin >= numberSpinAdsDay)
        return;
    GiftManager* gifts = GiftManager::TryInstance();
    // Only the first spin of a cycle sets the next gift time; later ones leave it alone.
    if (countSpin == 0 && gifts)
        gifts->SetNextDailyGift();
    ++countSpin;
    if (auto* data = DataManager::TryInstance()) {
        data->SetInt(GiftManager::SPIN_COUNT_KEY, countSpin);
        data->SaveDataInBackground();
    }
    SetRemainMessage();
    if (buttonClose)
        buttonClose->GetNode().SetActive(false);
    if (buttonSpin)
        buttonSpin->GetNode().SetActive(false);
    if (buttonSpinAds)
        buttonSpinAds->GetNode().SetActive(false);
    // The back key leaves the wheel alone until the prize is offered.
    closePopupType = PopUpFrameWork::ClosePopupType::None;
    spinAround = RandomUtility::RandomFloatHalvoEngine(spinAroundDuration[0], spinAroundDuration[1]);
    elapsedTime = 0;
    isUpdate = true;
    auto* game = GameManager::TryInstance();
    if (game && game->hooks.setAchievement)
        game->hooks.setAchievement(ACHIEVEMENT_OPEN_LUCKY_BOX, 1);
}

void DailyGiftPopup::Update(float dt) {
    Popup::Update(dt);
    if (countSpin >= numberSpinAdsDay)
        SetCountdownMessage();
    elapsedTimeLight += dt;
    if (elapsedTimeLight >= LIGHT_SECONDS) {
        for (ww::Node* light : lightsObj)
            if (light && light->ChildCount() > 0)
                light->Child(0).SetActive(!light->Child(0).ActiveSelf());
        elapsedTimeLight = 0;
    }
    if (!isUpdate)
        return;
    // The angle field is the turn added in each frame, negative for clockwise; fmod keeps the
    // rotation within one full turn.
    if (rectCircleSpin)
        rectCircleSpin->SetLocalRotation(std::fmod(rectCircleSpin->LocalRotation() + angle, 360.f));
    elapsedTime += dt;
    // Speeds up until spinAround has passed, then slows at the same rate, so the whole spin lasts
    // about twice spinAround. With 2 seconds the speed reaches about -6, and some 2 more seconds
    // bring it back to 0. MAX_SPEED is negative, so max acts as the limit on the fastest turn.
    if (elapsedTime < spinAround) {
        angle = std::max(angle - ACCELERATION * dt, MAX_SPEED);
    } else {
        angle += ACCELERATION * dt;
        if (angle >= 0)
            EndSpin();
    }
}

void DailyGiftPopup::EndSpin() {
    isUpdate = false;
    angle = 0;
    isEnding = true;
    SpinItem* touched = spinArrow ? spinArrow->TouchedItem() : nullptr;
    if (spinArrow)
        spinArrow->Stop();
    if (!touched && !spinItems.empty()) {
        ww::Log::Warn("[DailyGiftPopup] The pointer touched no slot; the first slot is the prize.");
        touched = spinItems.front();
    }
    prizeItem = touched;
    // Held by value, so a later shuffle of the slots does not change the prize on offer.
    currentReward = touched ? touched->Reward() : DailyGiftData{};
    // Recorded before the delay, so a popup closed during it still leaves the prize to be paid.
    if (GiftManager* gifts = GiftManager::TryInstance())
        gifts->SetPendingPrize(currentReward.rewardID, currentReward.reward);
    if (eff_fireWork) {
        eff_fireWork->GetNode().SetActive(true);
        eff_fireWork->Play();
    }
    if (auto* sound = GetServices().sound)
        sound->Play(std::string(ConstValue::SoundName::successWheel));
    // isEnding holds back new spins until the delay is over; the buttons, the back key and the
    // pointer's collider come back together just before the offer.
    Delay(PRIZE_DELAY, [this] {
        isEnding = false;
        closePopupType = PopUpFrameWork::ClosePopupType::Escapebutton;
        if (buttonClose)
            buttonClose->GetNode().SetActive(true);
        ShowButtons();
        if (spinArrow)
            spinArrow->VisibleCollider(true);
        OfferPrize();
    });
}

void DailyGiftPopup::OfferPrize() {
    PopupManager* popups = PopupManager::TryInstance();
    if (!popups)
        return;
    ww::RectTransform* start = prizeItem ? &prizeItem->GetNode().Rect() : nullptr;
    auto plain = [start] {
        if (GiftManager* gifts = GiftManager::TryInstance())
            gifts->PayPendingPrize(false, start);
    };
    // The prize stays pending while the video runs. The first callback pays it doubled; the second
    // makes the offer again, with the plain claim still open.
    auto doubled = [this, start] {
        auto* ads = AdvertisementsManager::TryInstance();
        if (!ads) {
            OfferPrize(); // no video can play: the prize is offered again
            return;
        }
        ads->ShowRewardVideo(
            [start] {
                if (GiftManager* gifts = GiftManager::TryInstance())
                    gifts->PayPendingPrize(true, start);
            },
            [this] { OfferPrize(); });
    };
    RewardOffer offer;
    offer.buttons = {{Search("x2reward"), ButtonAction::X2, doubled},
                     {Search("claim"), ButtonAction::CLAIM, plain}};
    offer.giftType = GiftType::OTHER;
    offer.rewardText = std::to_string(currentReward.reward);
    if (!currentReward.icon.empty())
        offer.icon = currentReward.icon;
    // A repeated offer can find the wheel already hidden, and then Hide is skipped.
    if (GetNode().ActiveSelf())
        Hide();
    popups->Show(RewardPopup::POPUP_ID, offer);
}
