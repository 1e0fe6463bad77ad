#pragma once
// Base of every dialog: a panel over the current screen known by a string id. It registers with the
// popup manager when it first starts (so every popup starts active in the scene and then hides), unpacks
// the data it is shown with in OnShowing, and animates in by its type and out by a fade. Only the
// manager changes the stack of open popups; a popup closing itself goes through the manager.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "core/MonoHandler.h"

namespace ww {
class CanvasGroup;
class RectTransform;
} // namespace ww

namespace PopUpFrameWork {

enum class ClosePopupType { None = 0, Escapebutton = 1, ManualClose = 2 };
enum class AnimType { Fade = 0, Zoom = 1, LeftToRight = 2, RightToLeft = 3 };

// The loosely typed values a popup is shown with.
using PopupData = std::vector<std::any>;

// The entry at index as a T, or nullptr when it is missing or of another type.
template <class T>
const T* PopupDataAt(const PopupData& data, std::size_t index) {
    return index < data.size() ? std::any_cast<T>(&data[index]) : nullptr;
}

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

    // Used by the manager: enter, unpack the data, then call back at the end of the entrance.
    void Show(const PopupData& inData, std::function<void()> callBack);
    // Asks the manager to close this popup (what the popups' own close buttons call).
    void Hide();
    // Used by the manager: fade out, deactivate, then call back.
    void Hide(std::function<void()> callBack);

    // The group that carries the popup's opacity and interactivity (added when missing).
    ww::CanvasGroup& GetCanvasGroup();

    virtual void Initialize() {}
    virtual void OnShowing(const PopupData& inData) { (void)inData; }
    virtual void ActionFinishAnimationShow();
    virtual void ActionFinishAnimationHide();

protected:
    void Start() override;
    void Update(float dt) override;

    bool isPlayingAnimation = false;

private:
    void Fade(bool show, std::function<void()> completion);
    void SetGroupVisible(bool visible);

    ww::CanvasGroup* canvasGroup = nullptr;
    unsigned animationRun = 0; // counts shows and hides, so a late completion leaves a newer one alone
};

} // namespace PopUpFrameWork
