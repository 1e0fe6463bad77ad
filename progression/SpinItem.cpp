#include "progression/SpinItem.h"

#include <string>

#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Text.h"

void SpinItem::Setup(const DailyGiftData& spinData) {
    data = spinData;
    if (icon)
        icon->sprite = spinData.icon;
    if (reward)
        reward->text = spinData.rewardID == 0 || spinData.rewardID == 5 ? std::to_string(spinData.reward)
                                                                         : "x" + std::to_string(spinData.reward);
    VisibleHighLight(false);
}

void SpinItem::VisibleHighLight(bool visible) {
    if (highLightObj)
        highLightObj->SetActive(visible);
}
