#pragma once
// The floor of a drawn frame: plain SDL2 calls drawing the same number and kind of pieces as a frame of
// the game (rectangle fills, texture copies, geometry calls with their triangles) onto a 1080 x 1920
// RGB888 surface with SDL's software renderer, after one clear. Each piece is small (64 pixels wide,
// blended, spread over the screen), so the floor is what the pieces cost as such; what a real frame
// pays beyond it is the pixels it covers and blends. Used by GameBench in the same run as the game's
// frames, to print each busiest frame beside its floor.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace ww {

struct DrawPieces {
    int fills = 0, copies = 0, geometries = 0, triangles = 0;
};

class DrawFloor {
public:
    static constexpr int WIDTH = 1080, HEIGHT = 1920, PIECE = 64;

    DrawFloor() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_RGB888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (!renderer_)
            return;
        if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, PIECE, PIECE, 32, SDL_PIXELFORMAT_ARGB8888)) {
            SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 240, 200, 90, 200));
            texture_ = SDL_CreateTextureFromSurface(renderer_, s);
            SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
            SDL_FreeSurface(s);
        }
    }
    ~DrawFloor() {
        if (texture_)
            SDL_DestroyTexture(texture_);
        if (renderer_)
            SDL_DestroyRenderer(renderer_);
        if (surface_)
            SDL_FreeSurface(surface_);
    }
    DrawFloor(const DrawFloor&) = delete;
    DrawFloor& operator=(const DrawFloor&) = delete;

    bool Ok() const { return renderer_ && texture_; }

    // Milliseconds of one frame of those pieces, median of `runs`.
    double Measure(const DrawPieces& p, int runs = 9) {
        if (!Ok())
            return 0;
        std::vector<double> ms;
        for (int r = 0; r < runs; ++r) {
            auto t0 = std::chrono::steady_clock::now();
            Frame(p);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        std::sort(ms.begin(), ms.end());
        return ms[ms.size() / 2];
    }

private:
    // The k-th piece's place: a grid over the screen.
    static SDL_Rect At(int k) {
        const int columns = WIDTH / PIECE, rows = HEIGHT / PIECE;
        k %= columns * rows;
        return {(k % columns) * PIECE, (k / columns) * PIECE, PIECE, PIECE};
    }

    void Frame(const DrawPieces& p) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 30, 40, 90, 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        int k = 0;
        for (int i = 0; i < p.fills; ++i) {
            SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 128);
            SDL_Rect r = At(k++);
            SDL_RenderFillRect(renderer_, &r);
        }
        for (int i = 0; i < p.copies; ++i) {
            SDL_Rect r = At(k++);
            SDL_RenderCopy(renderer_, texture_, nullptr, &r);
        }
        // Each call's triangles share its piece: a fan of thin slices of one square.
        const int per = p.geometries > 0 ? std::max(1, p.triangles / p.geometries) : 0;
        std::vector<SDL_Vertex> v;
        std::vector<int> idx;
        for (int i = 0; i < p.geometries; ++i) {
            const SDL_Rect r = At(k++);
            v.clear();
            idx.clear();
            const SDL_Color c{120, 220, 255, 160};
            v.push_back({{float(r.x), float(r.y + r.h)}, c, {0, 0}});
            for (int t = 0; t <= per; ++t)
                v.push_back({{float(r.x + r.w * t / per), float(r.y)}, c, {0, 0}});
            for (int t = 0; t < per; ++t)
                idx.insert(idx.end(), {0, t + 1, t + 2});
            SDL_RenderGeometry(renderer_, nullptr, v.data(), int(v.size()), idx.data(), int(idx.size()));
        }
        SDL_RenderFlush(renderer_);
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
};

} // namespace ww
