// The engine's own costs: start-up to the first rendered frame (headless, and in a window when a
// display is there), the frame cost of a busy scene (500 nodes, 200 running tweens) for the update
// alone and for update + drawing at 1080 x 1920, and the peak memory of the run. Prints numbers; it
// passes or fails nothing. bench/run-engine-bench.sh runs it beside BareReference.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/DemoScene.h"
#include "bench/BenchServices.h"
#include "platform/DataFiles.h"
#include "platform/FilePreferenceStore.h"
#include "platform/FontLibrary.h"
#include "platform/HeadlessBackend.h"
#include "platform/Image.h"
#include "platform/ManualDateTimeSource.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SdlBackend.h"
#include "platform/SoundPlayer.h"
#include "platform/SpriteLibrary.h"
#include "platform/Text.h"
#include "platform/TweenEngine.h"

using namespace ww;
namespace fs = std::filesystem;

namespace {
using Clock = std::chrono::steady_clock;

// Headless draws without a window at 540 x 960. The other two open an SDL window and differ only
// in the softwareRenderer setting.
enum class Output { Headless, Window, SoftwareWindow };

// Everything the game does before its first frame is on screen, with the demo screen. `renderer` gets
// the window's renderer name.
double StartupOnce(Output output, const fs::path& saveDir, std::string* renderer) {
    const bool window = output != Output::Headless;
    // The clock starts before the services are made, so opening them, the backend and the scene
    // all count towards the first frame.
    auto t0 = Clock::now();
    BenchServices services(saveDir);
    FontLibrary& fonts = services.fonts;
    SpriteLibrary& sprites = services.sprites;
    std::unique_ptr<Backend> backend;
    if (window) {
        std::string error;
        SdlBackend::Settings settings;
        settings.softwareRenderer = output == Output::SoftwareWindow;
        auto sdl = SdlBackend::Create(settings, fonts, sprites, &error);
        if (!sdl) {
            std::fprintf(stderr, "engine bench: %s\n", error.c_str());
            // A real time is never negative, so -1 marks the failure that MedianStartup and main
            // test for.
            return -1;
        }
        // The name has to be read here, because sdl is empty once it has been moved into backend
        // below.
        if (renderer)
            *renderer = sdl->RendererName();
        backend = std::move(sdl);
    } else {
        auto headless = std::make_unique<HeadlessBackend>(540, 960, fonts, sprites);
        headless->renderEveryFrame = true;
        backend = std::move(headless);
    }
    Services s = services.Table();
    double ms;
    {
        // The inner block destroys the scene before the backend and services it was built on. The
        // time is taken inside the block, so this teardown is not counted.
        Scene scene(s);
        scene.SetViewport(backend->OutputViewport());
        DemoScene::Build(scene, scene.Root());
        backend->PollEvents(scene);
        scene.Tick(Backend::FIXED_STEP);
        backend->Render(scene);
        // The cast holds because window is true only when backend was filled from
        // SdlBackend::Create. Presenting before the clock is read counts the hand-over of the
        // frame to the window.
        if (window)
            SDL_RenderPresent(static_cast<SdlBackend&>(*backend).SdlRenderer());
        ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }
    return ms;
}

// Runs StartupOnce several times in one process and takes the median, so a single slow run does
// not decide the figure. One failed run ends the series with -1 rather than a median of fewer
// runs. The runs share one save folder, and renderer is left with the name from the last run.
double MedianStartup(Output output, int runs, std::string* renderer = nullptr) {
    fs::path dir = fs::temp_directory_path() / "wordwheel-engine-bench";
    std::vector<double> v;
    for (int i = 0; i < runs; ++i) {
        double ms = StartupOnce(output, dir, renderer);
        if (ms < 0)
            return -1;
        v.push_back(ms);
    }
    fs::remove_all(dir);
    return BenchMedian(v);
}

// 500 nodes: a background, 160 tiles with a letter each, 79 badges and 100 stars; 200 of them (every
// tile and 40 stars) move, turn, scale or shake in endless loops.
struct BusyScene {
    // The libraries and the random source are declared before the scene because the scene's
    // services point at them: members are destroyed in reverse order, so the scene goes first.
    FontLibrary fonts;
    SpriteLibrary sprites;
    Random random{3};
    std::unique_ptr<Scene> scene;
    BusyScene() {
        Services s;
        s.fonts = &fonts;
        s.sprites = &sprites;
        s.random = &random;
        scene = std::make_unique<Scene>(s);
        Node& bg = scene->Root().AddChild("bg");
        bg.Rect().SetStretch();
        auto& g = bg.AddComponent<Image>();
        g.gradientTop = Color::FromRgb(0x6A7BF0);
        g.gradientBottom = Color::FromRgb(0x2B2F77);
        std::vector<Node*> movers;
        for (int i = 0; i < 160; ++i) {
            Node& tile = scene->Root().AddChild("tile_" + std::to_string(i));
            // Ten columns 104 apart, centred on x = 0 (-468 to 468), and sixteen rows 90 apart
            // from y = -880 to 470. The division i / 10 is meant to drop the remainder: tile 37 is
            // in column 7, row 3. Tiles are 92 high, so neighbouring rows overlap by 2.
            tile.Rect().SetCentered({92, 92}, {float(i % 10) * 104 - 468, float(i / 10) * 90 - 880});
            auto& img = tile.AddComponent<Image>();
            img.shape = ImageShape::RoundedRect;
            img.cornerRadius = 20;
            // Forty tiles get a shadow. They are also the tiles that take case 0 below, so each
            // shadowed tile is a moving one.
            img.shadow.enabled = i % 4 == 0;
            Node& letter = tile.AddChild("letter");
            letter.Rect().SetStretch();
            auto& t = letter.AddComponent<Text>();
            t.text = std::string(1, char('A' + i % 26));
            t.fontSize = 56;
            t.bold = true;
            t.color = Color::FromRgb(0x23264A);
            // Only the tile is tweened; its letter is a child without a tween of its own.
            movers.push_back(&tile);
        }
        for (int i = 0; i < 79; ++i) {
            Node& b = scene->Root().AddChild("badge_" + std::to_string(i));
            // Eleven columns from x = -480 to 480, with y falling by 50 a row from 900. The 79
            // badges fill seven rows and put two in an eighth, at y = 550.
            b.Rect().SetCentered({40, 40}, {float(i % 11) * 96 - 480, 900 - float(i / 11) * 50});
            b.AddComponent<Image>().shape = ImageShape::Circle;
        }
        for (int i = 0; i < 100; ++i) {
            Node& st = scene->Root().AddChild("star_" + std::to_string(i));
            st.Rect().SetCentered({48, 48}, {float(i % 10) * 100 - 450, 400 + float(i / 10) * 44});
            auto& img = st.AddComponent<Image>();
            img.shape = ImageShape::Sprite;
            img.sprite = "star";
            // The first 40 stars join the 160 tiles, which makes 200 movers; the other 60 stand
            // still.
            if (i < 40)
                movers.push_back(&st);
        }
        auto& tw = scene->Tweens();
        for (std::size_t i = 0; i < movers.size(); ++i) {
            Node& n = *movers[i];
            // Deals the four kinds of tween out in turn, 50 nodes each. Every one loops without
            // end (-1), so the number running does not drop however many iterations the benchmark
            // makes.
            switch (i % 4) {
            case 0:
                tw.Move(n, n.Rect().AnchoredPosition() + Vec2{0, 40}, 0.8f)
                    .SetEase(Ease::InOutSine)
                    .SetLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                // A full turn ends at the angle it began from, so with a linear ease the restart
                // shows no jump or change of speed.
                tw.Rotate(n, 360.f, 2.f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
                break;
            case 2:
                tw.Scale(n, Vec2{1.15f, 1.15f}, 0.5f).SetEase(Ease::OutQuad).SetLoops(-1, LoopType::Yoyo);
                break;
            default:
                tw.ShakePosition(n, 1.f, Vec2{12, 0}, 10, 90, false).SetLoops(-1, LoopType::Restart);
                break;
            }
        }
    }
};

// The scene is built before the loop and is not timed. Each iteration advances it by one fixed
// step, whatever real time the step took, so the work does not depend on the machine's speed.
void BM_Frame500Nodes200Tweens_Update(benchmark::State& state) {
    BusyScene busy;
    for (auto _ : state)
        busy.scene->Tick(Backend::FIXED_STEP);
    // Takes off the root: 1 background + 160 x 2 for tiles and letters + 79 badges + 100 stars =
    // 500.
    state.counters["nodes"] = double(busy.scene->NodeCount() - 1);
    state.counters["tweens"] = double(busy.scene->Tweens().ActiveCount());
}
BENCHMARK(BM_Frame500Nodes200Tweens_Update)->Unit(benchmark::kMicrosecond);

// The same scene and step as the update benchmark, plus one draw, so the difference between them
// is the cost of drawing. Mind the units when comparing: this one reports milliseconds, the other
// microseconds.
void BM_Frame500Nodes200Tweens_UpdateAndRender1080x1920(benchmark::State& state) {
    BusyScene busy;
    HeadlessBackend backend(1080, 1920, busy.fonts, busy.sprites);
    backend.renderEveryFrame = true;
    // The scene takes its viewport from the backend, so it is laid out for the same 1080 x 1920
    // output it is drawn to.
    busy.scene->SetViewport(backend.OutputViewport());
    for (auto _ : state) {
        busy.scene->Tick(Backend::FIXED_STEP);
        backend.Render(*busy.scene);
    }
}
BENCHMARK(BM_Frame500Nodes200Tweens_UpdateAndRender1080x1920)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    std::printf("engine_startup_first_frame_headless_ms %.2f\n", MedianStartup(Output::Headless, 15));
    // Tells only that a display is named in the environment. Whether a window really opens is
    // learned from MedianStartup, which is why a negative result is handled separately below.
    bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (display) {
        // The window as the game opens it (the accelerated renderer where there is one), then forced
        // to the software renderer.
        for (const Output output : {Output::Window, Output::SoftwareWindow}) {
            const char* name = output == Output::Window ? "engine_startup_first_frame_window_ms"
                                                        : "engine_startup_first_frame_window_software_ms";
            std::string renderer;
            double w = MedianStartup(output, 5, &renderer);
            if (w >= 0)
                std::printf("%s %.2f (%s renderer)\n", name, w, renderer.c_str());
            else
                std::printf("%s unavailable (no window could be opened)\n", name);
        }
    } else {
        std::printf("engine_startup_first_frame_window_ms skipped (no display; run under xvfb-run)\n");
    }
    // Puts the start-up lines out before the benchmarks begin, even when stdout goes to a file or
    // pipe and is buffered.
    std::fflush(stdout);
    // The start-up figures above are measured before the arguments are read, so flags such as
    // --benchmark_filter affect only the two frame benchmarks.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Printed last, so the peak covers the start-up runs as well as whichever benchmarks were run.
    std::printf("engine_peak_rss_kb %ld\n", BenchPeakRssKb());
    return 0;
}
