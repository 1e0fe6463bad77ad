#pragma once
// Surfaces of random pixels for comparing the game's own blending with SDL's, and the measures of
// how two outputs differ.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>

namespace ww::test {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Every alpha, the two special ones (clear and opaque) often, alone and in runs (a sprite's clear
// margin and solid middle).
inline Surface NoisySurface(int w, int h, Uint32 format, std::mt19937& rng) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int i = 0; i < w * h; ++i) {
        const Uint32 v = rng();
        const int run = (i / 8) % 4;
        const Uint32 a = run == 0 ? 0u : run == 1 ? 255u : i % 5 == 0 ? 0u : i % 5 == 1 ? 255u : v >> 24;
        px[i] = (v & 0xFFFFFFu) | (a << 24);
    }
    return s;
}

// The largest colour-channel difference between two surfaces of the same size, and how many pixels
// differ in colour (alpha ignored: the outputs are opaque).
inline int LargestDifference(SDL_Surface* a, SDL_Surface* b) {
    int largest = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const Uint32 p = static_cast<const Uint32*>(a->pixels)[y * a->pitch / 4 + x];
            const Uint32 q = static_cast<const Uint32*>(b->pixels)[y * b->pitch / 4 + x];
            for (int shift : {0, 8, 16})
                largest = std::max(largest, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
        }
    return largest;
}
inline int DifferingPixels(SDL_Surface* a, SDL_Surface* b) {
    int n = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const Uint32 p = static_cast<const Uint32*>(a->pixels)[y * a->pitch / 4 + x];
            const Uint32 q = static_cast<const Uint32*>(b->pixels)[y * b->pitch / 4 + x];
            n += ((p ^ q) & 0xFFFFFFu) != 0 ? 1 : 0;
        }
    return n;
}

} // namespace ww::test
