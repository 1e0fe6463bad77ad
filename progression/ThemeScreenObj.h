#pragma once
// The themes screen ("themes"): every theme the player may choose, one row each on a recycling list,
// the current one highlighted. The header shows only its back button and no text; the back key (and
// that button) close the top popup when one is open, else return to the menu. The list is made on the
// first showing and its rows are bound again on every later one; the frame that glides between rows
// is drawn over them. It changes no theme itself: the rows do, through the theme manager.
#include <memory>

#include "platform/Event.h"
#include "platform/ScreenBase.h"
#include "ui/ExpandableListHandler.h"

namespace ww {
class Node;
class ScrollRect;
} // namespace ww
struct ThemeData;

class ThemeScreenObj : public ww::ScreenBase {
public:
    static constexpr const char* SCREEN_ID = "themes";

    ScrollRectFrameWork::ListItemTemplate<ThemeData*> itemTemplate;
    ww::Node* themeHighLightObj = nullptr;
    ww::Node* themeContainer = nullptr;
    ww::ScrollRect* themeScrollRect = nullptr;
    float expandAnimDuration = 0.5f;
    // Raised when the screen shows (the theme paints the menu background for it).
    ww::Event<> onShown;

    ThemeScreenObj() { screenId = SCREEN_ID; }

    void Show(bool back, bool immediate) override;
    void Hide(bool back, bool immediate) override;
    void Back() override;

    // nullptr before the first showing.
    ScrollRectFrameWork::ExpandableListHandler<ThemeData*>* List() const { return list.get(); }

private:
    std::unique_ptr<ScrollRectFrameWork::ExpandableListHandler<ThemeData*>> list;
};
