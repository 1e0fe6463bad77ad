#pragma once
// One reward marker on the calendar's progress bar: the gold it pays, the number of completed days
// that reach it, a glow while it lies ahead and a star once it is reached. It pays nothing itself: the
// calendar screen offers the reward and the gift manager pays it.
#include <string>

#include "core/MonoHandler.h"

namespace ww {
class Image;
class Node;
class ParticleBurst;
class Text;
} // namespace ww
class BoxGift;

class CalendarReward : public MonoHandler {
public:
    static constexpr float PULSE_FROM = 1.2f, PULSE_SECONDS = 0.3f, EFFECT_DELAY = 0.3f;

    ww::Text* rewardText = nullptr;
    ww::Text* dayCompleteText = nullptr;
    ww::ParticleBurst* effectLight = nullptr;
    ww::Node* starComplete = nullptr;
    ww::Image* goldIcon = nullptr;
    ww::Node* goldPoint = nullptr;
    ww::Node* starRect = nullptr;
    BoxGift* boxGift = nullptr;
    int goldReward = 0;

    int DayComplete() const { return dayComplete; }
    ww::Node* GetGoldPonit() const { return goldPoint; }
    ww::Image* GetGoldIcon() const { return goldIcon; }
    int GetGoldReward() const { return goldReward; }
    bool IsComplete() const { return complete; }

    void Setup(int goldReward, int dayComplete);
    void SetComplete(bool complete);
    void ShowStarComplete(bool complete);
    void AnimationEarnReward(ww::ParticleBurst* effectReward);

private:
    int dayComplete = 0;
    bool complete = false;
};
