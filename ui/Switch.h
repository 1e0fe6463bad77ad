#pragma once
// An on/off widget: shows onObj or offObj and reports taps that flip it through UpdateSwitch. Setup
// changes the state silently; a tap while taps are not allowed changes nothing and reports nothing.
#include "core/MonoHandler.h"
#include "platform/Event.h"

class Switch : public MonoHandler {
public:
    ww::Node* onObj = nullptr;
    ww::Node* offObj = nullptr;
    bool isSwitchOn = false;
    bool canClick = true;
    ww::Event<bool> UpdateSwitch;

    void Setup(bool switchOn, bool canClickSwitch);
    void OnEventClicked();

private:
    void ShowState();
};
