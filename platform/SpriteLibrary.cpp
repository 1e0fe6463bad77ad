#include "platform/SpriteLibrary.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/Log.h"
#include "platform/MappedFile.h"
#include "platform/Paths.h"
#include "platform/PixelBlend.h"
#include "platform/SvgSize.h"

namespace ww {
namespace {
bool ValidName(const std::string& name) {
    if (name.empty() || name.size() > 64)
        return false;
    // The cast is needed because isalnum is undefined for a negative char, which a byte above 127
    // can be.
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
// The pixels of a texture: the SVG rasterised at bucket (a PNG as it is), and for a copy scaled to
// its rectangle with the renderer's own nearest-texel scaling. A picture drawn at its raster's size is
// left as the decoder made it (ABGR8888 or ARGB8888; Upload puts it in the texture's ARGB8888 in the
// one pass that fills the texture); a scaled copy is converted first and is ARGB8888. Touches no shared
// state, so it runs on a worker thread too.
SDL_Surface* Rasterise(const std::string& bytes, bool svg, int bucket, bool copy, int copyWidth, int copyHeight) {
    SDL_Surface* s = Decode(bytes, svg, bucket, bucket);
    if (!s)
        return nullptr;
    if (!copy || (s->w == copyWidth && s->h == copyHeight))
        return s;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb || !copy || (argb->w == copyWidth && argb->h == copyHeight))
        return argb;
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, copyWidth, copyHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!scaled)
        return argb;
    SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
    if (SDL_BlitScaled(argb, nullptr, scaled, nullptr) != 0) {
        SDL_FreeSurface(scaled);
        return argb;
    }
    SDL_FreeSurface(argb);
    return scaled;
}

bool Software(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// A copy's pixels scaled from the raster it is made from, already a texture on the software renderer:
// its pixels are the decoded picture's in ARGB8888, so the nearest-texel scaling Rasterise applies to
// the decoded picture gives the same pixels here, without decoding the SVG again. Null when the
// texture's pixels cannot be reached (another renderer).
SDL_Surface* ScaledFrom(SDL_Texture* raster, int copyWidth, int copyHeight) {
    const Uint32* pixels = nullptr;
    int pitch = 0, w = 0, h = 0;
    if (!pixel::TexturePixels(raster, &pixels, &pitch, &w, &h))
        return nullptr;
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Uint32*>(pixels), w, h, 32, pitch,
                                                           SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, copyWidth, copyHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = from && scaled;
    if (ok) {
        SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
        ok = SDL_BlitScaled(from, nullptr, scaled, nullptr) == 0;
    }
    SDL_FreeSurface(from);
    if (!ok) {
        SDL_FreeSurface(scaled);
        return nullptr;
    }
    return scaled;
}

// On the software renderer, a streaming ARGB8888 texture (the format it copies and blends on its fast
// path, and whose pixels the game blends from; see pixel::CreateTexture) with the surface's pixels:
// ARGB8888 rows are copied as they are, ABGR8888 ones (what SDL_image decodes SVGs to) have red and
// blue swapped on the way, the same bytes a conversion of the surface would give, without the
// converted copy in between. Other formats are converted first; other renderers take the surface as
// pixel::CreateTexture hands it to them.
SDL_Texture* Upload(SDL_Renderer* renderer, SDL_Surface* s) {
    const Uint32 format = s->format->format;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE) || SDL_MUSTLOCK(s))
        return pixel::CreateTexture(renderer, s);
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!argb)
            return nullptr;
        SDL_Texture* tex = Upload(renderer, argb);
        SDL_FreeSurface(argb);
        return tex;
    }
    SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, s->w, s->h);
    if (!tex)
        return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) {
        SDL_DestroyTexture(tex);
        return nullptr;
    }
    const bool swap = format == SDL_PIXELFORMAT_ABGR8888;
    for (int y = 0; y < s->h; ++y) {
        const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + std::ptrdiff_t(y) * s->pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + std::ptrdiff_t(y) * pitch);
        if (!swap) {
            std::memcpy(to, from, std::size_t(s->w) * 4u);
            continue;
        }
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = from[x];
            to[x] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
        }
    }
    SDL_UnlockTexture(tex);
    return tex;
}
} // namespace

SpriteLibrary::SpriteLibrary(std::filesystem::path directory) : directory_(std::move(directory)) {}

SpriteLibrary::~SpriteLibrary() {
    StartPrepared(); // what is queued is waited for below
    for (auto& [key, p] : pending_)
        SDL_FreeSurface(p.pixels.get());
    pending_.clear();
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
    // Above 32 the loop stops with pixels over step * 8 and at most step * 16, and the result is
    // the next multiple of step. So 100 gets step 8 and becomes 104, and 300 gets step 32 and
    // becomes 320. At 2048 the step is 128, so rounding up cannot pass MAX_BUCKET.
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
        // Copied once from the file's mapping (a stream copied into a string stream copied it twice).
        const MappedFile file = MappedFile::Open(directory_ / (name + ext), MAX_FILE_BYTES);
        if (file.Empty())
            continue;
        src.bytes.assign(file.Data(), file.Size());
        src.svg = ext[1] == 's';
        break;
    }
    if (src.bytes.empty()) {
        Log::Error("sprites: " + name + " not found in " + directory_.string());
        return src;
    }
    src.ok = true;
    return src;
}

// With ok cleared, Get, Prepare and Probe all turn back early for this name, which keeps the
// message to one.
void SpriteLibrary::Broken(const std::string& name, Source& src) {
    Log::Error("sprites: " + name + " cannot be decoded: " + IMG_GetError());
    src.ok = false;
    src.bytes.clear();
}

SpriteLibrary::Source& SpriteLibrary::Probe(const std::string& name) {
    Source& src = Load(name);
    if (src.probed || !src.ok)
        return src;
    src.probed = true;
    if (src.svg)
        if (auto declared = SvgSize::Declared(src.bytes)) {
            src.native = *declared;
            return src;
        }
    SDL_Surface* s = Decode(src.bytes, src.svg, 0, 0);
    if (s && s->w > 0 && s->h > 0) {
        src.native = {static_cast<float>(s->w), static_cast<float>(s->h)};
        src.decoded = true;
    } else {
        Broken(name, src);
    }
    SDL_FreeSurface(s);
    return src;
}

bool SpriteLibrary::Exists(const std::string& name) {
    return Probe(name).ok;
}

Vec2 SpriteLibrary::NativeSize(const std::string& name) {
    return Probe(name).native;
}

// Gives a power of two or three quarters of one, whichever is the smallest that covers pixels: 40
// finds p = 64 and returns 48, while 50 returns 64.
int SpriteLibrary::AnimatedBucket(int pixels) {
    pixels = std::clamp(pixels, MIN_BUCKET, MAX_BUCKET);
    int p = MIN_BUCKET;
    while (p < pixels)
        p *= 2;
    return p / 4 * 3 >= pixels ? p / 4 * 3 : p;
}

SpriteLibrary::Plan SpriteLibrary::Resolve(SDL_Renderer* renderer, const Cache& cache, const Source& src, const std::string& name,
                                           int width, int height, bool animating, int copyWidth,
                                           int copyHeight) const {
    const int longest = std::max(width, height);
    int bucket = src.svg ? (animating ? AnimatedBucket(longest) : Bucket(longest)) : 0;
    if (animating && src.svg) {
        // Any raster already made from half the size up serves while the size moves: the smallest at
        // least as large, else the largest below. A size tween over a large sprite (the result's glow
        // growing past a thousand pixels) then costs one raster instead of one per bucket it crosses,
        // each of them tens of milliseconds.
        // A raster being prepared serves as well: it is what it was prepared for.
        // So does a copy kept at rest (the glow at its resting size): the glow is then held once, as
        // its copy, and grows from it in the next win.
        int above = 0, below = 0, aboveKey = 0, belowKey = 0;
        auto consider = [&](int size, int key) {
            if (size >= longest) {
                if (above == 0 || size < above)
                    above = size, aboveKey = key;
            } else if (size > below) {
                below = size, belowKey = key;
            }
        };
        for (auto it = cache.entries.lower_bound({name, std::numeric_limits<int>::min()});
             it != cache.entries.end() && it->first.first == name && it->first.second < 0; ++it)
            if (it->second.texture) {
                const int w = -it->first.second / 8192, h = -it->first.second % 8192;
                if (2 * std::max(w, h) >= longest)
                    consider(std::max(w, h), it->first.second);
            }
        for (auto it = cache.entries.lower_bound({name, (longest + 1) / 2});
             it != cache.entries.end() && it->first.first == name; ++it)
            if (it->second.texture)
                consider(it->first.second, it->first.second);
        for (auto it = pending_.lower_bound({renderer, {name, (longest + 1) / 2}});
             it != pending_.end() && it->first.first == renderer && it->first.second.first == name; ++it)
            consider(it->first.second.second, it->first.second.second);
        const int key = above > 0 ? aboveKey : belowKey;
        if (key != 0) {
            Plan plan;
            plan.bucket = key > 0 ? key : 0;
            plan.key = std::make_pair(name, key);
            return plan;
        }
    }
    Plan plan;
    plan.bucket = bucket;
    plan.copy = !animating && src.svg && copyWidth > 0 && copyHeight > 0 && copyWidth * copyHeight >= COPY_MIN_AREA &&
                copyWidth <= MAX_BUCKET && copyHeight <= MAX_BUCKET;
    plan.copyWidth = copyWidth;
    plan.copyHeight = copyHeight;
    // A scaled copy is kept under a negative key: -(width * 8192 + height).
    plan.key = std::make_pair(name, plan.copy ? -(copyWidth * 8192 + copyHeight) : bucket);
    return plan;
}

void SpriteLibrary::Prepare(SDL_Renderer* renderer, const std::string& name, int width, int height,
                            bool animating, int copyWidth, int copyHeight, bool thisFrame) {
    if (!renderer || width <= 0 || height <= 0)
        return;
    Source& src = Load(name);
    if (!src.ok || !src.svg)
        return;
    Cache& cache = textures_[renderer];
    const Plan plan = Resolve(renderer, cache, src, name, width, height, animating, copyWidth, copyHeight);
    if (cache.entries.count(plan.key) || pending_.count({renderer, plan.key}))
        return;
    // A copy whose raster is kept or being made is scaled from that raster when asked for.
    if (plan.copy && Software(renderer) &&
        (cache.entries.count({name, plan.bucket}) || pending_.count({renderer, {name, plan.bucket}})))
        return;
    const int w = plan.copy ? plan.copyWidth : plan.bucket, h = plan.copy ? plan.copyHeight : plan.bucket;
    const std::size_t bytes = std::size_t(w) * std::size_t(h) * 4u;
    if (pendingBytes_ + bytes > PREPARED_BYTES)
        return;
    Pending& p = pending_[{renderer, plan.key}];
    p.bytes = bytes;
    p.thisFrame = thisFrame;
    p.generation = cache.generation;
    pendingBytes_ += bytes;
    if (thisFrame) {
        // Queued for StartPrepared's few workers: a thread started for each of the first frame's dozen
        // sprites cost the frame a third of a millisecond in thread starts alone.
        if (!queued_)
            queued_ = std::make_shared<Batch>();
        Job& job = queued_->jobs.emplace_back();
        job.bytes = src.bytes;
        job.plan = plan;
        p.pixels = job.pixels.get_future();
        return;
    }
    p.pixels = std::async(std::launch::async, [bytes = src.bytes, plan] {
        return Rasterise(bytes, true, plan.bucket, plan.copy, plan.copyWidth, plan.copyHeight);
    });
}

void SpriteLibrary::StartPrepared() {
    if (!queued_)
        return;
    std::shared_ptr<Batch> batch = std::move(queued_);
    queued_.reset();
    // Finished workers are forgotten (their futures are ready: nothing waits).
    std::erase_if(workers_, [](const std::future<void>& w) {
        return w.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    const std::size_t count = std::min(PREPARE_WORKERS, batch->jobs.size());
    for (std::size_t i = 0; i < count; ++i)
        workers_.push_back(std::async(std::launch::async, [batch] {
            for (std::size_t k = batch->next++; k < batch->jobs.size(); k = batch->next++) {
                Job& job = batch->jobs[k];
                job.pixels.set_value(Rasterise(job.bytes, true, job.plan.bucket, job.plan.copy, job.plan.copyWidth,
                                               job.plan.copyHeight));
            }
        }));
}

std::size_t SpriteLibrary::PreparedCount() const {
    return pending_.size();
}

SDL_Texture* SpriteLibrary::Get(SDL_Renderer* renderer, const std::string& name, int width, int height,
                                bool animating, int copyWidth, int copyHeight) {
    Source& src = Load(name);
    if (!src.ok || !renderer)
        return nullptr;
    Cache& cache = textures_[renderer];
    const Plan plan = Resolve(renderer, cache, src, name, width, height, animating, copyWidth, copyHeight);
    if (auto it = cache.entries.find(plan.key); it != cache.entries.end()) {
        it->second.lastUse = cache.generation;
        return it->second.texture;
    }
    SDL_Texture* tex = nullptr;
    std::size_t bytes = 0;
    SDL_Surface* use = nullptr;
    // A copy of a raster already made: scaled from it, and the raster goes (the copy serves while the
    // size animates as well, see Resolve).
    const std::pair<std::string, int> rasterKey{name, plan.bucket};
    if (plan.copy && src.svg && Software(renderer) && !pending_.count({renderer, plan.key}) &&
        pending_.count({renderer, rasterKey}) && !cache.entries.count(rasterKey))
        Get(renderer, name, plan.bucket, plan.bucket, true); // the raster being made, taken first
    auto raster = plan.copy && src.svg && Software(renderer) ? cache.entries.find(rasterKey) : cache.entries.end();
    if (raster != cache.entries.end() && raster->second.texture) {
        if (SDL_Surface* scaled = ScaledFrom(raster->second.texture, plan.copyWidth, plan.copyHeight)) {
            SDL_Texture* tex = Upload(renderer, scaled);
            const std::size_t bytes = std::size_t(scaled->w) * std::size_t(scaled->h) * 4u;
            SDL_FreeSurface(scaled);
            if (tex) {
                // Not counted as made: no picture was decoded.
                churnedBytes_ += 2u * bytes;
                SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
                if (raster->second.lastUse < cache.generation) {
                    SDL_DestroyTexture(raster->second.texture);
                    cache.freedBeforeTrim.push_back(raster->second.texture);
                    cache.bytes -= raster->second.bytes;
                    churnedBytes_ += raster->second.bytes;
                    cache.entries.erase(raster);
                } else {
                    raster->second.superseded = true; // drawn this frame: goes at the next Trim
                }
                MakeRoom(cache, bytes);
                cache.entries[plan.key] = {tex, bytes, cache.generation};
                cache.bytes += bytes;
                return tex;
            }
        }
    }
    // Room first: a popup rasterising a large sprite over a full cache held both until the frame's end.
    if (src.svg)
        MakeRoom(cache, std::size_t(plan.copy ? plan.copyWidth : plan.bucket) *
                            std::size_t(plan.copy ? plan.copyHeight : plan.bucket) * 4u);
    if (auto p = pending_.find({renderer, plan.key}); p != pending_.end()) {
        StartPrepared(); // a queued one is never waited for before its workers run
        use = p->second.pixels.get(); // prepared: usually finished long ago
        if (p->second.thisFrame)
            ++texturesMade_;
        pendingBytes_ -= p->second.bytes;
        pending_.erase(p);
    } else {
        ++texturesMade_;
        use = Rasterise(src.bytes, src.svg, plan.bucket, plan.copy, plan.copyWidth, plan.copyHeight);
    }
    if (!use && !src.decoded) {
        // Never decoded before: a broken picture, reported once and drawn as missing from now on.
        Broken(name, src);
        return nullptr;
    }
    if (use) {
        src.decoded = true;
        tex = Upload(renderer, use);
        bytes = std::size_t(use->w) * std::size_t(use->h) * 4u;
        churnedBytes_ += 2u * bytes; // its decoded surface, freed next, and itself
        SDL_FreeSurface(use);
    }
    if (tex) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    } else {
        Log::Error("sprites: cannot make a texture of " + name + ": " + SDL_GetError());
        bytes = 0;
    }
    cache.entries[plan.key] = {tex, bytes, cache.generation};
    cache.bytes += bytes;
    return tex;
}

void SpriteLibrary::MakeRoom(Cache& cache, std::size_t more) {
    if (cache.bytes + more <= CACHE_BYTES)
        return;
    std::vector<std::pair<std::uint64_t, decltype(cache.entries)::iterator>> order;
    for (auto it = cache.entries.begin(); it != cache.entries.end(); ++it)
        if (it->second.lastUse < cache.generation && it->second.texture)
            order.emplace_back(it->second.lastUse, it);
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [use, it] : order) {
        if (cache.bytes + more <= CACHE_BYTES)
            break;
        SDL_DestroyTexture(it->second.texture);
        cache.freedBeforeTrim.push_back(it->second.texture);
        cache.bytes -= it->second.bytes;
        churnedBytes_ += it->second.bytes;
        cache.entries.erase(it);
    }
}

bool SpriteLibrary::Trim(SDL_Renderer* renderer, std::vector<SDL_Texture*>* freedTextures) {
    auto found = textures_.find(renderer);
    if (found == textures_.end())
        return false;
    Cache& cache = found->second;
    bool freed = !cache.freedBeforeTrim.empty();
    if (freedTextures)
        freedTextures->insert(freedTextures->end(), cache.freedBeforeTrim.begin(), cache.freedBeforeTrim.end());
    cache.freedBeforeTrim.clear();
    for (auto p = pending_.lower_bound({renderer, {std::string(), std::numeric_limits<int>::min()}});
         p != pending_.end() && p->first.first == renderer;) {
        if (cache.generation - p->second.generation > PREPARED_MAX_TRIMS &&
            p->second.pixels.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            SDL_FreeSurface(p->second.pixels.get());
            pendingBytes_ -= p->second.bytes;
            churnedBytes_ += p->second.bytes;
            p = pending_.erase(p);
        } else {
            ++p;
        }
    }
    for (auto it = cache.entries.begin(); it != cache.entries.end();) {
        if (it->second.superseded && it->second.lastUse < cache.generation && it->second.texture) {
            SDL_DestroyTexture(it->second.texture);
            if (freedTextures)
                freedTextures->push_back(it->second.texture);
            cache.bytes -= it->second.bytes;
            churnedBytes_ += it->second.bytes;
            it = cache.entries.erase(it);
            freed = true;
        } else {
            ++it;
        }
    }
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
            if (freedTextures)
                freedTextures->push_back(it->second.texture);
            cache.bytes -= it->second.bytes;
            churnedBytes_ += it->second.bytes;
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

const std::vector<SDL_Texture*>& SpriteLibrary::FreedBeforeTrim(SDL_Renderer* renderer) const {
    static const std::vector<SDL_Texture*> none;
    auto it = textures_.find(renderer);
    return it == textures_.end() ? none : it->second.freedBeforeTrim;
}

std::string SpriteLibrary::CacheReport(SDL_Renderer* renderer, std::size_t count) const {
    auto it = textures_.find(renderer);
    if (it == textures_.end())
        return "0 sprites";
    std::vector<std::pair<std::size_t, std::string>> rows;
    for (const auto& [key, e] : it->second.entries) {
        const std::string size = key.second >= 0 ? std::to_string(key.second)
                                                 : std::to_string(-key.second / 8192) + "x" +
                                                       std::to_string(-key.second % 8192);
        rows.emplace_back(e.bytes, key.first + " " + size + " " + std::to_string(e.bytes >> 10) + "kB");
    }
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::string out = std::to_string(rows.size()) + " sprites:";
    for (std::size_t i = 0; i < std::min(count, rows.size()); ++i)
        out += " [" + rows[i].second + "]";
    return out;
}

void SpriteLibrary::ReleaseRenderer(SDL_Renderer* renderer) {
    StartPrepared();
    for (auto p = pending_.begin(); p != pending_.end();) {
        if (p->first.first == renderer) {
            SDL_FreeSurface(p->second.pixels.get());
            pendingBytes_ -= p->second.bytes;
            p = pending_.erase(p);
        } else {
            ++p;
        }
    }
    auto it = textures_.find(renderer);
    if (it == textures_.end())
        return;
    for (auto& [key, e] : it->second.entries)
        if (e.texture)
            SDL_DestroyTexture(e.texture);
    textures_.erase(it);
}

} // namespace ww
