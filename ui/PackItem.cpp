/*
 * Fills a list row from its pack data and manages the row's level buttons. Setup derives the level
 * range and state, then UpdateHeader waits for the placeholder's height before it settles on open
 * or closed. A press goes through OnEventClicked, which asks the list for a new height with
 * Expand. Buttons are borrowed from levelPool and tracked in levelItems until they are returned.
 * isExpanded joins these paths: Setup and presses write it, Collapsed and the delayed fold read
 * it.
 */
#include "ui/PackItem.h"

#include <any>
#include <cmath>

#include "core/ConstValue.h"
#include "core/GameManager.h"
#include "platform/Node.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Services.h"
#include "platform/SoundPlayer.h"
#include "platform/SoundSynth.h"

void PackItem::Setup(ScrollRectFrameWork::BaseScrollData& data, bool expanded) {
    if (!levelPool.Initialized() && levelListContent && levelItemTemplate)
        levelPool.Init(*levelListContent, levelItemTemplate, 1);
    // The pointer form of any_cast gives nullptr for another type instead of throwing, so the row
    // then keeps the pack it held before.
    if (const auto* pack = std::any_cast<PackData>(&data.data))
        packDataObject = *pack;
    bound = true;
    const int index = packDataObject.index;
    const std::string chapter = searchText ? searchText(chapterLocalization) : chapterLocalization;
    if (packNameText)
        packNameText->text = chapter + " " + std::to_string(index + 1);
    // Level ids count from 0 and endLevel is exclusive. With ten levels in a pack, index 2 gives
    // 20 and 30, shown as 21-30. A last level of 19 leaves the row locked, 20 to 29 makes it
    // current and 30 complete.
    startLevel = index * ConstValue::MAX_LEVEL_IN_PACK;
    endLevel = startLevel + ConstValue::MAX_LEVEL_IN_PACK;
    auto* game = GameManager::TryInstance();
    const int lastLevel = game ? game->LastLevel() : 0;
    isLocked = lastLevel < startLevel;
    const bool current = startLevel <= lastLevel && lastLevel < endLevel;
    if (levelsText)
        levelsText->text = std::to_string(startLevel + 1) + "-" + std::to_string(endLevel);
    if (currentObj)
        currentObj->SetActive(current);
    if (lockedObj)
        lockedObj->SetActive(isLocked);
    if (completeObj)
        completeObj->SetActive(!current && !isLocked);
    ReturnLevelItems();
    isExpanded = expanded;
    UpdateHeader();
}

void PackItem::OnEnable() {
    if (bound)
        UpdateHeader();
}

void PackItem::UpdateHeader() {
    const bool open = !isLocked && isExpanded;
    // The open flag is fixed at the call, but the height is read when the delay ends.
    Delay(HEADER_DELAY, [this, open] {
        bool shown = open;
        if (std::floor(PlaceholderHeight()) >= UNFOLD_HEIGHT && shown)
            CreateLevelItems();
        else
            shown = false; // a row flagged open but not grown to its full height reads closed
        ShowHeader(shown);
    });
}

void PackItem::ShowHeader(bool open) {
    if (openObj)
        openObj->SetActive(open);
    if (closeObj)
        closeObj->SetActive(!open);
}

float PackItem::PlaceholderHeight() const {
    const ww::Node* placeholder = GetNode().Parent();
    return placeholder ? placeholder->Rect().Size().y : 0.f;
}

bool PackItem::ListAnimating() const {
    const auto* list = ListHandler();
    return list && list->IsExpandingOrCollapsing();
}

void PackItem::OnEventClicked() {
    const auto* list = ListHandler();
    // A row the list shows at its collapsed height is closed, whatever its flag says.
    if (list && std::floor(PlaceholderHeight()) == std::floor(list->ItemHeight()))
        isExpanded = false;
    if (isLocked || ListAnimating())
        return;
    if (ww::SoundPlayer* sound = GetServices().sound)
        sound->Play(std::string(ww::SoundSynth::CLICK));
    if (isExpanded) {
        ReturnLevelItems();
        Expand(0);
        isExpanded = false;
        // A press that reopens the row within the delay sets isExpanded again, and the check keeps
        // this late callback from closing its header.
        Delay(CLOSED_DELAY, [this] {
            if (!isExpanded)
                ShowHeader(false);
        });
    } else {
        ShowHeader(true);
        CreateLevelItems();
        Expand(UNFOLD_HEIGHT);
        isExpanded = true;
    }
}

void PackItem::CreateLevelItems() {
    Delay(BUTTONS_DELAY, [this] {
        // Returning inside the callback means two queued requests still leave one set of buttons:
        // the second hands back the first one's before taking its own.
        ReturnLevelItems();
        if (!levelPool.Initialized())
            return;
        for (int id = startLevel; id < endLevel; ++id) {
            LevelItem& item = levelPool.Get();
            item.SetUp(id);
            levelItems.push_back(&item);
        }
    });
}

void PackItem::ReturnLevelItems() {
    for (LevelItem* item : levelItems)
        levelPool.Return(*item);
    levelItems.clear();
}

void PackItem::Collapsed() {
    if (!isExpanded) {
        ShowHeader(false);
        ReturnLevelItems();
    }
}

void PackItem::Removed() {
    ReturnLevelItems();
}
