// Frame cost of the renderer alone: a 500-node screen (rounded tiles with shadows, letters, circles,
// sprites, a gradient background) drawn at 1080 x 1920 with the software renderer, as a headless run
// or a screenshot would. Prints time per frame and the draw calls and vertices of one frame.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/FontLibrary.h"
#include "platform/Image.h"
#include "platform/RenderTarget.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/SpriteLibrary.h"
#include "platform/Text.h"

using namespace ww;

namespace {

// Fills the root with a background and a grid of cells, ten to a row, cycling through four kinds
// by i % 4. The shadows flag reaches only the rounded tiles, so both settings build the same
// nodes.
void BuildScreen(Scene& scene, bool shadows) {
    Node& bg = scene.Root().AddChild("bg");
    bg.Rect().SetStretch();
    Image& bgi = bg.AddComponent<Image>();
    bgi.gradientTop = Color::FromRgb(0x6A8BE8);
    bgi.gradientBottom = Color::FromRgb(0xB59CE6);
    const char* icons[] = {"coin", "star", "heart", "gear"};
    // The background is already counted. Four cells add six nodes, since the two rounded tiles
    // carry a letter each: 332 cells bring the count to 499, and cell 332, a rounded tile, ends
    // the loop at 501.
    int count = 1;
    for (int i = 0; count < 500; ++i) {
        // Columns run from x = -450 to 450 in steps of 100, which leaves a gap of 12 between the
        // 88-wide cells.
        float x = float(i % 10) * 100 - 450, y = float(i / 10) * 100 - 900;
        Node& n = scene.Root().AddChild("cell" + std::to_string(i));
        n.Rect().SetCentered({88, 88}, {x, y});
        Image& img = n.AddComponent<Image>();
        ++count;
        switch (i % 4) {
        case 0:
        case 1: {
            img.shape = ImageShape::RoundedRect;
            img.cornerRadius = 18;
            img.shadow.enabled = shadows;
            Node& t = n.AddChild("letter");
            t.Rect().SetStretch();
            Text& text = t.AddComponent<Text>();
            text.text = std::string(1, char('A' + i % 26));
            text.fontSize = 60;
            text.bold = true;
            text.color = Color::FromRgb(0x3B3566);
            ++count;
            break;
        }
        case 2:
            img.shape = ImageShape::Circle;
            img.color = Color::FromRgba(0xFF8A3DCC);
            break;
        case 3:
            img.shape = ImageShape::Sprite;
            // Here i is 3, 7, 11, 15 and so on, so i / 4 numbers the sprite cells and the four
            // icons come round in turn.
            img.sprite = icons[(i / 4) % 4];
            break;
        }
    }
}

void BM_Render500Nodes(benchmark::State& state) {
    FontLibrary fonts;
    SpriteLibrary sprites;
    Scene scene(Services{.fonts = &fonts, .sprites = &sprites});
    std::string error;
    auto target = RenderTarget::CreateSurface(1080, 1920, &error);
    if (!target) {
        state.SkipWithError(error.c_str());
        return;
    }
    Renderer renderer(target->Get(), fonts, sprites);
    scene.SetViewport({1080, 1920});
    BuildScreen(scene, state.range(0) != 0);
    // The scene is ticked once and never in the timed loop, so each iteration draws the same
    // unchanged screen and no update time is counted.
    scene.Tick(1.f / 60.f);
    renderer.Draw(scene, Color::Black()); // warm the caches
    for (auto _ : state)
        renderer.Draw(scene, Color::Black());
    state.counters["nodes"] = double(scene.NodeCount());
    state.counters["drawCalls"] = renderer.Stats().drawCalls;
    state.counters["vertices"] = renderer.Stats().vertices;
}
BENCHMARK(BM_Render500Nodes)->Arg(0)->Arg(1)->ArgName("shadows")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
