#pragma once
// Sprites by name from the art folder (<dir>/<name>.svg or <name>.png). SVG is rasterised at the size
// it is drawn, rounded up to one of eight size buckets per doubling, so icons stay sharp at any
// window size without a texture per pixel size; PNG is used as it is. File bytes are read once; textures are
// cached per SDL_Renderer (an SDL texture belongs to one renderer) until ReleaseRenderer. A missing or broken
// sprite is reported once and yields null: the caller draws a placeholder. Names are plain words
// (letters, digits, '_', '-'), never paths.
#include <SDL.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "platform/Math.h"

namespace ww {

class SpriteLibrary {
public:
    static constexpr int MIN_BUCKET = 16;
    static constexpr int MAX_BUCKET = 2048;

    explicit SpriteLibrary(std::filesystem::path directory = DefaultDirectory());
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    // The assets folder's "sprites" subfolder.
    static std::filesystem::path DefaultDirectory();
    const std::filesystem::path& Directory() const { return directory_; }

    bool Exists(const std::string& name);
    // The sprite's own size in pixels (an SVG's declared size), {0, 0} when missing.
    Vec2 NativeSize(const std::string& name);
    // A texture for drawing at about width x height output pixels; null when missing or broken.
    SDL_Texture* Get(SDL_Renderer* renderer, const std::string& name, int width, int height);
    // Frees every texture made for that renderer (call before destroying it).
    void ReleaseRenderer(SDL_Renderer* renderer);
    static int Bucket(int pixels);

private:
    struct Source {
        bool loaded = false, ok = false, svg = false;
        std::string bytes;
        Vec2 native{};
    };
    Source& Load(const std::string& name);

    std::filesystem::path directory_;
    std::map<std::string, Source> sources_;
    std::map<SDL_Renderer*, std::map<std::pair<std::string, int>, SDL_Texture*>> textures_;
};

} // namespace ww
