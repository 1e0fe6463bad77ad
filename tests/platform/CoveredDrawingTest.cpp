// What a frame need not draw: layers under an opaque backdrop over the whole output (a full-screen
// advertisement card over the won board), graphics at alpha 0; and a sprite whose overshooting tween holds its size for a frame is no
// sprite at rest (no exact raster of that size).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/FontLibrary.h"
#include "platform/Image.h"
#include "platform/RectMask.h"
#include "platform/RenderTarget.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/SpriteLibrary.h"

using namespace ww;

namespace {

// Counts the frames it is asked to draw.
class CountingGraphic : public Graphic {
public:
    mutable int draws = 0;
    void Draw(RenderContext&) const override { ++draws; }
};

class CoveredDrawingFixture : public ::testing::Test {
protected:
    FontLibrary fonts;
    SpriteLibrary sprites{SpriteLibrary::DefaultDirectory()};
    Scene scene{Services{.fonts = &fonts, .sprites = &sprites}};
    std::unique_ptr<RenderTarget> target, plainTarget;
    std::unique_ptr<Renderer> renderer, plain; // plain: every command drawn, no kept frame start

    void SetUp() override {
        std::string error;
        target = RenderTarget::CreateSurface(1080, 1920, &error);
        ASSERT_TRUE(target) << error;
        plainTarget = RenderTarget::CreateSurface(1080, 1920, &error);
        ASSERT_TRUE(plainTarget) << error;
        renderer = std::make_unique<Renderer>(target->Get(), fonts, sprites);
        plain = std::make_unique<Renderer>(plainTarget->Get(), fonts, sprites);
        plain->SetReuseUnchangedStart(false);
        scene.SetViewport({1080, 1920});
    }
    static std::vector<Uint32> PixelsOf(const RenderTarget& t) {
        std::vector<Uint32> out;
        for (int y = 0; y < t.Height(); y += 3)
            for (int x = 0; x < t.Width(); x += 3)
                out.push_back(t.PixelRgb(x, y));
        return out;
    }
    Image& Shape(Node& parent, const std::string& name, Vec2 size, Vec2 at, Color color,
                 ImageShape shape = ImageShape::RoundedRect) {
        Node& n = parent.AddChild(name);
        n.Rect().SetCentered(size, at);
        Image& img = n.AddComponent<Image>();
        img.shape = shape;
        img.cornerRadius = 30;
        img.color = color;
        return img;
    }
    // A board of translucent cards, a large sprite and a counter under everything else.
    CountingGraphic& Board() {
        Node& board = scene.Root().AddChild("board");
        board.Rect().SetStretch();
        for (int i = 0; i < 6; ++i)
            Shape(board, "card" + std::to_string(i), {400, 300}, {-250.f + 500.f * (i % 2), -600.f + 400.f * (i / 2)},
                  Color{0.9f, 0.6f, 0.2f, 0.7f});
        Image& glow = Shape(board, "glow", {1000, 1000}, {0, 300}, Color::White(), ImageShape::Sprite);
        glow.sprite = "result_glow";
        return board.AddComponent<CountingGraphic>();
    }
    // A layer above the board with a full-screen backdrop (stretched past the edges, as the card is) and
    // a card on it.
    Image& Overlay(Node*& layerOut) {
        Node& layer = scene.Root().AddChild("ads");
        layer.Rect().SetStretch();
        layer.AddComponent<Canvas>().sortingOrder = 50;
        Node& card = layer.AddChild("card");
        card.Rect().SetStretch(-8, -8, -8, -8);
        Image& backdrop = card.AddComponent<Image>();
        backdrop.shape = ImageShape::Rect;
        backdrop.color = Color::FromRgb(0x14172A);
        Shape(card, "creative", {880, 1020}, {0, 60}, Color{0.5f, 0.45f, 0.95f, 1.f});
        layerOut = &layer;
        return backdrop;
    }
};

// Under an opaque backdrop nothing of the layers below is drawn or rasterised, and the picture is the
// one of the overlay alone; a backdrop that lets anything through leaves them drawn.
TEST_F(CoveredDrawingFixture, LayersUnderAnOpaqueFullScreenBackdropAreNotDrawn) {
    CountingGraphic& under = Board();
    Node* layer = nullptr;
    Image& backdrop = Overlay(layer);
    Node& card = backdrop.GetNode();

    // The overlay alone, for its pixels.
    scene.Root().Find("board")->SetActive(false);
    plain->Draw(scene, Color::Black());
    const std::vector<Uint32> alone = PixelsOf(*plainTarget);
    scene.Root().Find("board")->SetActive(true);

    const std::uint64_t spritesBefore = sprites.TexturesMade();
    for (int f = 0; f < 3; ++f) {
        renderer->Draw(scene, Color::Black());
        plain->Draw(scene, Color::Black());
    }
    EXPECT_EQ(under.draws, 0);
    EXPECT_EQ(sprites.TexturesMade(), spritesBefore) << "the glow under the card is never rasterised";
    EXPECT_EQ(PixelsOf(*target), alone);
    EXPECT_EQ(PixelsOf(*plainTarget), alone);

    struct Case {
        const char* what;
        std::function<void()> change, undo;
    };
    RectMask* mask = nullptr;
    const std::vector<Case> seeThrough = {
        {"translucent", [&] { backdrop.color.a = 0.97f; }, [&] { backdrop.color.a = 1.f; }},
        {"a group fades it", [&] { card.AddComponent<CanvasGroup>().alpha = 0.9f; },
         [&] { card.GetComponent<CanvasGroup>()->alpha = 1.f; }},
        {"short of an edge", [&] { card.Rect().SetStretch(-8, 20, -8, -8); },
         [&] { card.Rect().SetStretch(-8, -8, -8, -8); }},
        {"turned", [&] { card.Rect().SetLocalRotation(3.f); }, [&] { card.Rect().SetLocalRotation(0.f); }},
        {"cut to a fill", [&] { backdrop.fillAmount = 0.5f; }, [&] { backdrop.fillAmount = 1.f; }},
        {"masked", [&] { mask = &layer->AddComponent<RectMask>(); layer->Rect().SetStretch(100, 100, 100, 100); },
         [&] { mask->SetEnabled(false); layer->Rect().SetStretch(); }},
        {"hidden", [&] { card.SetActive(false); }, [&] { card.SetActive(true); }},
    };
    for (const Case& c : seeThrough) {
        SCOPED_TRACE(c.what);
        c.change();
        under.draws = 0;
        renderer->Draw(scene, Color::Black());
        plain->Draw(scene, Color::Black());
        EXPECT_EQ(under.draws, 2);
        EXPECT_EQ(PixelsOf(*target), PixelsOf(*plainTarget));
        c.undo();
        under.draws = 0;
        renderer->Draw(scene, Color::Black());
        EXPECT_EQ(under.draws, 0) << "covered again";
    }
}

// A graphic at alpha 0, by its own colour or a group's, draws and rasterises nothing.
TEST_F(CoveredDrawingFixture, TransparentGraphicsRasteriseNothing) {
    struct Case {
        const char* what;
        ImageShape shape;
        bool byGroup;
    };
    for (const Case& c : {Case{"sprite", ImageShape::Sprite, false}, Case{"sprite in a group", ImageShape::Sprite, true},
                          Case{"rounded card", ImageShape::RoundedRect, false},
                          Case{"circle in a group", ImageShape::Circle, true}}) {
        SCOPED_TRACE(c.what);
        Node& n = scene.Root().AddChild(c.what);
        Image& img = Shape(n, "img", {820, 600}, {}, Color::White(), c.shape);
        img.sprite = "result_rays";
        img.shadow.enabled = true;
        img.shadow.blur = 30;
        if (c.byGroup)
            n.AddComponent<CanvasGroup>().alpha = 0.f;
        else
            img.color.a = 0.f;
        plain->Draw(scene, Color::Black());
        const std::uint64_t before = sprites.TexturesMade();
        renderer->Draw(scene, Color::Black());
        EXPECT_EQ(renderer->Stats().shapeRenders, 0);
        EXPECT_EQ(sprites.TexturesMade(), before);
        EXPECT_EQ(renderer->Stats().drawCalls, 0);
        EXPECT_EQ(renderer->Stats().copies, 0);
        EXPECT_EQ(PixelsOf(*target), PixelsOf(*plainTarget));
        n.SetActive(false);
    }
}

// A sprite scaled with an overshoot (OutBack) holds its largest size for a frame or two: it stays drawn
// from its animating raster there, and gets its exact raster only once it has really come to rest.
TEST_F(CoveredDrawingFixture, SpriteHoldingItsSizeForAFrameMidTweenGetsNoRasterOfThatSize) {
    Node& n = scene.Root().AddChild("glow");
    Image& glow = Shape(n, "img", {1000, 1000}, {0, 300}, Color::White().WithAlpha(0.85f), ImageShape::Sprite);
    glow.sprite = "result_glow";
    const std::vector<float> tween = {0.6f, 0.8f, 0.95f, 1.05f, 1.05f, 1.03f, 1.01f, 1.f};
    std::vector<std::uint64_t> made;
    for (float s : tween) {
        glow.GetNode().Rect().SetLocalScale(s);
        renderer->Draw(scene, Color::Black());
        made.push_back(sprites.TexturesMade());
    }
    EXPECT_EQ(made.back(), made[1]) << "one raster serves the whole tween, the held 1.05 included";
    for (int f = 0; f < Image::SPRITE_SETTLE_FRAMES + 1; ++f)
        renderer->Draw(scene, Color::Black());
    EXPECT_EQ(sprites.TexturesMade(), made.back() + 1) << "at rest: its exact copy";
}

} // namespace
