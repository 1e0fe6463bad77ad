#pragma once
// The popup "extraword": the reward of a full set, the progress towards it, the collected words and the
// two claims, plain (allowed from MAX_EXTRA_WORD_FOUND_EARN_GOLD words on) and doubled after a rewarded
// video (allowed from one word on). A claim closes the popup first; a doubled claim whose video is not
// watched to the end leaves the collection as it was. It shows and forwards only: the tracker owns
// the words and pays them.
#include <functional>

#include "platform/Event.h"
#include "platform/InstancePool.h"
#include "ui/Popup.h"

namespace ww {
class Button;
class Node;
class Text;
} // namespace ww
class ExtraWord;
class ProgressSliderObj;

class ExtraWordPopup : public PopUpFrameWork::Popup {
public:
    static constexpr const char* POPUP_ID = "extraword";

    ww::Button* buttonClaim = nullptr;
    ww::Button* buttonClaimx2 = nullptr;
    ProgressSliderObj* progressSliderObj = nullptr;
    ww::Text* extraRewardText = nullptr;
    ww::Node* extraListContainer = nullptr;
    // Builds one list entry under the parent; the entry's root carries its label.
    std::function<ww::Text&(ww::Node& parent)> extraWordItemTemplate;
    ww::InstancePool<ww::Text> extraWordsTextPool;
    ExtraWord* extraWord = nullptr; // the tracker whose words it lists (none: an empty list)

    ExtraWordPopup();

    void Initialize() override;
    void OnShowing(const PopUpFrameWork::PopupOffer& offer) override;
    void OnEventRewardExtraWord(bool doubleReward);
    ExtraWord* Tracker() const;

protected:
    void OnCreated() override;

private:
    ww::Connections connections;
};
