#pragma once
// The popup "suggest": a small bubble next to a feature with its text, an arrow towards it and a close
// button. It is a toast, not a dialog: nothing dims the screen and everything outside the bubble keeps
// its touches, so the game goes on under it; the feature's own canvas is raised above the popups while
// it shows, and pressing the feature's button also closes the suggestion (and does what it always does).
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/Math.h"
#include "services/SuggestData.h"
#include "ui/Popup.h"

namespace ww {
class Button;
class Node;
class Text;
} // namespace ww

class SuggestPopup : public PopUpFrameWork::Popup {
public:
    static constexpr float MOVE_DELAY = 0.02f;

    ww::Text* suggestText = nullptr;
    ww::Node* windowSuggest = nullptr;
    ww::Node* buttonObj = nullptr;
    std::vector<ww::Node*> arrows;
    SuggestData* currentSuggestData = nullptr;
    int originCanvasSortingOrder = 0;
    int suggestSortingOrder = 20;
    ww::Vec2 defaultWindowPosition{0, 0}; // canvas px: where a suggestion without a place shows

    void OnShowing(const PopUpFrameWork::PopupOffer& offer) override;
    void ActionFinishAnimationHide() override;
    // The close button or the feature's button.
    void OnEventCloseSuggest();

private:
    void RestoreCanvas();
    // The window inside the canvas, whatever the place it was given.
    void KeepWindowOnScreen();
    std::vector<ww::Button*> attachedButtons;
    ww::Connections connections;
};
