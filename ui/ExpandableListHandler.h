#pragma once
// The recycling list every long list of the game is built on: a vertical scroll view whose content
// holds one empty placeholder per data item ("list_item"), stacked by the content's vertical layout,
// so the content has its full height and the scroll bar is right from the start; row widgets exist
// only for the placeholders that overlap the viewport (touching edges do not count, and no rows are
// made ahead beyond it). A row widget comes from a pool kept under "pool_container" in the content
// when its placeholder scrolls into view and goes back when it scrolls out, so scrolling 10,000 rows
// keeps as many widgets as fit in the viewport, and costs one visibility test per placeholder at the
// edges of the visible range.
//
// At most one row is expanded: expanding animates its placeholder's height (a row expanded before
// collapses in the same animation) and scrolls the content so that the row sits in the middle of the viewport,
// never above the content's top nor past its end. While that runs, scrolling is off and further
// expand or collapse requests are ignored; every step of the animation's tweens brings rows in and
// out as the heights and the content's position change, so each drawn frame has exactly its rows.
//
// Positions below are the content's layout: the content is anchored at the viewport's top with its
// pivot on its top edge, its anchored y grows as the player scrolls down, and a placeholder's y is its
// centre, negative below the content's top. The handler is a plain object owned by the popup or
// component that shows the list; it never destroys nodes and never owns the data items' objects.
#include <functional>
#include <memory>
#include <vector>

#include "platform/Event.h"
#include "platform/InstancePool.h"
#include "platform/Math.h"
#include "platform/TweenEngine.h"
#include "ui/ExpandableListItem.h"

namespace ww {
class Node;
class ScrollRect;
class LayoutGroup;
} // namespace ww

namespace ScrollRectFrameWork {

// What the list knows of its data: the count, and how a widget is made, initialised and bound.
class ExpandableListCore {
public:
    static constexpr float SKIP_ANIMATION_DURATION = 0.02f;
    static constexpr const char* PLACEHOLDER_NAME = "list_item";
    static constexpr const char* POOL_NAME = "pool_container";

    // itemSize: the row template's size (its height is the collapsed row height, its width the
    // placeholders' width). listContainer: the scrolled content, with a VerticalLayoutGroup that fits
    // its height. listScrollRect: the scroll view; its viewport defines visibility.
    ExpandableListCore(ww::Vec2 itemSize, ww::Node& listContainer, ww::ScrollRect& listScrollRect,
                       float expandAnimDuration);
    virtual ~ExpandableListCore();
    ExpandableListCore(const ExpandableListCore&) = delete;
    ExpandableListCore& operator=(const ExpandableListCore&) = delete;

    // Once, before use: the placeholders for the data count of this moment, then Reset.
    void Setup();
    // Back to the top with every row rebuilt and nothing expanded.
    void Reset();
    void ExpandListItem(int index, float extraHeight, bool skipAnimation = false);
    void CollapseListItem(int index, bool isExpandingNewItem = false);
    // Shows or hides the placeholders from startIndex up to, not including, endIndex.
    void VisibleListItem(int startIndex, int endIndex, bool visible);
    // Binds every row on screen again (Setup with its data and expanded flag).
    void Refresh();

    bool IsExpandingOrCollapsing() const { return isExpandingOrCollapsing; }
    // Run once for every newly made row widget, before its Initialize.
    std::function<void(ExpandableListItemBase&)> OnItemCreated;

    int TopItemIndex() const { return topItemIndex; }
    int BottomItemIndex() const { return bottomItemIndex; }
    int ExpandedItemIndex() const { return expandedItemIndex; }
    float ExpandedHeight() const { return expandedHeight; }
    float ItemHeight() const { return itemSize.y; }
    int PlaceholderCount() const { return static_cast<int>(listItemPlaceholders.size()); }
    ww::Node* Placeholder(int index) const;
    // The widget bound to a row, nullptr when the row is not on screen.
    ExpandableListItemBase* ItemAt(int index) const;
    // Row widgets bound to rows now, and widgets made in all (bound or in the pool).
    int LiveItemCount() const;
    int CreatedItemCount() const { return static_cast<int>(listItemPool.Instances().size()); }
    ww::Node& Container() const { return listContainer; }
    ww::ScrollRect& ScrollView() const { return listScrollRect; }

protected:
    virtual int DataCount() const = 0;
    virtual ExpandableListItemBase& CreateItem(ww::Node& parent) = 0;
    virtual void InitializeItem(ExpandableListItemBase& item, int index) = 0;
    virtual void SetupItem(ExpandableListItemBase& item, int index, bool isExpanded) = 0;

private:
    void UpdateList(bool reset);
    void Recycle();
    int FillFrom(int start, int step);
    void AddListItem(int index, bool onTop);
    void RemoveListItem(int index);
    bool IsVisible(int index) const;
    bool IsShown(int index) const; // the placeholder is active (VisibleListItem)
    float ContainerPosition() const;
    float ViewportHeight() const;
    void LayoutNow();
    void ScrollToMiddle(int index, float newHeight, float duration);
    void LockScrolling();
    void AnimationFinished();
    // What each animation step runs after it moved a height or the content (the rows follow at once,
    // before the frame is drawn).
    std::function<void()> FrameUpdater();
    void FrameUpdate();
    bool IsAnimatingHeight(int index) const;

    ww::Vec2 itemSize;
    ww::Node& listContainer;
    ww::ScrollRect& listScrollRect;
    float expandAnimDuration;
    ww::LayoutGroup* layout = nullptr;
    ww::Node* poolContainer = nullptr;
    ww::InstancePool<ExpandableListItemBase> listItemPool;
    std::vector<ww::Node*> listItemPlaceholders;
    std::vector<ExpandableListItemBase*> rows; // the widget bound to each placeholder, or nullptr
    int topItemIndex = 0;
    int bottomItemIndex = 0;
    int expandedItemIndex = -1;
    float expandedHeight = 0;
    bool isExpandingOrCollapsing = false;
    bool setUp = false;
    int expandingIndex = -1, collapsingIndex = -1; // placeholders whose height is being animated
    ww::Tween expandTween, collapseTween, scrollTween;
    ww::Connection scrolled;
    // Lets the tweens' callbacks know the handler is gone.
    std::shared_ptr<ExpandableListCore*> self;
};

// The row template: its size and the factory that builds one row widget under a parent.
template <class T>
struct ListItemTemplate {
    ww::Vec2 size{100, 100};
    std::function<ExpandableListItem<T>&(ww::Node& parent)> create;
};

template <class T>
class ExpandableListHandler : public ExpandableListCore {
public:
    ExpandableListHandler(std::vector<T> dataObjects, ListItemTemplate<T> listItemTemplate,
                          ww::Node& listContainer, ww::ScrollRect& listScrollRect, float expandAnimDuration)
        : ExpandableListCore(listItemTemplate.size, listContainer, listScrollRect, expandAnimDuration),
          dataObjects(std::move(dataObjects)), listItemTemplate(std::move(listItemTemplate)) {}

    // Replaces the data (no rebuild: the placeholders stay as they are; Refresh rebinds the rows).
    void UpdateList(std::vector<T> objects) { dataObjects = std::move(objects); }
    const std::vector<T>& DataObjects() const { return dataObjects; }

protected:
    int DataCount() const override { return static_cast<int>(dataObjects.size()); }
    ExpandableListItemBase& CreateItem(ww::Node& parent) override { return listItemTemplate.create(parent); }
    void InitializeItem(ExpandableListItemBase& item, int index) override {
        if (T* data = At(index))
            static_cast<ExpandableListItem<T>&>(item).Initialize(*data);
    }
    void SetupItem(ExpandableListItemBase& item, int index, bool isExpanded) override {
        if (T* data = At(index))
            static_cast<ExpandableListItem<T>&>(item).Setup(*data, isExpanded);
    }

private:
    // A data list replaced by a shorter one leaves placeholders without data: their rows stay unbound.
    T* At(int index) {
        return index >= 0 && index < static_cast<int>(dataObjects.size())
                   ? &dataObjects[static_cast<std::size_t>(index)]
                   : nullptr;
    }
    std::vector<T> dataObjects;
    ListItemTemplate<T> listItemTemplate;
};

} // namespace ScrollRectFrameWork
