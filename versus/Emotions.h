#pragma once
// The emotions panel of the versus play screen: a window with a list of emotion buttons the player opens
// and closes. It is also where the bot picks the emotions it shows. Every round start puts the panel at
// its playing place with the window closed; 2 s after a won round it moves to its result place. The
// list only scrolls while the window is open.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/MonoHandler.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "ui/ExpandableListHandler.h"
#include "versus/EmotionData.h"

namespace ww {
class Node;
class ScrollRect;
} // namespace ww

class Emotions : public MonoHandler {
public:
    static constexpr float WIN_MOVE_DELAY = 2.f;
    static constexpr float OPEN_STRETCH = 1.3f, OPEN_STRETCH_SECONDS = 0.15f, CLOSE_SECONDS = 0.2f;

    std::vector<EmotionData> emotionDatas; // configured, in list order
    // Anchored positions of the panel in its parent during a round and after a won one.
    ww::Vec2 pointPlacePlaying{}, pointPlaceWin{};
    ScrollRectFrameWork::ListItemTemplate<EmotionData> emotionItemTemplate;
    ww::Node* container = nullptr;
    ww::ScrollRect* scrollRect = nullptr;
    ww::Node* windowEmotion = nullptr;
    float expandAnimDuration = 0.5f;

    void OnEventVisibleEmotion();
    // An emotion drawn uniformly from the whole list; none when the list is empty.
    std::optional<EmotionData> GetRandomEmotionData();
    // One drawn uniformly from that kind's emotions; none when the kind has none.
    std::optional<EmotionData> GetRandomEmotionData(EmotionType emotionType);

    bool IsWindowOpen() const { return visibleWindowEmotion; }
    ScrollRectFrameWork::ExpandableListHandler<EmotionData>* List() const { return list.get(); }

protected:
    void Start() override;

private:
    void OnPlayGame();
    void BuildDictionary();

    bool visibleWindowEmotion = false;
    std::map<EmotionType, std::vector<EmotionData>> emotionsDictionary;
    std::unique_ptr<ScrollRectFrameWork::ExpandableListHandler<EmotionData>> list;
    ww::Connection played, won;
};
