#pragma once
// A recycling list as a scene component, for rows of any data type: each item is boxed in a
// BaseScrollData and shown by a BaseScrollItem row (the row unboxes what it knows). The first Setup
// makes the list over its data and runs the caller's first-time step; later calls only replace the
// data and rebind the rows on screen, so the number of placeholders stays as it was first made (a
// longer list shows only as many rows, a shorter one leaves the extra rows unbound). It owns its list
// handler; the row template, scroll view and content are scene configuration.
#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "ui/ExpandableListHandler.h"

namespace ww {
class Node;
class ScrollRect;
} // namespace ww

namespace ScrollRectFrameWork {

struct BaseScrollData {
    std::any data;
};

class BaseScrollItem : public ExpandableListItem<BaseScrollData> {};

class ScrollItemPools : public ww::Component {
public:
    ListItemTemplate<BaseScrollData> itemTemplate;
    ww::ScrollRect* scrollRect = nullptr;
    ww::Node* container = nullptr;
    float expandAnimDuration = 0.5f;

    void Setup(std::vector<BaseScrollData> datas, const std::function<void()>& InitAction = {});
    void ExpandListItem(int currentItem, float extraHeight, bool skipAnimation = false);
    // nullptr before the first Setup.
    ExpandableListHandler<BaseScrollData>* Handler() const { return handler.get(); }

    template <class T>
    static std::vector<BaseScrollData> GetBaseScrollDataList(const std::vector<T>& list) {
        std::vector<BaseScrollData> out;
        out.reserve(list.size());
        for (const T& item : list)
            out.push_back(BaseScrollData{item});
        return out;
    }

private:
    std::unique_ptr<ExpandableListHandler<BaseScrollData>> handler;
};

} // namespace ScrollRectFrameWork
