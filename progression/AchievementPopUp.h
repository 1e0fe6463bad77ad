#pragma once
// The notice "achievement": a small card at the top of the screen with the completed quest's icon
// and text, over the screen without blocking it. It hides itself NOTICE_SECONDS after it was shown;
// the tracker shows the next queued notice once this one's node is inactive again.
#include "ui/Popup.h"

namespace ww {
class Image;
class Text;
} // namespace ww

class AchievementPopUp : public PopUpFrameWork::Popup {
public:
    static constexpr float NOTICE_SECONDS = 3.f;

    ww::Text* questText = nullptr;
    ww::Image* iconImage = nullptr;

    AchievementPopUp();
    void OnShowing(const PopUpFrameWork::PopupOffer& offer) override;
};
