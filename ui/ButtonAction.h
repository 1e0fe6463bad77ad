#pragma once
// A popup button handed over in a popup's data: the caption, which button it is meant for, and what a
// press does. The popup decides where it goes by buttonID; the action must not assume the popup is
// still open when it runs.
#include <functional>
#include <string>

struct ButtonAction {
    std::string buttonName;
    int buttonID = 0;
    std::function<void()> action;
};
