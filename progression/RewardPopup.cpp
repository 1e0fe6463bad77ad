/*
 * Fills the popup afresh from the offer at each showing and then reveals it in stages. OnShowing
 * stores the button actions, sets the pictures and text, lays out the reward line and hides the
 * buttons and the gift; PlayGiftEffect and the fades started by SetUpButton bring them in later.
 * The canvas groups' interactable flag is the lock between the two ends: SetUpButton opens it when
 * a fade completes, and Press closes it on both buttons before it hides the popup and runs the
 * chosen action.
 */
#include "progression/RewardPopup.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/ParticleBurst.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/TweenEngine.h"

namespace {
// The three settings change together, so a button group that cannot be seen neither reacts nor
// catches touches.
void SetGroup(ww::CanvasGroup* group, bool on) {
    if (!group)
        return;
    group->alpha = on ? 1.f : 0.f;
    group->interactable = on;
    group->blocksRaycasts = on;
}

// The offer's icon as a picture for an image: false when there is none.
bool ApplyIcon(const RewardIcon& icon, ww::Image& image) {
    // An empty sprite name counts as no icon, as does a theme picture that is not set below; the
    // image is then left untouched for the caller to handle.
    if (const std::string* sprite = std::get_if<std::string>(&icon); sprite && !sprite->empty()) {
        image.shape = ww::ImageShape::Sprite;
        image.sprite = *sprite;
        image.preserveAspect = true;
        return true;
    }
    if (const ThemeImage* picture = std::get_if<ThemeImage>(&icon); picture && picture->IsSet()) {
        picture->ApplyTo(image);
        return true;
    }
    return false;
}
} // namespace

RewardPopup::RewardPopup() {
    popupName = POPUP_ID;
    showBanner = true;
}

void RewardPopup::OnCreated() {
    if (buttonTopAds)
        connections += buttonTopAds->onClick.Subscribe([this] { Press(true); });
    if (buttonBottom)
        connections += buttonBottom->onClick.Subscribe([this] { Press(false); });
    // Kept before any offer replaces the sprite, since OnShowing goes back to it when an offer has
    // no icon.
    if (giftImage)
        defaultGiftSprite = giftImage->sprite;
}

void RewardPopup::OnShowing(const PopUpFrameWork::PopupOffer& inOffer) {
    // Stands in for a missing or foreign offer, so the code below needs no null checks: it has no
    // buttons, no text and no icon.
    const RewardOffer empty;
    const RewardOffer* given = OfferAs<RewardOffer>(inOffer);
    const RewardOffer& offer = given ? *given : empty;
    // A showing replaces whatever an earlier one still had scheduled.
    StopAllTasks();
    ww::TweenEngine& tweens = GetScene().Tweens();
    if (effect_reward) {
        effect_reward->Stop();
        effect_reward->GetNode().SetActive(false);
    }

    // Cleared first, or a button of the previous showing would keep its action when this offer
    // does not use it.
    hasTop = hasBottom = false;
    topAction = bottomAction = ButtonAction{};
    // A lone CLAIM fills only the bottom button and a lone X2 only the top one; X2 followed by a
    // second entry fills both. A first entry with another id gets no button.
    if (!offer.buttons.empty()) {
        const ButtonAction& first = offer.buttons.front();
        if (first.buttonID == ButtonAction::CLAIM) {
            bottomAction = first;
            hasBottom = true;
        } else if (first.buttonID == ButtonAction::X2) {
            topAction = first;
            hasTop = true;
        }
        if (offer.buttons.size() > 1) {
            bottomAction = offer.buttons[1];
            hasBottom = true;
        }
    }
    SetUpButton(buttonTopAds, buttonTopAdsText, canvasButtonTopAds, hasTop, topAction);
    SetUpButton(buttonBottom, buttonBottomText, canvasButtonBottom, hasBottom, bottomAction);

    giftType = offer.giftType;
    if (giftRewardText)
        giftRewardText->text = offer.rewardText;

    if (giftImage) {
        // The shape and aspect are restored along with the sprite, because an earlier offer's
        // picture may have changed them.
        if (!ApplyIcon(offer.icon, *giftImage)) {
            giftImage->shape = ww::ImageShape::Sprite;
            giftImage->sprite = defaultGiftSprite;
            giftImage->preserveAspect = true;
        }
    }
    if (giftRewardIcon) {
        bool shown = ApplyIcon(offer.icon, *giftRewardIcon);
        giftRewardIcon->GetNode().SetActive(shown);
    }

    // Must follow the text and the icon's active state, as the layout measures the one and checks
    // the other.
    LayOutRewardLine();

    if (chapterRewardObj)
        chapterRewardObj->SetActive(offer.chapterReward);

    if (giftObject) {
        // A scale animation left from an earlier showing would fight the reset to zero, from which
        // PlayGiftEffect grows the gift.
        tweens.KillTarget(*giftObject);
        giftObject->SetActive(giftType == GiftType::OTHER);
        giftObject->Rect().SetLocalScale(0.f);
    }

    Delay(EFFECT_DELAY, [this] { PlayGiftEffect(); });
}

void RewardPopup::LayOutRewardLine() {
    if (!giftRewardText)
        return;
    // The icon and the text stand side by side, centred as one line where the text node was placed.
    ww::RectTransform& text = giftRewardText->GetNode().Rect();
    // The padding is added before the cap, so the text box is never wider than 700. For a
    // preferred width of 192 and an icon of 96, width is 200 and total is 96 + 18 + 200 = 314; the
    // text then sits at x = 57 and the icon at x = -109, which leaves the 18 gap between them.
    // Without an icon the text sits at 0.
    float width = std::min(giftRewardText->PreferredSize().x + REWARD_TEXT_PADDING, REWARD_LINE_MAX_WIDTH);
    bool icon = giftRewardIcon && giftRewardIcon->GetNode().ActiveSelf();
    float iconWidth = icon ? giftRewardIcon->GetNode().Rect().Size().x : 0.f;
    float total = icon ? iconWidth + REWARD_ICON_GAP + width : width;
    text.SetSizeDelta({width, text.SizeDelta().y});
    text.SetAnchoredPosition({total * 0.5f - width * 0.5f, text.AnchoredPosition().y});
    if (icon) {
        ww::RectTransform& r = giftRewardIcon->GetNode().Rect();
        r.SetAnchoredPosition({-total * 0.5f + iconWidth * 0.5f, r.AnchoredPosition().y});
    }
}

void RewardPopup::PlayGiftEffect() {
    if (effect_reward) {
        effect_reward->GetNode().SetActive(true);
        effect_reward->Play();
    }
    if (giftObject && giftType == GiftType::OTHER) {
        ww::TweenEngine& tweens = GetScene().Tweens();
        // The gift waits 0.25 s, overshoots to 1.5 in 0.2 s, waits 0.1 s and settles to 1 in 0.15
        // s. With EFFECT_DELAY that ends about 1.2 s after the showing, before the buttons begin
        // to appear.
        tweens.NewSequence()
            .Append(tweens.Scale(*giftObject, GIFT_GROW_SCALE, GIFT_GROW_SECONDS).SetDelay(GIFT_GROW_DELAY))
            .Append(tweens.Scale(*giftObject, 1.f, GIFT_SETTLE_SECONDS).SetDelay(GIFT_SETTLE_DELAY))
            .SetId(giftObject);
    }
}

void RewardPopup::SetUpButton(ww::Button* button, ww::Text* label, ww::CanvasGroup* group, bool used,
                              const ButtonAction& action) {
    if (group) {
        // An unfinished fade from an earlier showing would otherwise complete during this one and
        // make the button pressable too soon.
        GetScene().Tweens().KillTarget(*group);
        SetGroup(group, false);
    }
    if (!button)
        return;
    button->GetNode().SetActive(used);
    if (!used)
        return;
    if (label)
        label->text = action.buttonName;
    // A button without a group has no fade and no lock, so it can be pressed at once.
    if (!group)
        return;
    // The fade changes only the alpha; presses are accepted when it completes, 1.5 + 0.2 = 1.7 s
    // after the showing.
    GetScene().Tweens().Fade(*group, 1.f, BUTTON_FADE).SetDelay(BUTTON_DELAY).OnComplete([group] {
        SetGroup(group, true);
    });
}

void RewardPopup::Press(bool top) {
    ww::CanvasGroup* group = top ? canvasButtonTopAds : canvasButtonBottom;
    // Refuses a button this offer does not use, and one whose group is still fading in or was
    // locked by an earlier press.
    if ((top ? !hasTop : !hasBottom) || (group && !group->interactable))
        return;
    // Copied first: the action may show this popup again, which replaces the stored actions.
    std::function<void()> action = top ? topAction.action : bottomAction.action;
    for (ww::CanvasGroup* g : {canvasButtonTopAds, canvasButtonBottom})
        if (g)
            g->interactable = false; // one press per showing; the buttons fade out with the popup
    // Hiding comes before the action, so a popup that the action shows again is not closed
    // straight afterwards.
    Hide();
    if (action)
        action();
}
