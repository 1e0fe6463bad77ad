#pragma once
// A popup button handed over in a popup's offer: the caption, which button it is meant for, and what a
// press does. The popup decides where it goes by buttonID; the action must not assume the popup is
// still open when it runs. The ids below are the only ones: the popups place by them and whoever
// fills an offer uses them.
#include <functional>
#include <string>

struct ButtonAction {
    static constexpr int NEXT = 0;  // the win popup's next-level button
    static constexpr int CLAIM = 1; // the reward popup's plain button: take the reward
    static constexpr int X2 = 2;    // the reward popup's video button: take it doubled after a video

    std::string buttonName;
    int buttonID = NEXT;
    std::function<void()> action;
};
