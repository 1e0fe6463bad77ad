#include "platform/SpriteLibrary.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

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

SDL_Texture* SpriteLibrary::Get(SDL_Renderer* renderer, const std::string& name, int width, int height) {
    Source& src = Load(name);
    if (!src.ok || !renderer)
        return nullptr;
    const int bucket = src.svg ? Bucket(std::max(width, height)) : 0;
    auto& cache = textures_[renderer];
    auto key = std::make_pair(name, bucket);
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    SDL_Texture* tex = nullptr;
    if (SDL_Surface* s = Decode(src.bytes, src.svg, bucket, bucket)) {
        tex = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
    }
    if (tex) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    } else {
        Log::Error("sprites: cannot make a texture of " + name + ": " + SDL_GetError());
    }
    cache[key] = tex;
    return tex;
}

void SpriteLibrary::ReleaseRenderer(SDL_Renderer* renderer) {
    auto it = textures_.find(renderer);
    if (it == textures_.end())
        return;
    for (auto& [key, tex] : it->second)
        if (tex)
            SDL_DestroyTexture(tex);
    textures_.erase(it);
}

} // namespace ww
