/*
 * Drives the box's animation, lid colour and sparkle burst; each part is optional, and a null
 * pointer skips it.
 */
#include "daily/BoxGift.h"

#include "platform/Animator.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/ParticleBurst.h"
#include "platform/RectTransform.h"

void BoxGift::PlayAnimation(const std::string& name) {
    if (anim)
        anim->Play(name);
}

void BoxGift::Stop() {
    if (effReward) {
        effReward->Stop();
        effReward->GetNode().SetActive(false);
    }
    SetHead(ww::Color::White());
}

void BoxGift::SetHead(ww::Color color) {
    if (headObj)
        headObj->color = color;
}

void BoxGift::ActiveEffect() {
    if (!effReward)
        return;
    // The node is activated and moved to the reward point before Play; Stop deactivates it again.
    effReward->GetNode().SetActive(true);
    if (effRewardPoint)
        effReward->GetNode().Rect().SetWorldPosition(effRewardPoint->Rect().WorldPosition());
    effReward->Play();
}
