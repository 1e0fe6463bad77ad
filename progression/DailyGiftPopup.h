#pragma once
// The popup "gift": the daily lucky wheel. One free spin per daily cycle, then spins paid by watched
// rewarded videos up to numberSpinAdsDay in all; the disc turns for a random time drawn from the game's
// seeded generator (so a fixed seed replays a spin), the pointer ticks over the pegs, and the slot it
// touched last is the prize, offered in the popup "reward" plain or doubled.
//
// What is on disk, step by step: a spin is counted (and the next daily gift time set by the first) and
// saved the moment it starts, so closing the game mid-spin spends that spin and pays nothing; the
// prize is saved as waiting the moment the disc stops, and cleared in the same record write that pays
// it, so a game closed before the prize was taken pays it plain at the next start, once. A doubled
// prize whose video is not watched to the end is offered again. The wheel never spins past the total.
#include <functional>
#include <string>
#include <vector>

#include "progression/DailyGiftData.h"
#include "ui/Popup.h"

namespace ww {
class Button;
class Node;
class ParticleBurst;
class RectTransform;
class Text;
} // namespace ww
class SpinArrow;
class SpinItem;

class DailyGiftPopup : public PopUpFrameWork::Popup {
public:
    static constexpr const char* POPUP_ID = "gift";
    static constexpr float SETUP_DELAY = 0.06f;
    static constexpr float LIGHT_SECONDS = 0.5f;
    static constexpr float MAX_SPEED = -15.f;  // degrees per frame, clockwise
    static constexpr float ACCELERATION = 3.f; // degrees per frame, per second of frame time
    static constexpr float PRIZE_DELAY = 1.5f;
    static constexpr int ACHIEVEMENT_OPEN_LUCKY_BOX = 8; // fed 1 by every spin

    int numberSpinAdsDay = 3;
    ww::Button* buttonSpin = nullptr;
    ww::Button* buttonSpinAds = nullptr;
    ww::Text* messageNextDay = nullptr;
    SpinArrow* spinArrow = nullptr;
    ww::RectTransform* rectCircleSpin = nullptr;
    float spinAroundDuration[2] = {2.f, 3.5f};
    std::vector<SpinItem*> spinItems;
    ww::ParticleBurst* eff_fireWork = nullptr;
    ww::Button* buttonClose = nullptr;
    std::vector<ww::Node*> lightsObj;
    // Looks a text key up in the current language (set by the builder; the key itself without it).
    std::function<std::string(const std::string& key)> searchText;

    DailyGiftPopup();

    void OnShowing(const PopUpFrameWork::PopupOffer& offer) override;
    void OnSpinWheelClicked();
    void OnSpinWheelAdsClicked();

    const DailyGiftData& CurrentReward() const { return currentReward; }
    bool IsSpinning() const { return isUpdate; }
    int CountSpin() const { return countSpin; }
    float SpinAround() const { return spinAround; }
    float DiscAngle() const { return angle; }

protected:
    void Update(float dt) override;

private:
    void SetUpItems();
    void ShowButtons();
    void SetRemainMessage();
    void SetCountdownMessage();
    void EndSpin();
    void OfferPrize();
    std::string Search(const std::string& key) const;

    DailyGiftData currentReward;
    SpinItem* prizeItem = nullptr;
    bool isUpdate = false;
    bool isEnding = false; // stopped, the prize not yet offered
    float spinAround = 0;
    float elapsedTime = 0;
    float angle = 0;
    float elapsedTimeLight = 0;
    int countSpin = 0;
};
