/*
 * Shows a gift in a wheel slot and counter-rotates its icon and amount each frame against the
 * turning parents.
 */
#include "progression/SpinItem.h"

#include <string>

#include "platform/Graphic.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"

void SpinItem::Setup(const DailyGiftData& spinData) {
    data = spinData;
    if (icon)
        icon->sprite = spinData.icon;
    // Reward IDs 0 and 5 show the bare amount; others get a prefix, so 3 reads "x3".
    if (reward)
        reward->text = spinData.rewardID == 0 || spinData.rewardID == 5
                           ? std::to_string(spinData.reward)
                           : "x" + std::to_string(spinData.reward);
    VisibleHighLight(false);
}

void SpinItem::VisibleHighLight(bool visible) {
    if (highLightObj)
        highLightObj->SetActive(visible);
}

void SpinItem::Update(float dt) {
    (void)dt;
    float turned = 0; // the slot's rotation on screen
    // Summing up to the root catches the disc's turn too: slot 30 plus disc 60 gives the graphics
    // -90.
    for (const ww::Node* n = &GetNode(); n; n = n->Parent())
        turned += n->Rect().LocalRotation();
    for (ww::Graphic* g : {static_cast<ww::Graphic*>(icon), static_cast<ww::Graphic*>(reward)})
        if (g && g->GetNode().Rect().LocalRotation() != -turned)
            g->GetNode().Rect().SetLocalRotation(-turned);
}
