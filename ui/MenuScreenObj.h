#pragma once
// The main screen ("menu"): the way into every mode. Showing it sets the header (buttons 1 and 2,
// no text) and raises onShown for the features that change with it (counters, theme); the back key
// closes an escapable popup or, with none open, saves and quits. Each mode adds its own entry to the
// screen (the classic mode its play button); it starts no level except through the play controller.
// The daily and versus buttons open their screens by id: a button whose screen the game does not have
// is hidden, and one whose feature is still locked or that needs the network while there is none says
// so in the toast "message" instead. It opens no screen a mode has not registered.
#include <functional>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/ScreenBase.h"

namespace ww {
class Node;
}

class MenuScreenObj : public ww::ScreenBase {
public:
    static constexpr const char* SCREEN_ID = "menu";

    static constexpr const char* CALENDAR_SCREEN = "calendar";
    static constexpr const char* VERSUS_SCREEN = "versus";
    static constexpr const char* GIFT_POPUP = "gift"; // the daily lucky wheel
    static constexpr const char* CALENDAR_UNLOCKED = "calendar"; // saved flags of the feature unlocks
    static constexpr const char* VERSUS_UNLOCKED = "versusMode";
    static constexpr int CALENDAR_SUGGESTION = 0, VERSUS_SUGGESTION = 8;

    std::vector<ww::Node*> showObjs;
    ww::Node* dailyButton = nullptr;  // shown only while the game has the screen "calendar"
    ww::Node* versusButton = nullptr; // shown only while the game has the screen "versus"
    ww::Node* giftButton = nullptr;   // built hidden; the lucky wheel's builder shows it
    // Looks a text key up in the current language (set by the builder; the key itself without it).
    std::function<std::string(const std::string& key)> searchText;
    // The level a feature suggestion asks for (set by the suggestions feature). Without it no feature
    // is held back: the flags below are set only by the suggestions.
    std::function<int(int suggestion)> levelRequest;
    // Raised when the menu shows; the features that change with it (resource counters, theme) listen.
    ww::Event<> onShown;

    MenuScreenObj() { screenId = SCREEN_ID; }

    void Show(bool back, bool immediate) override;
    void Hide(bool back, bool immediate) override;
    void Back() override;
    void OnEventPlay();
    void OnEventVersusBotScreen();
    void OnEventCalendar();
    void OnEventDailyGift();
    void OnEventBack();

private:
    void OpenFeature(const char* screen, const char* unlockedKey, int suggestion);
    void ShowMessage(const std::string& text);
};
