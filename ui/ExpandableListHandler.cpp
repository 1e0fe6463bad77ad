/*
 * Binds pooled row widgets to the placeholders that overlap the viewport and animates the expanded
 * row's height. Scrolling and tween steps both end in UpdateList, which recycles rows that left
 * and then fills outward from the ends of the range topItemIndex to bottomItemIndex. That walk
 * reads placeholder positions, so a height change must be laid out before it. Expanding and
 * collapsing run up to three tweens together, and isExpandingOrCollapsing normally stays set until
 * AnimationFinished finds neither row still changing. Setup must come first, since it builds the
 * placeholders and the parallel rows vector.
 */
#include "ui/ExpandableListHandler.h"

#include <algorithm>

#include "platform/LayoutGroup.h"
#include "platform/Node.h"
#include "platform/PanelAnimation.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"

namespace ScrollRectFrameWork {

void ExpandableListItemBase::Expand(float extraHeight) {
    if (handler_)
        handler_->ExpandListItem(Index, extraHeight, false);
}

void ExpandableListItemBase::Collapse() {
    if (handler_)
        handler_->CollapseListItem(Index, false);
}

// self holds a pointer to this; callbacks keep only a weak reference to it, so they neither
// prolong the handler's life nor call into it once it is gone.
ExpandableListCore::ExpandableListCore(ww::Vec2 size, ww::Node& container, ww::ScrollRect& scrollRect,
                                       float duration)
    : itemSize(size), listContainer(container), listScrollRect(scrollRect), expandAnimDuration(duration),
      self(std::make_shared<ExpandableListCore*>(this)) {
    layout = container.GetComponent<ww::LayoutGroup>();
    ww::Node& pool = container.AddChild(POOL_NAME);
    // Inactive, so the layout skips it and the free widgets under it are neither drawn nor touched.
    pool.SetActive(false);
    poolContainer = &pool;
    listItemPool.Init(pool,
                      [this](ww::Node& parent) -> ExpandableListItemBase& { return CreateItem(parent); });
}

ExpandableListCore::~ExpandableListCore() {
    *self = nullptr;
    for (ww::Tween* t : {&expandTween, &collapseTween, &scrollTween})
        if (t->IsActive())
            t->Kill();
}

void ExpandableListCore::Setup() {
    if (setUp)
        return;
    setUp = true;
    std::weak_ptr<ExpandableListCore*> weak = self;
    scrolled = listScrollRect.onValueChanged.Subscribe([weak](ww::Vec2) {
        if (auto alive = weak.lock(); alive && *alive)
            (*alive)->UpdateList(false);
    });
    const int count = DataCount();
    listItemPlaceholders.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        ww::Node& placeholder = listContainer.AddChild(PLACEHOLDER_NAME);
        ww::RectTransform& r = placeholder.Rect();
        r.SetAnchors({0.5f, 1}, {0.5f, 1});
        r.SetPivot({0.5f, 0.5f});
        r.SetSizeDelta(itemSize);
        listItemPlaceholders.push_back(&placeholder);
    }
    rows.assign(listItemPlaceholders.size(), nullptr);
    LayoutNow();
    Reset();
}

// Works in the middle of an animation too: it stops the tweens, unlocks scrolling and returns
// animated or expanded rows to the collapsed height. expandedItemIndex has to be -1 before the
// final UpdateList, because AddListItem takes height and flag from it.
void ExpandableListCore::Reset() {
    for (ww::Tween* t : {&expandTween, &collapseTween, &scrollTween})
        if (t->IsActive())
            t->Kill();
    if (isExpandingOrCollapsing) {
        isExpandingOrCollapsing = false;
        listScrollRect.SetEnabled(true);
    }
    for (int i : {expandingIndex, collapsingIndex, expandedItemIndex})
        if (ww::Node* p = Placeholder(i))
            p->Rect().SetSize({p->Rect().Size().x, itemSize.y});
    expandingIndex = collapsingIndex = -1;
    listScrollRect.StopMovement();
    listContainer.Rect().SetAnchoredPosition({0, 0});
    for (int i = 0; i < PlaceholderCount(); ++i)
        RemoveListItem(i);
    LayoutNow();
    expandedItemIndex = -1;
    UpdateList(true);
}

ww::Node* ExpandableListCore::Placeholder(int index) const {
    if (index < 0 || index >= PlaceholderCount())
        return nullptr;
    return listItemPlaceholders[static_cast<std::size_t>(index)];
}

ExpandableListItemBase* ExpandableListCore::ItemAt(int index) const {
    if (index < 0 || index >= PlaceholderCount())
        return nullptr;
    return rows[static_cast<std::size_t>(index)];
}

int ExpandableListCore::LiveItemCount() const {
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](auto* r) { return r != nullptr; }));
}

float ExpandableListCore::ContainerPosition() const {
    return listContainer.Rect().AnchoredPosition().y;
}

float ExpandableListCore::ViewportHeight() const {
    const ww::Node* view = listScrollRect.viewport ? listScrollRect.viewport : &listScrollRect.GetNode();
    return view->Rect().Size().y;
}

void ExpandableListCore::LayoutNow() {
    if (layout)
        layout->LayoutNow();
}

bool ExpandableListCore::IsShown(int index) const {
    const ww::Node* p = Placeholder(index);
    return p && p->ActiveSelf();
}

// With a viewport of 300 at position 0 and rows of 100, a centre at -250 has its top at 200 and
// passes; a centre at -350 has its top at 300, and 300 < 300 fails.
bool ExpandableListCore::IsVisible(int index) const {
    const ww::Node* p = Placeholder(index);
    if (!p || !p->ActiveSelf())
        return false;
    const float y = p->Rect().LocalPosition().y, h = p->Rect().Size().y;
    const float c = ContainerPosition(), v = ViewportHeight();
    return c < h / 2 - y && -h / 2 - y < c + v;
}

bool ExpandableListCore::IsAnimatingHeight(int index) const {
    return isExpandingOrCollapsing && index >= 0 && (index == expandingIndex || index == collapsingIndex);
}

void ExpandableListCore::UpdateList(bool reset) {
    if (listItemPlaceholders.empty())
        return;
    if (reset) {
        topItemIndex = 0;
        bottomItemIndex = FillFrom(0, 1);
        return;
    }
    // Released widgets reach the pool before the fills ask for one, so a scroll step can reuse
    // them instead of making more.
    Recycle();
    topItemIndex = FillFrom(topItemIndex, -1);
    bottomItemIndex = FillFrom(bottomItemIndex, 1);
}

// Trims both ends of the range. With rows 3 to 6 bound and 3 scrolled out, top becomes 4; when all
// four are out, top ends at 7 and bottom stays 6, which marks the range as empty and starts the
// search below.
void ExpandableListCore::Recycle() {
    const int count = PlaceholderCount();
    while (topItemIndex <= bottomItemIndex && topItemIndex < count && !IsVisible(topItemIndex)) {
        RemoveListItem(topItemIndex);
        ++topItemIndex;
    }
    while (bottomItemIndex >= topItemIndex && bottomItemIndex >= 0 && !IsVisible(bottomItemIndex)) {
        RemoveListItem(bottomItemIndex);
        --bottomItemIndex;
    }
    if (bottomItemIndex >= topItemIndex)
        return;
    // The viewport jumped past every row: find where it is now, from the nearer end of the old range.
    const int start =
        topItemIndex >= 0 && topItemIndex < count ? topItemIndex : std::clamp(bottomItemIndex, 0, count - 1);
    const ww::Node* p = Placeholder(start);
    // Negated, the centre's y is its depth: a centre at -350 lies 350 down, so a content position
    // of 1000 searches towards higher indices and a position of 0 towards lower ones.
    const int step = ContainerPosition() > -p->Rect().LocalPosition().y ? 1 : -1;
    for (int i = start; i >= 0 && i < count; i += step)
        if (IsVisible(i)) {
            topItemIndex = bottomItemIndex = i;
            return;
        }
}

// Binds rows from start outward and returns the last visible index, or start itself when none is
// visible. Stopping at the first shown row outside the viewport is enough because rows are stacked
// in index order.
int ExpandableListCore::FillFrom(int start, int step) {
    const int count = PlaceholderCount();
    int last = start;
    for (int i = start; i >= 0 && i < count; i += step) {
        if (!IsShown(i))
            continue; // a hidden placeholder takes no room and holds no row: walk past it
        if (!IsVisible(i))
            break;
        if (!rows[static_cast<std::size_t>(i)])
            AddListItem(i, step < 0);
        last = i;
    }
    return last;
}

void ExpandableListCore::AddListItem(int index, bool onTop) {
    (void)onTop; // the content is not shifted for a row added above: the placeholder already has its room
    ww::Node& placeholder = *Placeholder(index);
    const std::size_t before = listItemPool.Instances().size();
    ExpandableListItemBase& item = listItemPool.Get();
    const bool created = listItemPool.Instances().size() > before;
    item.GetNode().SetParent(placeholder);
    rows[static_cast<std::size_t>(index)] = &item;
    // While a height is being animated the tween owns it; writing the final height here would make
    // the row jump.
    if (!IsAnimatingHeight(index)) {
        const float height = index == expandedItemIndex ? expandedHeight : itemSize.y;
        const ww::Vec2 size = placeholder.Rect().Size();
        if (size.y != height) {
            placeholder.Rect().SetSize({size.x, height});
            LayoutNow(); // the rows below moved: the rest of this walk needs their places
        }
    }
    ww::RectTransform& r = item.GetNode().Rect();
    r.SetAnchors({0, 0}, {1, 1});
    r.SetPivot({0.5f, 0.5f});
    r.SetSizeDelta({0, 0});
    r.SetAnchoredPosition({0, 0});
    item.Index = index;
    item.handler_ = this;
    // InitializeItem runs once in a widget's life, with the data of the first row it serves.
    // Anything that differs per row belongs in SetupItem, which runs at each binding.
    if (created) {
        if (OnItemCreated)
            OnItemCreated(item);
        InitializeItem(item, index);
    }
    item.IsExpanded = index == expandedItemIndex;
    SetupItem(item, index, item.IsExpanded);
}

// A row without a widget is left alone, so callers may pass any valid index. Removed runs while
// Index still names the old row; only then is Index cleared.
void ExpandableListCore::RemoveListItem(int index) {
    ExpandableListItemBase*& slot = rows[static_cast<std::size_t>(index)];
    ExpandableListItemBase* item = slot;
    if (!item)
        return;
    slot = nullptr;
    listItemPool.Return(*item);
    item->GetNode().SetParent(*poolContainer);
    item->Removed();
    item->Index = -1;
}

void ExpandableListCore::ExpandListItem(int index, float extraHeight, bool skipAnimation) {
    if (isExpandingOrCollapsing || !Placeholder(index))
        return;
    const float duration = skipAnimation ? SKIP_ANIMATION_DURATION : expandAnimDuration;
    if (expandedItemIndex >= 0 && expandedItemIndex != index)
        CollapseListItem(expandedItemIndex, true);
    isExpandingOrCollapsing = true;
    const float height = itemSize.y + extraHeight;
    // Comes before the expanded index and height change: it needs the old ones to allow for a row
    // above that is shrinking.
    ScrollToMiddle(index, height, duration);
    expandedHeight = height;
    expandedItemIndex = index;
    // Set before the collapse may be completed below, because that callback ends the whole
    // animation when it finds no expanding row.
    expandingIndex = index;
    // The row that was expanded shrinks in the same time as this one grows.
    if (collapseTween.IsActive() && skipAnimation)
        collapseTween.Complete();
    std::weak_ptr<ExpandableListCore*> weak = self;
    expandTween =
        ww::PanelAnimation::ChangeHeight(*Placeholder(index), height, duration, 0, ww::Ease::OutQuad, [weak] {
            if (auto alive = weak.lock(); alive && *alive)
                (*alive)->AnimationFinished();
        }).OnUpdate(FrameUpdater());
    LockScrolling();
    if (ExpandableListItemBase* item = ItemAt(index))
        item->IsExpanded = true;
}

// Only the expanded row can collapse. For a new expansion this starts just the height tween and
// leaves scrolling and expandedItemIndex to ExpandListItem.
void ExpandableListCore::CollapseListItem(int index, bool isExpandingNewItem) {
    if (isExpandingOrCollapsing || index < 0 || index != expandedItemIndex)
        return;
    isExpandingOrCollapsing = true;
    collapsingIndex = index;
    std::weak_ptr<ExpandableListCore*> weak = self;
    collapseTween = ww::PanelAnimation::ChangeHeight(
                        *Placeholder(index), itemSize.y, expandAnimDuration, 0, ww::Ease::OutQuad,
                        [weak, index] {
                            auto alive = weak.lock();
                            if (!alive || !*alive)
                                return;
                            ExpandableListCore& list = **alive;
                            if (list.collapsingIndex == index)
                                list.collapsingIndex = -1;
                            if (ExpandableListItemBase* item = list.ItemAt(index))
                                item->Collapsed();
                            // If the other row is still growing, its own callback ends the
                            // animation, so the height tween that finishes last does it.
                            if (list.expandingIndex < 0)
                                list.AnimationFinished();
                        })
                        .OnUpdate(FrameUpdater());
    if (!isExpandingNewItem) {
        expandingIndex = -1;
        ScrollToMiddle(index, itemSize.y, expandAnimDuration);
        expandedItemIndex = -1;
        LockScrolling();
    }
    if (ExpandableListItemBase* item = ItemAt(index))
        item->IsExpanded = false;
}

// Aims the viewport's centre at the row's future centre. With rows of 100, a viewport of 600 at
// position 0 and a row at y -550 growing to 300, depth is 150 + 500 = 650 and f is 650 - 300 =
// 350: the row will span 500 to 800 inside 350 to 950.
void ExpandableListCore::ScrollToMiddle(int index, float newHeight, float duration) {
    const ww::Node& p = *Placeholder(index);
    const float y = p.Rect().LocalPosition().y, h = p.Rect().Size().y;
    const float c = ContainerPosition(), v = ViewportHeight(), content = listContainer.Rect().Size().y;
    const float t = itemSize.y;
    float depth = newHeight / 2 - (y + h / 2); // the new centre's depth, the row's top edge kept
    if (expandedItemIndex >= 0 && expandedItemIndex < index)
        depth -= expandedHeight - t; // that row shrinks above this one
    float f = depth - (c + v / 2);
    // True only when the row is taller than the viewport, and then its top edge is aligned
    // instead: growing to 800 in the example above, f is 900 - 300 = 600, the test sees -100 < 0,
    // and f drops to 500, the row's top.
    if (depth - newHeight / 2 - f < c)
        f -= c - (depth - newHeight / 2 - f);
    if (f > 0) {
        const float after = expandedItemIndex < 0 ? content + newHeight - t : content;
        f = std::min(f, after - c - v);
    }
    // Never above the content's top, also when the content is shorter than the viewport.
    f = std::max(f, -c);
    scrollTween = ww::PanelAnimation::MoveY(listContainer, c + f, duration, 0, ww::Ease::OutQuad)
                      .OnUpdate(FrameUpdater());
}

void ExpandableListCore::LockScrolling() {
    listScrollRect.StopMovement();
    listScrollRect.SetEnabled(false);
}

std::function<void()> ExpandableListCore::FrameUpdater() {
    std::weak_ptr<ExpandableListCore*> weak = self;
    return [weak] {
        if (auto alive = weak.lock(); alive && *alive)
            (*alive)->FrameUpdate();
    };
}

void ExpandableListCore::AnimationFinished() {
    expandingIndex = -1;
    if (collapsingIndex >= 0)
        return; // the row that was expanded is still shrinking: the animation ends with it
    // Completing the scroll puts the content at its target before the player can scroll again.
    if (scrollTween.IsActive())
        scrollTween.Complete();
    isExpandingOrCollapsing = false;
    listScrollRect.SetEnabled(true);
    // The last heights settle the rows once more.
    if (layout)
        layout->MarkDirty();
    LayoutNow();
    UpdateList(false);
}

// Layout comes before UpdateList, because the visibility tests read positions that the tween step
// has just made stale.
void ExpandableListCore::FrameUpdate() {
    if (layout)
        layout->MarkDirty();
    LayoutNow();
    UpdateList(false);
}

// The range is clamped, so 18 to 50 in a list of 20 touches rows 18 and 19. Hidden rows give up
// their widgets here, since Recycle trims only the ends of the range and would miss one in the
// middle.
void ExpandableListCore::VisibleListItem(int startIndex, int endIndex, bool visible) {
    startIndex = std::max(startIndex, 0);
    endIndex = std::min(endIndex, PlaceholderCount());
    for (int i = startIndex; i < endIndex; ++i) {
        if (!visible)
            RemoveListItem(i);
        listItemPlaceholders[static_cast<std::size_t>(i)]->SetActive(visible);
    }
    LayoutNow();
    UpdateList(false);
    // Rows shown again inside the range on screen have no row yet: the walks above start at its edges.
    for (int i = std::max(topItemIndex, 0); i <= bottomItemIndex && i < PlaceholderCount(); ++i)
        if (!rows[static_cast<std::size_t>(i)] && IsVisible(i))
            AddListItem(i, false);
}

// Rebinds in place: widgets, heights and the scroll position stay as they are.
void ExpandableListCore::Refresh() {
    for (int i = std::max(topItemIndex, 0); i <= bottomItemIndex && i < PlaceholderCount(); ++i)
        if (ExpandableListItemBase* item = rows[static_cast<std::size_t>(i)]) {
            item->IsExpanded = i == expandedItemIndex;
            SetupItem(*item, i, item->IsExpanded);
        }
}

} // namespace ScrollRectFrameWork
