// The game's own blends on the software renderer's output give SDL's pixels exactly: translucent
// fills, copies plain, faded, tinted and opaque over odd widths (the four-pixel steps and the single
// pixels after them), scaled copies sampled nearest or smoothed, and through a context whose pieces
// are cut by the output's edges and by a clip rectangle.
#include "platform/PixelBlend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/FontLibrary.h"
#include "platform/RenderContext.h"
#include "platform/RenderTarget.h"
#include "platform/SpriteLibrary.h"

#include "support/NoisySurface.h"

using namespace ww;

namespace {

using test::LargestDifference;
using test::NoisySurface;
using test::Surface;

struct Case {
    const char* what;
    bool fill;
    SDL_Color color; // fill colour, or the copy's colour and alpha modulation
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
};

} // namespace

TEST(PixelBlend, FillsAndCopiesGiveSdlsPixelsExactly) {
    const Case cases[] = {
        {"translucent black fill", true, {0, 0, 0, 153}},
        {"coloured fill", true, {200, 120, 30, 97}},
        {"nearly clear fill", true, {255, 255, 255, 1}},
        {"nearly opaque fill", true, {10, 250, 128, 254}},
        {"plain copy", false, {255, 255, 255, 255}},
        {"faded copy", false, {255, 255, 255, 41}},
        {"tinted copy", false, {200, 100, 50, 255}},
        {"tinted, faded copy", false, {90, 255, 200, 128}},
        {"opaque copy", false, {255, 255, 255, 255}, SDL_BLENDMODE_NONE},
        {"opaque tinted copy", false, {128, 64, 255, 255}, SDL_BLENDMODE_NONE},
    };
    const Uint32 formats[] = {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888};
    std::mt19937 rng(12);
    // Eight pixels a step where the processor can, and four.
    for (bool wide : {true, false}) {
        pixel::AllowWideBlends(wide);
        // An odd width: four-pixel steps and a tail in every row.
        const int w = 131, h = 37;
        Surface src = NoisySurface(w, h, SDL_PIXELFORMAT_ARGB8888, rng);
        for (Uint32 format : formats) {
            Surface sdlOut = NoisySurface(w, h, format, rng), ownOut(SDL_DuplicateSurface(sdlOut.get()));
            for (const Case& k : cases) {
                SCOPED_TRACE(std::string(k.what) +
                             (format == SDL_PIXELFORMAT_RGB888 ? " on RGB888" : " on ARGB8888"));
                SDL_Renderer* r = SDL_CreateSoftwareRenderer(sdlOut.get());
                ASSERT_NE(r, nullptr);
                SDL_Texture* tex = pixel::CreateTexture(r, src.get());
                ASSERT_NE(tex, nullptr);
                SDL_SetTextureBlendMode(tex, k.blend);
                const Uint32* texels = nullptr;
                int pitch = 0, tw = 0, th = 0;
                ASSERT_TRUE(pixel::TexturePixels(tex, &texels, &pitch, &tw, &th));
                const SDL_Rect all{0, 0, w, h};
                if (k.fill) {
                    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
                    SDL_SetRenderDrawColor(r, k.color.r, k.color.g, k.color.b, k.color.a);
                    SDL_RenderFillRect(r, &all);
                } else {
                    SDL_SetTextureColorMod(tex, k.color.r, k.color.g, k.color.b);
                    SDL_SetTextureAlphaMod(tex, k.color.a);
                    SDL_RenderCopy(r, tex, nullptr, &all);
                }
                SDL_RenderFlush(r);
                const pixel::Target target = pixel::TargetOf(ownOut.get());
                ASSERT_TRUE(target);
                if (k.fill)
                    pixel::BlendFill(target, all, k.color);
                else
                    pixel::BlendCopy(target, all, texels, pitch, k.color, k.blend == SDL_BLENDMODE_BLEND);
                EXPECT_EQ(LargestDifference(sdlOut.get(), ownOut.get()), 0)
                    << (wide ? "eight a step" : "four a step");
                SDL_DestroyTexture(tex);
                SDL_DestroyRenderer(r);
            }
        }
    }
    pixel::AllowWideBlends(true);
}

TEST(PixelBlend, ScaledCopiesSampleAndBlendAsSdlDoes) {
    struct Scaled {
        int srcW, srcH;
        SDL_Rect rect;
        SDL_Color mod;
        bool smooth = false;
    };
    const Scaled cases[] = {
        {218, 218, {3, 5, 182, 182}, {255, 255, 255, 255}}, // a tile shrinking
        {64, 40, {10, 0, 201, 97}, {255, 255, 255, 120}},   // grown and faded
        {300, 33, {0, 5, 77, 251}, {200, 90, 255, 180}},    // squeezed one way, stretched the other, tinted
        {17, 230, {40, 1, 250, 249}, {255, 255, 255, 255}}, // odd sizes, every texel many times
        {218, 218, {3, 5, 231, 229}, {255, 255, 255, 255}, true}, // a glow growing, smoothed
        {301, 77, {9, 2, 190, 255}, {255, 255, 255, 150}, true},  // smoothed both ways, faded
        {40, 64, {0, 0, 300, 33}, {120, 255, 60, 255}, true},     // smoothed and tinted
        {1, 2, {5, 5, 37, 41}, {255, 255, 255, 255}, true},       // a single column, every output at an edge
    };
    std::mt19937 rng(21);
    for (bool wide : {true, false})
        for (const Scaled& k : cases) {
            pixel::AllowWideBlends(wide);
            SCOPED_TRACE(std::to_string(k.srcW) + "x" + std::to_string(k.srcH) + " to " +
                         std::to_string(k.rect.w) + "x" + std::to_string(k.rect.h));
            Surface src = NoisySurface(k.srcW, k.srcH, SDL_PIXELFORMAT_ARGB8888, rng);
            Surface sdlOut = NoisySurface(300, 260, SDL_PIXELFORMAT_RGB888, rng),
                    ownOut(SDL_DuplicateSurface(sdlOut.get()));
            SDL_Renderer* r = SDL_CreateSoftwareRenderer(sdlOut.get());
            SDL_Texture* tex = pixel::CreateTexture(r, src.get());
            SDL_SetTextureColorMod(tex, k.mod.r, k.mod.g, k.mod.b);
            SDL_SetTextureAlphaMod(tex, k.mod.a);
            SDL_SetTextureScaleMode(tex, k.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
            SDL_RenderCopy(r, tex, nullptr, &k.rect);
            SDL_RenderFlush(r);
            const Uint32* texels = nullptr;
            int pitch = 0, tw = 0, th = 0;
            ASSERT_TRUE(pixel::TexturePixels(tex, &texels, &pitch, &tw, &th));
            if (k.smooth)
                pixel::BlendSmoothScaledPart(pixel::TargetOf(ownOut.get()), k.rect, k.rect, texels, tw, th,
                                             pitch, k.mod, true);
            else
                pixel::BlendScaled(pixel::TargetOf(ownOut.get()), k.rect, texels, tw, th, pitch, k.mod);
            EXPECT_EQ(LargestDifference(sdlOut.get(), ownOut.get()), 0)
                << (wide ? "eight a step" : "four a step");
            SDL_DestroyTexture(tex);
            SDL_DestroyRenderer(r);
        }
    pixel::AllowWideBlends(true);
}

// A context drawing on a headless target (blended by the game) beside SDL's own software renderer on
// a plain surface of the same size.
namespace {
struct PixelBlendThroughContext : ::testing::Test {
    std::string error;
    std::unique_ptr<RenderTarget> target = RenderTarget::CreateSurface(301, 203, &error);
    Surface plain{SDL_CreateRGBSurfaceWithFormat(0, 301, 203, 32, SDL_PIXELFORMAT_RGB888)};
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(plain.get());
    FontLibrary fonts;
    SpriteLibrary sprites{SpriteLibrary::DefaultDirectory()};
    RenderContext ctx{target ? target->Get() : nullptr, fonts, sprites};
    void SetUp() override {
        ASSERT_TRUE(target) << error;
        ctx.SetReuseUnchangedStart(false);
    }
    ~PixelBlendThroughContext() override { SDL_DestroyRenderer(sdl); }
};
} // namespace

TEST_F(PixelBlendThroughContext, TheRenderersClippedPiecesMatchSdlsDrawing) {
    // The same pieces drawn by a context on a headless target (blended by the game) and by SDL on
    // a plain software renderer.
    std::mt19937 rng(5);
    Surface src = NoisySurface(90, 61, SDL_PIXELFORMAT_ARGB8888, rng);
    SDL_Texture* own = pixel::CreateTexture(target->Get(), src.get());
    SDL_Texture* theirs = SDL_CreateTextureFromSurface(sdl, src.get());
    SDL_SetTextureBlendMode(theirs, SDL_BLENDMODE_BLEND);
    ctx.BeginFrame(Viewport{301, 203});
    ctx.Clear(Color{0.2f, 0.3f, 0.4f, 1.f});
    SDL_SetRenderDrawColor(sdl, 51, 77, 102, 255);
    SDL_RenderClear(sdl);
    // The same texture smoothed when scaled (as sprites are) on both sides.
    SDL_Texture* ownSmooth = pixel::CreateTexture(target->Get(), src.get());
    SDL_Texture* theirsSmooth = SDL_CreateTextureFromSurface(sdl, src.get());
    SDL_SetTextureBlendMode(theirsSmooth, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(ownSmooth, SDL_ScaleModeLinear);
    SDL_SetTextureScaleMode(theirsSmooth, SDL_ScaleModeLinear);
    // Pieces over the output's edges, inside and across the clip, two scaled wholly inside and two
    // scaled past the output's edges (nearest and smoothed).
    const SDL_Rect pieces[] = {{-30, -20, 90, 61},  {250, 170, 90, 61}, {100, 60, 90, 61},
                               {140, 90, 90, 61},   {10, 110, 131, 70}, {160, 12, 47, 83},
                               {-25, 150, 123, 80}, {230, -15, 101, 72}};
    const Color tints[] = {Color::White(),
                           Color{1.f, 1.f, 1.f, 0.4f},
                           Color{0.8f, 0.5f, 1.f, 1.f},
                           Color{1.f, 0.2f, 0.6f, 0.7f},
                           Color{1.f, 1.f, 1.f, 0.8f},
                           Color{0.9f, 1.f, 0.7f, 1.f},
                           Color::White(),
                           Color{1.f, 1.f, 1.f, 0.85f}};
    const SDL_Rect clip{80, 50, 120, 80};
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            ctx.PushClip(clip);
            SDL_RenderSetClipRect(sdl, &clip);
        }
        for (int i = 0; i < 8; ++i) {
            const SDL_Rect& p = pieces[i];
            SDL_Texture* mine = i == 5 || i == 7 ? ownSmooth : own;
            SDL_Texture* other = i == 5 || i == 7 ? theirsSmooth : theirs;
            // A local rectangle mapped 1:1 to the output (y up in local space).
            const Affine2 m{1, 0, 0, -1, 0, 203};
            ctx.DrawTexture(mine, m, Rect{float(p.x), float(203 - p.y - p.h), float(p.w), float(p.h)},
                            tints[i]);
            const SDL_Color c{Uint8(tints[i].r * 255.f + 0.5f), Uint8(tints[i].g * 255.f + 0.5f),
                              Uint8(tints[i].b * 255.f + 0.5f), Uint8(tints[i].a * 255.f + 0.5f)};
            SDL_SetTextureColorMod(other, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(other, c.a);
            SDL_RenderCopy(sdl, other, nullptr, &p);
        }
    }
    ctx.PopClip();
    ctx.EndFrame();
    SDL_RenderFlush(sdl);
    EXPECT_EQ(LargestDifference(target->Surface(), plain.get()), 0);
    for (SDL_Texture* t : {own, theirs, ownSmooth, theirsSmooth})
        SDL_DestroyTexture(t);
}

// A scaled copy reaching past the output (a pulsing glow wider than the screen), drawn on its own in a
// frame: SDL's pixels, nearest and smoothed, plain and translucent, inside a clip as well.
TEST_F(PixelBlendThroughContext, ScaledCopiesPastTheOutputMatchSdlsDrawing) {
    std::mt19937 rng(9);
    Surface src = NoisySurface(90, 61, SDL_PIXELFORMAT_ARGB8888, rng);
    SDL_Texture* mine = pixel::CreateTexture(target->Get(), src.get());
    SDL_Texture* other = SDL_CreateTextureFromSurface(sdl, src.get());
    SDL_SetTextureBlendMode(other, SDL_BLENDMODE_BLEND);
    struct Piece {
        const char* what;
        SDL_Rect rect;
        Color tint;
        bool clipped;
    };
    const SDL_Rect clip{140, 0, 100, 60};
    const Piece pieces[] = {{"past the top", {20, -17, 130, 80}, Color{1.f, 1.f, 1.f, 0.85f}, false},
                            {"past the left", {-41, 60, 97, 133}, Color::White(), false},
                            {"past the bottom right", {230, 150, 111, 70}, Color{0.8f, 0.5f, 1.f, 0.6f}, false},
                            {"past the top, in a clip", {120, -9, 150, 90}, Color{1.f, 1.f, 1.f, 0.7f}, true}};
    for (SDL_ScaleMode mode : {SDL_ScaleModeNearest, SDL_ScaleModeLinear})
        for (const Piece& p : pieces) {
            SCOPED_TRACE(std::string(p.what) + (mode == SDL_ScaleModeLinear ? ", smoothed" : ", nearest"));
            SDL_SetTextureScaleMode(mine, mode);
            SDL_SetTextureScaleMode(other, mode);
            ctx.BeginFrame(Viewport{301, 203});
            ctx.Clear(Color{0.2f, 0.3f, 0.4f, 1.f});
            SDL_SetRenderDrawColor(sdl, 51, 77, 102, 255);
            SDL_RenderClear(sdl);
            if (p.clipped) {
                ctx.PushClip(clip);
                SDL_RenderSetClipRect(sdl, &clip);
            }
            const Affine2 m{1, 0, 0, -1, 0, 203};
            const SDL_Rect& r = p.rect;
            ctx.DrawTexture(mine, m, Rect{float(r.x), float(203 - r.y - r.h), float(r.w), float(r.h)}, p.tint);
            const SDL_Color c{Uint8(p.tint.r * 255.f + 0.5f), Uint8(p.tint.g * 255.f + 0.5f),
                              Uint8(p.tint.b * 255.f + 0.5f), Uint8(p.tint.a * 255.f + 0.5f)};
            SDL_SetTextureColorMod(other, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(other, c.a);
            SDL_RenderCopy(sdl, other, nullptr, &r);
            if (p.clipped) {
                ctx.PopClip();
                SDL_RenderSetClipRect(sdl, nullptr);
            }
            ctx.EndFrame();
            SDL_RenderFlush(sdl);
            EXPECT_EQ(LargestDifference(target->Surface(), plain.get()), 0);
        }
    SDL_DestroyTexture(mine);
    SDL_DestroyTexture(other);
}
