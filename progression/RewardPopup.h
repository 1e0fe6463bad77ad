#pragma once
// The popup "reward": presents a won reward with one or two buttons, the plain one (take it) and the
// video one (take it doubled after a rewarded video). Its offer (RewardOffer) brings the buttons'
// actions, the gift type, the reward text, the icon and the chapter decoration flag; shown without
// one (or with another popup's) it shows empty. The buttons fade in only after BUTTON_DELAY seconds
// and are not pressable before; a press closes the popup, then runs the action. It grants nothing
// itself: the actions do.
#include <string>
#include <variant>
#include <vector>

#include "platform/Event.h"
#include "progression/GiftType.h"
#include "progression/ThemeData.h"
#include "ui/ButtonAction.h"
#include "ui/Popup.h"

namespace ww {
class Button;
class CanvasGroup;
class Image;
class Node;
class ParticleBurst;
class Text;
} // namespace ww

// The picture of a reward: a sprite name or a theme's picture; none keeps the popup's own gift picture.
using RewardIcon = std::variant<std::monostate, std::string, ThemeImage>;

// What the popup "reward" is shown with.
struct RewardOffer {
    // The first goes to the plain button when its id is ButtonAction::CLAIM and to the video button
    // when it is ButtonAction::X2; a second one always goes to the plain button.
    std::vector<ButtonAction> buttons;
    GiftType giftType = GiftType::THEME;
    std::string rewardText;
    RewardIcon icon = {};
    bool chapterReward = false; // shows the chapter reward's decoration
};

class RewardPopup : public PopUpFrameWork::Popup {
public:
    static constexpr const char* POPUP_ID = "reward";
    static constexpr float EFFECT_DELAY = 0.5f;
    static constexpr float BUTTON_DELAY = 1.5f;
    static constexpr float BUTTON_FADE = 0.2f;
    static constexpr float GIFT_GROW_SCALE = 1.5f, GIFT_GROW_SECONDS = 0.2f, GIFT_GROW_DELAY = 0.25f;
    static constexpr float GIFT_SETTLE_SECONDS = 0.15f, GIFT_SETTLE_DELAY = 0.1f;
    static constexpr float REWARD_LINE_MAX_WIDTH = 700.f, REWARD_ICON_GAP = 18.f, REWARD_TEXT_PADDING = 8.f;

    ww::ParticleBurst* effect_reward = nullptr;
    ww::Node* giftObject = nullptr;
    ww::Image* giftImage = nullptr;
    ww::Text* giftRewardText = nullptr;
    ww::Image* giftRewardIcon = nullptr; // a small copy of the icon beside the reward text, optional
    ww::Button* buttonTopAds = nullptr;
    ww::Text* buttonTopAdsText = nullptr;
    ww::CanvasGroup* canvasButtonTopAds = nullptr;
    ww::Button* buttonBottom = nullptr;
    ww::Text* buttonBottomText = nullptr;
    ww::CanvasGroup* canvasButtonBottom = nullptr;
    ww::Node* chapterRewardObj = nullptr;

    RewardPopup();

    void OnShowing(const PopUpFrameWork::PopupOffer& offer) override;

    GiftType CurrentGiftType() const { return giftType; }
    const ButtonAction& TopAction() const { return topAction; }
    const ButtonAction& BottomAction() const { return bottomAction; }
    bool HasTopAction() const { return hasTop; }
    bool HasBottomAction() const { return hasBottom; }

protected:
    void OnCreated() override;

private:
    void SetUpButton(ww::Button* button, ww::Text* label, ww::CanvasGroup* group, bool used,
                     const ButtonAction& action);
    void Press(bool top);
    void PlayGiftEffect();
    void LayOutRewardLine();

    ButtonAction topAction, bottomAction;
    bool hasTop = false, hasBottom = false;
    GiftType giftType = GiftType::THEME;
    std::string defaultGiftSprite; // the picture shown when the data brings no icon
    ww::Connections connections;
};
