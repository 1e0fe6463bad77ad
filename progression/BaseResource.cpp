/*
 * Keeps one resource amount in step between the screen, the data store and the icons that fly in
 * with a reward. The stored number is resourceValue plus inFlight, while the text shows
 * resourceValue alone. EarnReward stores the whole reward at the start; its shares then pass from
 * inFlight to resourceValue one landing at a time through ActionFinishEffect, or all at once
 * through LandRewards. Both end in AddValue, as does a direct change through UpdateResource.
 */
#include "progression/BaseResource.h"

#include <algorithm>
#include <cmath>

#include "core/ConstValue.h"
#include "core/DataManager.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/ParticleBurst.h"
#include "platform/RectTransform.h"
#include "platform/Services.h"
#include "platform/SoundPlayer.h"
#include "platform/Text.h"
#include "ui/AnimationUtility.h"
#include "ui/PoolsManager.h"

void BaseResource::Start() {
    StartUp();
}

void BaseResource::UpdateResource(float value, bool useSound) {
    AddValue(value, useSound);
    // A purchase, a claim or a payment reaches the disk at once.
    if (auto* store = DataManager::Instance())
        store->SaveDataInBackground();
}

// The limit check runs before the text and the save, so both use the amount it leaves.
// SetAchievement gets the change as passed in, not what remained after the limit. A change of zero
// still counts as a gain for the sound.
void BaseResource::AddValue(float value, bool useSound) {
    resourceValue += value;
    CheckLimitResource();
    RefreshValueText();
    SaveDataResource();
    SetAchievement(value);
    if (value >= 0.f && useSound)
        if (auto* sound = GetServices().sound)
            sound->Play(std::string(ConstValue::SoundName::goldEarn));
}

void BaseResource::SaveDataResource() {
    // Clamped to what an int holds: converting a float beyond it is undefined. What is still flying in
    // is the player's already.
    const float whole = std::clamp(std::floor(resourceValue + inFlight), -2147483648.f, 2147483520.f);
    // The upper bound is the largest float below 2^31; floats are 128 apart there, so the exact
    // int maximum would round up out of range.
    if (auto* store = DataManager::Instance())
        store->SetInt(dataName, static_cast<int>(whole));
}

void BaseResource::RefreshValueText() {
    UpdateUIText(showResourceText, std::to_string(static_cast<long long>(
                                       std::clamp(std::floor(resourceValue), -9.0e15f, 9.0e15f))));
}

// Brings a stored number into minValue to maxValue and writes the corrected one back. Without a
// data store the default is returned as it is, with no range check.
float BaseResource::ReadSavedValue(int defaultValue, int minValue, int maxValue) {
    auto* store = DataManager::Instance();
    if (!store)
        return static_cast<float>(defaultValue);
    const int saved = store->GetInt(dataName, defaultValue);
    int value = saved;
    if (value < minValue)
        value = minValue;
    if (value > maxValue)
        value = maxValue;
    if (value != saved) {
        // The old record has to be kept before SetInt writes over it.
        const std::string kept = store->KeepBrokenValue(dataName);
        ww::Log::Warn("[BaseResource] The saved value of \"" + dataName + "\" (" + std::to_string(saved) +
                      ") is out of range; it is set to " + std::to_string(value) +
                      (kept.empty() ? "." : " (the saved record is kept under \"" + kept + "\")."));
        store->SetInt(dataName, value);
    }
    return static_cast<float>(value);
}

void BaseResource::EarnReward(float reward, int numPool, ww::RectTransform* target, float animDuration) {
    StartRoutine(ShowResourceReward(reward, numPool, target, animDuration));
}

// Splits a reward into whole equal shares, the last taking the remainder: 10 in 3 gives 3, 3, 4.
// With fewer units than shares the early ones are zero: 2 in 5 gives 0, 0, 0, 0, 2.
std::vector<float> BaseResource::Shares(float reward, int numPool) {
    // Written as a negation so that NaN ends here too. Anything below 1 becomes a single share of
    // 0.
    if (!(reward >= 1.f))
        return {0.f};
    const int n = numPool < 1 ? 1 : numPool;
    const float share = std::floor(reward / static_cast<float>(n));
    std::vector<float> shares(static_cast<std::size_t>(n - 1), share);
    const float rest = reward - share * static_cast<float>(n - 1);
    if (rest > 0.f)
        shares.push_back(rest);
    return shares;
}

ww::Routine BaseResource::ShowResourceReward(float reward, int numPool, ww::RectTransform* target,
                                             float animDuration) {
    if (!target)
        target = startPointEffectResource;
    const std::vector<float> shares = Shares(reward, numPool);
    // The whole reward is saved before the first icon leaves; the icons only bring it into view.
    for (float share : shares)
        inFlight += share;
    SaveDataResource();
    if (auto* store = DataManager::Instance())
        store->SaveDataInBackground();
    for (float share : shares) {
        // The wait precedes each icon, the first included: with animDuration 0.1 they leave at
        // about 0.1, 0.2 and 0.3 s. The start point is read anew each time, so icons follow a
        // target that moves.
        co_await ww::Wait(animDuration);
        const ww::Vec2 from = target ? target->WorldPosition() : ww::Vec2{};
        CreateEffect(share, from);
    }
}

void BaseResource::CreateEffect(float value, ww::Vec2 position) {
    ww::Node* image = nullptr;
    if (auto* pools = PoolsManager::TryInstance())
        image = pools->CreateImageMoveEffectPool();
    if (!image) {
        // Without a flying picture the reward still lands after the flight's time.
        ww::Log::Warn("[BaseResource] No flying icon for \"" + dataName +
                      "\"; the reward lands without one.");
        Delay(FLY_SECONDS, [this, value] { ActionFinishEffect(nullptr, value); });
        return;
    }
    image->Rect().SetWorldPosition(position);
    if (!resourceImage.empty())
        if (auto* picture = image->GetComponent<ww::Image>()) {
            picture->shape = ww::ImageShape::Sprite;
            picture->sprite = resourceImage;
        }
    const ww::Vec2 to = resouceIcon ? resouceIcon->Rect().WorldPosition() : position;
    // Listed until it lands, so that LandRewards can find the icons still on their way.
    flyingIcons.push_back(image);
    AnimationUtility::MoveRectTransform(*image, to, FLY_SECONDS, 0.f,
                                        [this, image, value] { ActionFinishEffect(image, value); });
}

void BaseResource::ActionFinishEffect(ww::Node* image, float value) {
    // Lowered before AddValue saves, or the share would count twice. With 100 held and 10 flying,
    // 110 is stored; a share of 3 landing makes it 103 + 7, still 110.
    inFlight = std::max(0.f, inFlight - value);
    AddValue(value, true); // saved already when the reward set off
    if (image) {
        std::erase(flyingIcons, image);
        image->SetActive(false);
    }
    if (resouceIcon)
        AnimationUtility::StretchAnimation(*resouceIcon, ICON_STRETCH_SCALE, 1.f, ICON_STRETCH_SECONDS, 0.f);
    if (effectEarnResouce)
        effectEarnResouce->Play();
}

// Ends all flights and credits the rest in one sum. inFlight covers icons on their way as well as
// shares that have not left yet, so nothing has to be added up per icon.
void BaseResource::LandRewards() {
    // The fly-in routines and the landings of icons without a picture are this component's tasks.
    StopAllTasks();
    for (ww::Node* image : flyingIcons) {
        AnimationUtility::ClearAnimation(*image);
        image->SetActive(false);
    }
    flyingIcons.clear();
    const float landing = inFlight;
    // Zeroed before AddValue, whose save adds inFlight to the amount.
    inFlight = 0.f;
    if (landing > 0.f)
        AddValue(landing, true);
}

// Only tests and deducts nothing. Shares still flying do not count: with 45 held and 10 on the
// way, a price of 50 is refused, while a price equal to the amount held passes.
bool BaseResource::CanPurchase(int value) {
    if (static_cast<float>(value) <= resourceValue)
        return true;
    if (resourceContainer)
        AnimationUtility::StretchAnimation(*resourceContainer, REFUSE_STRETCH_SCALE, 1.f,
                                           REFUSE_STRETCH_SECONDS, 0.f);
    return false;
}

void BaseResource::VisibleResourceObj(bool visible) {
    if (resourceContainer)
        resourceContainer->SetActive(visible);
}

void BaseResource::SetValueEarnPopUp(int value) {
    UpdateUIText(resourcePopUpEarnText, "+" + std::to_string(value));
}

void BaseResource::SetActionOpenPopUp(std::function<void()> action) {
    // Earlier subscriptions go first, so a new action replaces the old one and a press does not
    // run both.
    popupButtonConnections.Clear();
    for (ww::Button* button : buttonsOpenPopUp)
        if (button)
            popupButtonConnections += button->onClick.Subscribe(action);
}

void BaseResource::UpdateUIText(const std::vector<ww::Text*>& texts, const std::string& infor) {
    for (ww::Text* text : texts)
        if (text)
            text->text = infor;
}
