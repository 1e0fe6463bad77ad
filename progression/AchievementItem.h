#pragma once
// One row of the quests list: the counter's icon, its quest text, a progress bar with "done/target"
// (never beyond the target) and the claim button with its gold. The button takes presses exactly
// while the stage can be claimed, and takes the theme's colour named colorButtonName then (grey
// otherwise). A claim asks the tracker (which pays and saves), then folds the row shut, shows the
// next stage and unfolds it again; presses during that are ignored. A ladder that is done shows its
// mark instead of the button. It keeps a link to its record only while it is bound to a row.
#include <string>

#include "platform/Math.h"
#include "platform/Routine.h"
#include "progression/AchievementData.h"
#include "ui/ExpandableListItem.h"

namespace ww {
class Button;
class Image;
class Node;
class Text;
} // namespace ww
class ProgressSliderObj;

class AchievementItem : public ScrollRectFrameWork::ExpandableListItem<AchievementData*> {
public:
    static constexpr float COLOR_DELAY = 0.02f;
    static constexpr float SHRINK_SECONDS = 0.2f;
    static constexpr float PAUSE_SECONDS = 0.23f;
    static constexpr float GROW_SECONDS = 0.2f;

    ww::Image* icon = nullptr;
    ww::Text* rewardText = nullptr;
    ww::Text* descriptionText = nullptr;
    ProgressSliderObj* progressSlider = nullptr;
    ww::Button* claimButton = nullptr;
    ww::Image* buttonBackground = nullptr;
    ww::Node* doneObj = nullptr;     // shown instead of the button when the ladder is done
    ww::Node* animatedObj = nullptr; // what folds shut during a claim (the row's card)
    std::string colorButtonName = "button_claim";
    ww::Color defaultButtonColor = ww::Color::FromRgb(0x1A7F67); // when the theme names no such colour
    ww::Color greyButtonColor = ww::Color::FromRgb(0x9C95A8);

    void Setup(AchievementData*& data, bool isExpanded) override;
    void Initialize(AchievementData*& data) override;
    void Collapsed() override;
    void Removed() override;
    void OnClickReward();
    bool IsClaiming() const { return claiming; }

private:
    void Bind(AchievementData& data);
    void PaintButton(bool claimable);
    ww::Routine ClaimAnimation();

    AchievementData* record = nullptr;
    bool claiming = false;
};
