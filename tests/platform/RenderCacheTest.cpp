// The drawing caches: sprite textures in the renderer-friendly format within a byte budget, shape
// textures within theirs, and a shape whose size animates drawn from a few quantised rasters while the
// same shape at rest is rasterised exactly; the unchanged start of a frame kept and copied.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/FontLibrary.h"
#include "platform/Graphic.h"
#include "platform/Image.h"
#include "platform/PixelBlend.h"
#include "platform/RenderContext.h"
#include "platform/RenderTarget.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/SpriteLibrary.h"
#include "platform/Text.h"

using namespace ww;

namespace {

class RenderCacheFixture : public ::testing::Test {
protected:
    FontLibrary fonts;
    SpriteLibrary sprites{SpriteLibrary::DefaultDirectory()};
    Scene scene{Services{.fonts = &fonts, .sprites = &sprites}};
    std::unique_ptr<RenderTarget> target;
    std::unique_ptr<Renderer> renderer;

    void SetUp() override {
        std::string error;
        target = RenderTarget::CreateSurface(1080, 1920, &error);
        ASSERT_TRUE(target) << error;
        renderer = std::make_unique<Renderer>(target->Get(), fonts, sprites);
        scene.SetViewport({1080, 1920});
    }
    // A translucent blue shape with round corners, centred in the scene.
    static Image& AddShapeTo(Scene& into, Vec2 size, ImageShape shape) {
        Node& n = into.Root().AddChild("shape");
        n.Rect().SetCentered(size, {});
        Image& img = n.AddComponent<Image>();
        img.shape = shape;
        img.cornerRadius = 40;
        img.color = Color{0.2f, 0.5f, 0.9f, 0.8f};
        return img;
    }
    Image& AddShape(Vec2 size, ImageShape shape) { return AddShapeTo(scene, size, shape); }
    std::vector<Uint32> Pixels() const {
        std::vector<Uint32> out;
        for (int y = 0; y < target->Height(); y += 3)
            for (int x = 0; x < target->Width(); x += 3)
                out.push_back(target->PixelRgb(x, y));
        return out;
    }
};

TEST_F(RenderCacheFixture, SpriteTexturesAreArgbAndTrimFreesTheOldestBeyondTheBudget) {
    SDL_Renderer* sdl = target->Get();
    // Rasters of about 4 to 8 MB each: together past the budget.
    std::vector<SDL_Texture*> made;
    for (int size : {1024, 1152, 1280, 1408})
        made.push_back(sprites.Get(sdl, "coin", size, size));
    for (SDL_Texture* t : made) {
        ASSERT_NE(t, nullptr);
        Uint32 format = 0;
        ASSERT_EQ(SDL_QueryTexture(t, &format, nullptr, nullptr, nullptr), 0);
        EXPECT_EQ(format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
    }
    const std::size_t all = sprites.CacheBytes(sdl);
    ASSERT_GT(all, SpriteLibrary::CACHE_BYTES);
    sprites.Trim(sdl); // everything was drawn in this frame: nothing goes
    EXPECT_EQ(sprites.CacheBytes(sdl), all);

    // Next frame only the largest is drawn: the older ones go, oldest first, down to the budget.
    EXPECT_EQ(sprites.Get(sdl, "coin", 1408, 1408), made.back());
    sprites.Trim(sdl);
    EXPECT_LE(sprites.CacheBytes(sdl), SpriteLibrary::CACHE_BYTES);
    EXPECT_EQ(SDL_QueryTexture(made.back(), nullptr, nullptr, nullptr, nullptr), 0) << "kept: drawn last";
    EXPECT_EQ(sprites.Get(sdl, "coin", 1408, 1408), made.back());
}

TEST_F(RenderCacheFixture, ScalingTextRendersAFewSizesAndIsExactAtRest) {
    Node& n = scene.Root().AddChild("label");
    n.Rect().SetCentered({900, 300}, {});
    Text& text = n.AddComponent<Text>();
    text.text = "Level complete!";
    text.fontSize = 80;
    int renders = 0;
    const int frames = 40;
    for (int f = 0; f <= frames; ++f) {
        n.Rect().SetLocalScale(0.5f + 0.5f * static_cast<float>(f) / frames);
        scene.Tick(1.f / 60.f);
        renderer->Draw(scene, Color::Black());
        renders += renderer->Stats().textRenders;
    }
    // 40 to 80 pixels: one doubling, four sizes (and the first frame's exact one).
    EXPECT_LE(renders, 6) << "one render per frame would be " << frames + 1;
    renderer->Draw(scene, Color::Black()); // at rest: its exact size
    const std::vector<Uint32> atRest = Pixels();
    n.SetActive(false);
    Node& fresh = scene.Root().AddChild("fresh");
    fresh.Rect().SetCentered({900, 300}, {});
    Text& same = fresh.AddComponent<Text>();
    same.text = text.text;
    same.fontSize = 80;
    scene.Tick(1.f / 60.f);
    renderer->Draw(scene, Color::Black());
    EXPECT_EQ(Pixels(), atRest);
}

// A large sprite drawn scaled and translucent is stretched into a scratch texture and then blended: the
// same picture as SDL's scaling blend, within a texel of sampling.
TEST_F(RenderCacheFixture, LargeScaledTranslucentSpriteLooksTheSameAsTheDirectBlend) {
    std::string error;
    auto plainTarget = RenderTarget::CreateSurface(1080, 1920, &error);
    ASSERT_TRUE(plainTarget) << error;
    Renderer plain(plainTarget->Get(), fonts, sprites);
    plain.SetReuseUnchangedStart(false);
    Node& n = scene.Root().AddChild("glow");
    Image& img = n.AddComponent<Image>();
    img.shape = ImageShape::Sprite;
    img.sprite = "result_glow";
    img.color = Color{1.f, 0.9f, 0.6f, 0.5f};
    long total = 0;
    int largest = 0;
    // Growing: drawn scaled from one raster; then at rest, its faded copy drawn again.
    for (int f = 0; f < 8; ++f) {
        const float grown = 37.f * static_cast<float>(std::min(f, 5));
        n.Rect().SetCentered({700.f + grown, 700.f + grown}, {});
        scene.Tick(1.f / 60.f);
        renderer->Draw(scene, Color::Black());
        plain.Draw(scene, Color::Black());
        for (int y = 0; y < 1920; y += 3)
            for (int x = 0; x < 1080; x += 3) {
                const Uint32 a = target->PixelRgb(x, y), b = plainTarget->PixelRgb(x, y);
                for (int shift : {0, 8, 16}) {
                    const int d = std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
                    largest = std::max(largest, d);
                    total += d;
                }
            }
    }
    EXPECT_LE(largest, 4);
    EXPECT_LT(static_cast<double>(total) / (8.0 * 360 * 640 * 3), 0.5);
}

TEST_F(RenderCacheFixture, FontsBeyondTheBudgetAreClosedLeastRecentlyUsedFirst) {
    if (!fonts.Available())
        GTEST_SKIP() << "no font";
    const std::size_t n = FontLibrary::MAX_OPEN_FONTS + 10;
    std::vector<std::uint64_t> serials;
    for (std::size_t i = 0; i < n; ++i)
        serials.push_back(fonts.Serial(fonts.Get(false, 20 + static_cast<int>(i))));
    EXPECT_FALSE(fonts.Trim()) << "all were used since the last trim";
    TTF_Font* kept = fonts.Get(false, 20); // the oldest, used again
    EXPECT_TRUE(fonts.Trim());
    EXPECT_EQ(fonts.OpenFonts(), FontLibrary::MAX_OPEN_FONTS);
    EXPECT_EQ(fonts.Get(false, 20), kept);
    // A closed size opens again as a new face: nothing keyed by the old one can match it.
    const std::uint64_t reopened = fonts.Serial(fonts.Get(false, 21));
    EXPECT_NE(reopened, 0u);
    EXPECT_NE(reopened, serials[1]);

    // Text drawn after a trim renders as before.
    Node& node = scene.Root().AddChild("label");
    node.Rect().SetCentered({900, 200}, {});
    Text& text = node.AddComponent<Text>();
    text.text = "Wordwheel";
    renderer->Draw(scene, Color::Black());
    const std::vector<Uint32> first = Pixels();
    for (std::size_t i = 0; i < n; ++i)
        fonts.Get(true, 30 + static_cast<int>(i));
    fonts.Trim();
    fonts.Trim(); // the text's face went unused for a trim: closed
    renderer->Draw(scene, Color::Black());
    EXPECT_EQ(Pixels(), first);
}

TEST_F(RenderCacheFixture, SpriteGrowingPastSeveralBucketsIsRasterisedOnce) {
    SDL_Renderer* sdl = target->Get();
    const std::uint64_t before = sprites.TexturesMade();
    SDL_Texture* first = sprites.Get(sdl, "result_glow", 554, 554, true);
    ASSERT_NE(first, nullptr);
    for (int size = 560; size <= 1040; size += 16)
        EXPECT_EQ(sprites.Get(sdl, "result_glow", size, size, true), first) << size;
    EXPECT_EQ(sprites.TexturesMade() - before, 1u);
    // Past twice its size a larger raster is made.
    EXPECT_NE(sprites.Get(sdl, "result_glow", 1600, 1600, true), first);
}

TEST_F(RenderCacheFixture, LargeSpriteAtRestIsKeptAtTheSizeItIsCopiedTo) {
    SDL_Renderer* sdl = target->Get();
    struct Case {
        int size;
        bool animating;
        bool copied;
        int expected; // texture width and height
    };
    // Buckets are 1024 for 1000 pixels and 320 for 300 (eight per doubling), 1024 while animating (two per
    // doubling); a sprite under 400 x 400 is not copied. Once a copy at rest is kept it also serves while
    // the size animates (the sprite is then held once).
    for (const Case& c : {Case{1000, false, true, 1000}, Case{1000, true, true, 1000},
                          Case{1000, false, false, 1024}, Case{300, false, true, 320}}) {
        SCOPED_TRACE(std::to_string(c.size) + (c.animating ? " animating" : "") +
                     (c.copied ? " copied" : ""));
        SDL_Texture* t = sprites.Get(sdl, "coin", c.size, c.size, c.animating, c.copied ? c.size : 0,
                                     c.copied ? c.size : 0);
        ASSERT_NE(t, nullptr);
        int w = 0, h = 0;
        ASSERT_EQ(SDL_QueryTexture(t, nullptr, nullptr, &w, &h), 0);
        EXPECT_EQ(w, c.expected);
        EXPECT_EQ(h, c.expected);
    }
}

TEST_F(RenderCacheFixture, ShapeCacheStaysWithinItsBudget) {
    Image& img = AddShape({790, 790}, ImageShape::RoundedRect);
    // A different size at rest every few frames: each is rasterised once (about 2.5 MB, forty of them
    // far past the budget), the old ones are freed.
    int rasters = 0;
    for (int i = 0; i < 40; ++i) {
        img.GetNode().Rect().SetCentered({790.f - 10.f * static_cast<float>(i), 790.f}, {});
        for (int f = 0; f < 3; ++f) {
            scene.Tick(1.f / 60.f);
            renderer->Draw(scene, Color::Black());
            rasters += renderer->Stats().shapeRenders;
        }
        EXPECT_LE(renderer->Context().ShapeCacheBytes(), RenderContext::SHAPE_CACHE_BYTES) << "size " << i;
    }
    EXPECT_EQ(rasters, 40);
}

TEST_F(RenderCacheFixture, AnimatedSizeUsesFewRastersAndRestIsExact) {
    struct Case {
        ImageShape shape;
        const char* name;
    };
    for (const Case& c : {Case{ImageShape::Circle, "circle"}, Case{ImageShape::RoundedRect, "rounded"}}) {
        SCOPED_TRACE(c.name);
        Image& img = AddShape({60, 60}, c.shape);
        int rasters = 0;
        const int frames = 60;
        for (int f = 0; f <= frames; ++f) {
            // 60 to 400 output pixels: below the size past which a resizing shape is drawn as geometry.
            const float s = 60.f + 340.f * static_cast<float>(f) / frames;
            img.GetNode().Rect().SetCentered({s, s}, {});
            scene.Tick(1.f / 60.f);
            renderer->Draw(scene, Color::Black());
            rasters += renderer->Stats().shapeRenders;
        }
        // Four size steps per doubling over two and a half doublings (a rounded corner may need a
        // second radius in a step), plus the first frame: a third of the frames at most.
        EXPECT_LE(rasters, frames / 3) << "one raster per frame would be " << frames + 1;
        // At rest the shape is rasterised at its exact size: the same pixels as drawing it there at once.
        renderer->Draw(scene, Color::Black());
        const std::vector<Uint32> atRest = Pixels();
        img.GetNode().SetActive(false);
        Image& fresh = AddShape({400, 400}, c.shape);
        (void)fresh;
        scene.Tick(1.f / 60.f);
        renderer->Draw(scene, Color::Black());
        EXPECT_EQ(Pixels(), atRest);
        fresh.GetNode().SetActive(false);
    }
}

// A wide rounded rectangle is kept as its two sides and a strip of its middle: drawn from them it shows
// the pixels of its whole raster at rest and nearly those while it scales open, in a fraction of the bytes.
TEST_F(RenderCacheFixture, WideRoundedShapeDrawnFromItsSidesAndAStripLooksLikeItsWholeRaster) {
    struct Case {
        const char* name;
        Vec2 size;
        float radius, outline, blur;
        bool gradient;
    };
    const Case cases[] = {
        {"gradient, outline and shadow", {760, 420}, 40, 6, 30, true},
        {"corner narrower than the shadow's soft edge", {700, 300}, 8, 0, 60, false},
        {"odd width, large corner, outline", {751, 501}, 120, 3, 0, true},
        {"thin bar", {640, 40}, 20, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        struct Drawn {
            std::vector<Uint32> rest, scaled;
            std::size_t bytes = 0;
        };
        auto draw = [&](bool slice) {
            Drawn out;
            SpriteLibrary ownSprites{SpriteLibrary::DefaultDirectory()};
            Scene own{Services{.fonts = &fonts, .sprites = &ownSprites}};
            own.SetViewport({1080, 1920});
            std::string error;
            auto surface = RenderTarget::CreateSurface(1080, 1920, &error);
            EXPECT_TRUE(surface) << error;
            if (!surface)
                return out;
            Renderer r(surface->Get(), fonts, ownSprites);
            r.SetSliceShapes(slice);
            Node& popup = own.Root().AddChild("popup");
            Node& n = popup.AddChild("card");
            n.Rect().SetCentered(c.size, {13, -7});
            Image& img = n.AddComponent<Image>();
            img.shape = ImageShape::RoundedRect;
            img.cornerRadius = c.radius;
            img.color = Color{0.95f, 0.9f, 0.8f, 1.f};
            if (c.gradient) {
                img.gradientTop = Color{1.f, 0.6f, 0.2f, 1.f};
                img.gradientBottom = Color{0.3f, 0.1f, 0.6f, 0.9f};
            }
            img.outlineWidth = c.outline;
            img.outlineColor = Color{0.1f, 0.2f, 0.3f, 1.f};
            img.shadow.enabled = c.blur > 0;
            img.shadow.blur = c.blur;
            auto pixels = [&] {
                std::vector<Uint32> v;
                for (int y = 0; y < 1920; y += 2)
                    for (int x = 0; x < 1080; ++x)
                        v.push_back(surface->PixelRgb(x, y));
                return v;
            };
            for (int f = 0; f < 2; ++f) {
                own.Tick(1.f / 60.f);
                r.Draw(own, Color{0.2f, 0.3f, 0.25f, 1.f});
            }
            out.rest = pixels();
            out.bytes = r.Context().ShapeCacheBytes();
            popup.Rect().SetLocalScale(0.87f); // opening: drawn scaled from the rasters at rest
            own.Tick(1.f / 60.f);
            r.Draw(own, Color{0.2f, 0.3f, 0.25f, 1.f});
            out.scaled = pixels();
            return out;
        };
        const Drawn sliced = draw(true), whole = draw(false);
        ASSERT_EQ(sliced.rest.size(), whole.rest.size());
        EXPECT_TRUE(sliced.rest == whole.rest);
        EXPECT_LT(sliced.bytes * 2, whole.bytes);
        // Scaled, a side and the strip are stretched apiece: an edge may land a pixel off here and there.
        std::size_t far = 0;
        double sum = 0;
        for (std::size_t i = 0; i < sliced.scaled.size(); ++i) {
            int largest = 0;
            for (int shift : {0, 8, 16}) {
                const int d =
                    std::abs(int((sliced.scaled[i] >> shift) & 0xFF) - int((whole.scaled[i] >> shift) & 0xFF));
                largest = std::max(largest, d);
                sum += d;
            }
            far += largest > 64 ? 1u : 0u;
        }
        EXPECT_LE(far, sliced.scaled.size() / 1000) << "pixels off by more than 64";
        EXPECT_LE(sum / (3.0 * double(sliced.scaled.size())), 0.05);
    }
}

// A card scaling open (its parent's scale tweening) is drawn scaled from its one raster at rest, shadow
// included, instead of a raster at every size step it passes; at rest it shows the pixels of a card drawn
// there at once.
TEST_F(RenderCacheFixture, ShapeScalingOpenIsDrawnFromItsRasterAtRest) {
    Node& popup = scene.Root().AddChild("popup");
    Image& card = AddShape({600, 400}, ImageShape::RoundedRect);
    card.GetNode().SetParent(popup);
    card.shadow.enabled = true;
    card.shadow.blur = 30;
    int rasters = 0;
    const int frames = 30;
    for (int f = 0; f <= frames + 2; ++f) {
        popup.Rect().SetLocalScale(std::min(0.3f + 0.8f * static_cast<float>(f) / frames, 1.1f) -
                                   (f >= frames ? 0.1f : 0.f));
        scene.Tick(1.f / 60.f);
        renderer->Draw(scene, Color::Black());
        rasters += renderer->Stats().shapeRenders;
    }
    // The first frame's size exactly (card and shadow), then the two at rest.
    EXPECT_LE(rasters, 4);
    const std::vector<Uint32> atRest = Pixels();
    SpriteLibrary coldSprites{SpriteLibrary::DefaultDirectory()};
    std::string error;
    auto coldTarget = RenderTarget::CreateSurface(1080, 1920, &error);
    ASSERT_TRUE(coldTarget) << error;
    Renderer cold(coldTarget->Get(), fonts, coldSprites);
    cold.Draw(scene, Color::Black());
    std::vector<Uint32> coldPixels;
    for (int y = 0; y < 1920; y += 3)
        for (int x = 0; x < 1080; x += 3)
            coldPixels.push_back(coldTarget->PixelRgb(x, y));
    EXPECT_EQ(atRest, coldPixels);
}

// What lies under a full-screen shade is kept once it holds still and copied while it stays unchanged;
// every frame shows exactly the pixels of drawing it all, also when something under the shade changes
// or the shade fades.
TEST_F(RenderCacheFixture, UnchangedStartOfAFrameIsKeptAndCopiedWithTheSamePixels) {
    std::string error;
    auto plainTarget = RenderTarget::CreateSurface(1080, 1920, &error);
    ASSERT_TRUE(plainTarget) << error;
    Renderer plain(plainTarget->Get(), fonts, sprites);
    plain.SetReuseUnchangedStart(false);
    ASSERT_TRUE(renderer->Context().ReusesUnchangedStart()) << "on by default with the software renderer";

    // A screen worth keeping: a full-screen gradient and a few large translucent cards.
    Image& background = AddShape({1080, 1920}, ImageShape::Rect);
    background.gradientTop = Color{0.3f, 0.2f, 0.6f, 1.f};
    background.gradientBottom = Color{0.1f, 0.1f, 0.3f, 1.f};
    std::vector<Image*> cards;
    for (int i = 0; i < 4; ++i) {
        Image& card = AddShape({900, 420}, ImageShape::RoundedRect);
        card.GetNode().Rect().SetCentered({900, 420}, {0, -700.f + 460.f * static_cast<float>(i)});
        card.color = Color{1.f, 1.f, 1.f, 0.3f};
        cards.push_back(&card);
    }
    Image& shade = AddShape({1096, 1936}, ImageShape::Rect);
    shade.color = Color{0.09f, 0.07f, 0.16f, 0.6f};
    Image& moving = AddShape({120, 120}, ImageShape::Circle);

    auto plainPixels = [&] {
        std::vector<Uint32> out;
        for (int y = 0; y < plainTarget->Height(); y += 3)
            for (int x = 0; x < plainTarget->Width(); x += 3)
                out.push_back(plainTarget->PixelRgb(x, y));
        return out;
    };
    int reusedFrames = 0, keptFrames = 0;
    for (int f = 0; f < 40; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        moving.GetNode().Rect().SetCentered({120, 120}, {-400.f + 20.f * static_cast<float>(f), 0});
        if (f == 15)
            cards[1]->color = Color{1.f, 0.8f, 0.8f, 0.4f}; // under the shade: drawn again, then kept again
        if (f >= 25 && f < 30)
            shade.color.a = 0.6f - 0.05f * static_cast<float>(f - 24); // the shade itself changes
        if (f == 35)
            moving.GetNode().SetActive(false); // nothing on top: the whole frame is copied
        scene.Tick(1.f / 60.f);
        renderer->Draw(scene, Color::Black());
        plain.Draw(scene, Color::Black());
        ASSERT_EQ(Pixels(), plainPixels());
        reusedFrames += renderer->Stats().reused > 0 ? 1 : 0;
        keptFrames += renderer->Stats().kept ? 1 : 0;
        if (f == 15) {
            EXPECT_EQ(renderer->Stats().reused, 0) << "a changed card under the shade is drawn again";
        }
    }
    EXPECT_GE(reusedFrames, 25);
    EXPECT_LE(keptFrames, 8) << "kept only once it held still, not every frame";
    EXPECT_EQ(renderer->Context().KeptBytes(), std::size_t(1080) * 1920 * 4);
}

} // namespace

// A hidden popup under a WarmUp has its large shapes rasterised at rest, one a frame after the first
// second, so the frames that scale it open rasterise none.
TEST_F(RenderCacheFixture, HiddenWarmUpShapesOpenWithoutRasterising) {
    Node& popup = scene.Root().AddChild("popup");
    popup.AddComponent<WarmUp>();
    Image& card = AddShape({700, 500}, ImageShape::RoundedRect);
    card.shadow.enabled = true;
    card.GetNode().SetParent(popup);
    Image& button = AddShape({420, 200}, ImageShape::RoundedRect);
    button.gradientTop = Color::White();
    button.GetNode().SetParent(popup);
    popup.SetActive(false);
    int hiddenRasters = 0;
    for (std::uint64_t f = 0; f < RenderContext::WARM_SHAPE_AFTER_FRAMES + 5; ++f) {
        renderer->Draw(scene, Color::Black());
        hiddenRasters += renderer->Stats().shapeRenders;
    }
    EXPECT_EQ(hiddenRasters, 0) << "prepared off the frame's own counts";
    EXPECT_GE(renderer->Context().ShapeCacheBytes(), std::size_t(500 * RenderContext::SHAPE_STRIP * 4 * 2))
        << "card and shadow (each kept as its sides and a strip of its 500-pixel height)";
    popup.SetActive(true);
    for (float s = 0.4f; s <= 1.f; s += 0.15f) {
        popup.Rect().SetLocalScale(s);
        renderer->Draw(scene, Color::Black());
        EXPECT_EQ(renderer->Stats().shapeRenders, 0) << s;
    }
}

// A hidden subtree under a WarmUp has its large sprites rasterised on a worker thread while other
// frames are drawn (after the first second); the frame that shows it rasterises nothing, and draws what
// a cold library draws.
TEST_F(RenderCacheFixture, HiddenWarmUpSubtreeIsShownWithoutRasterisingItsSprites) {
    Node& layer = scene.Root().AddChild("result");
    layer.AddComponent<WarmUp>();
    layer.SetActive(false);
    Node& glow = layer.AddChild("glow");
    glow.Rect().SetCentered({1000, 1000}, {0, 200});
    Image& img = glow.AddComponent<Image>();
    img.shape = ImageShape::Sprite;
    img.sprite = "result_glow";
    Node& small = layer.AddChild("small");
    small.Rect().SetCentered({64, 64}, {});
    small.AddComponent<Image>().shape = ImageShape::Sprite;
    small.GetComponent<Image>()->sprite = "coin";
    const std::uint64_t before = sprites.TexturesMade();
    for (std::uint64_t f = 0; f < RenderContext::WARM_SHAPE_AFTER_FRAMES; ++f)
        renderer->Draw(scene, Color::Black());
    EXPECT_EQ(sprites.PreparedCount(), 0u) << "the first frames warm nothing up";
    for (int f = 0; f < 3; ++f)
        renderer->Draw(scene, Color::Black());
    EXPECT_EQ(sprites.PreparedCount(), 1u)
        << "the glow's raster (its copy at rest is scaled from it when asked for); the coin is small";
    EXPECT_EQ(sprites.TexturesMade(), before);

    layer.SetActive(true);
    renderer->Draw(scene, Color::Black());
    EXPECT_EQ(renderer->Stats().spriteRenders, 1) << "only the small coin";
    EXPECT_EQ(sprites.PreparedCount(), 0u) << "the glow's raster taken for its copy";

    SpriteLibrary coldSprites{SpriteLibrary::DefaultDirectory()};
    std::string error;
    auto coldTarget = RenderTarget::CreateSurface(1080, 1920, &error);
    ASSERT_TRUE(coldTarget) << error;
    Renderer cold(coldTarget->Get(), fonts, coldSprites);
    cold.Draw(scene, Color::Black());
    std::vector<Uint32> coldPixels;
    for (int y = 0; y < 1920; y += 3)
        for (int x = 0; x < 1080; x += 3)
            coldPixels.push_back(coldTarget->PixelRgb(x, y));
    EXPECT_EQ(Pixels(), coldPixels);

    // Grown from half its size, as the result opens: every size is served by what is held (the copy at
    // rest, scaled from the prepared raster).
    for (float s = 0.5f; s <= 1.1f; s += 0.1f) {
        glow.Rect().SetLocalScale(s);
        renderer->Draw(scene, Color::Black());
        EXPECT_EQ(renderer->Stats().spriteRenders, 0) << s;
    }
}

TEST_F(RenderCacheFixture, PreparedSpriteIsTheSameTextureGetWouldMake) {
    SDL_Renderer* sdl = target->Get();
    SpriteLibrary cold{SpriteLibrary::DefaultDirectory()};
    std::string error;
    auto coldTarget = RenderTarget::CreateSurface(64, 64, &error);
    ASSERT_TRUE(coldTarget) << error;
    struct Case {
        int size;
        bool animating;
        int copy;
        bool thisFrame; // queued for the frame's workers, which Get starts itself when nothing did
    };
    for (const Case& c : {Case{700, true, 0, false}, Case{700, false, 0, false}, Case{600, false, 600, false},
                          Case{500, false, 0, true}, Case{520, false, 520, true}}) {
        sprites.Prepare(sdl, "result_rays", c.size, c.size, c.animating, c.copy, c.copy, c.thisFrame);
        sprites.Prepare(sdl, "result_rays", c.size, c.size, c.animating, c.copy, c.copy, c.thisFrame); // once
        EXPECT_EQ(sprites.PreparedCount(), 1u) << c.size;
        const std::uint64_t made = sprites.TexturesMade();
        SDL_Texture* warm = sprites.Get(sdl, "result_rays", c.size, c.size, c.animating, c.copy, c.copy);
        SDL_Texture* fresh = cold.Get(coldTarget->Get(), "result_rays", c.size, c.size, c.animating, c.copy, c.copy);
        ASSERT_NE(warm, nullptr);
        ASSERT_NE(fresh, nullptr);
        // A raster of the frame counts as made by it when taken.
        EXPECT_EQ(sprites.TexturesMade(), made + (c.thisFrame ? 1u : 0u)) << c.size;
        int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
        Uint32 f1 = 0, f2 = 0;
        SDL_QueryTexture(warm, &f1, nullptr, &w1, &h1);
        SDL_QueryTexture(fresh, &f2, nullptr, &w2, &h2);
        EXPECT_EQ(std::make_tuple(f1, w1, h1), std::make_tuple(f2, w2, h2)) << c.size;
    }
    EXPECT_EQ(sprites.PreparedCount(), 0u);
    sprites.Prepare(sdl, "no_such_sprite", 500, 500);
    EXPECT_EQ(sprites.PreparedCount(), 0u);
    // Queued and never taken nor started: freed with the library (its workers started then).
    sprites.Prepare(sdl, "coin", 300, 300, false, 0, 0, true);
    EXPECT_EQ(sprites.PreparedCount(), 1u);
}

// A prepared raster whose request never comes is let go once finished and PREPARED_MAX_TRIMS frames old.
TEST_F(RenderCacheFixture, PreparedRasterNeverAskedForIsLetGo) {
    SDL_Renderer* sdl = target->Get();
    sprites.Prepare(sdl, "result_rays", 700, 700);
    ASSERT_EQ(sprites.PreparedCount(), 1u);
    for (std::uint64_t i = 0; i < SpriteLibrary::PREPARED_MAX_TRIMS; ++i)
        sprites.Trim(sdl);
    EXPECT_EQ(sprites.PreparedCount(), 1u) << "not old enough yet";
    for (int i = 0; i < 5000 && sprites.PreparedCount() > 0; ++i) {
        sprites.Trim(sdl);
        std::this_thread::sleep_for(std::chrono::milliseconds(1)); // until the worker is done
    }
    EXPECT_EQ(sprites.PreparedCount(), 0u);
    EXPECT_EQ(sprites.PreparedBytes(), 0u);
    EXPECT_EQ(sprites.CacheBytes(sdl), 0u) << "nothing was made of it";
}

// A large sprite grown to rest (the result's glow): its copy at rest is scaled from the raster it grew
// from, with the pixels a cold library decodes for it, and the raster goes; the next time it grows it
// is drawn from that copy. The glow is then held once.
TEST_F(RenderCacheFixture, CopyAtRestIsScaledFromTheGrowingRasterWhichGoes) {
    SDL_Renderer* sdl = target->Get();
    SDL_Texture* growing = sprites.Get(sdl, "result_glow", 1000, 1000, true);
    ASSERT_NE(growing, nullptr);
    sprites.Trim(sdl); // drawn in an earlier frame
    const std::uint64_t made = sprites.TexturesMade();
    SDL_Texture* rest = sprites.Get(sdl, "result_glow", 1000, 1000, false, 1000, 1000);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(sprites.TexturesMade(), made) << "nothing decoded";
    EXPECT_EQ(sprites.CacheBytes(sdl), std::size_t(1000 * 1000 * 4)) << "the raster went: " << sprites.CacheReport(sdl, 4);
    ASSERT_EQ(sprites.FreedBeforeTrim(sdl).size(), 1u);
    EXPECT_EQ(sprites.FreedBeforeTrim(sdl)[0], growing);

    SpriteLibrary cold{SpriteLibrary::DefaultDirectory()};
    std::string error;
    auto coldTarget = RenderTarget::CreateSurface(64, 64, &error);
    ASSERT_TRUE(coldTarget) << error;
    SDL_Texture* decoded = cold.Get(coldTarget->Get(), "result_glow", 1000, 1000, false, 1000, 1000);
    ASSERT_NE(decoded, nullptr);
    const Uint32 *a = nullptr, *b = nullptr;
    int pa = 0, pb = 0, wa = 0, ha = 0, wb = 0, hb = 0;
    ASSERT_TRUE(pixel::TexturePixels(rest, &a, &pa, &wa, &ha));
    ASSERT_TRUE(pixel::TexturePixels(decoded, &b, &pb, &wb, &hb));
    ASSERT_EQ(std::make_pair(wa, ha), std::make_pair(wb, hb));
    int differing = 0;
    for (int y = 0; y < ha; ++y)
        for (int x = 0; x < wa; ++x)
            differing += a[y * pa / 4 + x] != b[y * pb / 4 + x];
    EXPECT_EQ(differing, 0);

    sprites.Trim(sdl);
    for (int size = 554; size <= 1050; size += 31)
        EXPECT_EQ(sprites.Get(sdl, "result_glow", size, size, true), rest) << size;
    EXPECT_EQ(sprites.TexturesMade(), made);

    // Drawn in the frame its copy is made in, the raster stays through that frame's trim and goes at
    // the next one.
    SpriteLibrary same{SpriteLibrary::DefaultDirectory()};
    SDL_Texture* drawn = same.Get(sdl, "result_glow", 1000, 1000, true);
    ASSERT_NE(drawn, nullptr);
    ASSERT_NE(same.Get(sdl, "result_glow", 1000, 1000, false, 1000, 1000), nullptr);
    EXPECT_EQ(same.CacheBytes(sdl), std::size_t(1000 * 1000 * 4 + 1024 * 1024 * 4));
    std::vector<SDL_Texture*> freed;
    EXPECT_FALSE(same.Trim(sdl, &freed));
    EXPECT_TRUE(same.Trim(sdl, &freed));
    EXPECT_EQ(freed, std::vector<SDL_Texture*>{drawn});
    EXPECT_EQ(same.CacheBytes(sdl), std::size_t(1000 * 1000 * 4));
    same.ReleaseRenderer(sdl);
}

namespace {

// Small rasters drawn stretched over their node, every frame the same: scaled copies at rest, a
// sprite sampled smoothly and a text run sampled nearest.
class Stretched : public Graphic {
public:
    void Draw(RenderContext& ctx) const override {
        const ::ww::Rect r = Rect().LocalRect();
        if (SDL_Texture* tex = ctx.Sprites().Get(ctx.Sdl(), "coin", 64, 64))
            ctx.DrawTexture(tex, ctx.NodeToOutput(GetNode()), r, color);
        int w = 0, h = 0;
        if (SDL_Texture* tex = ctx.TextTexture(ctx.Fonts().Get(false, 30), "Wordwheel", Color::White(), &w, &h))
            ctx.DrawTexture(tex, ctx.NodeToOutput(GetNode()), {r.x, r.y, r.w, r.h * 0.4f}, color);
    }
};

// A board at rest under a few small changes (a tile flying over the wheel, a panel fading, a tile
// growing, a sprite scaling): patched frames copy the kept frame and draw only around the changes,
// with exactly the pixels of drawing everything (the kept start and the scratch scaling as before).
// Each renderer draws a scene of its own (an image knows its size is animating from the size it was
// last drawn at).
TEST_F(RenderCacheFixture, FramesPatchedAroundWhatChangedHaveThePixelsOfDrawingEverything) {
    std::string error;
    auto plainTarget = RenderTarget::CreateSurface(1080, 1920, &error);
    ASSERT_TRUE(plainTarget) << error;
    Renderer plain(plainTarget->Get(), fonts, sprites);
    plain.SetPatchChangedRegions(false); // scaled copies go through the same scratch
    Scene plainScene{Services{.fonts = &fonts, .sprites = &sprites}};
    plainScene.SetViewport({1080, 1920});

    struct Board {
        Image *background, *disc, *panel, *growing, *coin, *flying;
    };
    for (Scene* into : {&scene, &plainScene}) {
        Node& n = into->Root().AddChild("stretched");
        n.Rect().SetCentered({300, 300}, {-150, -200});
        n.AddComponent<Stretched>().color = Color{1.f, 1.f, 1.f, 0.9f};
    }
    auto build = [](Scene& into) {
        auto add = [&](Vec2 size, ImageShape shape) -> Image& { return AddShapeTo(into, size, shape); };
        Board b{};
        b.background = &add({1080, 1920}, ImageShape::Rect);
        b.background->gradientTop = Color{0.3f, 0.2f, 0.6f, 1.f};
        b.background->gradientBottom = Color{0.1f, 0.1f, 0.3f, 1.f};
        b.disc = &add({740, 740}, ImageShape::Circle);
        b.disc->GetNode().Rect().SetCentered({740, 740}, {0, -420});
        b.disc->color = Color{1.f, 1.f, 1.f, 0.85f};
        b.disc->shadow.enabled = true;
        b.panel = &add({500, 150}, ImageShape::RoundedRect);
        b.growing = &add({150, 150}, ImageShape::RoundedRect);
        b.coin = &add({200, 200}, ImageShape::Sprite);
        b.coin->sprite = "coin";
        b.flying = &add({160, 160}, ImageShape::Circle);
        b.flying->color = Color{0.9f, 0.6f, 0.2f, 1.f};
        return b;
    };
    const Board boards[2] = {build(scene), build(plainScene)};

    int patchedFrames = 0;
    for (int f = 0; f < 36; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        const float t = static_cast<float>(f);
        for (const Board& b : boards) {
            // Still for the first frames (kept), then moving: across the disc's edge and the panel.
            const float step = f < 4 ? 0.f : t - 4.f;
            b.flying->GetNode().Rect().SetCentered({160, 160}, {-300.f + 22.f * step, -700.f + 30.f * step});
            if (f >= 8 && f < 20)
                b.panel->color.a = 0.8f - 0.05f * (t - 7.f);
            const float size = f >= 12 && f < 24 ? 150.f + 6.f * (t - 11.f) : 150.f;
            b.growing->GetNode().Rect().SetCentered({size, size}, {330, 300});
            const float coinSize = f >= 20 && f < 30 ? 200.f + 9.f * (t - 19.f) : 200.f;
            b.coin->GetNode().Rect().SetCentered({coinSize, coinSize}, {-330, 500});
            if (f == 32)
                b.disc->color = Color{1.f, 0.9f, 0.9f, 0.85f}; // under everything: the whole disc again
        }
        scene.Tick(1.f / 60.f);
        plainScene.Tick(1.f / 60.f);
        renderer->Draw(scene, Color::Black());
        plain.Draw(plainScene, Color::Black());
        int differ = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < 1920; ++y)
            for (int x = 0; x < 1080; ++x)
                if (target->PixelRgb(x, y) != plainTarget->PixelRgb(x, y) && differ++ == 0) {
                    firstX = x;
                    firstY = y;
                }
        ASSERT_EQ(differ, 0) << "first at " << firstX << "," << firstY << ", patched "
                             << renderer->Stats().patchedRects << " rectangles";
        patchedFrames += renderer->Stats().patchedRects > 0 ? 1 : 0;
    }
    EXPECT_GE(patchedFrames, 15) << "the small changes are patched, not drawn whole";
}

} // namespace

namespace {
// Shapes of every kind the shape textures hold: soft shadows, baked gradients and outlines, ellipses,
// a wide rounded card kept as its sides and a strip, and a large plain rectangle that stays a fill.
void AddShapesOfEveryKind(Scene& scene) {
    struct Case {
        ImageShape shape;
        Vec2 size, at;
        bool shadow, gradient, outline;
    };
    const Case cases[] = {
        {ImageShape::RoundedRect, {300, 160}, {-250, 700}, true, false, false},
        {ImageShape::RoundedRect, {820, 180}, {0, 450}, false, true, true},
        {ImageShape::Circle, {220, 220}, {-300, 150}, true, false, false},
        {ImageShape::Circle, {90, 60}, {300, 150}, false, false, true},
        {ImageShape::Rect, {180, 100}, {250, 700}, false, true, false},
        {ImageShape::Rect, {1000, 700}, {0, -500}, false, false, false},
        {ImageShape::RoundedRect, {300, 160}, {250, -150}, true, false, false}, // the first one's twin
    };
    int i = 0;
    for (const Case& c : cases) {
        Node& n = scene.Root().AddChild("shape" + std::to_string(i++));
        n.Rect().SetCentered(c.size, c.at);
        Image& img = n.AddComponent<Image>();
        img.shape = c.shape;
        img.cornerRadius = 36;
        img.color = Color{0.9f, 0.4f, 0.2f, 0.85f};
        img.shadow.enabled = c.shadow;
        img.shadow.blur = 18;
        img.shadow.offset = {0, -12};
        if (c.gradient)
            img.gradientTop = Color{1.f, 0.9f, 0.3f, 1.f};
        if (c.outline) {
            img.outlineWidth = 5;
            img.outlineColor = Color{0.1f, 0.2f, 0.6f, 1.f};
        }
    }
}
} // namespace

// The first frame's shapes are rasterised side by side on worker threads before it is drawn: the
// frame takes them all and draws exactly what rasterising each as it is drawn gives.
TEST(PreparedShapes, FirstFrameTakesThemAllWithThePixelsOfRasterisingWhileDrawing) {
    FontLibrary fonts;
    SpriteLibrary sprites{SpriteLibrary::DefaultDirectory()};
    struct Run {
        std::vector<Uint32> pixels;
        RenderStats stats;
    };
    auto firstFrame = [&](bool prepare, bool slice) {
        Scene scene{Services{.fonts = &fonts, .sprites = &sprites}};
        scene.SetViewport({1080, 1920});
        AddShapesOfEveryKind(scene);
        std::string error;
        auto target = RenderTarget::CreateSurface(1080, 1920, &error);
        EXPECT_TRUE(target) << error;
        Run run;
        if (!target)
            return run;
        Renderer renderer(target->Get(), fonts, sprites);
        renderer.SetPrepareShapes(prepare);
        renderer.SetSliceShapes(slice);
        renderer.Draw(scene, Color{0.1f, 0.1f, 0.2f, 1.f});
        run.stats = renderer.Stats();
        for (int y = 0; y < target->Height(); ++y)
            for (int x = 0; x < target->Width(); ++x)
                run.pixels.push_back(target->PixelRgb(x, y));
        return run;
    };
    for (bool slice : {true, false}) {
        SCOPED_TRACE(slice ? "sliced" : "whole");
        const Run drawn = firstFrame(false, slice), prepared = firstFrame(true, slice);
        EXPECT_EQ(drawn.stats.shapesPrepared, 0);
        // Seven rasters: five bodies and two shadows, the twin sharing the first one's; the large plain
        // rectangle is a fill.
        EXPECT_EQ(drawn.stats.shapeRenders, 7);
        EXPECT_EQ(prepared.stats.shapeRenders, drawn.stats.shapeRenders);
        EXPECT_EQ(prepared.stats.shapesPrepared, drawn.stats.shapeRenders) << "every one made before the frame";
        ASSERT_EQ(prepared.pixels.size(), drawn.pixels.size());
        EXPECT_TRUE(prepared.pixels == drawn.pixels);
    }
}

// A shape named before the frame that the frame does not draw is freed with it, not cached.
TEST(PreparedShapes, OneTheFrameDoesNotDrawIsFreedAtItsEnd) {
    FontLibrary fonts;
    SpriteLibrary sprites{SpriteLibrary::DefaultDirectory()};
    std::string error;
    auto target = RenderTarget::CreateSurface(200, 200, &error);
    ASSERT_TRUE(target) << error;
    RenderContext ctx(target->Get(), fonts, sprites);
    RenderContext::ShapeSpec spec;
    spec.width = 120;
    spec.height = 80;
    spec.radius = 20;
    for (int frame = 0; frame < 2; ++frame) {
        ctx.BeginFrame(Viewport{200, 200});
        ctx.PrepareShape(spec, Color::White());
        ctx.StartPreparedShapes();
        if (frame == 1)
            ctx.DrawShape(spec, {100, 100}, Color::White());
        ctx.EndFrame();
        EXPECT_EQ(ctx.Stats().shapesPrepared, frame) << frame;
        EXPECT_EQ(ctx.ShapeCacheBytes() > 0, frame == 1) << frame;
    }
}
