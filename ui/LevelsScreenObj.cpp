#include "ui/LevelsScreenObj.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/LevelDataManager.h"
#include "core/LocalizationManagerBase.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/ScreenNavigator.h"
#include "ui/GridLayoutGroupScale.h"
#include "ui/MenuScreenObj.h"
#include "ui/PackItem.h"
#include "ui/ScrollItemPools.h"
#include "ui/TopUIActive.h"

void LevelsScreenObj::OnCreated() {
    languageChanged = LocalizationManagerBase::ChangeLocalizationAction.Subscribe([this] {
        if (GetNode().ActiveSelf() && scrollItemPools && scrollItemPools->Handler())
            SetUpList();
    });
}

int LevelsScreenObj::ChapterToOpen(int currentChapter, int chapterCount) {
    return std::clamp(currentChapter - 1, 0, std::max(chapterCount - 1, 0));
}

void LevelsScreenObj::SetUpList() {
    auto* content = LevelDataManager::TryInstance();
    if (!scrollItemPools || !content)
        return;
    const auto& packs = content->GetPacksData();
    scrollItemPools->Setup(ScrollRectFrameWork::ScrollItemPools::GetBaseScrollDataList(packs), [this] {
        if (firstSetup && gridLayoutGroupScale)
            Delay(RELAYOUT_DELAY, [this] {
                if (gridLayoutGroupScale)
                    gridLayoutGroupScale->NotifyLayoutChange();
            });
        firstSetup = false;
    });
    auto* game = GameManager::TryInstance();
    const int chapter = ChapterToOpen(game ? game->CurrentChapter() : 0, static_cast<int>(packs.size()));
    ww::Log::Info("current_chapter : " + std::to_string(chapter));
    if (auto* list = scrollItemPools->Handler(); list && list->ExpandedItemIndex() == chapter) {
        list->Refresh(); // already open there: only the marks may have changed
        return;
    }
    scrollItemPools->ExpandListItem(chapter, PackItem::UNFOLD_HEIGHT, true);
    // The list grows the row without binding it again: once it has its height, the rows on screen
    // are bound anew, so the opened chapter shows its level buttons.
    Delay(OPEN_REFRESH_DELAY, [this] {
        if (auto* list = scrollItemPools->Handler())
            list->Refresh();
    });
}

void LevelsScreenObj::Show(bool back, bool immediate) {
    // Active first: the rows and this screen schedule their steps, which an inactive node drops.
    ScreenBase::Show(back, immediate);
    SetUpList();
    if (auto* top = TopUIActive::TryInstance()) {
        top->ShowButtonsHeader({HeaderButton::Back});
        top->ShowHeaderInfor({});
    }
    for (auto* o : showObjs)
        if (o)
            o->SetActive(true);
    onShown.Invoke();
}

void LevelsScreenObj::Hide(bool back, bool immediate) {
    for (auto* o : showObjs)
        if (o)
            o->SetActive(false);
    ScreenBase::Hide(back, immediate);
}

void LevelsScreenObj::Back() {
    if (auto* nav = Navigator())
        nav->Show(MenuScreenObj::SCREEN_ID, true);
}
