#pragma once
// One button of the emotions panel: the emotion's icon; a press shows the emotion on the player's side
// (the manager plays it in every player display, closes the window and lets the bot answer).
#include "ui/ExpandableListItem.h"
#include "versus/EmotionData.h"

namespace ww {
class Image;
}

class EmotionItem : public ScrollRectFrameWork::ExpandableListItem<EmotionData> {
public:
    ww::Image* icon = nullptr;

    void Setup(EmotionData& dataObject, bool isExpanded) override;
    void Removed() override { bound = false; }
    void OnEventClicked();
    const EmotionData& Emotion() const { return emotionData; }

private:
    EmotionData emotionData;
    bool bound = false;
};
