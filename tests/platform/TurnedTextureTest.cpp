// Large sprites drawn turned (the reward rays, the lucky wheel's disc) and cut by a radial fill must
// read only their own texels. SDL's software renderer, handed one large textured triangle, computes
// texel positions that overflow and reads far outside the texture; inside the heap that is garbage in
// a few pixels, past a mapping a crash. The child process below gives SDL's large blocks mappings of
// their own with an unmapped page before each, so such a read stops it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>

#include "platform/FontLibrary.h"
#include "platform/Image.h"
#include "platform/RenderTarget.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/SpriteLibrary.h"
#include "support/GuardedSdlMemory.h"

using namespace ww;

namespace {

struct Case {
    float size, rotation, fill;
};

void DrawTurnedSprites(const Case* cases, int count) {
    setenv("WW_GUARD_PAGES", "before", 1);
    if (!bench::GuardSdlMemoryIfAsked())
        std::exit(3);
    std::string error;
    auto target = RenderTarget::CreateSurface(1080, 1920, &error);
    if (!target)
        std::exit(4);
    FontLibrary fonts;
    SpriteLibrary sprites{SpriteLibrary::DefaultDirectory()};
    Scene scene{Services{.fonts = &fonts, .sprites = &sprites}};
    scene.SetViewport({1080, 1920});
    Renderer renderer(target->Get(), fonts, sprites);
    Node& n = scene.Root().AddChild("turned");
    Image& img = n.AddComponent<Image>();
    img.shape = ImageShape::Sprite;
    img.sprite = "result_glow";
    img.fillMethod = FillMethod::Radial360;
    for (int i = 0; i < count; ++i) {
        n.Rect().SetCentered({cases[i].size, cases[i].size}, {});
        n.Rect().SetLocalRotation(cases[i].rotation);
        img.fillAmount = cases[i].fill;
        scene.Tick(1.f / 60.f);
        renderer.Draw(scene, Color::Black());
    }
}

} // namespace

TEST(TurnedTexture, LargeTurnedAndRadiallyCutSpritesStayInsideTheirTexture) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Turned at rest and growing past its raster, mirrored, and cut by a radial fill while turned.
    static const Case cases[] = {
        {1000, 5, 1}, {1000, 30, 1}, {1100, 3, 1}, {1400, 12, 1}, {1000, 180, 1},
        {1000, 5, 0.6f}, {1200, 45, 0.3f},
    };
    EXPECT_EXIT(
        {
            DrawTurnedSprites(cases, static_cast<int>(std::size(cases)));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
