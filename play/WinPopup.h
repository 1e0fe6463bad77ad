#pragma once
// The popup "win" that every mode opens when a level is won: the chapter caption and the next button.
// It shows its offer (WinOffer) and plays its own part of the mode's win: the mode's win routine
// calls NextStep once its advertisement is over and FinalStep once its reward is, and only then does
// the next button fade in and become pressable. Pressed, the popup and the play screen fade out
// together, and the action runs once they are gone (at once when there is no screen fader). Its caption
// appears only when it names the next level. The button's one action (from the offer) runs once per showing.
// A new showing replaces whatever the last one still had going, and closing the popup ends it. It never
// decides what the next level is, nor when its steps come: the mode does.
#include <memory>
#include <string>

#include "platform/Event.h"
#include "platform/Routine.h"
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
    static constexpr float BUTTON_FADE_SECONDS = 0.2f, BUTTON_FADE_DELAY = 0.1f;
    static constexpr float CLIP_NEXT_DELAY = 0.1f, CAPTION_DELAY = 0.5f, CLIP_PLAY_DELAY = 4.f;
    // The next level's caption comes up with a short pop; until then the button shows no caption, so
    // it never names the level that was just won.
    static constexpr float CAPTION_POP_FROM = 0.6f, CAPTION_POP_SECONDS = 0.15f;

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
    // After the mode's advertisement: "levelCompleted" and the confetti.
    void NextStep();
    // After the mode's reward: the next button fades in (shows at once when the player skipped the
    // result) and can be pressed; its caption change and clips follow on this popup's own routine.
    void FinalStep(bool atOnce = false);

protected:
    void OnCreated() override;

private:
    ww::Routine ButtonEffects();
    void OnClickNext();
    void SetButtonPressable(bool pressable);

    bool actionTaken = false;
    ww::Connection clickConnection;
};
