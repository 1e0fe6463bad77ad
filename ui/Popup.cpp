/*
 * Runs a popup's life from registration to fade-out. Start registers it and leaves it invisible
 * and inactive. Show activates it, starts the entrance and passes on the offer. Hide without
 * arguments asks the manager, while Hide with a callback does the fading. Tweens carry the popup
 * as their id, so a new show or hide can kill the running one, and animationRun lets a completion
 * see that a newer animation has begun.
 */
#include "ui/Popup.h"

#include "platform/CanvasGroup.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/TweenEngine.h"
#include "ui/PopupManager.h"

namespace PopUpFrameWork {

namespace {
constexpr float ZOOM_OVERSHOOT = 1.2f; // the zoom entrance grows past full size, then settles
constexpr float SLIDE_DIVISOR = 500.f; // window pixels per world unit of the slide's start offset

// The node whose rectangle is the animated container: searched in the popup's subtree, the popup's
// own node when the container is unset or lies elsewhere.
ww::Node* FindOwner(ww::Node& node, const ww::RectTransform* rect) {
    // The rectangle is matched by address, because the tweens take a node and animContainer holds
    // only a rectangle.
    if (&node.Rect() == rect)
        return &node;
    for (auto& child : node.Children())
        if (ww::Node* found = FindOwner(*child, rect))
            return found;
    return nullptr;
}
} // namespace

ww::CanvasGroup& Popup::GetCanvasGroup() {
    if (!canvasGroup) {
        canvasGroup = GetNode().GetComponent<ww::CanvasGroup>();
        if (!canvasGroup)
            canvasGroup = &GetNode().AddComponent<ww::CanvasGroup>();
    }
    return *canvasGroup;
}

void Popup::Start() {
    if (auto* manager = PopupManager::Instance())
        manager->RegisterPopup(*this);
    Initialize();
    SetGroupVisible(false);
    GetNode().SetActive(false);
}

void Popup::Update(float) {
    // Fade clears isPlayingAnimation in the same completion that deactivates the node, so a popup
    // that has finished hiding is not switched on again here.
    if (isPlayingAnimation && !GetNode().ActiveSelf())
        GetNode().SetActive(true);
}

void Popup::SetGroupVisible(bool visible) {
    ww::CanvasGroup& group = GetCanvasGroup();
    group.alpha = visible ? 1.f : 0.f;
    group.interactable = visible;
    group.blocksRaycasts = visible;
}

void Popup::Show(const PopupOffer& offer, std::function<void()> callBack) {
    ww::TweenEngine& tweens = GetScene().Tweens();
    tweens.Kill(this); // a show or hide still running gives way to this one
    ++animationRun;
    isPlayingAnimation = true;
    GetNode().SetActive(true);

    const unsigned run = animationRun;
    // The callback may show or hide this popup again. The count then differs from run, and the
    // flag is left to the newer animation.
    auto finish = [this, run, callBack = std::move(callBack)] {
        ActionFinishAnimationShow();
        if (callBack)
            callBack();
        if (run == animationRun)
            isPlayingAnimation = false;
    };

    ww::Node* container = animContainer ? FindOwner(GetNode(), animContainer) : nullptr;
    if (!container)
        container = &GetNode();
    switch (animType) {
    case AnimType::Zoom: {
        // The scale is zeroed before the group turns visible, so the panel does not flash at full
        // size. Each leg lasts animDuration, so the default 0.25 makes a zoom of 0.5 seconds.
        container->Rect().SetLocalScale(0.f);
        SetGroupVisible(true);
        tweens.NewSequence()
            .Append(tweens.Scale(*container, ZOOM_OVERSHOOT, animDuration))
            .Append(tweens.Scale(*container, 1.f, animDuration))
            .SetId(this)
            .OnComplete(std::move(finish));
        break;
    }
    case AnimType::LeftToRight:
    case AnimType::RightToLeft: {
        // The slide starts a fixed fraction of the window width off centre, in world units.
        float width = static_cast<float>(GetScene().GetViewport().windowWidth);
        // A window 1000 pixels wide gives -2 for LeftToRight and 2 for RightToLeft; both slides
        // end at world x 0.
        float startX = width / (animType == AnimType::LeftToRight ? -SLIDE_DIVISOR : SLIDE_DIVISOR);
        ww::Vec2 world = container->Rect().WorldPosition();
        container->Rect().SetWorldPosition({startX, world.y});
        SetGroupVisible(true);
        tweens.MoveWorldX(*container, 0.f, animDuration).SetId(this).OnComplete(std::move(finish));
        break;
    }
    case AnimType::Fade:
    default:
        Fade(true, std::move(finish));
        break;
    }
    // The node is active and the entrance already set up when the popup reads its offer.
    OnShowing(offer);
}

void Popup::ReportWrongOffer() const {
    ww::Log::Error("[Popup] The popup " + popupName +
                   " was shown with an offer of another kind; it shows as without one.");
}

void Popup::Hide() {
    if (auto* manager = PopupManager::Instance())
        manager->Hide(this);
}

void Popup::Hide(std::function<void()> callBack) {
    GetScene().Tweens().Kill(this);
    // Raised before Fade, which captures the count for its own completion.
    ++animationRun;
    Fade(false, [this, callBack = std::move(callBack)] {
        ActionFinishAnimationHide();
        if (callBack)
            callBack();
    });
}

void Popup::Fade(bool show, std::function<void()> completion) {
    isPlayingAnimation = true;
    // A fade starts from the opposite state: a show begins transparent and takes no presses until
    // it ends, and a hide begins fully opaque even if it cut a show short.
    SetGroupVisible(!show);
    const unsigned run = animationRun;
    GetScene()
        .Tweens()
        .Fade(GetCanvasGroup(), show ? 1.f : 0.f, animDuration)
        .SetId(this)
        .OnComplete([this, run, show, completion = std::move(completion)] {
            if (completion)
                completion();
            if (run != animationRun)
                return; // the completion started another animation: leave its state alone
            SetGroupVisible(show);
            isPlayingAnimation = false;
        });
}

void Popup::ActionFinishAnimationShow() {
    GetNode().SetActive(true);
}

void Popup::ActionFinishAnimationHide() {
    GetNode().SetActive(false);
}

} // namespace PopUpFrameWork
