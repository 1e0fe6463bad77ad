#pragma once
// The gift box drawn in a reward marker of the calendar's progress bar: a lid (the head) that the marker
// tints, and a burst of sparkles when the reward is offered. It only shows; it decides nothing.
#include <string>

#include "core/MonoHandler.h"
#include "platform/Math.h"

namespace ww {
class Animator;
class Image;
class ParticleBurst;
class Node;
} // namespace ww

class BoxGift : public MonoHandler {
public:
    ww::Image* headObj = nullptr;
    ww::Node* effRewardPoint = nullptr;
    ww::ParticleBurst* effReward = nullptr;
    ww::Animator* anim = nullptr;

    void PlayAnimation(const std::string& name);
    // Hides the effect and makes the head white.
    void Stop();
    void SetHead(ww::Color color);
    void ActiveEffect();
};
