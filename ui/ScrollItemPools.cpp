/*
 * Passes list requests to one handler, which exists only after a Setup that found its scene
 * fields; expand requests before that are dropped.
 */
#include "ui/ScrollItemPools.h"

#include "platform/Log.h"

namespace ScrollRectFrameWork {

void ScrollItemPools::Setup(std::vector<BaseScrollData> datas, const std::function<void()>& InitAction) {
    // With a handler in place, changes to itemTemplate, container or scrollRect have no effect,
    // and InitAction is not run.
    if (handler) {
        handler->UpdateList(std::move(datas));
        handler->Refresh();
        return;
    }
    // Returning with handler still empty lets a later Setup try again once the fields are set.
    if (!scrollRect || !container || !itemTemplate.create) {
        ww::Log::Error("[ScrollItemPools] " + GetNode().Path() + ": no scroll view, content or row template");
        return;
    }
    handler = std::make_unique<ExpandableListHandler<BaseScrollData>>(
        std::move(datas), itemTemplate, *container, *scrollRect, expandAnimDuration);
    handler->Setup();
    if (InitAction)
        InitAction();
}

void ScrollItemPools::ExpandListItem(int currentItem, float extraHeight, bool skipAnimation) {
    if (handler)
        handler->ExpandListItem(currentItem, extraHeight, skipAnimation);
}

} // namespace ScrollRectFrameWork
