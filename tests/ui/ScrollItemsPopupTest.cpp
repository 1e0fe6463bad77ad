// The generic list popup "rewardrankinglist": shown with its rows and the row to unfold, with the
// trailing entries optional.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Node.h"
#include "platform/ScrollRect.h"
#include "platform/VerticalLayoutGroup.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"
#include "ui/PopupManager.h"
#include "ui/ScrollItemsPopup.h"

using PopUpFrameWork::PopupManager;
using namespace ScrollRectFrameWork;

namespace {

// Row height given to the pools' template. The expected placeholder heights build on it, so an
// unfolded row with 250 extra measures 100 + 250 = 350.
constexpr float ROW = 100;

class PlainRow : public BaseScrollItem {};

// Builds the popup with its view, content and row pools inside a harness. The raw pointers refer
// to components in the harness's scene and own nothing, so they may be used only while h is alive.
struct ListPopupScene {
    ScrollItemsPopup* popup = nullptr;
    ScrollItemPools* pools = nullptr;
    std::unique_ptr<GameHarness> h;

    ListPopupScene() {
        GameHarnessOptions o;
        o.build = [this](ww::Scene&, ww::Node& root) {
            root.AddChild("managers").AddComponent<PopupManager>();
            ww::Node& node = root.AddChild("rewardrankinglist");
            ww::Node& view = node.AddChild("view");
            view.Rect().SetCentered({600, 800});
            ww::Node& content = view.AddChild("content");
            // The anchors lie along one edge of the view and the pivot sits on that same edge, so
            // a content that changes height keeps that edge in place.
            content.Rect().SetAnchors({0, 1}, {1, 1});
            content.Rect().SetPivot({0.5f, 1});
            content.Rect().SetSizeDelta({0, 0});
            auto& layout = content.AddComponent<ww::VerticalLayoutGroup>();
            layout.fitHeight = true;
            auto& scroll = view.AddComponentWith<ww::ScrollRect>([&](ww::ScrollRect& s) {
                s.content = &content;
                s.viewport = &view;
            });
            // The pools have to be stored before the popup is added, because the popup's
            // initializer reads this field.
            pools = &view.AddComponentWith<ScrollItemPools>([&](ScrollItemPools& p) {
                p.scrollRect = &scroll;
                p.container = &content;
                p.itemTemplate.size = {600, ROW};
                p.itemTemplate.create = [](ww::Node& parent) -> ExpandableListItem<BaseScrollData>& {
                    return parent.AddChild("row").AddComponent<PlainRow>();
                };
            });
            popup = &node.AddComponentWith<ScrollItemsPopup>(
                [this](ScrollItemsPopup& p) { p.scrollItemPools = pools; });
        };
        h = std::make_unique<GameHarness>(o);
        h->Frames(1);
    }
};

// Makes n rows whose data are the integers 0 to n - 1, converted by the pools' own helper.
std::vector<BaseScrollData> Rows(int n) {
    std::vector<int> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back(i);
    return ScrollItemPools::GetBaseScrollDataList(rows);
}

} // namespace

// The offer's values are positional: the rows, the index to unfold, the extra height and a flag.
// Index 4 returns as the expanded item, and 250 is added to that row's height alone.
TEST(ScrollItemsPopup, ShowsItsRowsAndUnfoldsTheRowItIsGiven) {
    ListPopupScene s;
    EXPECT_TRUE(s.popup->IsShowBanner());
    // The capture must exist before Show, or the line that reports the row count could be missed.
    LogCapture log;
    PopupManager::Instance()->Show("rewardrankinglist", ScrollItemsOffer{Rows(30), 4, 250, true});
    s.h->Advance(0.2f);
    EXPECT_TRUE(log.Has("_datas scroll item 30"));
    ASSERT_NE(s.pools->Handler(), nullptr);
    // The handler keeps one placeholder per data row, so 30 rows give 30.
    EXPECT_EQ(s.pools->Handler()->PlaceholderCount(), 30);
    EXPECT_EQ(s.pools->Handler()->ExpandedItemIndex(), 4);
    EXPECT_FLOAT_EQ(s.pools->Handler()->Placeholder(4)->Rect().Size().y, ROW + 250);
}

// Only the rows are set here and the other members keep their defaults, which must lead to index 0
// and a plain height of 100.
TEST(ScrollItemsPopup, MissingTrailingEntriesMeanTheFirstRowWithoutExtraHeight) {
    ListPopupScene s;
    ScrollItemsOffer offer;
    offer.datas = Rows(5);
    PopupManager::Instance()->Show("rewardrankinglist", offer);
    s.h->Advance(1.f);
    ASSERT_NE(s.pools->Handler(), nullptr);
    EXPECT_EQ(s.pools->Handler()->ExpandedItemIndex(), 0);
    EXPECT_FLOAT_EQ(s.pools->Handler()->Placeholder(0)->Rect().Size().y, ROW);
}
