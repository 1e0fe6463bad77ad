#pragma once
// The play screen ("game"). While it shows, the advertising banner is visible exactly when a popup is
// open whose banner flag is set. The back key is ignored while the play controller animates or the
// mode forbids leaving; it closes an escapable popup; otherwise it opens "settings" (or, while that
// popup does not exist, leaves for the menu). Hiding the screen ends the level (BackToMenu).
#include <functional>
#include <vector>

#include "platform/Event.h"
#include "platform/ScreenBase.h"

namespace ww {
class Node;
class CanvasGroup;
} // namespace ww

class GameScreenObj : public ww::ScreenBase {
public:
    static constexpr const char* SCREEN_ID = "game";

    std::vector<ww::Node*> showObjs;
    std::vector<ww::CanvasGroup*> canvasObjs;
    // The banner switch of the advertising facade; set by the advertising feature.
    std::function<void(bool visible)> visibleBanner;
    // Raised when the screen shows; the features that change with it (theme, counters) listen.
    ww::Event<> onShown;

    GameScreenObj() { screenId = SCREEN_ID; }
    bool IsScreenGame() const { return isScreenGame; }

    void Show(bool back, bool immediate) override;
    void Hide(bool back, bool immediate) override;
    void Back() override;

protected:
    void Update(float dt) override;

private:
    void SetBanner(bool visible);

    bool isScreenGame = false;
    bool bannerShown = false;
};
