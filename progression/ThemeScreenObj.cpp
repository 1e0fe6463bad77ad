/*
 * Shows the selectable themes as a list built from ThemeManager's popup pointers. The first Show
 * that finds all its parts creates the list and later ones refresh it, while Back leads out to a
 * popup's closing or the menu. The rows point at the manager's own ThemeData, so that theme list
 * must stay in place while this screen's list exists.
 */
#include "progression/ThemeScreenObj.h"

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/ScreenNavigator.h"
#include "progression/ThemeManager.h"
#include "ui/MenuScreenObj.h"
#include "ui/PopupManager.h"
#include "ui/TopUIActive.h"

void ThemeScreenObj::Show(bool back, bool immediate) {
    // Active first: the rows schedule their steps, which an inactive node drops.
    ScreenBase::Show(back, immediate);
    if (auto* top = TopUIActive::TryInstance()) {
        top->ShowButtonsHeader({HeaderButton::Back});
        top->ShowHeaderInfor({""});
    }
    auto* themes = ThemeManager::TryInstance();
    if (!list) {
        // On failure the list stays null, so the next Show tries again; onShown is still raised
        // below.
        if (!themes || !themeContainer || !themeScrollRect || !itemTemplate.create) {
            ww::Log::Error("[ThemeScreenObj] " + GetNode().Path() +
                           ": no themes, list view, content or row template");
        } else {
            std::vector<ThemeData*> rows(themes->GetAllThemesPopup().begin(),
                                         themes->GetAllThemesPopup().end());
            list = std::make_unique<ScrollRectFrameWork::ExpandableListHandler<ThemeData*>>(
                std::move(rows), itemTemplate, *themeContainer, *themeScrollRect, expandAnimDuration);
            list->Setup();
            // Moved last among its siblings after Setup, so the frame draws above rows created
            // beside it.
            if (themeHighLightObj)
                themeHighLightObj->SetAsLastSibling();
        }
    } else {
        list->Refresh();
    }
    onShown.Invoke();
}

void ThemeScreenObj::Hide(bool back, bool immediate) {
    if (auto* top = TopUIActive::TryInstance())
        top->ShowHeaderInfor({""});
    ScreenBase::Hide(back, immediate);
}

void ThemeScreenObj::Back() {
    // One press closes one popup and stops, so the screen is left only by a press made with no
    // popup open.
    if (auto* popups = PopUpFrameWork::PopupManager::TryInstance(); popups && popups->IsPopupOpen()) {
        popups->OnEventHideLastPopup();
        return;
    }
    if (auto* nav = Navigator())
        nav->Show(MenuScreenObj::SCREEN_ID, true);
}
