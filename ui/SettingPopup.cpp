/*
 * Connects the settings switches and buttons to the saved data, the sound player and the screen
 * navigator. A tap on a switch saves the inverted value, then ApplyMutes reads both flags back and
 * passes them to the player. The exits to another screen close all popups first and then set the
 * game mode where needed. Managers are looked up at the time of use, and a step whose manager is
 * absent is skipped.
 */
#include "ui/SettingPopup.h"

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/GameMode.h"
#include "core/LevelDataManager.h"
#include "core/LevelsModeData.h"
#include "platform/CanvasGroup.h"
#include "platform/Log.h"
#include "platform/ScreenNavigator.h"
#include "platform/Services.h"
#include "platform/SoundPlayer.h"
#include "ui/GameScreenObj.h"
#include "ui/LevelsScreenObj.h"
#include "ui/MenuScreenObj.h"
#include "ui/PopupManager.h"
#include "ui/Switch.h"
#include "ui/TopUIActive.h"

using PopUpFrameWork::PopupManager;

namespace {
constexpr const char* CALENDAR_SCREEN = "calendar";
constexpr const char* LANGUAGE_POPUP = "language";

ww::ScreenNavigator* Navigator() {
    auto* game = GameManager::TryInstance();
    return game ? game->screenNavigator : nullptr;
}

// Without a game manager the answer is false, so ShowScreenForMode takes the classic path.
bool InDailyMode() {
    auto* game = GameManager::TryInstance();
    return game && game->GetGameMode() == GameMode::DAILY;
}

void HideAllPopups() {
    if (auto* popups = PopupManager::TryInstance())
        popups->HideAllPopUpActive();
}

// The calendar in daily mode, when the game has one; otherwise the classic screen named.
void ShowScreenForMode(const char* classicScreen) {
    ww::ScreenNavigator* nav = Navigator();
    if (!nav)
        return;
    // Daily mode alone is not enough: without a calendar screen the code falls through to the
    // classic screen and leaves daily mode.
    if (InDailyMode() && nav->GetScreen(CALENDAR_SCREEN)) {
        nav->Show(CALENDAR_SCREEN);
        return;
    }
    // The mode changes before Show, so the classic screen opens with NORMAL already set.
    if (auto* game = GameManager::TryInstance())
        game->SetGameMode(GameMode::NORMAL);
    nav->Show(classicScreen);
}
} // namespace

SettingPopup::SettingPopup() {
    popupName = POPUP_ID;
    showBanner = true;
}

bool SettingPopup::ReadMute(const std::string& key) {
    auto* data = DataManager::TryInstance();
    if (!data)
        return false;
    // A key with no saved value gives the default 0, which means not muted.
    const int value = data->GetInt(key, 0);
    if (value == 0 || value == 1)
        return value == 1;
    // A saved 7, for example, is logged, replaced by false and reported as not muted.
    ww::Log::Warn("[SettingPopup] The saved \"" + key + "\" is " + std::to_string(value) +
                  ", neither on nor off: the sound stays on.");
    data->SetBool(key, false);
    data->SaveDataInBackground();
    return false;
}

// Reads both flags whichever switch changed, so the player follows the saved data as a whole.
// Without a data manager both read as not muted.
void SettingPopup::ApplyMutes() {
    if (ww::SoundPlayer* sound = GetServices().sound) {
        sound->SetMusicMuted(ReadMute(MUSIC_MUTE));
        sound->SetSoundMuted(ReadMute(SOUND_MUTE));
    }
}

void SettingPopup::Initialize() {
    ApplyMutes();
}

void SettingPopup::OnShowing(const PopUpFrameWork::PopupOffer&) {
    // Subscriptions are made on the first showing only; repeating them would save and apply each
    // tap once per earlier showing.
    if (!isInitialize) {
        isInitialize = true;
        if (musicSwitch) {
            // The switch means sound on while the flag means muted, so the value is inverted here
            // and again in the callback: switching on saves false. Setup raises no event, so
            // showing the popup saves nothing through the callback.
            musicSwitch->Setup(!ReadMute(MUSIC_MUTE), true);
            connections += musicSwitch->UpdateSwitch.Subscribe([this](bool on) {
                if (auto* data = DataManager::TryInstance()) {
                    data->SetBool(MUSIC_MUTE, !on);
                    data->SaveDataInBackground();
                }
                // Has to come after SetBool, because ApplyMutes takes the flag from the data and
                // not from the switch.
                ApplyMutes();
            });
        }
        if (soundSwitch) {
            soundSwitch->Setup(!ReadMute(SOUND_MUTE), true);
            connections += soundSwitch->UpdateSwitch.Subscribe([this](bool on) {
                if (auto* data = DataManager::TryInstance()) {
                    data->SetBool(SOUND_MUTE, !on);
                    data->SaveDataInBackground();
                }
                ApplyMutes();
            });
        }
    } else {
        // The saved choice may have changed by other means since (a script, a restored record).
        if (musicSwitch)
            musicSwitch->Setup(!ReadMute(MUSIC_MUTE), true);
        if (soundSwitch)
            soundSwitch->Setup(!ReadMute(SOUND_MUTE), true);
    }
    ww::ScreenNavigator* nav = Navigator();
    const bool onGame = nav && nav->CurrentScreenId() == GameScreenObj::SCREEN_ID;
    SetGroup(buttonHome, onGame);
    SetGroup(buttonLanguage, !onGame);
}

// OnEventHome and OnEventLanguage test interactable before acting, so the dimmed look and the
// refusal to act are set together here.
void SettingPopup::SetGroup(ww::CanvasGroup* group, bool live) {
    if (!group)
        return;
    group->alpha = live ? 1.f : DIMMED;
    group->interactable = live;
}

void SettingPopup::OnEventChapter() {
    HideAllPopups();
    ShowScreenForMode(LevelsScreenObj::SCREEN_ID);
}

void SettingPopup::OnEventHowToPlay() {
    HideAllPopups();
    auto* game = GameManager::TryInstance();
    auto* content = LevelDataManager::TryInstance();
    LevelsModeData* classic = content ? content->GetLevelsNormal() : nullptr;
    // On this return the popups are already closed, but the game mode is unchanged.
    if (!game || !classic)
        return;
    game->SetGameMode(GameMode::NORMAL);
    game->PlayGameSelectedLevel(classic->GetLevelData(0));
}

void SettingPopup::OnEventLanguage() {
    // Only a group that exists and is inert blocks the action; with no group configured the popup
    // still opens.
    if (buttonLanguage && !buttonLanguage->interactable)
        return;
    if (auto* popups = PopupManager::TryInstance()) {
        // Closes this popup alone, unlike the exits that call HideAllPopups, and does so before
        // the language popup is shown.
        popups->Hide(this);
        popups->Show(LANGUAGE_POPUP);
    }
}

void SettingPopup::OnEventHome() {
    if (buttonHome && !buttonHome->interactable)
        return;
    HideAllPopups();
    // The empty list hides the header's information labels before the next screen is shown.
    if (auto* top = TopUIActive::TryInstance())
        top->ShowHeaderInfor({});
    ShowScreenForMode(MenuScreenObj::SCREEN_ID);
}

void SettingPopup::OnEventRate() {
    if (auto* game = GameManager::TryInstance())
        game->OnEventRate();
}
