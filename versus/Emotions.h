#pragma once
// The emotions panel of the versus play screen: a window with a list of emotion buttons the player opens
// and closes. It is also where the bot picks the emotions it shows.
#include <optional>
#include <vector>

#include "core/MonoHandler.h"
#include "versus/EmotionData.h"

class Emotions : public MonoHandler {
public:
    std::vector<EmotionData> emotionDatas; // configured, in list order

    void OnEventVisibleEmotion();
    // An emotion drawn uniformly from the whole list; none when the list is empty.
    std::optional<EmotionData> GetRandomEmotionData();
    // One drawn uniformly from that kind's emotions; none when the kind has none.
    std::optional<EmotionData> GetRandomEmotionData(EmotionType emotionType);
};
