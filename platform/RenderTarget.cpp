#include "platform/RenderTarget.h"

#include <SDL_image.h>

namespace ww {

std::unique_ptr<RenderTarget> RenderTarget::CreateSurface(int width, int height, std::string* error) {
    auto fail = [&](const std::string& what) -> std::unique_ptr<RenderTarget> {
        if (error)
            *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        if (error)
            *error = "render target: bad size " + std::to_string(width) + "x" + std::to_string(height);
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface)
        return fail("render target: cannot create surface");
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        return fail("render target: cannot create software renderer");
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<RenderTarget>(new RenderTarget(surface, renderer));
}

RenderTarget::~RenderTarget() {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

Uint32 RenderTarget::PixelRgb(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h)
        return 0;
    auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    Uint32 p;
    SDL_memcpy(&p, row + x * 4, 4);
    Uint8 r, g, b;
    SDL_GetRGB(p, surface_->format, &r, &g, &b);
    return (Uint32(r) << 16) | (Uint32(g) << 8) | b;
}

bool RenderTarget::SavePng(SDL_Renderer* renderer, int width, int height, const std::string& path,
                           std::string* error) {
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    bool ok =
        shot &&
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, shot->pixels, shot->pitch) == 0 &&
        IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok && error)
        *error = "screenshot " + path + ": " + SDL_GetError();
    if (shot)
        SDL_FreeSurface(shot);
    return ok;
}

} // namespace ww
