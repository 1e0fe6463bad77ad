/*
 * Both methods loop over the bar's own slots, so each call also hides what it was not given.
 */
#include "ui/TopUIActive.h"

#include <algorithm>

#include "platform/Node.h"
#include "platform/Text.h"

void TopUIActive::ShowButtonsHeader(const std::vector<HeaderButton>& objs) {
    for (std::size_t i = 0; i < buttonsHeader.size(); ++i) {
        if (!buttonsHeader[i])
            continue;
        // The slot index is the button's enum value; a listed button without a slot is ignored.
        bool shown = std::find(objs.begin(), objs.end(), static_cast<HeaderButton>(i)) != objs.end();
        buttonsHeader[i]->SetActive(shown);
    }
}

void TopUIActive::ShowHeaderInfor(const std::vector<std::string>& infors) {
    for (std::size_t i = 0; i < textInfors.size(); ++i) {
        if (!textInfors[i])
            continue;
        // With three labels and two texts, the third label is hidden; texts beyond the last label
        // are dropped.
        bool shown = i < infors.size();
        textInfors[i]->GetNode().SetActive(shown);
        if (shown)
            textInfors[i]->text = infors[i];
    }
}

void TopUIActive::OnEventSetting() {
    if (onSetting)
        onSetting();
}
