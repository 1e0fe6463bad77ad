#pragma once
// The main screen ("menu"): the way into classic play. Showing it sets the header (buttons 1 and 2,
// no text) and lets the scene show the gold counter and hide the lives; the back key closes an
// escapable popup or, with none open, saves and quits. Features built later (daily, versus,
// achievements) reach it through the scene; it starts no level except through the play controller.
#include <functional>
#include <vector>

#include "platform/ScreenBase.h"

namespace ww {
class Node;
}

class MenuScreenObj : public ww::ScreenBase {
public:
    static constexpr const char* SCREEN_ID = "menu";

    std::vector<ww::Node*> showObjs;
    // Called when the menu shows (resource counters, background, theme); set by the scene.
    std::function<void()> onShown;

    MenuScreenObj() { screenId = SCREEN_ID; }

    void Show(bool back, bool immediate) override;
    void Hide(bool back, bool immediate) override;
    void Back() override;
    void OnEventPlay();
    void OnEventBack();
};
