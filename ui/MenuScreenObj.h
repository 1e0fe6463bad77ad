#pragma once
// The main screen ("menu"): the way into every mode. Showing it sets the header (buttons 1 and 2,
// no text) and raises onShown for the features that change with it (counters, theme); the back key
// closes an escapable popup or, with none open, saves and quits. Each mode adds its own entry to the
// screen (the classic mode its play button); it starts no level except through the play controller.
#include <functional>
#include <vector>

#include "platform/Event.h"
#include "platform/ScreenBase.h"

namespace ww {
class Node;
}

class MenuScreenObj : public ww::ScreenBase {
public:
    static constexpr const char* SCREEN_ID = "menu";

    std::vector<ww::Node*> showObjs;
    // Raised when the menu shows; the features that change with it (resource counters, theme) listen.
    ww::Event<> onShown;

    MenuScreenObj() { screenId = SCREEN_ID; }

    void Show(bool back, bool immediate) override;
    void Hide(bool back, bool immediate) override;
    void Back() override;
    void OnEventPlay();
    void OnEventBack();
};
