#pragma once
// Sprites by name from the art folder (<dir>/<name>.svg or <name>.png). SVG is rasterised at the size
// it is drawn, rounded up to one of eight size buckets per doubling, so icons stay sharp at any
// window size without a texture per pixel size; PNG is used as it is. While a sprite's drawn size animates it
// is drawn scaled from any raster of it from half its size up, else rasterised at two sizes per doubling,
// so a scale tween costs a raster or two. Every
// texture is ARGB8888, the format the software renderer blends and scales on its fast path (SDL_image
// gives ABGR8888, which takes a generic blitter several times slower): the decoded pixels are swapped
// into it as they are copied into the texture, with no converted copy between. File bytes are read
// once; textures are cached per SDL_Renderer (an SDL texture belongs to one renderer) within a byte budget:
// Trim, at the end of a frame, frees the least recently drawn ones beyond it. A missing or broken
// sprite is reported once and yields null: the caller draws a placeholder. Names are plain words
// (letters, digits, '_', '-'), never paths.
#include <SDL.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Math.h"

namespace ww {

class SpriteLibrary {
public:
    static constexpr int MIN_BUCKET = 16;
    static constexpr int MAX_BUCKET = 2048;
    // Per renderer: what the win and the chapter reward draw fits (11.6 MB, the glow held once); at
    // 10 MB the sprites were rasterised again three times as often.
    static constexpr std::size_t CACHE_BYTES = 12u << 20;
    static constexpr int COPY_MIN_AREA = 400 * 400;       // smaller sprites are cheap enough to copy scaled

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
    // A texture for drawing at about width x height output pixels; null when missing or broken. It stays
    // valid until the next Trim or ReleaseRenderer.
    // copyWidth x copyHeight, when given for a sprite at rest, is the exact output rectangle it is copied
    // to unrotated: a large sprite is then kept scaled to it, because the software renderer copies an
    // unscaled texture on its fast path and a scaled one through a generic loop several times slower.
    SDL_Texture* Get(SDL_Renderer* renderer, const std::string& name, int width, int height,
                     bool animating = false, int copyWidth = 0, int copyHeight = 0);
    // Starts rasterising, on a worker thread, the texture that Get with the same arguments would make, so
    // that Get later only turns the finished pixels into a texture (a large SVG takes tens of
    // milliseconds to rasterise: a popup's first frame would pay for all of them at once). Nothing
    // happens when that texture exists or is already being made, when the sprite is missing or a PNG,
    // or when the prepared pixels not yet taken would pass PREPARED_BYTES.
    // thisFrame: asked for by the frame being drawn (the first frame's sprites, rasterised side by side
    // instead of one after another); counted in TexturesMade when Get takes it, as a raster of that frame.
    static constexpr std::size_t PREPARED_BYTES = 24u << 20;
    // A finished raster not taken within this many trims (a minute of frames) is let go: its request
    // never came (a layer shown at another size than it was hidden at), and it was held for good.
    static constexpr std::uint64_t PREPARED_MAX_TRIMS = 3600;
    // The ones asked for thisFrame are queued until StartPrepared, which rasterises them on up to
    // PREPARE_WORKERS threads (Get starts them itself before it would wait for one).
    void Prepare(SDL_Renderer* renderer, const std::string& name, int width, int height, bool animating = false,
                 int copyWidth = 0, int copyHeight = 0, bool thisFrame = false);
    static constexpr std::size_t PREPARE_WORKERS = 3;
    void StartPrepared();
    // A sprite file larger than this is not read.
    static constexpr std::size_t MAX_FILE_BYTES = 16u << 20;
    // Rasters prepared and not yet taken by Get (finished or not).
    std::size_t PreparedCount() const;
    std::size_t PreparedBytes() const { return pendingBytes_; }
    // After a frame: frees the least recently drawn textures of the renderer beyond CACHE_BYTES (never
    // one drawn since the last Trim). True when it freed any; the freed textures are added to *freed.
    // Get makes room within the budget before it makes a texture, freeing the least recently drawn ones
    // not drawn since the last Trim: those count as freed by the next Trim.
    bool Trim(SDL_Renderer* renderer, std::vector<SDL_Texture*>* freed = nullptr);
    // Textures Get freed for the renderer since its last Trim to make room.
    const std::vector<SDL_Texture*>& FreedBeforeTrim(SDL_Renderer* renderer) const;
    std::size_t CacheBytes(SDL_Renderer* renderer) const;
    // The renderer's cached textures, largest first ("name size kB"), for benchmarks.
    std::string CacheReport(SDL_Renderer* renderer, std::size_t count) const;
    // Textures made so far (each an SVG rasterised or a PNG decoded), for the renderer's counts.
    std::uint64_t TexturesMade() const { return texturesMade_; }
    // Bytes of textures made and freed so far, the working surfaces of each made one included: what the
    // allocator has been handed back since (see RenderContext's trimming).
    std::uint64_t ChurnedBytes() const { return churnedBytes_; }
    // Frees every texture made for that renderer (call before destroying it).
    void ReleaseRenderer(SDL_Renderer* renderer);
    static int Bucket(int pixels);
    static int AnimatedBucket(int pixels);

private:
    // A sprite's file is read when first asked for. Its own size (Exists, NativeSize) is an SVG's
    // declared size when its root element gives it plainly (SvgSize), else the picture is decoded whole
    // to learn it. Drawing rasterises it at the drawn size only, and a picture that cannot be decoded
    // (and never was) is found broken there.
    struct Source {
        bool loaded = false, ok = false, svg = false, probed = false;
        bool decoded = false; // decoded once with success
        std::string bytes;
        Vec2 native{};
    };
    Source& Load(const std::string& name);
    Source& Probe(const std::string& name);
    void Broken(const std::string& name, Source& src);

    std::filesystem::path directory_;
    std::map<std::string, Source> sources_;
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::size_t bytes = 0;
        std::uint64_t lastUse = 0;
        bool superseded = false; // a copy was scaled from it: freed once not drawn since a Trim
    };
    struct Cache {
        std::map<std::pair<std::string, int>, Entry> entries;
        std::size_t bytes = 0;
        std::uint64_t generation = 1; // advanced by every Trim
        std::vector<SDL_Texture*> freedBeforeTrim;
    };
    // What Get makes for a request: the cache key and how to rasterise it.
    struct Plan {
        std::pair<std::string, int> key;
        int bucket = 0;
        bool copy = false;
        int copyWidth = 0, copyHeight = 0;
    };
    Plan Resolve(SDL_Renderer* renderer, const Cache& cache, const Source& src, const std::string& name, int width, int height,
                 bool animating, int copyWidth, int copyHeight) const;
    struct Pending {
        std::future<SDL_Surface*> pixels; // at the plan's size (as Rasterise makes it); null on failure
        std::size_t bytes = 0;
        bool thisFrame = false;
        std::uint64_t generation = 0; // the renderer's cache generation when it was prepared
    };
    // Sprites prepared for the frame being drawn, waiting for StartPrepared's workers.
    struct Job {
        std::string bytes;
        Plan plan;
        std::promise<SDL_Surface*> pixels;
    };
    struct Batch {
        std::vector<Job> jobs;
        std::atomic<std::size_t> next{0};
    };
    std::shared_ptr<Batch> queued_;
    std::vector<std::future<void>> workers_;
    std::map<SDL_Renderer*, Cache> textures_;
    std::map<std::pair<SDL_Renderer*, std::pair<std::string, int>>, Pending> pending_;
    std::size_t pendingBytes_ = 0;
    std::uint64_t texturesMade_ = 0;
    std::uint64_t churnedBytes_ = 0;
    // Frees textures of the cache not drawn since the last Trim, least recently drawn first, until
    // `more` bytes fit within the budget (or nothing else may go).
    void MakeRoom(Cache& cache, std::size_t more);
};

} // namespace ww
