#include "platform/SpriteLibrary.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/Log.h"
#include "platform/Paths.h"

namespace ww {
namespace {
bool ValidName(const std::string& name) {
    if (name.empty() || name.size() > 64)
        return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'))
            return false;
    return true;
}

SDL_Surface* Decode(const std::string& bytes, bool svg, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw)
        return nullptr;
    SDL_Surface* s = svg ? (w > 0 ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_LoadSVG_RW(rw)) : IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw); // the SDL_image loaders leave the stream open
    return s;
}
} // namespace

SpriteLibrary::SpriteLibrary(std::filesystem::path directory) : directory_(std::move(directory)) {}

SpriteLibrary::~SpriteLibrary() {
    while (!textures_.empty())
        ReleaseRenderer(textures_.begin()->first);
}

std::filesystem::path SpriteLibrary::DefaultDirectory() {
    return DefaultAssetsDirectory() / "sprites";
}

int SpriteLibrary::Bucket(int pixels) {
    // Eight buckets per doubling: the software renderer scales by nearest texel, so a sprite drawn at
    // most an eighth smaller than its raster still looks clean.
    pixels = std::clamp(pixels, MIN_BUCKET, MAX_BUCKET);
    int step = 2;
    while (step * 16 < pixels)
        step *= 2;
    return (pixels + step - 1) / step * step;
}

SpriteLibrary::Source& SpriteLibrary::Load(const std::string& name) {
    Source& src = sources_[name];
    if (src.loaded)
        return src;
    src.loaded = true;
    if (!ValidName(name)) {
        Log::Error("sprites: bad sprite name \"" + name + "\"");
        return src;
    }
    for (const char* ext : {".svg", ".png"}) {
        std::ifstream in(directory_ / (name + ext), std::ios::binary);
        if (!in)
            continue;
        std::ostringstream ss;
        ss << in.rdbuf();
        src.bytes = ss.str();
        src.svg = ext[1] == 's';
        break;
    }
    if (src.bytes.empty()) {
        Log::Error("sprites: " + name + " not found in " + directory_.string());
        return src;
    }
    if (SDL_Surface* s = Decode(src.bytes, src.svg, 0, 0)) {
        src.native = {static_cast<float>(s->w), static_cast<float>(s->h)};
        src.ok = s->w > 0 && s->h > 0;
        SDL_FreeSurface(s);
    }
    if (!src.ok) {
        Log::Error("sprites: " + name + " cannot be decoded: " + IMG_GetError());
        src.bytes.clear();
    }
    return src;
}

bool SpriteLibrary::Exists(const std::string& name) {
    return Load(name).ok;
}

Vec2 SpriteLibrary::NativeSize(const std::string& name) {
    return Load(name).native;
}

int SpriteLibrary::AnimatedBucket(int pixels) {
    pixels = std::clamp(pixels, MIN_BUCKET, MAX_BUCKET);
    int p = MIN_BUCKET;
    while (p < pixels)
        p *= 2;
    return p / 4 * 3 >= pixels ? p / 4 * 3 : p;
}

SDL_Texture* SpriteLibrary::Get(SDL_Renderer* renderer, const std::string& name, int width, int height,
                                bool animating, int copyWidth, int copyHeight) {
    Source& src = Load(name);
    if (!src.ok || !renderer)
        return nullptr;
    const int longest = std::max(width, height);
    int bucket = src.svg ? (animating ? AnimatedBucket(longest) : Bucket(longest)) : 0;
    Cache& cache = textures_[renderer];
    if (animating && src.svg) {
        // Any raster already made from half the size up serves while the size moves: the smallest at
        // least as large, else the largest below. A size tween over a large sprite (the result's glow
        // growing past a thousand pixels) then costs one raster instead of one per bucket it crosses,
        // each of them tens of milliseconds.
        int below = 0;
        for (auto it = cache.entries.lower_bound({name, (longest + 1) / 2});
             it != cache.entries.end() && it->first.first == name; ++it) {
            if (!it->second.texture)
                continue;
            if (it->first.second >= longest) {
                below = 0;
                bucket = it->first.second;
                break;
            }
            below = it->first.second;
        }
        if (below > 0)
            bucket = below;
    }
    const bool copy = !animating && src.svg && copyWidth > 0 && copyHeight > 0 &&
                      copyWidth * copyHeight >= COPY_MIN_AREA && copyWidth <= MAX_BUCKET &&
                      copyHeight <= MAX_BUCKET;
    // A scaled copy is kept under a negative key: -(width * 8192 + height).
    auto key = std::make_pair(name, copy ? -(copyWidth * 8192 + copyHeight) : bucket);
    if (auto it = cache.entries.find(key); it != cache.entries.end()) {
        it->second.lastUse = cache.generation;
        return it->second.texture;
    }
    SDL_Texture* tex = nullptr;
    std::size_t bytes = 0;
    ++texturesMade_;
    if (SDL_Surface* s = Decode(src.bytes, src.svg, bucket, bucket)) {
        if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0)) {
            SDL_Surface* use = argb;
            if (copy && (argb->w != copyWidth || argb->h != copyHeight)) {
                // The renderer's own nearest-texel scaling, done once.
                if (SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, copyWidth, copyHeight, 32,
                                                                         SDL_PIXELFORMAT_ARGB8888)) {
                    SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
                    if (SDL_BlitScaled(argb, nullptr, scaled, nullptr) == 0)
                        use = scaled;
                    else
                        SDL_FreeSurface(scaled);
                }
            }
            tex = SDL_CreateTextureFromSurface(renderer, use);
            bytes = std::size_t(use->w) * std::size_t(use->h) * 4u;
            if (use != argb)
                SDL_FreeSurface(use);
            SDL_FreeSurface(argb);
        }
        SDL_FreeSurface(s);
    }
    if (tex) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    } else {
        Log::Error("sprites: cannot make a texture of " + name + ": " + SDL_GetError());
        bytes = 0;
    }
    cache.entries[key] = {tex, bytes, cache.generation};
    cache.bytes += bytes;
    return tex;
}

bool SpriteLibrary::Trim(SDL_Renderer* renderer) {
    auto found = textures_.find(renderer);
    if (found == textures_.end())
        return false;
    Cache& cache = found->second;
    bool freed = false;
    if (cache.bytes > CACHE_BYTES) {
        std::vector<std::pair<std::uint64_t, decltype(cache.entries)::iterator>> order;
        for (auto it = cache.entries.begin(); it != cache.entries.end(); ++it)
            if (it->second.lastUse < cache.generation && it->second.texture)
                order.emplace_back(it->second.lastUse, it);
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [use, it] : order) {
            if (cache.bytes <= CACHE_BYTES)
                break;
            SDL_DestroyTexture(it->second.texture);
            cache.bytes -= it->second.bytes;
            cache.entries.erase(it);
            freed = true;
        }
    }
    ++cache.generation;
    return freed;
}

std::size_t SpriteLibrary::CacheBytes(SDL_Renderer* renderer) const {
    auto it = textures_.find(renderer);
    return it == textures_.end() ? 0 : it->second.bytes;
}

void SpriteLibrary::ReleaseRenderer(SDL_Renderer* renderer) {
    auto it = textures_.find(renderer);
    if (it == textures_.end())
        return;
    for (auto& [key, e] : it->second.entries)
        if (e.texture)
            SDL_DestroyTexture(e.texture);
    textures_.erase(it);
}

} // namespace ww
