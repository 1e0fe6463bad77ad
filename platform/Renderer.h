#pragma once
// Draws a scene onto an SDL_Renderer: clears the whole output with the clear colour (the letterbox
// bands keep it), clips to the 9:16 canvas, then walks the tree in drawing order (pre-order, sibling
// order), skipping inactive nodes, multiplying group alpha, applying RectMask clips, and calling Draw
// of every enabled Graphic. Canvas subtrees are layers drawn in sorting order around the rest (order 0);
// a layer keeps the alpha of the groups above it but not the clipping of masks above it. The canvas is mapped
// to the output size with one uniform scale. It does not present the frame and does not change the scene (its
// viewport is the caller's business).
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/RenderContext.h"

namespace ww {

class Scene;
class Node;

class Renderer {
public:
    Renderer(SDL_Renderer* target, FontLibrary& fonts, SpriteLibrary& sprites);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Draw(const Scene& scene, Color clear);
    const RenderStats& Stats() const { return ctx_.Stats(); }
    const RenderContext& Context() const { return ctx_; }
    // See RenderContext::SetReuseUnchangedStart (on by default for the software renderer).
    void SetReuseUnchangedStart(bool on) { ctx_.SetReuseUnchangedStart(on); }
    void SetPatchChangedRegions(bool on) { ctx_.SetPatchChangedRegions(on); }
    void SetTimeCommands(bool on) { ctx_.SetTimeCommands(on); }
    // See RenderContext::SetSliceShapes (tests).
    void SetSliceShapes(bool on) { ctx_.SetSliceShapes(on); }
    // See RenderContext::SetPrepareShapes (tests).
    void SetPrepareShapes(bool on) { ctx_.SetPrepareShapes(on); }
    SDL_Renderer* Target() const { return target_; }

    // Backdrops over the whole output are looked for this many levels below a layer's root at most,
    // where they are, so the search stays cheap.
    static constexpr int COVER_DEPTH = 2;

private:
    struct Layer {
        int order;
        std::size_t sequence;
        const Node* node;
    };
    void CollectLayers(const Node& node);
    // layerRoot: the node starts the layer being drawn; any other node with a Canvas is deferred.
    void DrawNode(const Node& node, float alpha, bool layerRoot = false);
    // Whether an active graphic of the node, or of its descendants down to COVER_DEPTH levels below a
    // layer's root, hides the whole output (a full-screen card's backdrop): what lies under that layer
    // is not drawn.
    bool StartsWithCover(const Node& node, int depth) const;
    // Hidden subtrees under a WarmUp found while collecting the layers; after the frame a few of their
    // nodes each frame let their graphics prepare (WARM_NODES_PER_FRAME, going round), from the frame
    // after RenderContext::WARM_SHAPE_AFTER_FRAMES on: the start-up's first frames draw what shows.
    static constexpr std::size_t WARM_NODES_PER_FRAME = 16;
    void WarmHidden();
    // Before the first frame: every graphic that frame draws starts its rasters side by side.
    void PrefetchNode(const Node& node, float alpha);
    bool prefetched_ = false;
    std::uint64_t framesDrawn_ = 0;
    std::vector<const Node*> hidden_, warmNodes_;
    std::size_t warmCursor_ = 0;

    SDL_Renderer* target_;
    SpriteLibrary& sprites_;
    RenderContext ctx_;
    std::vector<Layer> layers_;
    std::size_t sequence_ = 0;
};

} // namespace ww
