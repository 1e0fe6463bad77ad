#pragma once
// The chapter list ("levels"): every chapter of the classic levels in the current language on a
// recycling list, the player's current chapter unfolded at once with its level buttons. The header
// shows only its back button; the back key (and that button) return to the menu. A saved progress
// beyond the last level opens the last chapter, never a row past the list. A language change while the
// list shows rebinds it to that language's chapters and progress. It opens no level itself: the level
// buttons do, through the play controller.
#include <vector>

#include "platform/Event.h"
#include "platform/ScreenBase.h"

namespace ww {
class Node;
}
namespace ScrollRectFrameWork {
class ScrollItemPools;
}
class GridLayoutGroupScale;

class LevelsScreenObj : public ww::ScreenBase {
public:
    static constexpr const char* SCREEN_ID = "levels";
    static constexpr float RELAYOUT_DELAY = 0.04f;
    // After the list's quick expansion (0.02 s) has ended.
    static constexpr float OPEN_REFRESH_DELAY = 0.05f;

    ScrollRectFrameWork::ScrollItemPools* scrollItemPools = nullptr;
    std::vector<ww::Node*> showObjs;
    GridLayoutGroupScale* gridLayoutGroupScale = nullptr; // optional
    // Raised when the screen shows (the theme paints the background for it).
    ww::Event<> onShown;

    LevelsScreenObj() { screenId = SCREEN_ID; }

    void Show(bool back, bool immediate) override;
    void Hide(bool back, bool immediate) override;
    void Back() override;

    // The row the list unfolds when it shows: the current chapter, within the list.
    static int ChapterToOpen(int currentChapter, int chapterCount);

protected:
    void OnCreated() override;

private:
    void SetUpList();

    bool firstSetup = true;
    ww::Connection languageChanged;
};
