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

// The header buttons by their slot in the bar, which is also their index in buttonsHeader. Screens
// name the ones they show; the bar's builder puts a button in each slot it has one for.
enum class HeaderButton : int {
    Back = 0,       // back a screen: the chapter list, the calendar, the quests, the themes, matchmaking
    Home = 1,       // home, where the settings popup opens: the menu, classic and daily play
    AllScreens = 2, // the menu, classic and daily play, matchmaking and a finished match
    Play = 3,       // classic and daily play
    Match = 4,      // a versus match being played
    PlayMore = 5,   // classic and daily play
    MatchMore = 6,  // a versus match being played
    MatchOver = 7,  // a finished versus match
};

class TopUIActive : public SingletonComponent<TopUIActive> {
public:
    std::vector<ww::Node*> buttonsHeader; // index: the HeaderButton slot; nullptr: no such button
    std::vector<ww::Text*> textInfors;
    // What the settings button does ("settings" popup); set by the scene.
    std::function<void()> onSetting;

    // Shows exactly the header buttons listed.
    void ShowButtonsHeader(const std::vector<HeaderButton>& objs);
    // Shows the first n labels with the n texts and hides the rest.
    void ShowHeaderInfor(const std::vector<std::string>& infors);
    void OnEventSetting();
};
