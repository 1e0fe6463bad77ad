#pragma once
// The header bar above the screens: a fixed row of header buttons (by index; an empty slot is allowed)
// and a fixed row of information labels. Screens say which buttons show and what the labels read;
// the bar keeps no other state and never decides on its own what to show.
#include <functional>
#include <string>
#include <vector>

#include "core/SingletonComponent.h"

namespace ww {
class Node;
class Text;
} // namespace ww

class TopUIActive : public SingletonComponent<TopUIActive> {
public:
    std::vector<ww::Node*> buttonsHeader; // index = header button number; nullptr: no such button
    std::vector<ww::Text*> textInfors;
    // What the settings button does ("settings" popup); set by the scene.
    std::function<void()> onSetting;

    // Shows exactly the header buttons whose indexes are listed.
    void ShowButtonsHeader(const std::vector<int>& objs);
    // Shows the first n labels with the n texts and hides the rest.
    void ShowHeaderInfor(const std::vector<std::string>& infors);
    void OnEventSetting();
};
