/*
 * Fills one reusable bubble from whichever SuggestData the offer carries, and gives back the
 * canvas order it borrowed when the bubble goes. OnShowing keeps the data in currentSuggestData,
 * which the delayed move, the button handlers and RestoreCanvas consult later. A close request
 * restores the canvas and starts the hide; the end of the hide animation clears the data and then
 * tells SuggestManager.
 */
#include "services/SuggestPopup.h"

#include <algorithm>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Node.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "services/LocalizationManager.h"
#include "services/SuggestManager.h"

void SuggestPopup::OnShowing(const PopUpFrameWork::PopupOffer& offer) {
    Popup::OnShowing(offer);
    const SuggestOffer* typed = OfferAs<SuggestOffer>(offer);
    currentSuggestData = typed ? typed->data : nullptr;
    SuggestData* data = currentSuggestData;
    if (data && data->canvasSuggest) {
        // Read before it is overwritten, because RestoreCanvas puts back exactly this number.
        originCanvasSortingOrder = data->canvasSuggest->sortingOrder;
        data->canvasSuggest->sortingOrder = suggestSortingOrder;
    }
    if (buttonObj)
        buttonObj->SetActive(!data || data->visibleButtonClosePopup);
    if (data)
        for (ww::Node* n : data->unlockObjs)
            if (n)
                n->SetActive(true);
    // Subscribe once per button, however often its suggestion shows. The handler compares against
    // the current data, so a button left from an earlier suggestion closes nothing.
    if (data && data->buttonSuggest &&
        std::find(attachedButtons.begin(), attachedButtons.end(), data->buttonSuggest) ==
            attachedButtons.end()) {
        attachedButtons.push_back(data->buttonSuggest);
        ww::Button* button = data->buttonSuggest;
        // Kept with the popup: a press on the feature closes the suggestion whenever it is the one shown.
        connections += button->onPressDown.Subscribe([this, button] {
            if (currentSuggestData && currentSuggestData->buttonSuggest == button && GetNode().ActiveSelf())
                OnEventCloseSuggest();
        });
    }
    if (suggestText) {
        auto* texts = LocalizationManager::TryInstance();
        suggestText->text =
            data && texts ? texts->SearchLocalization(data->suggestLocalizationName) : std::string();
    }
    if (windowSuggest) {
        windowSuggest->Rect().SetCanvasPosition(defaultWindowPosition);
        // Until the delay ends the window stays at its default position. The data check drops the
        // move if another suggestion has taken over meanwhile.
        if (data && data->windowSuggestPosition)
            Delay(MOVE_DELAY, [this, data] {
                if (currentSuggestData == data && data->windowSuggestPosition) {
                    windowSuggest->Rect().SetWorldPosition(data->windowSuggestPosition->WorldPosition());
                    KeepWindowOnScreen();
                }
            });
    }
    for (ww::Node* arrow : arrows)
        if (arrow)
            arrow->SetActive(false);
    if (data && data->showArrowIndex >= 0 && data->showArrowIndex < static_cast<int>(arrows.size()) &&
        arrows[data->showArrowIndex])
        arrows[data->showArrowIndex]->SetActive(true);
}

void SuggestPopup::KeepWindowOnScreen() {
    ww::Node* parent = windowSuggest->Parent();
    if (!parent)
        return;
    const ww::Vec2 half = parent->Rect().Size() * 0.5f, size = windowSuggest->Rect().Size() * 0.5f;
    ww::Vec2 at = windowSuggest->Rect().AnchoredPosition();
    // std::clamp needs low <= high, which std::max ensures for a window larger than its parent.
    // Parent 1000 and window 400 allow -300 to 300; window 1200 gives low 100 and high -100, so x
    // is pinned at 100.
    at.x = std::clamp(at.x, -half.x + size.x, std::max(-half.x + size.x, half.x - size.x));
    at.y = std::clamp(at.y, -half.y + size.y, std::max(-half.y + size.y, half.y - size.y));
    windowSuggest->Rect().SetAnchoredPosition(at);
}

void SuggestPopup::RestoreCanvas() {
    if (currentSuggestData && currentSuggestData->canvasSuggest)
        currentSuggestData->canvasSuggest->sortingOrder = originCanvasSortingOrder;
}

void SuggestPopup::OnEventCloseSuggest() {
    RestoreCanvas();
    Hide();
}

void SuggestPopup::ActionFinishAnimationHide() {
    // Must come before currentSuggestData is cleared, since it finds the canvas through it. After
    // OnEventCloseSuggest it only writes the same number again.
    RestoreCanvas();
    Popup::ActionFinishAnimationHide();
    currentSuggestData = nullptr;
    if (auto* manager = SuggestManager::TryInstance())
        manager->OnSuggestClosed();
}
