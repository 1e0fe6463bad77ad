#pragma once
// Translucent fills and unscaled texture copies blended by the game itself, on the software renderer's
// output. SDL's own blended fill and its copy with an alpha or colour modulation are generic per-pixel
// loops: a translucent fill over the whole 1080 x 1920 output costs it about 10 ms, a 1000 x 1000 sprite
// copied at half alpha as much; the same work written for the one pixel layout the game draws (ARGB8888
// sources with straight alpha over a 32-bit opaque output) takes a seventh of that. The results equal
// SDL's blend rounded to the nearest step (SDL's own loops truncate, so they may differ by one).
//
// Only the software renderer's pixels can be reached: the output surface (a headless target's, or a
// software window's) and streaming textures, whose pixels SDL_LockTexture hands out in place.
// CreateTexture makes the game's textures streaming on the software renderer for that.
#include <SDL.h>

namespace ww::pixel {

// A 32-bit output surface, xRGB or ARGB with the channels in the same places (alpha written opaque).
struct Target {
    Uint32* pixels = nullptr;
    int pitch = 0; // bytes
    int w = 0, h = 0;
    explicit operator bool() const { return pixels != nullptr; }
};
// The surface's pixels when it can be blended on here (RGB888 or ARGB8888), else an empty target.
Target TargetOf(SDL_Surface* surface);

// Each blend writes only a rectangle wholly inside the target (another is refused).
// Fills rect (inside the target) with colour rgb at alpha color.a over what is there.
void BlendFill(const Target& target, const SDL_Rect& rect, SDL_Color color);
// Copies ARGB8888 pixels (src at rect's top left, srcPitch bytes a row) unscaled into rect (inside the
// target), each modulated by mod (colour and alpha, 255 = unchanged) and blended over what is there
// (blend) or replacing it (!blend: the copy is opaque).
void BlendCopy(const Target& target, const SDL_Rect& rect, const Uint32* src, int srcPitch, SDL_Color mod,
               bool blend);

// Copies ARGB8888 pixels (src: srcW x srcH, srcPitch bytes a row) scaled to rect, sampling the nearest
// texel as SDL does, modulated by mod and blended over what is there. rect must lie wholly inside the
// target (SDL samples a clipped scaled copy differently).
void BlendScaled(const Target& target, const SDL_Rect& rect, const Uint32* src, int srcW, int srcH, int srcPitch,
                 SDL_Color mod);
// The same copy's pixels inside part only (part inside rect and the target), sampled as the whole copy
// samples them: a patched frame drawing again a piece of a scaled copy.
void BlendScaledPart(const Target& target, const SDL_Rect& rect, const SDL_Rect& part, const Uint32* src, int srcW,
                     int srcH, int srcPitch, SDL_Color mod);

// The same copy smoothed: each pixel interpolated between its four nearest texels exactly as
// SDL_SoftStretchLinear (its SSE2 arithmetic) would stretch the whole texture to rect, then the pixels
// inside part (inside rect and the target) blitted unscaled as SDL blits that stretched surface
// (modulated by mod; blended, or replacing what is there when !blend). Only part's pixels are worked
// out, none kept: no stretched surface.
void BlendSmoothScaledPart(const Target& target, const SDL_Rect& rect, const SDL_Rect& part, const Uint32* src,
                           int srcW, int srcH, int srcPitch, SDL_Color mod, bool blend);

// One row of n source pixels (ARGB8888, straight alpha) blended at (x, y), the row inside the target:
// through SDL's general blend (modulated by mod, premultiplied, over, dividing by 255), as SDL blends a
// scaled copy or a textured triangle whatever the modulation; or (BlendRowPlain) through its blit of
// per-pixel alpha, as it blits a surface over another.
void BlendRowModulated(const Target& target, int x, int y, const Uint32* src, int n, SDL_Color mod);
void BlendRowPlain(const Target& target, int x, int y, const Uint32* src, int n);
// The general blend with a modulation of its own for each pixel (mods: ARGB8888), as SDL blends a
// textured triangle whose vertices differ in colour.
void BlendRowModulatedEach(const Target& target, int x, int y, const Uint32* src, const Uint32* mods, int n);

// The blends take eight pixels at a time where the processor can (AVX2), four otherwise; the results
// are the same. Tests switch the wide steps off to check the narrow ones too.
void AllowWideBlends(bool allowed);
// Whether the eight-pixel steps are in use (the processor has AVX2 and they are allowed).
bool WideSteps();

// A texture of the surface's pixels. On the software renderer a streaming ARGB8888 texture (blended
// by the game through its locked pixels), elsewhere as SDL_CreateTextureFromSurface makes it. Blend
// mode BLEND. Null with SDL's error set on failure.
SDL_Texture* CreateTexture(SDL_Renderer* renderer, SDL_Surface* surface);
// The pixels of a texture made by CreateTexture on the software renderer (ARGB8888 streaming), or
// false (another kind of texture: SDL draws it).
bool TexturePixels(SDL_Texture* texture, const Uint32** pixels, int* pitch, int* width, int* height);

} // namespace ww::pixel
