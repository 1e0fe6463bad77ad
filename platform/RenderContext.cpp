#include "platform/RenderContext.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/FontLibrary.h"
#include "platform/Node.h"
#include "platform/RenderTarget.h"
#include "platform/SpriteLibrary.h"
#include "platform/TriangleRaster.h"

namespace ww {

namespace {
std::uint32_t Pack(Color c) {
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(Clamp01(v) * 255.f)); };
    return (byte(c.r) << 24) | (byte(c.g) << 16) | (byte(c.b) << 8) | byte(c.a);
}
int Quarter(float v) {
    return static_cast<int>(std::lround(v * 4.f));
}
// The software renderer drops the fraction of every geometry position (and fills the pixels whose
// centres lie inside). Snapping ourselves, the same way for triangles and rectangle fills, keeps pieces
// that share an edge sharing it exactly.
float Snap(float v) {
    return std::floor(v + 0.5f);
}

// SDL 2.26's software renderer works out a textured triangle's texture coordinates in 32-bit integers:
// once the triangle's area in output pixels times the texture's larger side passes about 2^28 they
// overflow, and it reads texels far outside the texture (a sprite of 1,000 pixels drawn turned at its
// own size reads megabytes before its pixels: garbage at best, a crash when that memory is not mapped).
// Textured pieces past a quarter of that are drawn as a grid of smaller triangles mapping the same
// texels; the grid's shared vertices are computed alike, so the pieces meet exactly.
constexpr double TEXTURED_TRIANGLE_LOAD_MAX = double(1 << 26);
// How many parts each side of a textured triangle (or quad) of this area is cut into.
int TexturedSplits(double triangleArea, SDL_Texture* texture) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    const double load = triangleArea * std::max(w, h);
    if (!(load > TEXTURED_TRIANGLE_LOAD_MAX))
        return 1;
    return static_cast<int>(std::ceil(std::sqrt(load / TEXTURED_TRIANGLE_LOAD_MAX)));
}
double TriangleArea(Vec2 a, Vec2 b, Vec2 c) {
    return std::fabs(double(b.x - a.x) * (c.y - a.y) - double(c.x - a.x) * (b.y - a.y)) * 0.5;
}

// Textures are large blocks made and freed all the time (shape and text rasters and their surfaces,
// sprites past their budget). glibc keeps what is freed inside its heap resident between live blocks
// (it raises its mapping threshold to the largest block freed, so after the first freed texture every
// later one comes from the heap): 50-70 MB more than the caches held. Handing the free pages back
// once a second after any such churn keeps the resident memory at what is in use.
// (A fixed mapping threshold would hand them back at once; it was left out while SDL's textured
// triangles still read outside their textures, which is harmless inside the heap and a crash past a
// mapping. Those reads are cut away now, see TexturedSplits.)
void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
// With the software renderer every block from a fixed size up (a texture, a sprite's decoded and
// converted surfaces) gets a mapping of its own, handed back the moment it is freed: a popup
// rasterising a large sprite otherwise left its two working surfaces (twice 9 MB) resident in the heap
// until the next trim, on top of everything, which set the peak. From 64 kB up: the text runs and the
// small shapes (tens of kilobytes each, thousands made and freed over a session) left the heap
// fragmented at 256 kB, 3 MB more at the peak; a mapping per block costs a system call per raster.
constexpr int OWN_MAPPING_BYTES = 64 << 10;
void MapLargeBlocksOnTheirOwn() {
#if defined(__GLIBC__)
    static const bool once = mallopt(M_MMAP_THRESHOLD, OWN_MAPPING_BYTES) != 0;
    (void)once;
#endif
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0xFF51AFD7ED558CCDull;
}
std::uint64_t Bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
std::uint64_t Bits(SDL_Color c) {
    return (std::uint64_t(c.r) << 24) | (std::uint64_t(c.g) << 16) | (std::uint64_t(c.b) << 8) | c.a;
}
std::uint64_t Bits(const SDL_Rect& r) {
    return Mix(Mix(Mix(std::uint64_t(std::uint32_t(r.x)), std::uint32_t(r.y)), std::uint32_t(r.w)),
               std::uint32_t(r.h));
}
} // namespace

Color Gradient::At(float y) const {
    if (bottom == top || yTop == yBottom)
        return bottom;
    return Color::Lerp(bottom, top, Clamp01((y - yBottom) / (yTop - yBottom)));
}

RenderContext::RenderContext(SDL_Renderer* target, FontLibrary& fonts, SpriteLibrary& sprites)
    : target_(target), fonts_(fonts), sprites_(sprites) {
    vertices_.reserve(4096);
    indices_.reserve(8192);
    SDL_RendererInfo info{};
    software_ = target_ && SDL_GetRendererInfo(target_, &info) == 0 && info.name &&
                std::strcmp(info.name, "software") == 0;
    reuse_ = software_;
    if (software_)
        MapLargeBlocksOnTheirOwn();
}

void RenderContext::SetReuseUnchangedStart(bool on) {
    reuse_ = on;
    DropKept();
}

RenderContext::~RenderContext() {
    EndPreparedShapes();
    for (auto& [key, e] : textCache_)
        if (e.texture)
            SDL_DestroyTexture(e.texture);
    for (auto& [key, e] : shapeCache_)
        if (e.texture)
            SDL_DestroyTexture(e.texture);
    if (kept_.texture)
        SDL_DestroyTexture(kept_.texture);
    if (scratch_)
        SDL_DestroyTexture(scratch_);
    if (faded_.texture)
        SDL_DestroyTexture(faded_.texture);
}

Affine2 RenderContext::NodeToOutput(const Node& node) const {
    return canvasToOutput_ * node.Rect().LocalToCanvas();
}

float RenderContext::ScaleOf(const Affine2& m) {
    return std::sqrt(std::fabs(m.Determinant()));
}

void RenderContext::BeginFrame(const Viewport& viewport) {
    viewport_ = viewport;
    // The canvas covers the output; its centre is the output's centre.
    const float s = viewport.Scale();
    canvasToOutput_ = {s, 0, 0, -s, viewport.windowWidth * 0.5f, viewport.windowHeight * 0.5f};
    alpha_ = 1.f;
    stats_ = {};
    clips_.clear();
    batchTexture_ = nullptr;
    vertices_.clear();
    indices_.clear();
    ++frame_;
    warmed_ = false;
    spritesMadeBefore_ = sprites_.TexturesMade();
    const int lastW = outputW_, lastH = outputH_;
    outputW_ = outputH_ = 0;
    SDL_GetRendererOutputSize(target_, &outputW_, &outputH_);
    if (outputW_ != lastW || outputH_ != lastH)
        previousDrawn_.clear(); // its footprints were cut to the last output
    out_ = {};
    outSurface_ = nullptr;
    if (software_) {
        // A headless target's surface, or a software window's (the surface SDL draws that window on).
        SDL_Surface* surface = RenderTarget::SurfaceOf(target_);
        if (!surface)
            if (SDL_Window* window = SDL_RenderGetWindow(target_))
                surface = SDL_GetWindowSurface(window);
        out_ = pixel::TargetOf(surface);
        if (out_.w != outputW_ || out_.h != outputH_)
            out_ = {};
        outSurface_ = out_ ? surface : nullptr;
    }
    // The output still holds the last frame only when it is the same surface (a window's is made
    // anew when the window changes size) and nothing but this context drew on it.
    outputHoldsKept_ = outputHoldsKept_ && reuse_ && out_ && outSurface_ == lastOutSurface_ &&
                       out_.pixels == lastOut_.pixels && out_.pitch == lastOut_.pitch && out_.w == lastOut_.w &&
                       out_.h == lastOut_.h;
    lastOut_ = out_;
    lastOutSurface_ = outSurface_;
    commands_.clear();
    pieces_.clear();
    recordedVertices_.clear();
    recordedIndices_.clear();
    prefixHash_.assign(1, Mix(Mix(0, std::uint32_t(outputW_)), std::uint32_t(outputH_)));
    prefixWeight_.assign(1, 0.0);
    prefixOverhead_.assign(1, 0.0);
}

void RenderContext::EndFrame() {
    Flush();
    EndPreparedShapes();
    stats_.spriteRenders = static_cast<int>(sprites_.TexturesMade() - spritesMadeBefore_);
    // A sprite freed while drawing (room made for a new one) may have left its address to a texture this
    // frame drew: a kept start naming it cannot serve.
    if (!sprites_.FreedBeforeTrim(target_).empty())
        DropKept();
    Present();
    freed_.clear();
    bool freed = Evict(textCache_, textBytes_, TEXT_CACHE_BYTES, TEXT_CACHE_MAX_IDLE);
    freed |= Evict(shapeCache_, shapeBytes_, SHAPE_CACHE_BYTES, SHAPE_CACHE_MAX_IDLE);
    freed |= sprites_.Trim(target_, &freed_);
    fonts_.Trim(); // text runs are keyed by a face's serial, which a face opened later never repeats
    // The scratch texture and the faded copy are as large as what they last served (a glow of a thousand
    // pixels: 4 MB each): freed once unused for a while.
    if (scratch_ && frame_ - scratchUsed_ > WORK_TEXTURE_IDLE_FRAMES) {
        SDL_DestroyTexture(scratch_);
        churnBytes_ += scratchBytes_;
        scratch_ = nullptr;
        scratchW_ = scratchH_ = 0;
        scratchBytes_ = 0;
    }
    if (faded_.texture && frame_ - fadedUsed_ > WORK_TEXTURE_IDLE_FRAMES) {
        SDL_DestroyTexture(faded_.texture);
        churnBytes_ += faded_.bytes;
        faded_ = {};
    }
    churnBytes_ += static_cast<std::size_t>(sprites_.ChurnedBytes() - spritesChurnedBefore_);
    spritesChurnedBefore_ = sprites_.ChurnedBytes();
    if (churnBytes_ >= TRIM_AFTER_BYTES || (churnBytes_ > 0 && frame_ % TRIM_EVERY_FRAMES == 0)) {
        const auto t0 = std::chrono::steady_clock::now();
        ReturnFreedMemory();
        trimMs_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        ++trims_;
        churnBytes_ = 0;
    }
    // A texture made later may reuse a freed one's address: what was kept names textures by it, so
    // it goes when it named a freed one (the sprites list theirs too). What this frame drew is never
    // freed at its end, so the next frame's comparison with it stays sound.
    if (freed) {
        faded_.source = nullptr;
        bool named = false;
        for (const Drawn& d : keptDrawn_.drawn)
            named = named || (d.texture && std::find(freed_.begin(), freed_.end(), d.texture) != freed_.end());
        if (named)
            DropKept();
    }
    previousHash_.swap(prefixHash_);
}

void RenderContext::Clear(Color color) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.f)); };
    Flush();
    Command c;
    c.kind = Command::Kind::Clear;
    c.color = {byte(color.r), byte(color.g), byte(color.b), 255};
    Emit(c);
}

void RenderContext::Emit(const Command& given, const SDL_Vertex* vertices, const int* indices) {
    if (!reuse_) {
        Command c = given;
        if (c.kind == Command::Kind::Geometry) {
            if (!OwnGeometry(c.texture, vertices, c.vertexCount, indices, c.indexCount))
                SDL_RenderGeometry(target_, c.texture, vertices, c.vertexCount, indices, c.indexCount);
            return;
        }
        Execute(c);
        return;
    }
    Command c = given;
    std::uint64_t h = Mix(0x5157u, std::uint64_t(c.kind) | (std::uint64_t(c.hasRect) << 8));
    h = Mix(h, reinterpret_cast<std::uintptr_t>(c.texture));
    h = Mix(Mix(h, Bits(c.rect)), Bits(c.color));
    if (c.kind == Command::Kind::Copy && c.source.w > 0)
        h = Mix(h, Bits(c.source));
    double weight = 0;
    switch (c.kind) {
    case Command::Kind::Clear:
        weight = double(outputW_) * outputH_;
        break;
    case Command::Kind::Fill:
    case Command::Kind::Copy:
        weight = double(c.rect.w) * c.rect.h;
        break;
    case Command::Kind::Clip:
        break;
    case Command::Kind::Geometry: {
        c.firstVertex = static_cast<int>(recordedVertices_.size());
        c.firstIndex = static_cast<int>(recordedIndices_.size());
        recordedVertices_.insert(recordedVertices_.end(), vertices, vertices + c.vertexCount);
        recordedIndices_.insert(recordedIndices_.end(), indices, indices + c.indexCount);
        for (int i = 0; i < c.vertexCount; ++i) {
            const SDL_Vertex& v = vertices[i];
            h = Mix(Mix(h, Bits(v.position.x) | (Bits(v.position.y) << 32)), Bits(v.color));
            if (c.texture)
                h = Mix(h, Bits(v.tex_coord.x) | (Bits(v.tex_coord.y) << 32));
        }
        // The software renderer fills each triangle through its bounding box.
        for (int i = 0; i + 2 < c.indexCount; i += 3) {
            const SDL_FPoint &a = vertices[indices[i]].position, &b = vertices[indices[i + 1]].position,
                             &d = vertices[indices[i + 2]].position;
            h = Mix(h, std::uint64_t(std::uint32_t(indices[i])) |
                           (std::uint64_t(std::uint32_t(indices[i + 1])) << 32));
            h = Mix(h, std::uint32_t(indices[i + 2]));
            const float w = std::max({a.x, b.x, d.x}) - std::min({a.x, b.x, d.x});
            const float ht = std::max({a.y, b.y, d.y}) - std::min({a.y, b.y, d.y});
            weight += double(w) * ht;
            // Its bounding box, a pixel wider each way; consecutive ones merged while they stay close.
            const int px0 = static_cast<int>(std::floor(std::min({a.x, b.x, d.x}))) - 1;
            const int py0 = static_cast<int>(std::floor(std::min({a.y, b.y, d.y}))) - 1;
            const int px1 = static_cast<int>(std::ceil(std::max({a.x, b.x, d.x}))) + 1;
            const int py1 = static_cast<int>(std::ceil(std::max({a.y, b.y, d.y}))) + 1;
            if (px1 - px0 > (1 << 20) || py1 - py0 > (1 << 20))
                continue;
            const SDL_Rect box{px0, py0, px1 - px0, py1 - py0};
            if (c.pieceCount > 0) {
                SDL_Rect& last = pieces_.back();
                const int ux0 = std::min(last.x, box.x), uy0 = std::min(last.y, box.y);
                const int ux1 = std::max(last.x + last.w, box.x + box.w), uy1 = std::max(last.y + last.h, box.y + box.h);
                if (double(ux1 - ux0) * (uy1 - uy0) <= 1.5 * (double(last.w) * last.h + double(box.w) * box.h) + 256.0) {
                    last = {ux0, uy0, ux1 - ux0, uy1 - uy0};
                    continue;
                }
            }
            if (c.pieceCount == 0)
                c.firstPiece = static_cast<int>(pieces_.size());
            pieces_.push_back(box);
            ++c.pieceCount;
        }
        break;
    }
    }
    // Where it may draw: its rectangle (a triangle list: its bounding box, a pixel wider each way),
    // inside the clip in force and the output.
    const SDL_Rect output{0, 0, outputW_, outputH_};
    c.clipped = c.kind != Command::Kind::Clip && c.kind != Command::Kind::Clear && !clips_.empty();
    if (c.clipped) {
        c.clip = clips_.back();
        h = Mix(h, Bits(c.clip));
    }
    switch (c.kind) {
    case Command::Kind::Clear:
        c.foot = output;
        break;
    case Command::Kind::Clip:
        c.foot = {};
        break;
    case Command::Kind::Fill:
    case Command::Kind::Copy:
        c.foot = c.rect;
        break;
    case Command::Kind::Geometry: {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (int i = 0; i < c.vertexCount; ++i) {
            x0 = std::min(x0, vertices[i].position.x);
            y0 = std::min(y0, vertices[i].position.y);
            x1 = std::max(x1, vertices[i].position.x);
            y1 = std::max(y1, vertices[i].position.y);
        }
        if (c.vertexCount > 0 && x1 - x0 < 1e8f && y1 - y0 < 1e8f) {
            const int ix0 = static_cast<int>(std::floor(x0)) - 1, iy0 = static_cast<int>(std::floor(y0)) - 1;
            c.foot = {ix0, iy0, static_cast<int>(std::ceil(x1)) + 1 - ix0, static_cast<int>(std::ceil(y1)) + 1 - iy0};
        }
        break;
    }
    }
    if (c.foot.w > 0 && c.foot.h > 0 && !SDL_IntersectRect(&c.foot, &output, &c.foot))
        c.foot = {};
    if (c.clipped && c.foot.w > 0 && !SDL_IntersectRect(&c.foot, &c.clip, &c.foot))
        c.foot = {};
    // A scaled copy samples its texture from where its clipped part starts, and so may a textured
    // triangle: both are drawn again only whole. A fill, a copy at the texture's own size and plain
    // triangles (each pixel's coverage and colour worked out from the vertices alone) draw the same
    // pixels however they are clipped.
    // Many triangles (a trail, a burst) are drawn once in one rectangle holding them rather than
    // again in each rectangle they cross: SDL walks every triangle of the call each time.
    if (c.kind == Command::Kind::Geometry) {
        c.whole = c.texture != nullptr || c.indexCount / 3 > WHOLE_TRIANGLES;
    } else if (c.kind == Command::Kind::Copy) {
        // A scaled copy the game blends itself (whole in sight: nothing cuts it but a patch's
        // rectangle) samples each pixel as the whole copy does.
        const Uint32* pixels = nullptr;
        int pitch = 0, tw = 0, th = 0;
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        const bool own = out_ && pixel::TexturePixels(c.texture, &pixels, &pitch, &tw, &th) &&
                         SDL_GetTextureBlendMode(c.texture, &blend) == 0 && blend == SDL_BLENDMODE_BLEND;
        if (!own && SDL_QueryTexture(c.texture, nullptr, nullptr, &tw, &th) != 0)
            tw = th = -1;
        c.whole = (tw != c.rect.w || th != c.rect.h) && !(own && SDL_RectEquals(&c.foot, &c.rect));
    }
    c.hash = h;
    commands_.push_back(c);
    prefixHash_.push_back(Mix(prefixHash_.back(), h));
    prefixWeight_.push_back(prefixWeight_.back() + weight);
    prefixOverhead_.push_back(prefixOverhead_.back() +
                              (c.kind == Command::Kind::Clip ? 0.0 : COMMAND_COST + TRIANGLE_COST * (c.indexCount / 3)));
}

void RenderContext::Execute(const Command& c) {
    switch (c.kind) {
    case Command::Kind::Clear:
        SDL_RenderSetClipRect(target_, nullptr);
        if (out_) {
            SDL_RenderFlush(target_);
            pixel::BlendFill(out_, {0, 0, out_.w, out_.h}, c.color);
            break;
        }
        SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(target_, c.color.r, c.color.g, c.color.b, 255);
        SDL_RenderClear(target_);
        SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
        break;
    case Command::Kind::Geometry: {
        const SDL_Vertex* vertices = recordedVertices_.data() + c.firstVertex;
        const int* indices = recordedIndices_.data() + c.firstIndex;
        if (!OwnGeometry(c.texture, vertices, c.vertexCount, indices, c.indexCount))
            SDL_RenderGeometry(target_, c.texture, vertices, c.vertexCount, indices, c.indexCount);
        break;
    }
    case Command::Kind::Fill:
        if (c.color.a < 255 && OwnFill(c))
            break;
        if (c.color.a == 255)
            SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(target_, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRect(target_, &c.rect);
        SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
        break;
    case Command::Kind::Copy:
        if (OwnCopy(c))
            break;
        if (reuse_ && c.color.a < 255 && c.source.w == 0 && FadedCopy(c))
            break;
        if (reuse_ && ScaledCopy(c))
            break;
        SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(c.texture, c.color.a);
        SDL_RenderCopy(target_, c.texture, c.source.w > 0 ? &c.source : nullptr, &c.rect);
        break;
    case Command::Kind::Clip:
        SDL_RenderSetClipRect(target_, c.hasRect ? &c.rect : nullptr);
        break;
    }
}

bool RenderContext::Visible(const SDL_Rect& rect, SDL_Rect* visible) const {
    SDL_Rect bounds{0, 0, out_.w, out_.h};
    if (SDL_RenderIsClipEnabled(target_)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(target_, &clip);
        if (!SDL_IntersectRect(&bounds, &clip, &bounds))
            return false;
    }
    return SDL_IntersectRect(&rect, &bounds, visible) == SDL_TRUE;
}

bool RenderContext::OwnFill(const Command& c) {
    if (!out_)
        return false;
    SDL_Rect visible{};
    if (Visible(c.rect, &visible)) {
        SDL_RenderFlush(target_); // what SDL still holds goes first
        pixel::BlendFill(out_, visible, c.color);
    }
    return true;
}

bool RenderContext::OwnGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                                int indexCount) {
    if (!out_)
        return false;
    // Drawn here only as SDL would draw it: blended, at scale 1, from the output's corner.
    float sx = 0.f, sy = 0.f;
    SDL_RenderGetScale(target_, &sx, &sy);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(target_, &viewport);
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    if (sx != 1.f || sy != 1.f || viewport.x != 0 || viewport.y != 0 ||
        SDL_GetRenderDrawBlendMode(target_, &blend) != 0 || blend != SDL_BLENDMODE_BLEND)
        return false;
    pixel::Texels texels;
    if (texture && (!pixel::TexturePixels(texture, &texels.pixels, &texels.pitch, &texels.w, &texels.h) ||
                    SDL_GetTextureBlendMode(texture, &blend) != 0 || blend != SDL_BLENDMODE_BLEND))
        return false;
    SDL_Rect clip{0, 0, out_.w, out_.h};
    if (SDL_RenderIsClipEnabled(target_)) {
        SDL_RenderGetClipRect(target_, &clip);
        SDL_Rect whole{0, 0, out_.w, out_.h};
        if (!SDL_IntersectRect(&clip, &whole, &clip))
            return true; // nothing of it shows
    }
    SDL_RenderFlush(target_); // what SDL still holds goes first
    return pixel::DrawTriangles(out_, clip, vertices, vertexCount, indices, indexCount, texture ? &texels : nullptr);
}

bool RenderContext::OwnCopy(const Command& c) {
    if (!out_)
        return false;
    const Uint32* pixels = nullptr;
    int pitch = 0, tw = 0, th = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    if (!pixel::TexturePixels(c.texture, &pixels, &pitch, &tw, &th))
        return false;
    if (c.source.w > 0) {
        // A part of the texture (a shape's side or strip): its pixels start at the part's corner.
        if (c.source.x < 0 || c.source.y < 0 || c.source.x + c.source.w > tw || c.source.y + c.source.h > th)
            return false;
        pixels = reinterpret_cast<const Uint32*>(reinterpret_cast<const Uint8*>(pixels) +
                                                 std::ptrdiff_t(c.source.y) * pitch) +
                 c.source.x;
        tw = c.source.w;
        th = c.source.h;
    }
    if (SDL_GetTextureBlendMode(c.texture, &blend) != 0 ||
        (blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_NONE))
        return false;
    SDL_Rect visible{};
    if (tw != c.rect.w || th != c.rect.h) {
        SDL_ScaleMode mode = SDL_ScaleModeNearest;
        if (SDL_GetTextureScaleMode(c.texture, &mode) != 0)
            return false;
        // Past the output's edge SDL scales the whole copy into a surface of its own, then blits the
        // part in sight with the copy's colour, alpha and blending: the same here.
        if (c.rect.x < 0 || c.rect.y < 0 || c.rect.x + c.rect.w > out_.w || c.rect.y + c.rect.h > out_.h)
            return ScaledPastTheEdge(c, pixels, tw, th, pitch, mode, blend == SDL_BLENDMODE_BLEND);
        // Scaled inside the output: blended here when wholly visible (SDL samples a copy cut by a clip
        // its own way).
        // A patched frame cuts it only by its rectangle, where the whole frame draws it whole: the
        // cut piece sampled as the whole copy samples it.
        const bool cut = Visible(c.rect, &visible) && !SDL_RectEquals(&visible, &c.rect);
        if (blend != SDL_BLENDMODE_BLEND || (!patching_ && !SDL_RectEquals(&visible, &c.rect)) ||
            (patching_ && !SDL_RectEquals(&c.foot, &c.rect)))
            return false;
        if (visible.w <= 0 || visible.h <= 0)
            return true;
        if (mode == SDL_ScaleModeNearest) {
            SDL_RenderFlush(target_);
            if (cut)
                pixel::BlendScaledPart(out_, c.rect, visible, pixels, tw, th, pitch, c.color);
            else
                pixel::BlendScaled(out_, c.rect, pixels, tw, th, pitch, c.color);
            return true;
        }
        // Smooth: stretched, then blended unscaled, as SDL does it.
        SDL_RenderFlush(target_);
        pixel::BlendSmoothScaledPart(out_, c.rect, visible, pixels, tw, th, pitch, c.color, true);
        return true;
    }
    if (Visible(c.rect, &visible)) {
        SDL_RenderFlush(target_);
        const Uint32* first = reinterpret_cast<const Uint32*>(reinterpret_cast<const Uint8*>(pixels) +
                                                              std::ptrdiff_t(visible.y - c.rect.y) * pitch) +
                              (visible.x - c.rect.x);
        pixel::BlendCopy(out_, visible, first, pitch, c.color, blend == SDL_BLENDMODE_BLEND);
    }
    return true;
}

bool RenderContext::ScaledPastTheEdge(const Command& c, const Uint32* pixels, int tw, int th, int pitch,
                                      SDL_ScaleMode mode, bool blend) {
    SDL_Rect visible{};
    if (!Visible(c.rect, &visible))
        return true;
    if (mode != SDL_ScaleModeNearest) {
        SDL_RenderFlush(target_);
        pixel::BlendSmoothScaledPart(out_, c.rect, visible, pixels, tw, th, pitch, c.color, blend);
        return true;
    }
    // Nearest: the texels SDL_SoftStretch picks for the part in sight (16.16 steps from the middle of
    // the first one), each row blitted as that surface's row would be.
    const Uint32 stepX = (Uint32(tw) << 16) / Uint32(c.rect.w), stepY = (Uint32(th) << 16) / Uint32(c.rect.h);
    static thread_local std::vector<Uint32> row;
    row.resize(static_cast<std::size_t>(visible.w));
    SDL_RenderFlush(target_);
    const Uint32 firstX = stepX / 2 + stepX * Uint32(visible.x - c.rect.x);
    Uint32 posY = stepY / 2 + stepY * Uint32(visible.y - c.rect.y);
    for (int y = 0; y < visible.h; ++y, posY += stepY) {
        const Uint32* s = reinterpret_cast<const Uint32*>(reinterpret_cast<const Uint8*>(pixels) +
                                                          std::ptrdiff_t(posY >> 16) * pitch);
        Uint32 posX = firstX;
        for (int x = 0; x < visible.w; ++x, posX += stepX)
            row[static_cast<std::size_t>(x)] = s[posX >> 16];
        pixel::BlendCopy(out_, {visible.x, visible.y + y, visible.w, 1}, row.data(), visible.w * 4, c.color, blend);
    }
    return true;
}

bool RenderContext::EnsureScratch(int w, int h) {
    scratchUsed_ = frame_;
    if (scratch_ && scratchW_ >= w && scratchH_ >= h)
        return true;
    if (scratch_)
        SDL_DestroyTexture(scratch_);
    scratchW_ = std::max(scratchW_, w);
    scratchH_ = std::max(scratchH_, h);
    scratch_ =
        SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, scratchW_, scratchH_);
    scratchBytes_ = scratch_ ? std::size_t(scratchW_) * std::size_t(scratchH_) * 4u : 0u;
    if (!scratch_)
        scratchW_ = scratchH_ = 0;
    return scratch_ != nullptr;
}

bool RenderContext::ScaledCopy(const Command& c) {
    int tw = 0, th = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    if (SDL_QueryTexture(c.texture, nullptr, nullptr, &tw, &th) != 0)
        return false;
    if (c.source.w > 0) {
        tw = c.source.w;
        th = c.source.h;
    }
    if ((tw == c.rect.w && th == c.rect.h) ||
        c.rect.w * c.rect.h < SCALED_COPY_MIN_AREA || c.rect.w > outputW_ || c.rect.h > outputH_ ||
        SDL_GetTextureBlendMode(c.texture, &blend) != 0 || blend != SDL_BLENDMODE_BLEND)
        return false;
    if (!EnsureScratch(c.rect.w, c.rect.h))
        return false;
    const SDL_Rect part{0, 0, c.rect.w, c.rect.h};
    if (SDL_SetRenderTarget(target_, scratch_) != 0)
        return false;
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(c.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(c.texture, 255);
    const bool scaled = SDL_RenderCopy(target_, c.texture, c.source.w > 0 ? &c.source : nullptr, &part) == 0;
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(target_, nullptr); // back to the output, its viewport and clip
    if (!scaled)
        return false;
    SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(scratch_, c.color.r, c.color.g, c.color.b);
    SDL_SetTextureAlphaMod(scratch_, c.color.a);
    SDL_RenderCopy(target_, scratch_, &part, &c.rect);
    return true;
}

bool RenderContext::FadedCopy(const Command& c) {
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    if (c.rect.w * c.rect.h < SCALED_COPY_MIN_AREA || c.rect.w > outputW_ || c.rect.h > outputH_ ||
        SDL_GetTextureBlendMode(c.texture, &blend) != 0 || blend != SDL_BLENDMODE_BLEND)
        return false;
    const bool same = faded_.source == c.texture && faded_.w == c.rect.w && faded_.h == c.rect.h &&
                      faded_.color.r == c.color.r && faded_.color.g == c.color.g &&
                      faded_.color.b == c.color.b && faded_.color.a == c.color.a;
    if (!same) {
        faded_.source = nullptr;
        if (!faded_.texture || faded_.w != c.rect.w || faded_.h != c.rect.h) {
            if (faded_.texture)
                SDL_DestroyTexture(faded_.texture);
            faded_ = {};
            faded_.texture = SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                               c.rect.w, c.rect.h);
            if (!faded_.texture)
                return false;
            faded_.w = c.rect.w;
            faded_.h = c.rect.h;
            faded_.bytes = std::size_t(c.rect.w) * std::size_t(c.rect.h) * 4u;
            SDL_SetTextureBlendMode(faded_.texture, SDL_BLENDMODE_BLEND);
        }
        // The texture at its drawn size and tint, unblended, in the scratch texture; read back into the
        // faded copy, whose alpha is then multiplied as SDL's modulation multiplies it.
        if (!EnsureScratch(c.rect.w, c.rect.h))
            return false;
        const SDL_Rect part{0, 0, c.rect.w, c.rect.h};
        if (SDL_SetRenderTarget(target_, scratch_) != 0)
            return false;
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(c.texture, 255);
        bool ok = SDL_RenderCopy(target_, c.texture, nullptr, &part) == 0;
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        void* pixels = nullptr;
        int pitch = 0;
        if (ok && SDL_LockTexture(faded_.texture, nullptr, &pixels, &pitch) == 0) {
            ok = SDL_RenderReadPixels(target_, &part, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
            const Uint32 mod = c.color.a;
            for (int y = 0; ok && y < c.rect.h; ++y) {
                auto* row =
                    reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + std::ptrdiff_t(y) * pitch);
                for (int x = 0; x < c.rect.w; ++x)
                    row[x] = (row[x] & 0x00FFFFFFu) | ((((row[x] >> 24) * mod) / 255u) << 24);
            }
            SDL_UnlockTexture(faded_.texture);
        } else {
            ok = false;
        }
        SDL_SetRenderTarget(target_, nullptr); // back to the output, its viewport and clip
        if (!ok)
            return false;
        faded_.source = c.texture;
        faded_.color = c.color;
    }
    fadedUsed_ = frame_;
    return SDL_RenderCopy(target_, faded_.texture, nullptr, &c.rect) == 0;
}

void RenderContext::Present() {
    if (!reuse_)
        return;
    const std::size_t n = commands_.size();
    const double output = double(outputW_) * outputH_;
    const bool keptFits = kept_.texture && kept_.w == outputW_ && kept_.h == outputH_;
    // Where this frame starts drawing: after the kept start when it is unchanged.
    std::size_t start = 0;
    if (keptFits && kept_.commands > 0 && kept_.commands <= n && prefixHash_[kept_.commands] == kept_.hash)
        start = kept_.commands;
    // The start this frame shares with the last one, worth keeping when it is large (it is kept only
    // once it has held still for a frame, so an animation does not pay a copy every frame).
    std::size_t common = 0;
    const std::size_t m = std::min(n, previousHash_.empty() ? 0 : previousHash_.size() - 1);
    while (common < m && prefixHash_[common + 1] == previousHash_[common + 1])
        ++common;
    std::size_t keepAt = n + 1; // none
    if (common > start && prefixWeight_[common] >= KEEP_MIN_OUTPUTS * output &&
        (start == 0 || prefixWeight_[common] - prefixWeight_[start] >= KEEP_MIN_GAIN * output))
        keepAt = common;
    using Clock = std::chrono::steady_clock;
    auto since = [](Clock::time_point t0) {
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    };
    auto area = [](const std::vector<SDL_Rect>& rects) {
        double a = 0;
        for (const SDL_Rect& r : rects)
            a += double(r.w) * r.h;
        return a;
    };
    const double fromStart = start > 0 ? COPY_COST * output + Cost(start, n) : Cost(0, n);
    // A whole kept frame with a few changed places: patched.
    if (patch_ && keptFits && kept_.whole && Damage(keptDrawn_, damage_)) {
        const double patch = COPY_COST * output + PatchWeight(damage_) + READ_COST * area(damage_);
        if (patch < fromStart) {
            SDL_RenderSetClipRect(target_, nullptr);
            // The output holding the kept frame already (the last frame, kept whole) needs only its
            // changed places drawn again.
            if (!outputHoldsKept_) {
                const auto t0 = Clock::now();
                CopyKept();
                if (timeCommands_) {
                    Command k;
                    k.kind = Command::Kind::Clear; // noted as the kept copy
                    Note(k, -since(t0));
                }
            }
            Patch(damage_);
            ReadBack(damage_);
            SDL_RenderSetClipRect(target_, nullptr);
            outputHoldsKept_ = false;
            if (kept_.texture) {
                kept_.commands = n;
                kept_.hash = prefixHash_[n];
                Record(keptDrawn_);
                outputHoldsKept_ = out_ && kept_.whole;
            }
            Record(previousDrawn_);
            return;
        }
    }
    // A frame changing in a few places next to the last one (tiles flying over a board at rest):
    // kept whole at its end, when patching the next frame like it would walk fewer pixels than
    // what the kept start saves.
    bool keepWhole = false;
    if (patch_ && !previousDrawn_.empty() && Damage(previousDrawn_, damage_)) {
        const std::size_t prefix = keepAt <= n ? keepAt : start;
        const double next = prefix > 0 ? COPY_COST * output + Cost(prefix, n) : Cost(0, n);
        const double patch = COPY_COST * output + PatchWeight(damage_) + READ_COST * area(damage_);
        keepWhole = patch + READ_COST * output < next;
        if (keepWhole)
            keepAt = n;
    }
    outputHoldsKept_ = false;
    if (start > 0) {
        SDL_RenderSetClipRect(target_, nullptr);
        const auto t0 = Clock::now();
        CopyKept();
        if (timeCommands_) {
            Command k;
            k.kind = Command::Kind::Clear; // noted as the kept copy below
            Note(k, -since(t0));
        }
        // The clip in force where drawing resumes.
        const SDL_Rect* clip = nullptr;
        for (std::size_t i = start; i-- > 0;)
            if (commands_[i].kind == Command::Kind::Clip) {
                clip = commands_[i].hasRect ? &commands_[i].rect : nullptr;
                break;
            }
        SDL_RenderSetClipRect(target_, clip);
        stats_.reused = static_cast<int>(start);
    }
    for (std::size_t i = start; i < n; ++i) {
        if (i == keepAt)
            stats_.kept = Keep(i);
        if (!timeCommands_) {
            Execute(commands_[i]);
            continue;
        }
        const auto t0 = Clock::now();
        Execute(commands_[i]);
        Note(commands_[i], since(t0));
    }
    if (keepAt == n) {
        stats_.kept = Keep(n);
        outputHoldsKept_ = stats_.kept && out_;
    }
    Record(previousDrawn_);
}

void RenderContext::Record(DrawnList& out) const {
    out.clear();
    out.pieces = pieces_;
    for (const Command& c : commands_)
        out.drawn.push_back({c.hash, c.foot, c.texture, c.firstPiece, c.pieceCount});
}

namespace {
bool Empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}
bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}
double Area(const SDL_Rect& r) {
    return double(r.w) * r.h;
}
// Merges overlapping rectangles (into their bounding box) until none overlap, and near ones whose
// bounding box is hardly larger than the two.
void Disjoin(std::vector<SDL_Rect>& rects) {
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < rects.size() && !merged; ++j) {
                const SDL_Rect u = Union(rects[i], rects[j]);
                if (Overlap(rects[i], rects[j]) || Area(u) <= 1.25 * (Area(rects[i]) + Area(rects[j]))) {
                    rects[i] = u;
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
    }
}
} // namespace

bool RenderContext::Damage(const DrawnList& before, std::vector<SDL_Rect>& rects) const {
    rects.clear();
    if (outputW_ <= 0 || outputH_ <= 0)
        return false;
    // Matched in order: each command of this frame with the first one of `before` alike after the
    // last matched. A pixel outside every unmatched command's footprint is touched by the same
    // commands in the same order in both frames, so it is the same.
    std::vector<std::pair<std::uint64_t, std::size_t>> order;
    order.reserve(before.drawn.size());
    for (std::size_t j = 0; j < before.drawn.size(); ++j)
        order.emplace_back(before.drawn[j].hash, j);
    std::sort(order.begin(), order.end());
    std::vector<char> matched(before.drawn.size(), 0);
    // The footprints of the unmatched commands (of triangles, each one's box) marked on a grid.
    const int columns = (outputW_ + DAMAGE_TILE - 1) / DAMAGE_TILE, rows = (outputH_ + DAMAGE_TILE - 1) / DAMAGE_TILE;
    tiles_.assign(std::size_t(columns) * std::size_t(rows), 0);
    auto mark = [&](const SDL_Rect& r, const SDL_Rect& within) {
        SDL_Rect part;
        if (Empty(r) || !SDL_IntersectRect(&r, &within, &part))
            return;
        const int tx0 = part.x / DAMAGE_TILE, tx1 = (part.x + part.w - 1) / DAMAGE_TILE;
        const int ty0 = part.y / DAMAGE_TILE, ty1 = (part.y + part.h - 1) / DAMAGE_TILE;
        for (int ty = ty0; ty <= ty1; ++ty)
            std::fill_n(tiles_.begin() + std::ptrdiff_t(ty) * columns + tx0, tx1 - tx0 + 1, char(1));
    };
    auto markDrawn = [&](const SDL_Rect& foot, const SDL_Rect* pieces, int count) {
        if (count == 0)
            mark(foot, foot);
        for (int k = 0; k < count; ++k)
            mark(pieces[k], foot);
    };
    std::size_t cursor = 0;
    for (const Command& c : commands_) {
        auto it = std::lower_bound(order.begin(), order.end(), std::make_pair(c.hash, cursor));
        if (it != order.end() && it->first == c.hash) {
            matched[it->second] = 1;
            cursor = it->second + 1;
            continue;
        }
        markDrawn(c.foot, pieces_.data() + c.firstPiece, c.pieceCount);
    }
    for (std::size_t j = 0; j < before.drawn.size(); ++j)
        if (!matched[j]) {
            const Drawn& d = before.drawn[j];
            markDrawn(d.foot, before.pieces.data() + d.firstPiece, d.pieceCount);
        }
    // Runs of marked tiles in each row, a run continuing the one above it in the same columns
    // lengthening it.
    std::vector<std::size_t> open; // rects still growing downwards: ended in the last row
    for (int ty = 0; ty < rows; ++ty) {
        std::vector<std::size_t> next;
        for (int tx = 0; tx < columns;) {
            if (!tiles_[std::size_t(ty) * columns + tx]) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end < columns && tiles_[std::size_t(ty) * columns + end])
                ++end;
            const SDL_Rect run{tx * DAMAGE_TILE, ty * DAMAGE_TILE, (end - tx) * DAMAGE_TILE, DAMAGE_TILE};
            bool extended = false;
            for (std::size_t k : open)
                if (rects[k].x == run.x && rects[k].w == run.w) {
                    rects[k].h += DAMAGE_TILE;
                    next.push_back(k);
                    extended = true;
                    break;
                }
            if (!extended) {
                next.push_back(rects.size());
                rects.push_back(run);
            }
            tx = end;
        }
        open.swap(next);
    }
    const SDL_Rect whole{0, 0, outputW_, outputH_};
    for (SDL_Rect& r : rects)
        SDL_IntersectRect(&r, &whole, &r);
    Disjoin(rects);
    // Pieces drawn again only whole make their rectangle grow to hold them; few rectangles, the
    // nearest merged first.
    for (int round = 0;; ++round) {
        bool grown = false;
        for (const Command& c : commands_) {
            if (!c.whole || Empty(c.foot))
                continue;
            for (SDL_Rect& r : rects)
                if (Overlap(c.foot, r) && !Contains(r, c.foot)) {
                    r = Union(r, c.foot);
                    grown = true;
                }
        }
        while (rects.size() > static_cast<std::size_t>(PATCH_MAX_RECTS)) {
            std::size_t bi = 0, bj = 1;
            double best = 1e300;
            for (std::size_t i = 0; i < rects.size(); ++i)
                for (std::size_t j = i + 1; j < rects.size(); ++j) {
                    const double grow = Area(Union(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
                    if (grow < best) {
                        best = grow;
                        bi = i;
                        bj = j;
                    }
                }
            rects[bi] = Union(rects[bi], rects[bj]);
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
            grown = true;
        }
        if (!grown)
            break;
        if (round >= 8)
            return false;
        Disjoin(rects);
    }
    const double output = double(outputW_) * outputH_;
    double total = 0;
    for (const SDL_Rect& r : rects)
        total += Area(r);
    return total < output;
}

double RenderContext::PatchWeight(const std::vector<SDL_Rect>& rects) const {
    double weight = 0;
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        if (Empty(c.foot))
            continue;
        const double own = prefixWeight_[i + 1] - prefixWeight_[i];
        const double density = c.kind == Command::Kind::Clear ? 1.0 : own / Area(c.foot);
        for (const SDL_Rect& r : rects) {
            SDL_Rect part;
            if (SDL_IntersectRect(&c.foot, &r, &part))
                weight += density * Area(part) + COMMAND_COST + TRIANGLE_COST * (c.indexCount / 3);
        }
    }
    return weight;
}

void RenderContext::Patch(const std::vector<SDL_Rect>& rects) {
    patching_ = true;
    using Clock = std::chrono::steady_clock;
    std::vector<char> touched(commands_.size(), 0);
    for (const SDL_Rect& r : rects) {
        stats_.patchedPixels += r.w * r.h;
        for (std::size_t i = 0; i < commands_.size(); ++i) {
            const Command& c = commands_[i];
            SDL_Rect part;
            if (Empty(c.foot) || !SDL_IntersectRect(&c.foot, &r, &part))
                continue;
            SDL_Rect clip = r;
            if (c.clipped && !SDL_IntersectRect(&c.clip, &r, &clip))
                continue;
            touched[i] = 1;
            SDL_RenderSetClipRect(target_, &clip);
            const auto t0 = Clock::now();
            if (c.kind == Command::Kind::Clear && out_) {
                SDL_RenderFlush(target_);
                SDL_Rect inside{};
                const SDL_Rect whole{0, 0, out_.w, out_.h};
                if (SDL_IntersectRect(&r, &whole, &inside))
                    pixel::BlendFill(out_, inside, c.color);
            } else if (c.kind == Command::Kind::Clear) {
                SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(target_, c.color.r, c.color.g, c.color.b, 255);
                SDL_RenderFillRect(target_, &r);
                SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
            } else {
                Execute(c);
            }
            if (timeCommands_)
                Note(c, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
    }
    patching_ = false;
    stats_.patchedRects = static_cast<int>(rects.size());
    for (std::size_t i = 0; i < commands_.size(); ++i)
        if (!touched[i] && commands_[i].kind != Command::Kind::Clip)
            ++stats_.reused;
}

void RenderContext::ReadBack(const std::vector<SDL_Rect>& rects) {
    for (const SDL_Rect& r : rects) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(kept_.texture, &r, &pixels, &pitch) != 0) {
            DropKept();
            return;
        }
        const bool ok = ReadOutput(r, pixels, pitch);
        SDL_UnlockTexture(kept_.texture);
        if (!ok) {
            DropKept();
            return;
        }
    }
}
void RenderContext::Note(const Command& c, double ms) {
    CommandCost cost;
    cost.ms = std::fabs(ms);
    switch (c.kind) {
    case Command::Kind::Clear:
        (ms < 0 ? stats_.keptMs : stats_.fillMs) += cost.ms;
        cost.kind = ms < 0 ? 'k' : 'x';
        cost.w = outputW_;
        cost.h = outputH_;
        break;
    case Command::Kind::Fill:
        stats_.fillMs += cost.ms;
        cost.kind = 'f';
        cost.w = c.rect.w;
        cost.h = c.rect.h;
        cost.alpha = c.color.a;
        break;
    case Command::Kind::Copy:
        stats_.copyMs += cost.ms;
        cost.kind = 'c';
        cost.w = c.rect.w;
        cost.h = c.rect.h;
        cost.alpha = c.color.a;
        break;
    case Command::Kind::Clip:
        return;
    case Command::Kind::Geometry: {
        stats_.geometryMs += cost.ms;
        cost.kind = 'g';
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (int i = 0; i < c.vertexCount; ++i) {
            const SDL_FPoint p = recordedVertices_[std::size_t(c.firstVertex + i)].position;
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        cost.w = static_cast<int>(x1 - x0);
        cost.h = static_cast<int>(y1 - y0);
        cost.triangles = c.indexCount / 3;
        break;
    }
    }
    if (c.texture)
        SDL_QueryTexture(c.texture, nullptr, nullptr, &cost.textureW, &cost.textureH);
    CommandCost* slot =
        std::min_element(std::begin(stats_.costliest), std::end(stats_.costliest),
                         [](const CommandCost& a, const CommandCost& b) { return a.ms < b.ms; });
    if (cost.ms > slot->ms)
        *slot = cost;
}

// The kept frame copied over the whole output; on the software renderer row by row into its pixels
// (SDL's own opaque blit streams past the cache, and the frame is drawn over at once).
void RenderContext::CopyKept() {
    void* pixels = nullptr;
    int pitch = 0;
    if (out_ && SDL_LockTexture(kept_.texture, nullptr, &pixels, &pitch) == 0) {
        SDL_RenderFlush(target_);
        for (int y = 0; y < out_.h; ++y)
            std::memcpy(reinterpret_cast<Uint8*>(out_.pixels) + std::ptrdiff_t(y) * out_.pitch,
                        static_cast<const Uint8*>(pixels) + std::ptrdiff_t(y) * pitch, std::size_t(out_.w) * 4u);
        SDL_UnlockTexture(kept_.texture);
        return;
    }
    SDL_RenderCopy(target_, kept_.texture, nullptr, nullptr);
}

// The output's pixels inside r (inside the output) into pixels (RGB888, pitch bytes a row).
bool RenderContext::ReadOutput(const SDL_Rect& r, void* pixels, int pitch) {
    if (!out_)
        return SDL_RenderReadPixels(target_, &r, SDL_PIXELFORMAT_RGB888, pixels, pitch) == 0;
    SDL_RenderFlush(target_);
    for (int y = 0; y < r.h; ++y)
        std::memcpy(static_cast<Uint8*>(pixels) + std::ptrdiff_t(y) * pitch,
                    reinterpret_cast<const Uint8*>(out_.pixels) + std::ptrdiff_t(r.y + y) * out_.pitch + std::ptrdiff_t(r.x) * 4,
                    std::size_t(r.w) * 4u);
    return true;
}

bool RenderContext::Keep(std::size_t commands) {
    if (kept_.texture && (kept_.w != outputW_ || kept_.h != outputH_))
        DropKept();
    if (!kept_.texture) {
        kept_.texture = SDL_CreateTexture(target_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                          outputW_, outputH_);
        if (!kept_.texture)
            return false;
        SDL_SetTextureBlendMode(kept_.texture, SDL_BLENDMODE_NONE);
        kept_.w = outputW_;
        kept_.h = outputH_;
        kept_.bytes = std::size_t(outputW_) * std::size_t(outputH_) * 4u;
    }
    void* pixels = nullptr;
    int pitch = 0;
    kept_.commands = 0;
    if (SDL_LockTexture(kept_.texture, nullptr, &pixels, &pitch) != 0)
        return false;
    const bool ok = ReadOutput({0, 0, outputW_, outputH_}, pixels, pitch);
    SDL_UnlockTexture(kept_.texture);
    if (!ok)
        return false;
    kept_.commands = commands;
    kept_.hash = prefixHash_[commands];
    kept_.whole = commands == commands_.size();
    Record(keptDrawn_);
    keptDrawn_.drawn.resize(commands);
    return true;
}

void RenderContext::DropKept() {
    if (kept_.texture)
        SDL_DestroyTexture(kept_.texture);
    kept_ = {};
    outputHoldsKept_ = false;
    keptDrawn_.clear();
}

template <class Cache>
bool RenderContext::Evict(Cache& cache, std::size_t& bytes, std::size_t budget, std::uint64_t maxIdle) {
    bool freed = false;
    auto drop = [&](auto it) {
        if (it->second.texture) {
            freed_.push_back(it->second.texture);
            SDL_DestroyTexture(it->second.texture);
        }
        bytes -= it->second.bytes;
        churnBytes_ += it->second.bytes;
        freed = true;
        return cache.erase(it);
    };
    if (frame_ % 60 == 0)
        for (auto it = cache.begin(); it != cache.end();)
            it = frame_ - it->second.lastFrame > maxIdle ? drop(it) : std::next(it);
    if (bytes <= budget)
        return freed;
    // Oldest first; what this frame drew stays (the budget may be exceeded for one busy frame).
    std::vector<std::pair<std::uint64_t, typename Cache::iterator>> order;
    for (auto it = cache.begin(); it != cache.end(); ++it)
        if (it->second.lastFrame < frame_)
            order.emplace_back(it->second.lastFrame, it);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [last, it] : order) {
        if (bytes <= budget)
            break;
        drop(it);
    }
    return freed;
}

SDL_Color RenderContext::ToSdl(Color c, float alphaScale) const {
    auto byte = [](float v) { return static_cast<Uint8>(Clamp01(v) * 255.f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha_ * alphaScale)};
}

void RenderContext::Use(SDL_Texture* texture) {
    if (texture != batchTexture_)
        Flush();
    batchTexture_ = texture;
}

void RenderContext::Flush() {
    if (!indices_.empty() && !ClippedAway()) {
        for (SDL_Vertex& v : vertices_)
            v.position = {Snap(v.position.x), Snap(v.position.y)};
        Command c;
        c.kind = Command::Kind::Geometry;
        c.texture = batchTexture_;
        c.vertexCount = static_cast<int>(vertices_.size());
        c.indexCount = static_cast<int>(indices_.size());
        Emit(c, vertices_.data(), indices_.data());
        ++stats_.drawCalls;
        ++stats_.geometries;
        stats_.vertices += static_cast<int>(vertices_.size());
        stats_.triangles += static_cast<int>(indices_.size() / 3);
    }
    vertices_.clear();
    indices_.clear();
}

bool RenderContext::Outline(const Affine2& m, const std::vector<Vec2>& points) {
    outline_.clear();
    for (Vec2 p : points) {
        Vec2 q = m.Apply(p);
        if (outline_.empty() || Vec2::Distance(q, outline_.back()) > 0.01f)
            outline_.push_back(q);
    }
    while (outline_.size() > 1 && Vec2::Distance(outline_.front(), outline_.back()) <= 0.01f)
        outline_.pop_back();
    const std::size_t n = outline_.size();
    if (n < 3)
        return false;
    float area = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 a = outline_[i], b = outline_[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    if (std::fabs(area) < 1e-4f)
        return false;
    const float sign = area > 0 ? 1.f : -1.f;
    orientation_ = sign;
    auto edgeNormal = [&](std::size_t i) {
        Vec2 d = outline_[(i + 1) % n] - outline_[i];
        float len = d.Length();
        return Vec2{d.y, -d.x} * (sign / len);
    };
    offsets_.resize(n);
    Vec2 prev = edgeNormal(n - 1);
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 next = edgeNormal(i);
        Vec2 sum = prev + next;
        float len = sum.Length();
        Vec2 dir = len > 1e-4f ? sum / len : next;
        float cosHalf = dir.x * next.x + dir.y * next.y;
        offsets_[i] = dir / std::max(cosHalf, 0.35f);
        prev = next;
    }
    return true;
}

bool RenderContext::OutlineIsConvex() const {
    const std::size_t n = outline_.size();
    float sign = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 a = outline_[i], b = outline_[(i + 1) % n], c = outline_[(i + 2) % n];
        float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (std::fabs(cross) < 1e-3f)
            continue;
        if (sign == 0)
            sign = cross;
        else if ((cross > 0) != (sign > 0))
            return false;
    }
    return true;
}

void RenderContext::FillPolygon(const Affine2& m, const std::vector<Vec2>& points, Vec2 centre,
                                const Gradient& fill, float feather, float outlineWidth, Color outlineColor) {
    if (!Outline(m, points))
        return;
    Use(nullptr);
    // Colours follow local y, so map output points back to local space for the gradient.
    const bool ramp = !(fill.bottom == fill.top);
    const Affine2 inv = ramp ? m.Inverse() : Affine2{};
    auto colorAt = [&](Vec2 out, float alphaScale) {
        Color c = ramp ? fill.At(inv.Apply(out).y) : fill.bottom;
        return ToSdl(c, alphaScale);
    };
    // Every piece (edge ring, outline band, interior) is built on the same snapped vertices, so each
    // pixel is covered by exactly one triangle: with translucent colours an overlap would show as a
    // brighter line and a gap as a darker one. The outline band replaces the fill under it rather than
    // lying on top, and cross-fades into the fill over the inner feather.
    const int n = static_cast<int>(outline_.size());
    const int base = static_cast<int>(vertices_.size());
    const float half = feather * 0.5f;
    const bool outlined = outlineWidth > 0 && outlineColor.a > 0;
    const float inset = std::max(outlineWidth, feather);
    const SDL_Color line = ToSdl(outlineColor, 1.f);
    // Positions snap to whole pixels, which would bend the edge by up to half a pixel; the alpha of the
    // edge ring is taken from where its vertices actually land instead, measured from each edge's own
    // line (every edge gets its own copies of its four ring vertices, so corners do not blur it).
    const int rings = outlined ? 3 : 1;
    auto at = [&](int i, float d) {
        Vec2 p = outline_[i] + offsets_[i] * d;
        return Vec2{Snap(p.x), Snap(p.y)};
    };
    for (int i = 0; i < n; ++i) {
        if (outlined) {
            const Vec2 in = at(i, -half), bandIn = at(i, -inset + half), fillIn = at(i, -inset - half);
            vertices_.push_back({{in.x, in.y}, line, {0, 0}});
            vertices_.push_back({{bandIn.x, bandIn.y}, line, {0, 0}});
            vertices_.push_back({{fillIn.x, fillIn.y}, colorAt(fillIn, 1.f), {0, 0}});
        } else {
            const Vec2 in = at(i, -half);
            vertices_.push_back({{in.x, in.y}, colorAt(in, 1.f), {0, 0}});
        }
    }
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        for (int r = 0; r + 1 < rings; ++r) {
            int a = base + rings * i + r, b = a + 1, c = base + rings * j + r, d = c + 1;
            indices_.insert(indices_.end(), {a, b, d, a, d, c});
        }
    }
    // Along a horizontal or vertical edge a one-pixel ring holds one pixel centre between a snapped
    // outer and inner vertex, halfway: giving both the coverage there is exact wherever the edge falls.
    // Slanted and soft edges ramp from vertex to vertex.
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const Vec2 e = outline_[j] - outline_[i];
        const Vec2 normal = Vec2{e.y, -e.x} * (orientation_ / std::max(e.Length(), 1e-6f));
        const bool thin =
            feather <= 1.5f * FEATHER && std::min(std::fabs(normal.x), std::fabs(normal.y)) < 1e-3f;
        auto alpha = [&](Vec2 p) {
            Vec2 v = p - outline_[i];
            return Clamp01(0.5f - (v.x * normal.x + v.y * normal.y) / std::max(feather, 1e-3f));
        };
        const int q = static_cast<int>(vertices_.size());
        for (int k : {i, j}) {
            const Vec2 out = at(k, half), in = at(k, -half);
            const float outAlpha = thin ? alpha((out + in) * 0.5f) : alpha(out);
            const float inAlpha = thin ? outAlpha : alpha(in);
            if (outlined) {
                vertices_.push_back({{out.x, out.y}, ToSdl(outlineColor, outAlpha), {0, 0}});
                vertices_.push_back({{in.x, in.y}, ToSdl(outlineColor, inAlpha), {0, 0}});
            } else {
                vertices_.push_back({{out.x, out.y}, colorAt(out, outAlpha), {0, 0}});
                vertices_.push_back({{in.x, in.y}, colorAt(in, inAlpha), {0, 0}});
            }
        }
        indices_.insert(indices_.end(), {q, q + 1, q + 3, q, q + 3, q + 2});
    }
    const int first = base + rings - 1; // the innermost ring: vertices first, first + rings, …

    // The software rasteriser walks each triangle's bounding box, so long thin fan triangles cost many
    // times their area. Convex shapes are cut across instead, from the top down; a piece with vertical
    // sides is a rectangle, and an opaque one goes out as a plain rectangle fill (several times faster
    // than blended triangles). Gradients on rectangles become bands of one colour.
    if (OutlineIsConvex()) {
        FillConvex(first, rings, n, ramp, [&](Vec2 p) { return colorAt(p, 1.f); });
        return;
    }
    const int c = static_cast<int>(vertices_.size());
    Vec2 cp = m.Apply(centre);
    cp = {Snap(cp.x), Snap(cp.y)};
    vertices_.push_back({{cp.x, cp.y}, colorAt(cp, 1.f), {0, 0}});
    for (int i = 0; i < n; ++i)
        indices_.insert(indices_.end(), {c, first + rings * i, first + rings * ((i + 1) % n)});
}

void RenderContext::SolidRect(float x0, float y0, float x1, float y1, SDL_Color c) {
    // Covers the pixels whose centres lie in [x0, x1) x [y0, y1), as the triangles beside it do.
    int ix0 = static_cast<int>(Snap(x0)), ix1 = static_cast<int>(Snap(x1));
    int iy0 = static_cast<int>(Snap(y0)), iy1 = static_cast<int>(Snap(y1));
    if (ix1 <= ix0 || iy1 <= iy0 || c.a == 0)
        return;
    // A rectangle fill, blended when translucent: the software renderer fills it in place, where two
    // blended triangles would each fill and blit a temporary surface of their bounding box.
    Flush();
    if (ClippedAway())
        return;
    Command cmd;
    cmd.kind = Command::Kind::Fill;
    cmd.rect = {ix0, iy0, ix1 - ix0, iy1 - iy0};
    // Only the part inside the clip is filled (and walked).
    if (!clips_.empty() && !SDL_IntersectRect(&cmd.rect, &clips_.back(), &cmd.rect))
        return;
    cmd.color = c;
    Emit(cmd);
    ++stats_.drawCalls;
    ++stats_.fills;
}

void RenderContext::FillConvex(int first, int stride, int n, bool ramp,
                               const std::function<SDL_Color(Vec2)>& colorAt) {
    auto index = [&](int i) { return first + stride * (((i % n) + n) % n); };
    auto pos = [&](int i) {
        SDL_FPoint p = vertices_[static_cast<std::size_t>(index(i))].position;
        return Vec2{p.x, p.y};
    };
    int top = 0, bottom = 0;
    for (int i = 1; i < n; ++i) {
        if (pos(i).y < pos(top).y)
            top = i;
        if (pos(i).y > pos(bottom).y)
            bottom = i;
    }
    // Two chains from the top vertex to the bottom one, each monotone in y, zipped together by height:
    // every triangle uses only outline vertices, so its edges are exactly the edge ring's.
    // Rectangle pieces go out after the triangles: an opaque one is drawn at once as a plain fill, which
    // flushes the pending geometry, and the triangles still to come index vertices of this outline.
    struct Piece {
        float x0, y0, x1, y1;
        SDL_Color color;
    };
    std::vector<Piece> rects;
    int a = top, b = top; // current vertex of the forward and of the backward chain
    auto done = [&](int v) { return ((v % n) + n) % n == bottom; };
    auto triangle = [&](int i, int j, int k) {
        int ii = index(i), jj = index(j), kk = index(k);
        if (ii != jj && jj != kk && ii != kk)
            indices_.insert(indices_.end(), {ii, jj, kk});
    };
    while (!done(a) || !done(b)) {
        const bool canA = !done(a), canB = !done(b);
        Vec2 pa = pos(a), pb = pos(b);
        if (canA && canB) {
            Vec2 na = pos(a + 1), nb = pos(b - 1);
            // Both sides vertical over the same rows: a rectangle.
            if (pa.y == pb.y && na.y == nb.y && pa.x == na.x && pb.x == nb.x && na.y > pa.y) {
                const float x0 = std::min(pa.x, pb.x), x1 = std::max(pa.x, pb.x);
                if (!ramp) {
                    rects.push_back({x0, pa.y, x1, na.y, colorAt({x0, pa.y})});
                } else {
                    // Bands of one colour, one per change of colour along the rows.
                    float bandTop = pa.y;
                    SDL_Color current = colorAt({x0, pa.y + 0.5f});
                    for (float y = pa.y + 1.f; y < na.y; y += 1.f) {
                        SDL_Color c = colorAt({x0, y + 0.5f});
                        if (c.r != current.r || c.g != current.g || c.b != current.b || c.a != current.a) {
                            rects.push_back({x0, bandTop, x1, y, current});
                            bandTop = y;
                            current = c;
                        }
                    }
                    rects.push_back({x0, bandTop, x1, na.y, current});
                }
                ++a;
                --b;
                continue;
            }
            if (na.y <= nb.y) {
                triangle(a, a + 1, b);
                ++a;
            } else {
                triangle(b, b - 1, a);
                --b;
            }
        } else if (canA) {
            triangle(a, a + 1, b);
            ++a;
        } else {
            triangle(b, b - 1, a);
            --b;
        }
    }
    for (const Piece& r : rects)
        SolidRect(r.x0, r.y0, r.x1, r.y1, r.color);
}

void RenderContext::StrokePolygon(const Affine2& m, const std::vector<Vec2>& points, float width,
                                  Color color) {
    if (width <= 0 || !Outline(m, points))
        return;
    Use(nullptr);
    const int n = static_cast<int>(outline_.size());
    const int base = static_cast<int>(vertices_.size());
    const float half = FEATHER * 0.5f;
    const float inner = -std::max(width, FEATHER);
    const float ring[4] = {half, -half, inner + half, inner - half};
    const SDL_Color solid = ToSdl(color, 1.f), clear = ToSdl(color, 0.f);
    for (int i = 0; i < n; ++i)
        for (int r = 0; r < 4; ++r) {
            Vec2 p = outline_[i] + offsets_[i] * ring[r];
            vertices_.push_back({{p.x, p.y}, (r == 0 || r == 3) ? clear : solid, {0, 0}});
        }
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        for (int r = 0; r < 3; ++r) {
            int a = base + 4 * i + r, b = a + 1, c = base + 4 * j + r, d = c + 1;
            indices_.insert(indices_.end(), {a, b, d, a, d, c});
        }
    }
}

void RenderContext::FillPolygonTextured(const Affine2& m, const std::vector<Vec2>& points, Vec2 centre,
                                        SDL_Texture* texture, const Rect& uvRect, Color tint) {
    if (points.size() < 3 || uvRect.w <= 0 || uvRect.h <= 0)
        return;
    Use(texture);
    const SDL_Color col = ToSdl(tint);
    auto uv = [&](Vec2 p) {
        return SDL_FPoint{(p.x - uvRect.x) / uvRect.w, 1.f - (p.y - uvRect.y) / uvRect.h};
    };
    const int n = static_cast<int>(points.size());
    const Vec2 c = m.Apply(centre);
    double largest = 0;
    for (int i = 0; i < n; ++i)
        largest = std::max(largest, TriangleArea(c, m.Apply(points[i]), m.Apply(points[(i + 1) % n])));
    const int k = TexturedSplits(largest, texture);
    if (k == 1) {
        const int base = static_cast<int>(vertices_.size());
        vertices_.push_back({{c.x, c.y}, col, uv(centre)});
        for (Vec2 p : points) {
            Vec2 q = m.Apply(p);
            vertices_.push_back({{q.x, q.y}, col, uv(p)});
        }
        for (int i = 0; i < n; ++i)
            indices_.insert(indices_.end(), {base, base + 1 + i, base + 1 + (i + 1) % n});
        return;
    }
    // Each fan triangle (centre, a, b) as k x k smaller ones on its barycentric grid. A point of an edge
    // the centre shares with the next triangle comes out of the same sum there, so they meet exactly.
    for (int i = 0; i < n; ++i) {
        const Vec2 a = points[i], b = points[(i + 1) % n];
        const Vec2 da = a - centre, db = b - centre;
        const int base = static_cast<int>(vertices_.size());
        auto at = [&](int s, int t) { // s steps towards a, t towards b, s + t <= k
            return base + t * (k + 1) - t * (t - 1) / 2 + s;
        };
        for (int t = 0; t <= k; ++t)
            for (int s = 0; s + t <= k; ++s) {
                const Vec2 p = centre + da * (float(s) / float(k)) + db * (float(t) / float(k));
                const Vec2 q = m.Apply(p);
                vertices_.push_back({{q.x, q.y}, col, uv(p)});
            }
        for (int t = 0; t < k; ++t)
            for (int s = 0; s + t < k; ++s) {
                indices_.insert(indices_.end(), {at(s, t), at(s + 1, t), at(s, t + 1)});
                if (s + t + 1 < k)
                    indices_.insert(indices_.end(), {at(s + 1, t), at(s + 1, t + 1), at(s, t + 1)});
            }
    }
}

void RenderContext::DrawTexture(SDL_Texture* texture, const Affine2& m, const Rect& local, Color tint) {
    if (!texture)
        return;
    const SDL_Color col = ToSdl(tint);
    if (col.a == 0)
        return;
    Vec2 p[4] = {m.Apply({local.x, local.y}), m.Apply({local.XMax(), local.y}),
                 m.Apply({local.XMax(), local.YMax()}), m.Apply({local.x, local.YMax()})};
    if (std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f && m.a > 0 && m.d < 0) {
        // Unrotated: a plain copy (the software renderer blits it; geometry would go triangle by
        // triangle). The origin snaps to a whole pixel, so a texture at output size maps texel to pixel.
        float w = std::round(p[1].x - p[0].x), h = std::round(p[0].y - p[3].y);
        SDL_Rect dst{static_cast<int>(std::round(p[3].x)), static_cast<int>(std::round(p[3].y)),
                     static_cast<int>(w), static_cast<int>(h)};
        if (dst.w <= 0 || dst.h <= 0)
            return;
        Flush();
        if (ClippedAway())
            return;
        CopyPart(texture, {}, dst, col);
        return;
    }
    Use(texture);
    // Turned or mirrored: textured triangles, as a grid of k x k cells when the quad is large for its
    // texture (one cell is the quad's two triangles).
    const int k = TexturedSplits(TriangleArea(p[0], p[1], p[3]), texture);
    const int base = static_cast<int>(vertices_.size());
    for (int j = 0; j <= k; ++j)
        for (int i = 0; i <= k; ++i) {
            const float s = i == k ? 1.f : float(i) / float(k), t = j == k ? 1.f : float(j) / float(k);
            const Vec2 q = i == 0 && j == 0 ? p[0]
                           : i == k && j == 0 ? p[1]
                           : i == k && j == k ? p[2]
                           : i == 0 && j == k ? p[3]
                                              : m.Apply({local.x + local.w * s, local.y + local.h * t});
            vertices_.push_back({{q.x, q.y}, col, {s, 1.f - t}});
        }
    for (int j = 0; j < k; ++j)
        for (int i = 0; i < k; ++i) {
            const int a = base + j * (k + 1) + i, b = a + 1, c = a + k + 2, d = a + k + 1;
            indices_.insert(indices_.end(), {a, b, c, a, c, d});
        }
}

namespace {
// The columns at each side of a rounded rectangle's raster tw pixels wide that differ from its
// middle: every column from there to its mirror image is the same, because between the corners the
// distance to the edge depends on the row alone, or the pixel is a pixel and more inside the edge ramp
// and the outline and so the row's full fill. tw / 2 rounded up when there is no such middle (an
// ellipse, a shape narrower than its corners).
int SideColumns(const RenderContext::ShapeSpec& spec, int tw) {
    const int half = (tw + 1) / 2;
    if (spec.ellipse)
        return half;
    const float hx = spec.width * 0.5f, hy = spec.height * 0.5f;
    const float r = std::clamp(spec.radius, 0.f, std::min(hx, hy));
    const float inset = spec.soft * 0.5f + (spec.baked ? spec.outline : 0.f) + 1.f;
    const float reach = hx - std::max(r, inset);
    if (reach <= 0.f)
        return half;
    // A column more than the exact bound, so rounding never takes a corner's column for the middle.
    const int side = static_cast<int>(std::ceil(tw * 0.5f - reach - 0.5f)) + 1;
    return std::clamp(side, 0, half);
}
// The raster's margin around the shape: room for the outer half of the edge ramp.
float ShapeMargin(const RenderContext::ShapeSpec& spec) {
    return std::ceil(spec.soft * 0.5f) + 1.f;
}
} // namespace

std::string RenderContext::ShapeCacheReport(std::size_t count) const {
    std::vector<std::pair<std::size_t, std::string>> rows;
    for (const auto& [key, e] : shapeCache_)
        rows.emplace_back(e.bytes, std::to_string(e.w) + "x" + std::to_string(e.h) + " tex_w " +
                                       std::to_string(e.strip > 0 ? 2 * e.side + e.strip : e.w) + " " +
                                       std::to_string(e.bytes >> 10) + "kB " + (key.ellipse ? "ellipse" : "rect") +
                                       " idle " + std::to_string(frame_ - e.lastFrame));
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::string out = std::to_string(rows.size()) + " shapes:";
    for (std::size_t i = 0; i < std::min(count, rows.size()); ++i)
        out += " [" + rows[i].second + "]";
    return out;
}

RenderContext::ShapeLayout RenderContext::LayOutShape(const ShapeSpec& spec, bool slice) {
    ShapeLayout l;
    const float margin = ShapeMargin(spec);
    l.tw = static_cast<int>(std::ceil(spec.width + 2 * margin));
    l.th = static_cast<int>(std::ceil(spec.height + 2 * margin));
    // Columns [side, tw - side) are all alike: with room for a strip and more, only the sides and a strip
    // of the middle are kept.
    // (Not asked for the strip, every column is worked out as it was before there was one: what tests
    // compare the strip with.)
    const int half = (l.tw + 1) / 2;
    l.side = slice ? SideColumns(spec, l.tw) : half;
    const bool sliced = slice && l.tw - 2 * l.side >= 2 * SHAPE_STRIP;
    l.strip = sliced ? SHAPE_STRIP : 0;
    l.texW = sliced ? 2 * l.side + SHAPE_STRIP : l.tw;
    return l;
}

bool RenderContext::BeginShapeRaster(const ShapeLayout& l, ShapeRaster& out) const {
    out = {};
    // On the software renderer a texture is a surface: the pixels are written straight into it.
    if (software_) {
        out.texture = SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, l.texW, l.th);
        if (!out.texture)
            return false;
        if (SDL_LockTexture(out.texture, nullptr, &out.pixels, &out.pitch) != 0) {
            SDL_DestroyTexture(out.texture);
            out.texture = nullptr;
            return false;
        }
        return true;
    }
    out.surface = SDL_CreateRGBSurfaceWithFormat(0, l.texW, l.th, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out.surface)
        return false;
    SDL_LockSurface(out.surface);
    out.pixels = out.surface->pixels;
    out.pitch = out.surface->pitch;
    return true;
}

SDL_Texture* RenderContext::FinishShapeRaster(ShapeRaster& r) const {
    SDL_Texture* tex = r.texture;
    if (r.surface) {
        SDL_UnlockSurface(r.surface);
        tex = pixel::CreateTexture(target_, r.surface);
        SDL_FreeSurface(r.surface);
    } else if (tex) {
        SDL_UnlockTexture(tex);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    r = {};
    return tex;
}

void RenderContext::DropShapeRaster(ShapeRaster& r) {
    if (r.surface)
        SDL_FreeSurface(r.surface);
    if (r.texture)
        SDL_DestroyTexture(r.texture);
    r = {};
}

void RenderContext::FillShapePixels(const ShapeSpec& spec, const ShapeLayout& l, void* pixels, int pitch) {
    const int tw = l.tw, th = l.th, side = l.side, texW = l.texW;
    const int half = (tw + 1) / 2;
    const float hx = spec.width * 0.5f, hy = spec.height * 0.5f;
    const float r = std::clamp(spec.radius, 0.f, std::min(hx, hy));
    const float cx = tw * 0.5f, cy = th * 0.5f;
    auto distance = [&](float px, float py) {
        if (spec.ellipse) {
            // Distance to an ellipse, close enough near the edge: k0 (k0 - 1) / k1.
            float ex = std::max(hx, 1e-3f), ey = std::max(hy, 1e-3f);
            float k0 = std::sqrt((px * px) / (ex * ex) + (py * py) / (ey * ey));
            float k1 = std::sqrt((px * px) / (ex * ex * ex * ex) + (py * py) / (ey * ey * ey * ey));
            return k1 > 1e-6f ? k0 * (k0 - 1.f) / k1 : -std::min(ex, ey);
        }
        float qx = std::fabs(px) - (hx - r), qy = std::fabs(py) - (hy - r);
        float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
    };
    auto coverage = [&](float d) {
        float t = Clamp01(0.5f - d / std::max(spec.soft, 1e-3f));
        return spec.soft > FEATHER * 1.5f ? t * t * (3.f - 2.f * t) : t;
    };
    // How far inside the edge every pixel is fully the fill (the edge ramp, the outline, a pixel more).
    const float inset = spec.soft * 0.5f + (spec.baked ? spec.outline : 0.f) + 1.f;
    for (int y = 0; y < th; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + std::ptrdiff_t(y) * pitch);
        const float py = cy - (y + 0.5f); // y up inside the shape
        const Color fill =
            spec.baked ? Color::Lerp(spec.bottom, spec.top, Clamp01((py + hy) / std::max(spec.height, 1e-3f)))
                       : Color::White();
        // Both shapes are mirror images about the vertical axis: px of column x is exactly minus that
        // of column tw - 1 - x, so the right half is the left half mirrored.
        auto pixelAt = [&](int x) {
            const float px = (x + 0.5f) - cx;
            const float d = distance(px, py);
            float cov = coverage(d);
            float red = fill.r, green = fill.g, blue = fill.b, alpha = cov * fill.a;
            if (spec.baked && spec.outline > 0 && cov > 0) {
                float inner = coverage(d + spec.outline);
                float fa = fill.a * inner, oa = spec.outlineColor.a * (cov - inner);
                alpha = fa + oa;
                if (alpha > 1e-6f) {
                    red = (fill.r * fa + spec.outlineColor.r * oa) / alpha;
                    green = (fill.g * fa + spec.outlineColor.g * oa) / alpha;
                    blue = (fill.b * fa + spec.outlineColor.b * oa) / alpha;
                }
            }
            // Rounded to the nearest byte (lround per channel was a tenth of the first frame).
            auto byte = [](float v) { return static_cast<Uint32>(Clamp01(v) * 255.f + 0.5f); };
            return (byte(alpha) << 24) | (byte(red) << 16) | (byte(green) << 8) | byte(blue);
        };
        // Past the side columns every pixel of the row is the same; between the corners of a rounded
        // rectangle so are the columns a pixel and more inside the edge ramp and the outline: one pixel
        // worked out and copied across.
        int inside = side;
        if (!spec.ellipse && std::fabs(py) <= hy - std::max(r, inset) && hx - inset > 0.f)
            inside = std::min(inside, std::max(0, static_cast<int>(std::ceil(cx - (hx - inset) - 0.5f))));
        for (int x = 0; x < std::min(inside, half); ++x)
            row[x] = row[texW - 1 - x] = pixelAt(x);
        if (inside < half) {
            const Uint32 p = pixelAt(inside);
            std::fill(row + inside, row + (texW - inside), p);
        }
    }
}

SDL_Texture* RenderContext::RasteriseShape(const ShapeSpec& spec, int* width, int* height, int* sideOut,
                                           int* stripOut) {
    const ShapeLayout l = LayOutShape(spec, sideOut && stripOut);
    *width = l.tw;
    *height = l.th;
    if (sideOut)
        *sideOut = l.strip > 0 ? l.side : 0;
    if (stripOut)
        *stripOut = l.strip;
    ShapeRaster raster;
    if (!BeginShapeRaster(l, raster))
        return nullptr;
    FillShapePixels(spec, l, raster.pixels, raster.pitch);
    return FinishShapeRaster(raster);
}

namespace {
constexpr float ANIMATED_MIN_SIZE = 32.f;
// The drawn sizes an animating shape takes from its raster at rest, as a part of that size.
constexpr float REST_MIN_SCALE = 0.25f, REST_MAX_SCALE = 1.5f;

// Rounded up to one of four steps per doubling.
float QuantiseUp(float v) {
    if (!(v > 0.f))
        return 0.f;
    const float step = std::exp2(std::floor(std::log2(v)) - 2.f);
    return std::ceil(v / step) * step;
}
} // namespace

RenderContext::ShapeKey RenderContext::ShapeKeyOf(ShapeSpec& spec, Color& tint, bool quantise, float* sx,
                                                   float* sy) {
    if (!spec.baked) {
        spec.baked = true;
        spec.top = spec.bottom = tint;
        spec.outline = 0;
        tint = Color::White();
    }
    // The texture's size and how much it is scaled by when drawn (1 unless the size animates).
    *sx = *sy = 1.f;
    // Small shapes are cheap to rasterise exactly (and a sliver scaled up would need a huge edge ramp).
    if (quantise && spec.animating && spec.width >= ANIMATED_MIN_SIZE && spec.height >= ANIMATED_MIN_SIZE) {
        const float qw = QuantiseUp(spec.width), qh = QuantiseUp(spec.height);
        *sx = spec.width / qw;
        *sy = spec.height / qh;
        // The corner radius follows the size, quantised too so that every frame of the tween finds its
        // raster; edge and outline widths stay (drawn up to a quarter thinner while moving).
        spec.width = qw;
        spec.height = qh;
        spec.radius = QuantiseUp(spec.radius / std::min(*sx, *sy));
        // A soft edge (a shadow) widens with the size: quantised the same way, or every frame of the
        // tween would need a raster of its own.
        if (spec.soft > 1.5f * FEATHER)
            spec.soft = QuantiseUp(spec.soft / std::min(*sx, *sy));
    }
    ShapeKey key{spec.ellipse ? 1 : 0,
                 Quarter(spec.width),
                 Quarter(spec.height),
                 spec.ellipse ? 0 : Quarter(spec.radius),
                 Quarter(spec.soft),
                 spec.baked ? Quarter(spec.outline) : 0,
                 spec.baked ? Pack(spec.top) : 0u,
                 spec.baked ? Pack(spec.bottom) : 0u,
                 spec.baked && spec.outline > 0 ? Pack(spec.outlineColor) : 0u};
    return key;
}

RenderContext::ShapeSpec RenderContext::ExactShape(const ShapeSpec& spec, const ShapeKey& key) {
    ShapeSpec exact = spec;
    exact.width = key.w / 4.f;
    exact.height = key.h / 4.f;
    return exact;
}

RenderContext::ShapeTexture& RenderContext::ShapeEntry(ShapeSpec& spec, Color& tint, bool quantise, float* sx,
                                                       float* sy) {
    const ShapeKey key = ShapeKeyOf(spec, tint, quantise, sx, sy);
    auto it = shapeCache_.find(key);
    if (it == shapeCache_.end()) {
        ShapeTexture e;
        if (!TakePreparedShape(key, e))
            e.texture = RasteriseShape(ExactShape(spec, key), &e.w, &e.h, slice_ ? &e.side : nullptr,
                                       slice_ ? &e.strip : nullptr);
        const int texW = e.strip > 0 ? 2 * e.side + e.strip : e.w;
        e.bytes = e.texture ? std::size_t(texW) * std::size_t(e.h) * 4u : 0u;
        churnBytes_ += software_ ? e.bytes : 2u * e.bytes; // elsewhere its surface came and went
        shapeBytes_ += e.bytes;
        ++stats_.shapeRenders;
        it = shapeCache_.emplace(key, e).first;
    }
    it->second.lastFrame = frame_;
    return it->second;
}

void RenderContext::PrepareShape(const ShapeSpec& given, Color tint) {
    ShapeSpec spec = given;
    spec.animating = false;
    float sx = 1.f, sy = 1.f;
    const ShapeKey key = ShapeKeyOf(spec, tint, true, &sx, &sy);
    if (!prepare_ || !workers_.empty() || shapeCache_.count(key) || preparedByKey_.count(key))
        return; // the workers have started (or it is made already)
    auto job = std::make_unique<PreparedShape>();
    job->spec = ExactShape(spec, key);
    job->layout = LayOutShape(job->spec, slice_);
    // The texture is made here, on the drawing thread: a worker only writes the pixels it was handed.
    if (!BeginShapeRaster(job->layout, job->raster))
        return;
    preparedByKey_.emplace(key, job.get());
    prepared_.push_back(std::move(job));
}

void RenderContext::StartPreparedShapes() {
    if (prepared_.empty() || !workers_.empty())
        return;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t count =
        std::min<std::size_t>({SHAPE_WORKERS, cores > 1 ? cores - 1 : 1, (prepared_.size() + 1) / 2});
    for (std::size_t i = 0; i < count; ++i)
        workers_.push_back(std::async(std::launch::async, [this] {
            while (PreparedShape* job = ClaimPreparedShape())
                RunPreparedShape(*job);
        }));
}

RenderContext::PreparedShape* RenderContext::ClaimPreparedShape() {
    std::lock_guard<std::mutex> lock(preparedMutex_);
    while (nextPrepared_ < prepared_.size()) {
        PreparedShape* job = prepared_[nextPrepared_++].get();
        if (job->state == PreparedShape::WAITING) {
            job->state = PreparedShape::WORKING;
            return job;
        }
    }
    return nullptr;
}

void RenderContext::RunPreparedShape(PreparedShape& job) {
    // Pixels only: the shape's description, the layout and the locked memory are the job's own, no SDL
    // call is made.
    FillShapePixels(job.spec, job.layout, job.raster.pixels, job.raster.pitch);
    {
        std::lock_guard<std::mutex> lock(preparedMutex_);
        job.state = PreparedShape::DONE;
    }
    preparedDone_.notify_all();
}

bool RenderContext::TakePreparedShape(const ShapeKey& key, ShapeTexture& e) {
    auto it = preparedByKey_.find(key);
    if (it == preparedByKey_.end())
        return false;
    PreparedShape& job = *it->second;
    preparedByKey_.erase(it);
    bool mine = false;
    {
        std::unique_lock<std::mutex> lock(preparedMutex_);
        if (job.state == PreparedShape::WAITING) {
            job.state = PreparedShape::WORKING; // not started: made here rather than waited for
            mine = true;
        } else {
            preparedDone_.wait(lock, [&] { return job.state == PreparedShape::DONE; });
        }
    }
    if (mine)
        RunPreparedShape(job);
    e.w = job.layout.tw;
    e.h = job.layout.th;
    e.side = job.layout.strip > 0 ? job.layout.side : 0;
    e.strip = job.layout.strip;
    e.texture = FinishShapeRaster(job.raster);
    ++stats_.shapesPrepared;
    return true;
}

void RenderContext::EndPreparedShapes() {
    if (prepared_.empty() && workers_.empty())
        return;
    for (auto& w : workers_)
        w.wait();
    workers_.clear();
    // What the frame did not draw after all (a layout that moved before its first draw) goes unused.
    for (auto& job : prepared_)
        DropShapeRaster(job->raster);
    prepared_.clear();
    preparedByKey_.clear();
    nextPrepared_ = 0;
}

void RenderContext::WarmShape(const ShapeSpec& given, Color tint) {
    ShapeSpec spec = given;
    spec.animating = false;
    if (warmed_ || frame_ <= WARM_SHAPE_AFTER_FRAMES || spec.width * spec.height > SHAPE_TEXTURE_MAX_AREA)
        return;
    const int made = stats_.shapeRenders;
    float sx = 1.f, sy = 1.f;
    ShapeEntry(spec, tint, false, &sx, &sy);
    warmed_ = stats_.shapeRenders != made;
    stats_.shapeRenders = made; // counted as the frame's drawing only when drawn
}

void RenderContext::DrawShape(const ShapeSpec& given, Vec2 centre, Color tint, const ShapeSpec* rest) {
    ShapeSpec spec = given;
    float sx = 1.f, sy = 1.f;
    bool fromRest = false;
    if (spec.animating && rest && rest->width >= ANIMATED_MIN_SIZE && rest->height >= ANIMATED_MIN_SIZE) {
        const float fx = spec.width / rest->width, fy = spec.height / rest->height;
        if (fx >= REST_MIN_SCALE && fy >= REST_MIN_SCALE && fx <= REST_MAX_SCALE && fy <= REST_MAX_SCALE) {
            spec = *rest;
            spec.animating = false;
            fromRest = true;
        }
    }
    float qx = 1.f, qy = 1.f;
    const ShapeTexture& e = ShapeEntry(spec, tint, !fromRest, &qx, &qy);
    if (fromRest) {
        sx = given.width / spec.width;
        sy = given.height / spec.height;
    } else {
        sx = qx;
        sy = qy;
    }
    if (!e.texture)
        return;
    const float w = static_cast<float>(e.w), h = static_cast<float>(e.h);
    // An output-pixel frame (y down) around the centre; DrawTexture snaps it to whole pixels.
    Affine2 frame{sx, 0, 0, -sy, std::round(centre.x - w * sx * 0.5f), std::round(centre.y + h * sy * 0.5f)};
    if (e.strip == 0) {
        DrawTexture(e.texture, frame, {0, 0, w, h}, tint);
        return;
    }
    // Its sides and, between them, the strip: repeated unscaled where the height is the raster's
    // (the software renderer blends an unscaled copy on its fast path), else stretched once.
    const SDL_Color col = ToSdl(tint);
    if (col.a == 0)
        return;
    const Vec2 p0 = frame.Apply({0, 0}), p1 = frame.Apply({w, 0}), p3 = frame.Apply({0, h});
    const SDL_Rect dst{static_cast<int>(std::round(p3.x)), static_cast<int>(std::round(p3.y)),
                       static_cast<int>(std::round(p1.x - p0.x)), static_cast<int>(std::round(p0.y - p3.y))};
    if (dst.w <= 0 || dst.h <= 0)
        return;
    Flush();
    if (ClippedAway())
        return;
    const int side = dst.w == e.w ? e.side : std::clamp(static_cast<int>(std::lround(e.side * sx)), 0, dst.w / 2);
    CopyPart(e.texture, {0, 0, e.side, e.h}, {dst.x, dst.y, side, dst.h}, col);
    const int middle = dst.w - 2 * side;
    if (dst.h == e.h) {
        for (int x = 0; x < middle; x += e.strip) {
            const int part = std::min(e.strip, middle - x);
            CopyPart(e.texture, {e.side, 0, part, e.h}, {dst.x + side + x, dst.y, part, dst.h}, col);
        }
    } else if (middle > 0) {
        CopyPart(e.texture, {e.side, 0, e.strip, e.h}, {dst.x + side, dst.y, middle, dst.h}, col);
    }
    CopyPart(e.texture, {e.side + e.strip, 0, e.side, e.h}, {dst.x + dst.w - side, dst.y, side, dst.h}, col);
}

void RenderContext::CopyPart(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& dst, SDL_Color color) {
    if (dst.w <= 0 || dst.h <= 0 || source.w < 0 || source.h < 0 || (source.w == 0) != (source.h == 0))
        return;
    Command c;
    c.kind = Command::Kind::Copy;
    c.texture = texture;
    c.source = source;
    c.rect = dst;
    c.color = color;
    Emit(c);
    ++stats_.drawCalls;
    ++stats_.copies;
    stats_.vertices += 4;
}

SDL_Texture* RenderContext::TextTexture(TTF_Font* font, std::string_view utf8, Color rgb, int* width,
                                        int* height) {
    *width = *height = 0;
    if (!font || utf8.empty())
        return nullptr;
    const std::uint32_t packed = Pack(rgb.WithAlpha(1.f));
    const std::uint64_t face = fonts_.Serial(font);
    auto it = textCache_.find(TextKeyView{face, packed, utf8});
    if (it == textCache_.end()) {
        TextEntry e;
        std::string text(utf8);
        SDL_Color fg{Uint8(packed >> 24), Uint8(packed >> 16), Uint8(packed >> 8), 255};
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), fg)) {
            e.texture = pixel::CreateTexture(target_, s);
            e.w = s->w;
            e.h = s->h;
            e.bytes = e.texture ? std::size_t(e.w) * std::size_t(e.h) * 4u : 0u;
            textBytes_ += e.bytes;
            churnBytes_ += 2u * e.bytes; // and its surface
            SDL_FreeSurface(s);
            if (e.texture)
                SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        }
        ++stats_.textRenders;
        it = textCache_.emplace(TextKey{face, packed, std::move(text)}, e).first;
    }
    it->second.lastFrame = frame_;
    *width = it->second.w;
    *height = it->second.h;
    return it->second.texture;
}

void RenderContext::ApplyClip() {
    Command c;
    c.kind = Command::Kind::Clip;
    c.hasRect = !clips_.empty();
    if (c.hasRect)
        c.rect = clips_.back();
    Emit(c);
}

void RenderContext::PushClip(const SDL_Rect& r) {
    Flush();
    SDL_Rect clip = r;
    if (!clips_.empty() && !SDL_IntersectRect(&clips_.back(), &r, &clip))
        clip = {clips_.back().x, clips_.back().y, 0, 0};
    clips_.push_back(clip);
    ApplyClip();
}

void RenderContext::PopClip() {
    Flush();
    if (!clips_.empty())
        clips_.pop_back();
    ApplyClip();
}

} // namespace ww
