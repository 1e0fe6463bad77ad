#pragma once
// Base of every dialog: a panel over the current screen known by a string id. It registers with the
// popup manager when it first starts (so every popup starts active in the scene and then hides), unpacks
// the offer it is shown with in OnShowing, and animates in by its type and out by a fade. Only the
// manager changes the stack of open popups; a popup closing itself goes through the manager.
#include <any>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "core/MonoHandler.h"

namespace ww {
class CanvasGroup;
class RectTransform;
} // namespace ww

namespace PopUpFrameWork {

enum class ClosePopupType { None = 0, Escapebutton = 1, ManualClose = 2 };
enum class AnimType { Fade = 0, Zoom = 1, LeftToRight = 2, RightToLeft = 3 };

class PopupOffer;

// A popup's own offer: a struct of its own, not a loose value.
template <class T>
concept OfferStruct = std::is_class_v<T> && !std::is_same_v<T, PopupOffer>;

// What a popup is shown with: nothing, or one value of the small struct that popup takes (the win
// popup's WinOffer, the reward popup's RewardOffer, the message popup's MessageOffer). The sender
// builds the struct; the popup checks its kind (Popup::OfferAs), so a popup shown with another
// popup's offer logs it and shows as it does without one.
class PopupOffer {
public:
    PopupOffer() = default;
    template <OfferStruct T>
    PopupOffer(T offer) : value(std::move(offer)) {}

    bool Empty() const { return !value.has_value(); }
    // The offer as a T, or nullptr when it is empty or of another kind.
    template <class T>
    const T* Get() const {
        return std::any_cast<T>(&value);
    }

private:
    std::any value;
};

class Popup : public MonoHandler {
public:
    std::string popupName;
    ClosePopupType closePopupType = ClosePopupType::None;
    bool showAdsLocal = false;
    bool showBanner = true;
    float animDuration = 0.25f;
    AnimType animType = AnimType::Fade;
    ww::RectTransform* animContainer = nullptr; // the popup's own rectangle when not set

    ClosePopupType GetClosePopupType() const { return closePopupType; }
    bool ShowAdsLocal() const { return showAdsLocal; }
    bool IsShowBanner() const { return showBanner; }
    const std::string& PopupName() const { return popupName; }
    bool IsAnimationHide() const { return isPlayingAnimation; }

    // Used by the manager: enter, take the offer, then call back at the end of the entrance.
    void Show(const PopupOffer& offer, std::function<void()> callBack);
    // Asks the manager to close this popup (what the popups' own close buttons call).
    void Hide();
    // Used by the manager: fade out, deactivate, then call back.
    void Hide(std::function<void()> callBack);

    // The group that carries the popup's opacity and interactivity (added when missing).
    ww::CanvasGroup& GetCanvasGroup();

    virtual void Initialize() {}
    virtual void OnShowing(const PopupOffer& offer) { (void)offer; }
    virtual void ActionFinishAnimationShow();
    virtual void ActionFinishAnimationHide();

protected:
    void Start() override;
    void Update(float dt) override;
    // The offer as this popup's own struct. nullptr when there is none, and also, with an error line,
    // when the popup was shown with an offer of another kind: the popup then shows as without one.
    template <class T>
    const T* OfferAs(const PopupOffer& offer) const {
        const T* typed = offer.Get<T>();
        if (!typed && !offer.Empty())
            ReportWrongOffer();
        return typed;
    }

    bool isPlayingAnimation = false;

private:
    void ReportWrongOffer() const;
    void Fade(bool show, std::function<void()> completion);
    void SetGroupVisible(bool visible);

    ww::CanvasGroup* canvasGroup = nullptr;
    unsigned animationRun = 0; // counts shows and hides, so a late completion leaves a newer one alone
};

} // namespace PopUpFrameWork
