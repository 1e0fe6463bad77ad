#pragma once
// One level button of a chapter row. A level already won shows the replay mark, the player's current
// level the play mark and its highlight, every later level the lock; a locked button takes no press and
// its click, however it arrives (a press, a script's tap, a call), opens nothing. The check is made
// again at the click against the progress of that moment, so a button bound before the progress
// changed can never open a level ahead of it. It starts a level only through the play controller.
#include <functional>
#include <string>

#include "core/MonoHandler.h"
#include "platform/Math.h"

namespace ww {
class Button;
class Image;
class Node;
class Text;
} // namespace ww

class LevelItem : public MonoHandler {
public:
    ww::Text* levelText = nullptr;
    ww::Image* bkg = nullptr;
    ww::Node* lockedObj = nullptr;
    ww::Node* playObj = nullptr;
    ww::Node* replayObj = nullptr;
    ww::Node* highLightObj = nullptr;
    ww::Button* button = nullptr;
    ww::Color levelItemColorNormal = ww::Color::White();
    ww::Color levelItemColorLocked = ww::Color::White();
    // The button's face when playable and when locked (top and bottom of its ramp).
    ww::Color bkgTop, bkgBottom, bkgLockedTop, bkgLockedBottom;
    // The "level" text in the current language (set by the builder; the key itself without it).
    std::function<std::string()> levelLocalString;

    void SetUp(int levelId);
    void OnEventClicked();

    bool IsLocked() const { return isLocked; }
    bool IsComplete() const { return isComplete; }
    int LevelId() const { return levelId; }

private:
    bool isLocked = true;
    bool isComplete = false;
    int levelId = 0;
};
