#pragma once
// The popup "win" that every mode opens when a level is won: the chapter caption and the next button.
// It hides the button until the mode has shown its advertisement and its reward, then fades it in;
// the button's one action (from its offer, WinOffer) runs once per showing. It never decides what the
// next level is: the action that comes with the offer does.
#include <memory>
#include <string>

#include "platform/Event.h"
#include "ui/ButtonAction.h"
#include "ui/Popup.h"

namespace ww {
class Animator;
class Button;
class CanvasGroup;
class ParticleBurst;
class Text;
} // namespace ww
class LocalizationString;

// What the popup "win" is shown with: the next button's first caption and its action, whose
// buttonName becomes the button's second caption. Without an offer the popup has no next button.
struct WinOffer {
    std::string caption;
    ButtonAction buttonAction;
};

class WinPopup : public PopUpFrameWork::Popup {
public:
    static constexpr const char* POPUP_ID = "win";
    static constexpr const char* CLIP_NEXT = "btn_next_effect";
    static constexpr const char* CLIP_PLAY = "btn_play_effect";

    ww::ParticleBurst* effWin = nullptr;
    ww::CanvasGroup* buttonCanvas = nullptr;
    ww::Button* buttonClick = nullptr;
    ww::Animator* buttonAnim = nullptr;
    ww::Text* buttonText = nullptr;
    ww::Text* chapterText = nullptr;
    std::string nextInfor;
    ButtonAction buttonAction;
    std::unique_ptr<LocalizationString> chapterLocalizationString;

    WinPopup();
    ~WinPopup() override;

    void OnShowing(const PopUpFrameWork::PopupOffer& offer) override;

protected:
    void OnCreated() override;

private:
    void NextStep(unsigned showing);
    void FinalStep(unsigned showing);
    void OnClickNext();
    void SetButtonPressable(bool pressable);

    unsigned showingCount = 0; // steps of an earlier showing that arrive late are dropped
    bool actionTaken = false;
    ww::Connection clickConnection;
};
