#pragma once
// Base of every row of a recycling list (ExpandableListHandler). A row widget is made once, from the
// list's row template, then moves between the list's pool and the placeholders that scroll into view:
// Initialize runs once in its life, Setup every time it is bound to a row, Removed when it goes back to
// the pool, Collapsed when its collapse animation has ended. A row asks its list to expand or collapse
// it; it never resizes or moves its placeholder itself, and it must not keep a data item past Removed.
#include "platform/Component.h"

namespace ww {
class RectTransform;
}

namespace ScrollRectFrameWork {

class ExpandableListCore;

class ExpandableListItemBase : public ww::Component {
public:
    int Index = -1;          // the row it shows, -1 while in the pool
    bool IsExpanded = false; // whether it shows the expanded row

    ww::RectTransform& RectT() const { return Rect(); }
    // The list it belongs to (set on its first binding).
    ExpandableListCore* ListHandler() const { return handler_; }

    virtual void Collapsed() {}
    virtual void Removed() {}

protected:
    // Asks the list to expand this row by extraHeight above the row height (animated).
    void Expand(float extraHeight);
    // Asks the list to collapse this row.
    void Collapse();

private:
    friend class ExpandableListCore;
    ExpandableListCore* handler_ = nullptr;
};

// A row showing data items of type T. The list passes its own element, so a row may keep a link to it
// in the item (T = a pointer to an object kept elsewhere, as the language list does).
template <class T>
class ExpandableListItem : public ExpandableListItemBase {
public:
    virtual void Initialize(T& dataObject) { (void)dataObject; }
    virtual void Setup(T& dataObject, bool isExpanded) {
        (void)dataObject;
        (void)isExpanded;
    }
};

} // namespace ScrollRectFrameWork
