// The recycling list under a long list: 10,000 rows of 120 pixels (a rounded card and a label each)
// in a 900 x 1400 view, scrolled 45 pixels a frame from top to bottom and back. Each benchmark prints
// the row widgets alive at the end and the most alive at once (they must stay at what fits the view,
// not grow with the list), the widgets ever made and the placeholders, and the time per scrolled
// frame: the frame's update alone, and update plus drawing at 1080 x 1920. A third one times a frame
// while a row expands. Prints numbers; it passes or fails nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/FontLibrary.h"
#include "platform/HeadlessBackend.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "platform/RectMask.h"
#include "platform/Scene.h"
#include "platform/ScrollRect.h"
#include "platform/SpriteLibrary.h"
#include "platform/Text.h"
#include "platform/VerticalLayoutGroup.h"
#include "ui/ExpandableListHandler.h"

using namespace ww;
using namespace ScrollRectFrameWork;

namespace {
constexpr int ROWS = 10000;
constexpr float ROW_HEIGHT = 120, VIEW_HEIGHT = 1400, STEP = 45;

class BenchRow : public ExpandableListItem<std::string> {
public:
    Text* label = nullptr;
    void Setup(std::string& data, bool) override { label->text = data; }
};

struct LongList {
    FontLibrary fonts;
    SpriteLibrary sprites;
    Random random{3};
    std::unique_ptr<Scene> scene;
    ScrollRect* scroll = nullptr;
    std::unique_ptr<ExpandableListHandler<std::string>> list;
    float position = 0, direction = 1;
    int mostAlive = 0;

    LongList() {
        Services s;
        s.fonts = &fonts;
        s.sprites = &sprites;
        s.random = &random;
        scene = std::make_unique<Scene>(s);
        Node& view = scene->Root().AddChild("view");
        view.Rect().SetCentered({900, VIEW_HEIGHT});
        view.AddComponent<Image>().color = Color::FromRgb(0xFFF8EE);
        view.AddComponent<RectMask>();
        Node& content = view.AddChild("content");
        content.Rect().SetAnchors({0, 1}, {1, 1});
        content.Rect().SetPivot({0.5f, 1});
        content.Rect().SetSizeDelta({0, 0});
        auto& layout = content.AddComponent<VerticalLayoutGroup>();
        layout.fitHeight = true;
        layout.childAlignment = Alignment::UpperCenter;
        scroll = &view.AddComponentWith<ScrollRect>([&](ScrollRect& r) {
            r.content = &content;
            r.viewport = &view;
            r.inertia = false;
        });
        std::vector<std::string> data;
        data.reserve(ROWS);
        for (int i = 0; i < ROWS; ++i)
            data.push_back("Row " + std::to_string(i + 1));
        ListItemTemplate<std::string> row;
        row.size = {880, ROW_HEIGHT};
        row.create = [](Node& parent) -> ExpandableListItem<std::string>& {
            Node& n = parent.AddChild("row");
            Node& card = n.AddChild("card");
            card.Rect().SetStretch(8, 6, 8, 6);
            auto& image = card.AddComponent<Image>();
            image.shape = ImageShape::RoundedRect;
            image.cornerRadius = 24;
            image.color = Color::FromRgb(0xF3E6D2);
            Node& text = card.AddChild("label");
            text.Rect().SetStretch(30, 0, 30, 0);
            auto& label = text.AddComponent<Text>();
            label.fontSize = 48;
            label.color = Color::FromRgb(0x3B3355);
            auto& item = n.AddComponent<BenchRow>();
            item.label = &label;
            return item;
        };
        list = std::make_unique<ExpandableListHandler<std::string>>(std::move(data), std::move(row), content,
                                                                    *scroll, 0.5f);
        list->Setup();
        scene->Tick(Backend::FIXED_STEP);
    }

    // One scrolled frame: the content moves by STEP, turning at either end.
    void ScrollFrame() {
        const float end = ROWS * ROW_HEIGHT - VIEW_HEIGHT;
        position += STEP * direction;
        if (position >= end || position <= 0) {
            position = std::clamp(position, 0.f, end);
            direction = -direction;
        }
        scroll->SetContentPosition({0, position});
        scene->Tick(Backend::FIXED_STEP);
        mostAlive = std::max(mostAlive, list->LiveItemCount());
    }

    void Report(benchmark::State& state) const {
        state.counters["rows_alive"] = list->LiveItemCount();
        state.counters["rows_alive_most"] = mostAlive;
        state.counters["rows_made"] = list->CreatedItemCount();
        state.counters["placeholders"] = list->PlaceholderCount();
    }
};

void BM_ScrollTenThousandRows_Update(benchmark::State& state) {
    LongList l;
    for (auto _ : state)
        l.ScrollFrame();
    l.Report(state);
}
BENCHMARK(BM_ScrollTenThousandRows_Update)->Unit(benchmark::kMicrosecond);

void BM_ScrollTenThousandRows_UpdateAndRender1080x1920(benchmark::State& state) {
    LongList l;
    HeadlessBackend backend(1080, 1920, l.fonts, l.sprites);
    backend.renderEveryFrame = true;
    l.scene->SetViewport(backend.OutputViewport());
    for (auto _ : state) {
        l.ScrollFrame();
        backend.Render(*l.scene);
    }
    l.Report(state);
}
BENCHMARK(BM_ScrollTenThousandRows_UpdateAndRender1080x1920)->Unit(benchmark::kMillisecond);

// A frame while row 5,000 grows by 400 pixels (the rows follow its height and the content's move).
void BM_ExpandInTenThousandRows_Update(benchmark::State& state) {
    LongList l;
    l.scroll->SetContentPosition({0, 5000 * ROW_HEIGHT - 600});
    l.scene->Tick(Backend::FIXED_STEP);
    int expanded = 0;
    for (auto _ : state) {
        if (!l.list->IsExpandingOrCollapsing()) {
            if (l.list->ExpandedItemIndex() == 5000)
                l.list->CollapseListItem(5000);
            else
                l.list->ExpandListItem(5000, 400);
            ++expanded;
        }
        l.scene->Tick(Backend::FIXED_STEP);
        l.mostAlive = std::max(l.mostAlive, l.list->LiveItemCount());
    }
    l.Report(state);
    state.counters["animations"] = expanded;
}
BENCHMARK(BM_ExpandInTenThousandRows_Update)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
