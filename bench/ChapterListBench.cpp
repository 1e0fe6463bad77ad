// The chapter list of the assembled game, headless and drawn at 1080 x 1920: a player at the last
// level (chapter 170) opens the list, which unfolds that chapter with its ten level buttons; then the
// list is scrolled from its end to its top and back, 60 canvas pixels a frame. Prints the chapter
// rows and level buttons alive (they must stay at what fits the view, not grow with the 170 chapters),
// the widgets ever made, and the time per frame: the frame's update alone and update plus drawing.
// Prints numbers; it passes or fails nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "app/GameScene.h"
#include "bench/BenchServices.h"
#include "core/GameManager.h"
#include "platform/HeadlessBackend.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ScreenNavigator.h"
#include "platform/ScrollRect.h"
#include "support/FakeAdMediation.h"
#include "support/FakeHttpClient.h"
#include "support/RecordingUrlOpener.h"
#include "ui/LevelsScreenObj.h"
#include "ui/PackItem.h"
#include "ui/ScrollItemPools.h"

using namespace ww;

namespace {
using Clock = std::chrono::steady_clock;
constexpr float FRAME = 1.f / 60.f;
constexpr float STEP = 60;
constexpr int LAST_LEVEL = 1699; // the last level: chapter 170 is current

struct ChapterListRig {
    BenchServices services{{}};
    FakeHttpClient http;
    RecordingUrlOpener urls;
    FakeAdMediation ads;
    HeadlessBackend backend{1080, 1920, services.fonts, services.sprites};
    std::unique_ptr<Scene> scene;
    GameSceneParts parts;
    ScrollRect* scroll = nullptr;
    ScrollRectFrameWork::ExpandableListHandler<ScrollRectFrameWork::BaseScrollData>* list = nullptr;
    float position = 0, direction = -1;
    int mostRows = 0, mostLevelButtons = 0;

    ChapterListRig() {
        services.prefs->SetString(
            "data", "{\"private_ad\":[{\"dataName\":\"lastLevelLanguage\",\"valueString\":\"{\\\"private_ad\\\":[" +
                        std::to_string(LAST_LEVEL) + ",0,0,0]}\",\"valueInt\":0,\"valueFloat\":0}]}");
        Services table = services.Table();
        table.http = &http;
        table.urls = &urls;
        table.ads = &ads;
        table.offline = true;
        backend.renderEveryFrame = true;
        scene = std::make_unique<Scene>(table);
        scene->SetViewport(backend.OutputViewport());
        parts = GameScene::Build(*scene, scene->Root());
        for (int i = 0; i < 30; ++i)
            Step();
        parts.navigator->Show(LevelsScreenObj::SCREEN_ID);
        for (int i = 0; i < 60; ++i)
            Step();
        Node* view = scene->Find("levels/list");
        scroll = view ? view->GetComponent<ScrollRect>() : nullptr;
        auto* pools = view ? view->GetComponent<ScrollRectFrameWork::ScrollItemPools>() : nullptr;
        list = pools ? pools->Handler() : nullptr;
        if (scroll)
            position = scroll->ContentPosition().y;
    }
    ~ChapterListRig() { scene.reset(); }

    void Step() {
        scene->Tick(FRAME);
        services.clock.Advance(FRAME);
    }
    // One scrolled frame: the content moves by STEP, turning at either end.
    void ScrollFrame() {
        const float end = std::max(0.f, scroll->content->Rect().Size().y - scroll->viewport->Rect().Size().y);
        position += STEP * direction;
        if (position >= end || position <= 0) {
            position = std::clamp(position, 0.f, end);
            direction = -direction;
        }
        scroll->SetContentPosition({0, position});
        Step();
        mostRows = std::max(mostRows, list->LiveItemCount());
        int buttons = 0;
        for (int i = list->TopItemIndex(); i <= list->BottomItemIndex(); ++i)
            if (auto* row = dynamic_cast<PackItem*>(list->ItemAt(i)))
                buttons += static_cast<int>(row->LevelItems().size());
        mostLevelButtons = std::max(mostLevelButtons, buttons);
    }
    void Report(benchmark::State& state) const {
        state.counters["rows_alive"] = list->LiveItemCount();
        state.counters["rows_alive_most"] = mostRows;
        state.counters["rows_made"] = list->CreatedItemCount();
        state.counters["level_buttons_alive_most"] = mostLevelButtons;
        state.counters["chapters"] = list->PlaceholderCount();
        state.counters["opened_chapter"] = list->ExpandedItemIndex() + 1;
    }
};

void BM_ChapterListAtChapter170_ScrollUpdate(benchmark::State& state) {
    ChapterListRig rig;
    if (!rig.list || !rig.scroll) {
        state.SkipWithError("the chapter list did not open");
        return;
    }
    for (auto _ : state)
        rig.ScrollFrame();
    rig.Report(state);
}
BENCHMARK(BM_ChapterListAtChapter170_ScrollUpdate)->Unit(benchmark::kMicrosecond);

void BM_ChapterListAtChapter170_ScrollUpdateAndRender1080x1920(benchmark::State& state) {
    ChapterListRig rig;
    if (!rig.list || !rig.scroll) {
        state.SkipWithError("the chapter list did not open");
        return;
    }
    for (auto _ : state) {
        rig.ScrollFrame();
        rig.backend.Render(*rig.scene);
    }
    rig.Report(state);
}
BENCHMARK(BM_ChapterListAtChapter170_ScrollUpdateAndRender1080x1920)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
