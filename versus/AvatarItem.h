#pragma once
// One row of the avatar list: the picture, its name, the selection frame and one of four objects: the
// watch-video button, the in-use mark, the use button, or the buy button with the price. While on
// screen the row is linked from its AvatarData (so the manager can switch the frame off the avatar the
// player leaves); the link is cleared when the row goes back to the list's pool or is destroyed.
// A press: on the current avatar nothing; an owned one is chosen; a video avatar plays a rewarded video
// and is unlocked and chosen only when it was watched to the end; a gold avatar is bought when the gold
// suffices (the gold display stretches otherwise and nothing is spent). An unlock reaches the disk at once.
#include <array>
#include <functional>

#include "ui/ExpandableListItem.h"
#include "versus/AccountData.h"

namespace ww {
class Image;
class Node;
class Text;
} // namespace ww
class GoldResource;

class AvatarItem : public ScrollRectFrameWork::ExpandableListItem<AvatarData*> {
public:
    static constexpr std::size_t WATCH_ADS = 0, IN_USE = 1, USE = 2, BUY = 3;
    static constexpr float GOLD_STRETCH = 1.2f, GOLD_STRETCH_SECONDS = 0.3f;

    ww::Image* icon = nullptr;
    ww::Node* highLightObj = nullptr;
    ww::Text* goldCostText = nullptr;
    ww::Text* nameText = nullptr;
    std::array<ww::Node*, 4> buttonObjs{};
    bool isPurchase = false;
    GoldResource* gold = nullptr;     // the wallet's gold
    ww::Node* goldDisplay = nullptr;  // what stretches when the gold is short

    void Setup(AvatarData*& dataObject, bool isExpanded) override;
    void Removed() override;
    void VisibleHighLight(bool visible);
    void OnEventClicked();
    AvatarData* Data() const { return avatarData; }

protected:
    void OnDestroy() override;

private:
    void Unlink();
    void HideButtons();
    void Select();
    // Saves the record now: an unlock must not wait for the next save.
    static void SaveNow();

    AvatarData* avatarData = nullptr;
};
