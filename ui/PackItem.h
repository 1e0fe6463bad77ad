#pragma once
// A chapter row of the chapter list: its name ("Chapter 3"), the levels it holds ("21-30"), the mark
// of its state (locked, current, complete), a header that reads open or closed, and, while it is
// unfolded, its ten level buttons from a small pool of its own. Pressing the header unfolds a closed
// chapter (the list grows the row by UNFOLD_HEIGHT and brings it to the middle) or folds an open one;
// a locked chapter, or a press while the list animates, does nothing. The level buttons exist only
// while the row is unfolded to its full height, so a row that the list recycles never shows buttons
// of another chapter. It resizes nothing itself: the list does.
#include <functional>
#include <string>
#include <vector>

#include "core/PackData.h"
#include "platform/InstancePool.h"
#include "ui/LevelItem.h"
#include "ui/ScrollItemPools.h"

namespace ww {
class Node;
class Text;
} // namespace ww

class PackItem : public ScrollRectFrameWork::BaseScrollItem {
public:
    static constexpr float UNFOLD_HEIGHT = 1000;   // what an unfolded row adds to the row height
    static constexpr float HEADER_DELAY = 0.02f;   // the list has sized the placeholder by then
    static constexpr float CLOSED_DELAY = 0.35f;   // the closed header shows once the fold is under way
    static constexpr float BUTTONS_DELAY = 0.01f;

    std::function<LevelItem&(ww::Node& parent)> levelItemTemplate;
    ww::Text* packNameText = nullptr;
    ww::Text* levelsText = nullptr;
    ww::Node* levelListContent = nullptr;
    ww::Node* lockedObj = nullptr;
    ww::Node* currentObj = nullptr;
    ww::Node* completeObj = nullptr;
    ww::Node* openObj = nullptr;
    ww::Node* closeObj = nullptr;
    std::string chapterLocalization = "round";
    // Looks a text key up in the current language (set by the builder; the key itself without it).
    std::function<std::string(const std::string& key)> searchText;

    void Setup(ScrollRectFrameWork::BaseScrollData& data, bool expanded) override;
    void Collapsed() override;
    void Removed() override;
    void OnEventClicked();

    bool IsLocked() const { return isLocked; }
    bool IsRowExpanded() const { return isExpanded; }
    int StartLevel() const { return startLevel; }
    int EndLevel() const { return endLevel; }
    const std::vector<LevelItem*>& LevelItems() const { return levelItems; }

protected:
    void OnEnable() override;

private:
    void UpdateHeader();
    void ShowHeader(bool open);
    void CreateLevelItems();
    void ReturnLevelItems();
    bool ListAnimating() const;
    float PlaceholderHeight() const;

    std::vector<LevelItem*> levelItems;
    ww::InstancePool<LevelItem> levelPool;
    bool isLocked = false;
    bool isExpanded = false;
    int startLevel = 0;
    int endLevel = 0;
    bool bound = false;
    PackData packDataObject;
};
