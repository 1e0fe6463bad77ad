#include "platform/RenderTarget.h"

#include <SDL_image.h>

#include <unordered_map>

#if defined(__linux__)
#include <sys/mman.h>
#define WW_POPULATED_PIXELS 1
#endif

#include "platform/LocalFile.h"

namespace ww {

namespace {
// An SDL_RWops that appends what is written to a string: the PNG is made in memory, so that writing
// the file is one step whose every failure (a full disk included) is seen. SDL_image ignores the
// results of its own writes to a file.
Sint64 MemorySize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
}
Sint64 MemorySeek(SDL_RWops* rw, Sint64 offset, int whence) {
    // Only asking where the end is makes sense for an append-only buffer.
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END))
        return MemorySize(rw);
    // SDL_SetError returns -1, which is how a seek callback reports failure.
    return SDL_SetError("a PNG being made cannot be seeked");
}
size_t MemoryRead(SDL_RWops*, void*, size_t, size_t) {
    SDL_SetError("a PNG being made cannot be read");
    return 0;
}
// The result counts objects, not bytes: size 4 with count 10 appends 40 bytes and returns 10.
size_t MemoryWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
}
int MemoryClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}
SDL_RWops* MemoryWriter(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw)
        return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = MemorySize;
    rw->seek = MemorySeek;
    rw->read = MemoryRead;
    rw->write = MemoryWrite;
    rw->close = MemoryClose;
    // The stream borrows the string, so out has to outlive it.
    rw->hidden.unknown.data1 = &out;
    return rw;
}
} // namespace

namespace {
// The renderers made here and their surfaces (drawing happens on the main thread).
std::unordered_map<SDL_Renderer*, SDL_Surface*>& Targets() {
    static auto* targets = new std::unordered_map<SDL_Renderer*, SDL_Surface*>();
    return *targets;
}
} // namespace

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
    // The pixels are mapped with their pages present: SDL's own surface is a large block the allocator
    // maps on its own, whose 500 pages at 540 x 960 were then faulted in one by one as SDL cleared
    // them (more than a millisecond of the first frame). Fresh pages are zero, as SDL's would be.
    void* pixels = nullptr;
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4u;
#ifdef WW_POPULATED_PIXELS
    pixels = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (pixels == MAP_FAILED)
        pixels = nullptr;
#endif
    SDL_Surface* surface =
        pixels ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4, SDL_PIXELFORMAT_RGB888)
               : SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface) {
#ifdef WW_POPULATED_PIXELS
        if (pixels)
            ::munmap(pixels, bytes);
#endif
        return fail("render target: cannot create surface");
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
#ifdef WW_POPULATED_PIXELS
        if (pixels)
            ::munmap(pixels, bytes);
#endif
        return fail("render target: cannot create software renderer");
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    Targets()[renderer] = surface;
    auto target = std::unique_ptr<RenderTarget>(new RenderTarget(surface, renderer));
    target->mapped_ = pixels;
    target->mappedBytes_ = pixels ? bytes : 0;
    return target;
}

RenderTarget::~RenderTarget() {
    Targets().erase(renderer_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_); // pixels given to it stay ours
#ifdef WW_POPULATED_PIXELS
    if (mapped_)
        ::munmap(mapped_, mappedBytes_);
#endif
}

SDL_Surface* RenderTarget::SurfaceOf(SDL_Renderer* renderer) {
    auto it = Targets().find(renderer);
    return it == Targets().end() ? nullptr : it->second;
}

// Outside the surface the answer is 0, which a caller cannot tell from a black pixel.
Uint32 RenderTarget::PixelRgb(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h)
        return 0;
    // Rows are pitch bytes apart, which may be more than width * 4.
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
    std::string png;
    bool encoded = false;
    // The null rect asks for the renderer's whole area, so width and height must be its size in
    // pixels.
    if (shot &&
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, shot->pixels, shot->pitch) == 0) {
        if (SDL_RWops* out = MemoryWriter(png)) {
            // The last argument 0 leaves the stream open, so it is freed here.
            encoded = IMG_SavePNG_RW(shot, out, 0) == 0;
            SDL_FreeRW(out);
        }
    }
    if (shot)
        SDL_FreeSurface(shot);
    // Nothing has touched the disk yet, so a failure up to here leaves an existing file at path as
    // it was.
    if (!encoded) {
        if (error)
            *error = "screenshot " + path + ": " + SDL_GetError();
        return false;
    }
    std::string why;
    if (!LocalFile::Write(path, png, &why)) {
        if (error)
            *error = "cannot write the screenshot " + path + ": " + why;
        return false;
    }
    return true;
}

} // namespace ww
