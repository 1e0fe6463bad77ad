#pragma once
// What a Graphic draws with during one Renderer::Draw: the output transform of the canvas, the group
// alpha of the node being drawn, the font and sprite libraries, and a batcher that turns shapes into
// SDL_RenderGeometry calls. Shapes are given in a node's local space with the node's local-to-output
// transform, so rotation and scale come for free; edges are anti-aliased by a feathered ring of
// vertices about one output pixel wide (SDL geometry itself does not anti-alias); the pieces of a shape
// share their snapped vertices, so each pixel is covered once and translucent shapes show no seams.
// Consecutive shapes with the same texture go out as one draw call. It owns the cache of rendered text runs
// (textures of glyphs in their colour; alpha is applied at draw time), so text textures live exactly as long
// as the SDL renderer's user. It must not be kept beyond the Renderer that owns it, and it never changes the
// scene.
#include <SDL.h>

#include <cstdint>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Math.h"
#include "platform/PixelBlend.h"
#include "platform/Viewport.h"

typedef struct _TTF_Font TTF_Font;

namespace ww {

class FontLibrary;
class SpriteLibrary;
class Node;

// One drawing command as the software renderer ran it, for finding where a slow frame's time goes.
struct CommandCost {
    double ms = 0;
    char kind = ' ';  // 'g' geometry, 'f' fill, 'c' copy, 'k' the kept start's copy
    int w = 0, h = 0; // output pixels (geometry: its bounding box)
    int textureW = 0, textureH = 0, alpha = 255, triangles = 0;
};

struct RenderStats {
    int drawCalls = 0;
    int vertices = 0;
    int triangles = 0;
    int textRenders = 0;   // text runs rasterised this frame (cache misses)
    int shapeRenders = 0;  // shape textures rasterised this frame (cache misses)
    int shapesPrepared = 0; // of them, rasterised on worker threads before the frame (PrepareShape)
    int spriteRenders = 0; // sprite textures made this frame (SVGs rasterised, PNGs decoded)
    int fills = 0;         // rectangle fills (of them, drawCalls counts the visible ones)
    int copies = 0;        // texture copies
    int geometries = 0;    // geometry calls
    int reused = 0;        // drawing commands replaced by the copy of the frame's unchanged start
    bool kept = false;     // the frame's unchanged start was copied into the kept texture this frame
    // With SetTimeCommands: the time of every fill, copy and geometry call together, and the kept
    // start's copy.
    double fillMs = 0, copyMs = 0, geometryMs = 0, keptMs = 0;
    // The kept frame was copied whole and only the regions around what changed were drawn again (a
    // tile flying over the wheel): the pixels drawn again, and in how many rectangles (0: not patched).
    int patchedPixels = 0, patchedRects = 0;
    static constexpr int COSTLIEST = 12;
    CommandCost costliest[COSTLIEST]; // with SetTimeCommands: the slowest commands, slowest first
};

// A vertical colour ramp over local y (bottom to top); equal colours give a solid fill.
struct Gradient {
    Color bottom = Color::White(), top = Color::White();
    float yBottom = 0, yTop = 1;
    static Gradient Solid(Color c) { return {c, c, 0, 1}; }
    Color At(float y) const;
};

class RenderContext {
public:
    static constexpr float FEATHER = 1.f;            // output pixels of the anti-aliased edge
    static constexpr int TEXT_CACHE_MAX_IDLE = 300;  // frames a text run may go unused before it is freed
    static constexpr int SHAPE_CACHE_MAX_IDLE = 600; // and a shape texture

    RenderContext(SDL_Renderer* target, FontLibrary& fonts, SpriteLibrary& sprites);
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    SDL_Renderer* Sdl() const { return target_; }
    FontLibrary& Fonts() const { return fonts_; }
    SpriteLibrary& Sprites() const { return sprites_; }
    const Viewport& GetViewport() const { return viewport_; }
    float Alpha() const { return alpha_; }
    const Affine2& CanvasToOutput() const { return canvasToOutput_; }
    Affine2 NodeToOutput(const Node& node) const;
    // The linear scale of a transform (output pixels per local unit).
    static float ScaleOf(const Affine2& m);

    // Star-shaped polygon (every point visible from centre) in local space, filled with a gradient and
    // a feathered edge `feather` output pixels wide (centred on the outline). With an outline, a band
    // outlineWidth output pixels wide just inside the edge takes the outline colour instead of the fill
    // (the two never overlap, so translucent shapes stay even).
    void FillPolygon(const Affine2& toOutput, const std::vector<Vec2>& points, Vec2 centre,
                     const Gradient& fill, float feather = FEATHER, float outlineWidth = 0,
                     Color outlineColor = Color::Black());
    // A band just inside the outline, `width` output pixels wide, anti-aliased on both sides, drawn over
    // whatever is below (FillPolygon's outline replaces the fill instead).
    void StrokePolygon(const Affine2& toOutput, const std::vector<Vec2>& points, float width, Color color);
    // Textured polygon: uv follows the local position inside uvRect (v = 0 at the top). Not feathered:
    // the texture carries its own edges.
    void FillPolygonTextured(const Affine2& toOutput, const std::vector<Vec2>& points, Vec2 centre,
                             SDL_Texture* texture, const Rect& uvRect, Color tint);
    // A texture over a local rectangle. When the transform has no rotation the corners snap to whole
    // output pixels, so text rendered at output size stays crisp.
    void DrawTexture(SDL_Texture* texture, const Affine2& toOutput, const Rect& local, Color tint);

    // A rounded rectangle or ellipse of a given output size, rasterised once with exact coverage and kept
    // as a texture: the cheap way to draw many small shapes with the software renderer. soft is the
    // width of the edge ramp in output pixels (1 for a crisp anti-aliased edge, wider for a shadow).
    // Without baked colours the tint is baked in (the group alpha still applies when drawing); with
    // them, fill and outline are in the texture and the tint should be white.
    // A shape whose size is animating (animating = true) is rasterised at its size rounded up to one of
    // four steps per doubling and drawn scaled, so a size tween costs a handful of rasters instead of one
    // per frame; at rest it is rasterised at its exact size.
    struct ShapeSpec {
        bool ellipse = false;
        float width = 0, height = 0, radius = 0, soft = FEATHER, outline = 0;
        bool baked = false;
        Color top = Color::White(), bottom = Color::White(), outlineColor = Color::Black();
        bool animating = false;
    };
    // Shapes up to this area come from textures: the wheel's disc is one blended copy instead of hundreds
    // of blended triangles, which the software renderer fills one bounding box at a time.
    static constexpr float SHAPE_TEXTURE_MAX_AREA = 800.f * 800.f;
    // A wide rounded rectangle is the same in every column between its corners (its gradient is
    // vertical), so it is kept as a narrow raster: its left side, a strip of SHAPE_STRIP columns of the
    // middle and its right side, and drawn as the two sides and the strip repeated between them: the
    // same pixels as the whole raster at a fraction of its bytes and of its rasterising.
    static constexpr int SHAPE_STRIP = 64;
    // Byte budgets of the caches of rasterised shapes and text runs: past them the least recently used
    // entries not drawn in the current frame are freed at the end of the frame.
    static constexpr std::size_t SHAPE_CACHE_BYTES = 10u << 20;
    static constexpr std::size_t TEXT_CACHE_BYTES = 6u << 20;
    // rest, for an animating shape: the same shape at its size at rest. Its one raster serves every frame
    // of the animation drawn from a quarter to one and a half of its size (a popup's card scaling open
    // rasterised a shape at every quantised size it passed through).
    void DrawShape(const ShapeSpec& spec, Vec2 outputCentre, Color tint, const ShapeSpec* rest = nullptr);
    // Rasterises the shape as DrawShape would draw it at rest, if it is not cached yet: a hidden layer's
    // large shapes are ready before it is shown. One shape a frame, and none in the first
    // WARM_SHAPE_AFTER_FRAMES (the start-up's first frames have their own rasters to make).
    static constexpr std::uint64_t WARM_SHAPE_AFTER_FRAMES = 60;
    void WarmShape(const ShapeSpec& spec, Color tint);
    // Before a frame is drawn (the renderer's first), the shapes it will draw at rest may be named here
    // (Graphic::Prefetch): StartPreparedShapes then rasterises their pixels on up to SHAPE_WORKERS
    // worker threads while the frame's texts and sprites are made, and DrawShape takes each finished
    // raster (made on the drawing thread itself when no worker has begun it yet). The textures are
    // made and finished on the drawing thread; a worker only writes the pixels of the one it was
    // handed. Whatever the frame did not draw is freed at its end. The pixels are those DrawShape makes.
    static constexpr std::size_t SHAPE_WORKERS = 3;
    void PrepareShape(const ShapeSpec& spec, Color tint);
    void StartPreparedShapes();
    // Tests: with false, PrepareShape does nothing (every shape is rasterised as it is drawn).
    void SetPrepareShapes(bool on) { prepare_ = on; }
    // Fills the whole output (letterbox bands included) with an opaque colour; the first command of a
    // frame.
    void Clear(Color color);

    // The start of a frame that did not change since the last one (the screen under an open popup's
    // shade, a board at rest under flying tiles) is kept as one opaque texture of the output's size and
    // copied instead of being drawn again while it stays unchanged. Only worth it where drawing is
    // done by the CPU, so it is on for the software renderer only (and tests can turn it off to
    // compare).
    void SetReuseUnchangedStart(bool on);
    bool ReusesUnchangedStart() const { return reuse_; }
    // Times every command of the software renderer and keeps the slowest in the stats (benchmarks).
    void SetTimeCommands(bool on) { timeCommands_ = on; }
    // Keeping pays when the start costs more than copying it (an opaque copy of the whole output costs
    // about a fifth of a blended full-output fill): its drawn pixels, counted as the software renderer
    // walks them (a triangle costs its bounding box), must reach this many outputs' worth, and a kept
    // start is extended only by at least KEEP_MIN_GAIN more.
    static constexpr double KEEP_MIN_OUTPUTS = 1.5;
    static constexpr double KEEP_MIN_GAIN = 0.5;
    std::size_t KeptBytes() const {
        return kept_.bytes + scratchBytes_ + faded_.bytes;
    }
    // When the kept texture holds a whole frame, a frame that changed in a few places only (a word's
    // tiles flying, a fading hint) copies it and draws again just the rectangles around the commands
    // that differ: there, every command of the frame touching them, clipped to them. Pieces whose
    // pixels depend on where they are clipped (scaled copies, geometry) make their rectangle grow to
    // hold them whole, so a pixel is drawn exactly as in the whole frame. Chosen when it walks fewer
    // pixels than the kept start or drawing everything; the changed rectangles are read back into
    // the kept frame, which then holds this frame.
    static constexpr int PATCH_MAX_RECTS = 32;
    // Relative costs per pixel, in pixels walked by the drawing commands: copying the kept frame onto
    // the output, reading pixels back into it.
    static constexpr double COPY_COST = 0.2, READ_COST = 0.2;
    // What a command costs beside its pixels, each time it is run (again for every rectangle it
    // touches), and each blended triangle (SDL fills and blends each through a surface of its own).
    static constexpr double COMMAND_COST = 2000, TRIANGLE_COST = 1500;
    static constexpr int WHOLE_TRIANGLES = 64;
    // A large texture drawn scaled with blending (a sprite whose size and tint animate) is first scaled
    // into a scratch texture without blending and then blended unscaled: the software renderer's
    // scaling blend is a generic per-pixel loop several times slower than its plain stretch and its
    // unscaled blend together.
    static constexpr int SCALED_COPY_MIN_AREA = 400 * 400;
    // Off, frames are never patched (tests compare the two).
    void SetPatchChangedRegions(bool on) { patch_ = on; }
    // The bytes of texture the shape and text caches hold now.
    std::size_t ShapeCacheBytes() const { return shapeBytes_; }
    std::size_t TextCacheBytes() const { return textBytes_; }
    // The largest cached shapes, largest first ("w x h texture-width bytes kind idle-frames"), for benchmarks.
    std::string ShapeCacheReport(std::size_t count) const;
    // How often the allocator's free pages were handed back and the time it took (benchmarks).
    std::uint64_t Trims() const { return trims_; }
    double TrimMs() const { return trimMs_; }
    // Tests: with false, shapes rasterised from now on are kept whole (to compare with the sliced ones).
    void SetSliceShapes(bool on) { slice_ = on; }

    // A rendered run of glyphs in a colour (alpha ignored; give it as the draw tint), cached. The colour
    // is baked in because the software renderer copies unmodulated textures several times faster.
    SDL_Texture* TextTexture(TTF_Font* font, std::string_view utf8, Color rgb, int* width, int* height);

    // Clipping in output pixels, intersected with the enclosing clip.
    void PushClip(const SDL_Rect& outputRect);
    void PopClip();

    const RenderStats& Stats() const { return stats_; }

    // Renderer only.
    void BeginFrame(const Viewport& viewport);
    void SetAlpha(float alpha) { alpha_ = alpha; }
    void Flush();
    void EndFrame();

private:
    struct TextKey {
        std::uint64_t font; // FontLibrary::Serial
        std::uint32_t rgb;
        std::string text;
    };
    struct TextKeyView {
        std::uint64_t font;
        std::uint32_t rgb;
        std::string_view text;
    };
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(const TextKeyView& k) const {
            return std::hash<std::string_view>{}(k.text) ^ (std::hash<std::uint64_t>{}(k.font) * 31u) ^
                   (std::size_t(k.rgb) * 0x9E3779B97F4A7C15ull);
        }
        std::size_t operator()(const TextKey& k) const { return (*this)(TextKeyView{k.font, k.rgb, k.text}); }
    };
    struct TextEq {
        using is_transparent = void;
        static TextKeyView V(const TextKey& k) { return {k.font, k.rgb, k.text}; }
        static TextKeyView V(const TextKeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return V(a).font == V(b).font && V(a).rgb == V(b).rgb && V(a).text == V(b).text;
        }
    };
    struct ShapeKey {
        int ellipse, w, h, radius, soft, outline;
        std::uint32_t top, bottom, outlineColor;
        bool operator==(const ShapeKey&) const = default;
    };
    struct ShapeHash {
        std::size_t operator()(const ShapeKey& k) const {
            std::size_t h = 1469598103934665603ull;
            for (std::uint64_t v :
                 {std::uint64_t(k.ellipse), std::uint64_t(k.w), std::uint64_t(k.h), std::uint64_t(k.radius),
                  std::uint64_t(k.soft), std::uint64_t(k.outline), std::uint64_t(k.top),
                  std::uint64_t(k.bottom), std::uint64_t(k.outlineColor)})
                h = (h ^ v) * 1099511628211ull;
            return h;
        }
    };
    struct TextEntry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastFrame = 0;
        std::size_t bytes = 0;
    };
    // A cached shape: w x h is the whole shape's raster; with a strip, the texture holds only its first
    // and last `side` columns with `strip` columns of its middle between them.
    struct ShapeTexture : TextEntry {
        int side = 0, strip = 0;
    };
    template <class Cache>
    bool Evict(Cache& cache, std::size_t& bytes, std::size_t budget, std::uint64_t maxIdle);
    std::vector<SDL_Texture*> freed_; // by Evict this frame

    // A frame is recorded as a list of commands (on the software renderer), each chained into a running
    // hash of everything drawn up to it, and executed at EndFrame. Two frames whose first n commands hash
    // alike drew the same pixels up to there: the commands name their textures, and the kept start is
    // dropped whenever a cache frees a texture (another could be made at the same address).
    struct Command {
        enum class Kind : std::uint8_t { Clear, Geometry, Fill, Copy, Clip };
        Kind kind = Kind::Clear;
        bool hasRect = false; // Clip: false is no clip
        SDL_Texture* texture = nullptr;
        SDL_Rect rect{}; // Fill, Copy (destination), Clip
        SDL_Rect source{}; // Copy: the part of the texture (w 0: all of it)
        SDL_Color color{};
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        // Set when recorded: its own hash (kind, texture, rectangle, colour, vertices, clip), the
        // pixels it may touch (inside its clip and the output; empty for a clip), whether the pixels
        // it draws depend on its clip, and the clip in force.
        std::uint64_t hash = 0;
        SDL_Rect foot{};
        bool whole = false, clipped = false;
        SDL_Rect clip{};
        int firstPiece = 0, pieceCount = 0; // geometry: its triangles' bounding boxes in pieces_
    };
    // What a frame drew, as far as comparing with another frame needs.
    struct Drawn {
        std::uint64_t hash;
        SDL_Rect foot;
        SDL_Texture* texture;
        int firstPiece, pieceCount; // in the list's pieces
    };
    struct DrawnList {
        std::vector<Drawn> drawn;
        std::vector<SDL_Rect> pieces;
        bool empty() const { return drawn.empty(); }
        void clear() {
            drawn.clear();
            pieces.clear();
        }
    };
    std::vector<SDL_Rect> pieces_;
    // Damage is gathered on a grid of tiles this many pixels wide.
    static constexpr int DAMAGE_TILE = 32;
    mutable std::vector<char> tiles_;
    void Record(DrawnList& out) const;
    // The rectangles of pixels that differ between a frame that drew `before` and this frame, from an
    // order-preserving matching of their commands; false when they are too many or grow to the output.
    bool Damage(const DrawnList& before, std::vector<SDL_Rect>& rects) const;
    // The pixels walked drawing this frame's commands inside the rectangles.
    double PatchWeight(const std::vector<SDL_Rect>& rects) const;
    void Patch(const std::vector<SDL_Rect>& rects);
    void ReadBack(const std::vector<SDL_Rect>& rects);
    DrawnList keptDrawn_, previousDrawn_; // the kept frame's commands (its start's), last frame's
    std::vector<SDL_Rect> damage_;
    void Emit(const Command& c, const SDL_Vertex* vertices = nullptr, const int* indices = nullptr);
    void Execute(const Command& c);
    void Present();
    bool Keep(std::size_t commands);
    void DropKept();
    struct Kept {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::size_t commands = 0; // 0: nothing kept
        bool whole = false;       // the commands are a whole frame's, listed in keptDrawn_
        std::uint64_t hash = 0;
        std::size_t bytes = 0;
    };

    SDL_Color ToSdl(Color c, float alphaScale = 1.f) const;
    void Use(SDL_Texture* texture);
    // Output-space outline with outward vertex offsets (unit normal scaled by the miter), duplicates
    // removed. Returns false when degenerate.
    bool Outline(const Affine2& m, const std::vector<Vec2>& points);
    bool OutlineIsConvex() const;
    bool ClippedAway() const { return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0); }
    // Fills the innermost ring (vertices first, first + stride, …) of a convex outline with triangles
    // on those vertices only, and rectangles where both sides are vertical.
    void FillConvex(int first, int stride, int n, bool ramp, const std::function<SDL_Color(Vec2)>& colorAt);
    void SolidRect(float x0, float y0, float x1, float y1, SDL_Color c);
    void ApplyClip();

    SDL_Renderer* target_;
    FontLibrary& fonts_;
    SpriteLibrary& sprites_;
    Viewport viewport_;
    Affine2 canvasToOutput_;
    float alpha_ = 1.f;
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Vec2> outline_, offsets_;
    float orientation_ = 1.f; // of outline_: turns an edge direction into its outward normal
    std::vector<SDL_Rect> clips_;
    RenderStats stats_;
    std::uint64_t frame_ = 0;
    std::uint64_t spritesMadeBefore_ = 0;
    std::unordered_map<TextKey, TextEntry, TextHash, TextEq> textCache_;
    std::unordered_map<ShapeKey, ShapeTexture, ShapeHash> shapeCache_;
    std::size_t shapeBytes_ = 0, textBytes_ = 0;
    bool reuse_ = false, timeCommands_ = false;
    // The software renderer's output as pixels, when the game blends its translucent fills and
    // unscaled copies itself (see PixelBlend); empty otherwise.
    bool software_ = false;
    pixel::Target out_;
    // The output after the last frame, and whether it holds exactly the kept frame (kept whole at that
    // frame's end): a patched frame then draws only its changed places.
    pixel::Target lastOut_;
    const SDL_Surface* outSurface_ = nullptr;
    const SDL_Surface* lastOutSurface_ = nullptr;
    bool outputHoldsKept_ = false;
    bool OwnFill(const Command& c);
    void CopyKept();
    bool ReadOutput(const SDL_Rect& r, void* pixels, int pitch);
    bool OwnCopy(const Command& c);
    // A scaled copy reaching past the output's edge, drawn as SDL draws it (the whole scaled, the part
    // in sight blitted).
    bool ScaledPastTheEdge(const Command& c, const Uint32* pixels, int tw, int th, int pitch, SDL_ScaleMode mode,
                           bool blend);
    // A triangle list drawn by the game as SDL would draw it (software renderer); false: SDL draws it.
    bool OwnGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                     int indexCount);
    // The visible part of an output rectangle: inside the output and the clip in force.
    bool Visible(const SDL_Rect& rect, SDL_Rect* visible) const;
    void Note(const Command& c, double ms);
    int outputW_ = 0, outputH_ = 0;
    std::vector<Command> commands_;
    std::vector<SDL_Vertex> recordedVertices_;
    std::vector<int> recordedIndices_;
    std::vector<std::uint64_t> prefixHash_, previousHash_; // [i]: after the first i commands
    std::vector<double> prefixWeight_;                     // [i]: pixels walked by the first i commands
    std::vector<double> prefixOverhead_;                   // [i]: and what their calls cost beside
    double Cost(std::size_t from, std::size_t to) const {
        return prefixWeight_[to] - prefixWeight_[from] + prefixOverhead_[to] - prefixOverhead_[from];
    }
    Kept kept_;
    SDL_Texture* scratch_ = nullptr;
    int scratchW_ = 0, scratchH_ = 0;
    std::size_t scratchBytes_ = 0;
    // The scratch render target, grown to at least w x h (it never shrinks); false when it cannot be made.
    bool EnsureScratch(int w, int h);
    bool ScaledCopy(const Command& c);
    bool patch_ = true, patching_ = false;
    // A large texture blended at an alpha below one (a glow fading in) is copied once with the alpha
    // (and tint) multiplied into its pixels and then blended plainly: SDL's blend with an alpha
    // modulation is a generic per-pixel loop, its plain blend a fast one. The faded copy is kept while
    // the same texture is drawn at the same alpha, tint and size.
    bool FadedCopy(const Command& c);
    struct Faded {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        SDL_Texture* source = nullptr; // what it is a faded copy of (null: nothing)
        SDL_Color color{};
        std::size_t bytes = 0;
    };
    Faded faded_;
    // Frames the scratch texture and the faded copy are kept unused before they are freed.
    static constexpr std::uint64_t WORK_TEXTURE_IDLE_FRAMES = 120;
    std::uint64_t scratchUsed_ = 0, fadedUsed_ = 0;
    SDL_Texture* RasteriseShape(const ShapeSpec& spec, int* width, int* height, int* side = nullptr,
                                int* strip = nullptr);
    // A shape's raster in three steps, so that the pixels can be worked out away from the drawing
    // thread: its size (w x h, and with a strip the texture's width), the texture or surface made and
    // locked (drawing thread), its pixels written (any thread: plain memory), and the texture finished
    // (drawing thread).
    struct ShapeLayout {
        int tw = 0, th = 0, side = 0, strip = 0, texW = 0;
    };
    struct ShapeRaster {
        SDL_Texture* texture = nullptr; // software renderer: written in place
        SDL_Surface* surface = nullptr; // else uploaded when finished
        void* pixels = nullptr;
        int pitch = 0;
    };
    static ShapeLayout LayOutShape(const ShapeSpec& spec, bool slice);
    bool BeginShapeRaster(const ShapeLayout& layout, ShapeRaster& out) const;
    static void FillShapePixels(const ShapeSpec& spec, const ShapeLayout& layout, void* pixels, int pitch);
    SDL_Texture* FinishShapeRaster(ShapeRaster& raster) const;
    static void DropShapeRaster(ShapeRaster& raster);
    // The cache key of a shape as DrawShape bakes (and, animating, quantises) it, and the description it is
    // rasterised from.
    ShapeKey ShapeKeyOf(ShapeSpec& spec, Color& tint, bool quantise, float* sx, float* sy);
    static ShapeSpec ExactShape(const ShapeSpec& spec, const ShapeKey& key);
    // The cache entry of a shape at rest (baked as DrawShape bakes it), rasterised when missing.
    ShapeTexture& ShapeEntry(ShapeSpec& spec, Color& tint, bool quantise, float* sx, float* sy);
    // Shapes prepared for the frame (PrepareShape). state is guarded by preparedMutex_; a job's pixels
    // belong to whoever set it WORKING until it is DONE.
    struct PreparedShape {
        enum State { WAITING, WORKING, DONE };
        ShapeSpec spec;
        ShapeLayout layout;
        ShapeRaster raster;
        State state = WAITING;
    };
    std::vector<std::unique_ptr<PreparedShape>> prepared_;
    std::unordered_map<ShapeKey, PreparedShape*, ShapeHash> preparedByKey_; // not taken yet
    std::size_t nextPrepared_ = 0;
    std::mutex preparedMutex_;
    std::condition_variable preparedDone_;
    std::vector<std::future<void>> workers_;
    bool prepare_ = true;
    PreparedShape* ClaimPreparedShape();
    void RunPreparedShape(PreparedShape& job);
    // The prepared raster of the key, waited for (or made here) and finished; false when none was.
    bool TakePreparedShape(const ShapeKey& key, ShapeTexture& e);
    // After the frame: the workers joined, untaken rasters freed.
    void EndPreparedShapes();
    // Emits a copy of part of a texture (source w 0: all of it) to an output rectangle.
    void CopyPart(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& dst, SDL_Color color);
    bool slice_ = true;
    bool warmed_ = false; // WarmShape rasterised one this frame
    // Frames between handing the allocator's free pages back, when textures were made or freed since,
    // and sooner once this many bytes of textures and their surfaces were made or freed (a popup
    // opening makes and frees tens of megabytes in a second, all resident until handed back).
    static constexpr std::uint64_t TRIM_EVERY_FRAMES = 60;
    static constexpr std::size_t TRIM_AFTER_BYTES = 4u << 20;
    std::size_t churnBytes_ = 0;
    std::uint64_t spritesChurnedBefore_ = 0;
    std::uint64_t trims_ = 0;
    double trimMs_ = 0;
};

} // namespace ww
