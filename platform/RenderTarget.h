#pragma once
// An off-screen drawing surface (RGB888 SDL_Surface with SDL's software renderer): works with no
// display and no video driver, for headless runs, screenshots and tests. SavePng reads back any
// SDL_Renderer (window or surface) before it is presented, so a headless screenshot and a window
// screenshot come from the same drawing code.
#include <SDL.h>

#include <cstddef>
#include <memory>
#include <string>

namespace ww {

class RenderTarget {
public:
    static std::unique_ptr<RenderTarget> CreateSurface(int width, int height, std::string* error);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    SDL_Renderer* Get() const { return renderer_; }
    SDL_Surface* Surface() const { return surface_; }
    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }
    // The pixel at (x, y) as 0xRRGGBB (tests and tools).
    Uint32 PixelRgb(int x, int y) const;

    static bool SavePng(SDL_Renderer* renderer, int width, int height, const std::string& path,
                        std::string* error);
    // The surface a renderer made by CreateSurface draws on (null for any other renderer).
    static SDL_Surface* SurfaceOf(SDL_Renderer* renderer);

private:
    RenderTarget(SDL_Surface* surface, SDL_Renderer* renderer) : surface_(surface), renderer_(renderer) {}
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    void* mapped_ = nullptr; // the surface's pixels when mapped here
    std::size_t mappedBytes_ = 0;
};

} // namespace ww
