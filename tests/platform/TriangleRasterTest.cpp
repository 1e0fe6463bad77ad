// Triangle lists drawn by the game give the pixels SDL's software renderer draws for them, exactly:
// turned and cut sprites (textured triangles at any angle, tinted, faded, with a colour per vertex,
// across the output's edge and a clip), plain triangles with a colour per vertex (the feathered edges of shapes and trails), and the
// upright rectangles SDL makes of two triangles. What the game cannot draw as SDL does it leaves to SDL.
#include "platform/TriangleRaster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/NoisySurface.h"

using namespace ww;

namespace {

using test::DifferingPixels;
using test::NoisySurface;
using test::Surface;

// A w x h quad turned by degrees about (cx, cy), cut into k x k cells of two triangles each, mapping
// the whole texture (as the game draws a turned sprite).
void TurnedQuad(float cx, float cy, float w, float h, float degrees, int k, SDL_Color color,
                std::vector<SDL_Vertex>* v, std::vector<int>* idx) {
    const float a = degrees * 3.14159265f / 180.f, c = std::cos(a), s = std::sin(a);
    const int base = static_cast<int>(v->size());
    for (int j = 0; j <= k; ++j)
        for (int i = 0; i <= k; ++i) {
            const float u = float(i) / k, t = float(j) / k;
            const float lx = (u - 0.5f) * w, ly = (t - 0.5f) * h;
            v->push_back({{cx + lx * c - ly * s, cy + lx * s + ly * c}, color, {u, t}});
        }
    for (int j = 0; j < k; ++j)
        for (int i = 0; i < k; ++i) {
            const int p = base + j * (k + 1) + i;
            for (int q : {p, p + 1, p + k + 2, p, p + k + 2, p + k + 1})
                idx->push_back(q);
        }
}

struct Drawn {
    bool own = false;
    int differing = 0;
};

// The list drawn by SDL on one copy of a noisy output and by the game on another.
Drawn DrawBoth(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx, SDL_Surface* texture,
               const SDL_Rect* clip, Uint32 format, std::mt19937& rng) {
    const int w = 203, h = 157;
    Surface sdlOut = NoisySurface(w, h, format, rng), ownOut(SDL_DuplicateSurface(sdlOut.get()));
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(sdlOut.get());
    SDL_Texture* tex = nullptr;
    pixel::Texels texels;
    if (texture) {
        tex = pixel::CreateTexture(r, texture);
        EXPECT_TRUE(pixel::TexturePixels(tex, &texels.pixels, &texels.pitch, &texels.w, &texels.h));
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    if (clip)
        SDL_RenderSetClipRect(r, clip);
    SDL_RenderGeometry(r, tex, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
    SDL_RenderFlush(r);
    Drawn out;
    out.own = pixel::DrawTriangles(pixel::TargetOf(ownOut.get()), clip ? *clip : SDL_Rect{0, 0, w, h}, v.data(),
                                   static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()),
                                   texture ? &texels : nullptr);
    if (!out.own) { // left to SDL
        SDL_SetSurfaceBlendMode(sdlOut.get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(sdlOut.get(), nullptr, ownOut.get(), nullptr);
    }
    out.differing = DifferingPixels(sdlOut.get(), ownOut.get());
    if (tex)
        SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(r);
    return out;
}

} // namespace

TEST(TriangleRaster, TurnedAndCutSpritesGiveSdlsPixelsExactly) {
    struct Case {
        const char* what;
        float cx, cy, w, h, degrees;
        int k;
        SDL_Color color;
        bool clipped;
        bool own; // false: SDL draws it as a rectangle, the game leaves it to SDL
    };
    const Case cases[] = {
        {"turned a little", 100, 80, 120, 90, 7.f, 1, {255, 255, 255, 255}, false, true},
        {"turned, cut into a grid", 101.5f, 77.3f, 150, 150, 37.f, 3, {255, 255, 255, 255}, false, true},
        {"faded and tinted", 90, 70, 80, 130, 123.4f, 2, {200, 90, 255, 140}, false, true},
        {"across the output's edges", 10, 150, 190, 170, 201.f, 2, {255, 255, 255, 255}, false, true},
        {"inside a clip", 100, 80, 160, 140, 311.f, 4, {255, 255, 255, 200}, true, true},
        {"shrunk well below the texture", 60, 50, 23, 17, 66.f, 1, {255, 255, 255, 255}, false, true},
        {"upright: a rectangle to SDL", 100, 80, 64, 48, 0.f, 1, {255, 255, 255, 255}, false, false},
    };
    std::mt19937 rng(44);
    Surface texture = NoisySurface(71, 53, SDL_PIXELFORMAT_ARGB8888, rng);
    const SDL_Rect clip{40, 30, 110, 90};
    // Texels fetched eight at a time where the processor can, and one by one.
    for (bool wide : {true, false})
    for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888})
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.what) + (wide ? ", eight at a time" : ", one by one"));
            pixel::AllowWideBlends(wide);
            std::vector<SDL_Vertex> v;
            std::vector<int> idx;
            TurnedQuad(k.cx, k.cy, k.w, k.h, k.degrees, k.k, k.color, &v, &idx);
            const Drawn d = DrawBoth(v, idx, texture.get(), k.clipped ? &clip : nullptr, format, rng);
            EXPECT_EQ(d.own, k.own);
            EXPECT_EQ(d.differing, 0);
        }
    pixel::AllowWideBlends(true);
}

TEST(TriangleRaster, RadialCutsAndRandomTexturedTrianglesGiveSdlsPixels) {
    std::mt19937 rng(3);
    Surface texture = NoisySurface(64, 64, SDL_PIXELFORMAT_ARGB8888, rng);
    // A fan from the centre (a sprite cut by a radial fill), then triangles anywhere with texture
    // coordinates anywhere, including the texture's far edges.
    std::vector<SDL_Vertex> v{{{101.3f, 77.8f}, {255, 255, 255, 255}, {0.5f, 0.5f}}};
    std::vector<int> idx;
    for (int i = 0; i <= 9; ++i) {
        const float a = 0.3f + i * 0.61f;
        v.push_back({{101.3f + 70.f * std::cos(a), 77.8f + 70.f * std::sin(a)},
                     {255, 255, 255, 255},
                     {0.5f + 0.5f * std::cos(a) * 0.99f, 0.5f + 0.5f * std::sin(a) * 0.99f}});
        if (i > 0)
            idx.insert(idx.end(), {0, i, i + 1});
    }
    Drawn d = DrawBoth(v, idx, texture.get(), nullptr, SDL_PIXELFORMAT_RGB888, rng);
    EXPECT_TRUE(d.own);
    EXPECT_EQ(d.differing, 0);
    std::uniform_real_distribution<float> x(-40.f, 240.f), y(-40.f, 200.f), uv(0.f, 1.f);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("random round " + std::to_string(round));
        pixel::AllowWideBlends(round % 4 != 3);
        v.clear();
        idx.clear();
        // One colour for the whole list, or (odd rounds) one per vertex, as a fading trail has.
        const SDL_Color color{Uint8(rng()), Uint8(rng()), Uint8(rng()), Uint8(rng())};
        for (int i = 0; i < 12; ++i) {
            const bool edge = i % 4 == 0;
            const SDL_Color own = round % 2 ? SDL_Color{Uint8(rng()), Uint8(rng()), Uint8(rng()), Uint8(rng())} : color;
            v.push_back({{x(rng), y(rng)}, own, {edge ? 1.f : uv(rng), edge ? 0.f : uv(rng)}});
        }
        for (int t = 0; t < 4; ++t)
            idx.insert(idx.end(), {3 * t, 3 * t + 1, 3 * t + 2});
        d = DrawBoth(v, idx, texture.get(), nullptr, SDL_PIXELFORMAT_RGB888, rng);
        EXPECT_TRUE(d.own);
        EXPECT_EQ(d.differing, 0);
    }
    pixel::AllowWideBlends(true);
}

TEST(TriangleRaster, PlainTrianglesAndSdlsRectanglesGiveSdlsPixels) {
    std::mt19937 rng(8);
    std::uniform_real_distribution<float> x(-30.f, 230.f), y(-30.f, 190.f);
    const SDL_Rect clip{25, 20, 140, 100};
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<SDL_Vertex> v;
        std::vector<int> idx;
        auto colour = [&](bool uniform, SDL_Color base) {
            return uniform ? base : SDL_Color{Uint8(rng()), Uint8(rng()), Uint8(rng()), Uint8(rng() % 3 == 0 ? 0 : rng())};
        };
        const SDL_Color base{Uint8(rng()), Uint8(rng()), Uint8(rng()), Uint8(rng())};
        const bool uniform = round % 3 == 0;
        // A feathered strip: an inner edge at the colour, an outer one clear, as the shapes' edges are.
        for (int i = 0; i < 6; ++i) {
            const float px = 20.f + i * 31.7f, py = 60.f + 20.f * std::sin(i + round * 0.4f);
            SDL_Color inner = colour(uniform, base), outer = inner;
            outer.a = uniform ? inner.a : 0;
            v.push_back({{px, py}, inner, {}});
            v.push_back({{px + 3.3f, py + 7.9f}, outer, {}});
        }
        for (int i = 0; i + 3 < 12; i += 2)
            idx.insert(idx.end(), {i, i + 1, i + 2, i + 1, i + 3, i + 2});
        // Upright rectangles as two triangles sharing a diagonal (SDL fills them as one rectangle),
        // at fractional corners and one of a different colour per corner (SDL keeps it as triangles).
        for (int q = 0; q < 3; ++q) {
            const float x0 = x(rng), y0 = y(rng), w = 5.f + float(rng() % 90) + 0.37f, h = 3.f + float(rng() % 70) + 0.81f;
            const int b = static_cast<int>(v.size());
            const SDL_Color c = q == 2 ? colour(false, base) : base;
            v.push_back({{x0, y0}, c, {}});
            v.push_back({{x0 + w, y0}, q == 2 ? colour(false, base) : c, {}});
            v.push_back({{x0 + w, y0 + h}, c, {}});
            v.push_back({{x0, y0 + h}, c, {}});
            idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        // Loose triangles anywhere.
        for (int t = 0; t < 3; ++t) {
            const int b = static_cast<int>(v.size());
            for (int i = 0; i < 3; ++i)
                v.push_back({{x(rng), y(rng)}, colour(uniform, base), {}});
            idx.insert(idx.end(), {b, b + 1, b + 2});
        }
        const Drawn d = DrawBoth(v, idx, nullptr, round % 4 == 1 ? &clip : nullptr,
                                 round % 2 ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888, rng);
        EXPECT_TRUE(d.own);
        EXPECT_EQ(d.differing, 0);
    }
}

TEST(TriangleRaster, WhatCannotBeDrawnAsSdlDrawsItIsLeftToSdl) {
    std::mt19937 rng(1);
    Surface out = NoisySurface(40, 30, SDL_PIXELFORMAT_RGB888, rng);
    Surface texture = NoisySurface(8, 8, SDL_PIXELFORMAT_ARGB8888, rng);
    const pixel::Target target = pixel::TargetOf(out.get());
    const pixel::Texels texels{static_cast<const Uint32*>(texture->pixels), texture->pitch, 8, 8};
    const SDL_Rect all{0, 0, 40, 30};
    const std::vector<int> idx{0, 1, 2};
    struct Case {
        const char* what;
        std::vector<SDL_Vertex> v;
        std::vector<int> idx;
        bool textured;
    };
    const Case cases[] = {
        {"a texture coordinate past the texture",
         {{{1, 1}, {255, 255, 255, 255}, {0, 0}}, {{30, 2}, {255, 255, 255, 255}, {1.5f, 0}}, {{5, 25}, {255, 255, 255, 255}, {0, 1}}},
         idx, true},
        {"a vertex far outside the output",
         {{{1, 1}, {255, 255, 255, 255}, {}}, {{90000, 2}, {255, 255, 255, 255}, {}}, {{5, 25}, {255, 255, 255, 255}, {}}},
         idx, false},
        {"an index past the vertices",
         {{{1, 1}, {255, 255, 255, 255}, {}}, {{30, 2}, {255, 255, 255, 255}, {}}, {{5, 25}, {255, 255, 255, 255}, {}}},
         {0, 1, 3}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Surface before(SDL_DuplicateSurface(out.get()));
        EXPECT_FALSE(pixel::DrawTriangles(target, all, k.v.data(), static_cast<int>(k.v.size()), k.idx.data(),
                                          static_cast<int>(k.idx.size()), k.textured ? &texels : nullptr));
        EXPECT_EQ(DifferingPixels(before.get(), out.get()), 0) << "drew before refusing";
    }
}
