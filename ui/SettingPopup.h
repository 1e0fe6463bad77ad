#pragma once
// The popup "settings": the music and sound switches, and the ways out of what the player is doing:
// the chapter list, how to play (the first level, as a replay), the language popup, rating the game
// and home. The switches show the saved choice ("musicMute", "soundMute": true mutes) and each change
// is saved at once and applied to the sound player; the saved choice is also applied when the popup
// registers at start-up, so a muted game starts muted. A saved value that is not a yes or a no (a
// damaged record) reads as sound on, is written back as such and says so in the log. On the play
// screen the home button is live and the language button dimmed and inert (the level in play belongs
// to one language); elsewhere it is the other way round. It keeps no settings of its own.
#include <functional>
#include <string>

#include "platform/Event.h"
#include "ui/Popup.h"

namespace ww {
class CanvasGroup;
}
class Switch;

class SettingPopup : public PopUpFrameWork::Popup {
public:
    static constexpr const char* POPUP_ID = "settings";
    static constexpr const char* MUSIC_MUTE = "musicMute";
    static constexpr const char* SOUND_MUTE = "soundMute";
    static constexpr float DIMMED = 0.5f;

    Switch* musicSwitch = nullptr;
    Switch* soundSwitch = nullptr;
    ww::CanvasGroup* buttonHome = nullptr;
    ww::CanvasGroup* buttonLanguage = nullptr;

    SettingPopup();
    void Initialize() override;
    void OnShowing(const PopUpFrameWork::PopupOffer& offer) override;

    void OnEventChapter();
    void OnEventHowToPlay();
    void OnEventLanguage();
    void OnEventHome();
    void OnEventRate();

    // The saved mute flag, repairing a value that is not 0 or 1 (read as not muted, saved, logged).
    static bool ReadMute(const std::string& key);

private:
    void ApplyMutes();
    static void SetGroup(ww::CanvasGroup* group, bool live);

    bool isInitialize = false;
    ww::Connections connections;
};
