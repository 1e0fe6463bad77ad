#pragma once
// The popup "avatars": the avatar catalogue as a recycling list, in which the player chooses, unlocks
// (a rewarded video) and buys (gold) avatars. The rows are made on the first showing over the manager's
// catalogue and bound again at every showing, so each row shows its avatar's state of that moment. It
// shows and forwards only: the manager owns the catalogue and the player's account.
#include <memory>

#include "ui/ExpandableListHandler.h"
#include "ui/Popup.h"
#include "versus/AccountData.h"

namespace ww {
class Node;
class ScrollRect;
class Text;
} // namespace ww
class GoldResource;

class AvatarSelectedPopup : public PopUpFrameWork::Popup {
public:
    static constexpr const char* POPUP_ID = "avatars";

    ScrollRectFrameWork::ListItemTemplate<AvatarData*> itemTemplate;
    ww::Node* container = nullptr;
    ww::ScrollRect* scrollRect = nullptr;
    float expandAnimDuration = 0.5f;
    GoldResource* gold = nullptr; // the wallet's gold, shown on the card
    ww::Text* goldText = nullptr;

    AvatarSelectedPopup();
    void OnShowing(const PopUpFrameWork::PopupOffer& offer) override;
    // nullptr before the first showing.
    ScrollRectFrameWork::ExpandableListHandler<AvatarData*>* List() const { return list.get(); }

private:
    std::unique_ptr<ScrollRectFrameWork::ExpandableListHandler<AvatarData*>> list;
};
