#include "platform/Renderer.h"

#include <algorithm>

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Graphic.h"
#include "platform/Node.h"
#include "platform/RectMask.h"
#include "platform/Scene.h"
#include "platform/SpriteLibrary.h"

namespace ww {

Renderer::Renderer(SDL_Renderer* target, FontLibrary& fonts, SpriteLibrary& sprites)
    : target_(target), sprites_(sprites), ctx_(target, fonts, sprites) {}

Renderer::~Renderer() {
    // The sprite library is shared and borrowed, so it has to outlive this object.
    sprites_.ReleaseRenderer(target_);
}

void Renderer::Draw(const Scene& scene, Color clear) {
    Viewport vp = scene.GetViewport();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(target_, &w, &h) == 0 && w > 0 && h > 0) {
        vp.windowWidth = w;
        vp.windowHeight = h;
    }
    ctx_.BeginFrame(vp);
    if (!prefetched_) {
        prefetched_ = true;
        PrefetchNode(scene.Root(), 1.f);
        ctx_.StartPreparedShapes();
        sprites_.StartPrepared();
    }
    SDL_RenderSetClipRect(target_, nullptr);
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
    ctx_.Clear(clear);

    const SDL_Rect canvas{0, 0, vp.windowWidth, vp.windowHeight}; // the canvas covers the output
    ctx_.PushClip(canvas);
    // The tree outside any canvas is layer 0; every canvas subtree is a layer of its own, drawn in
    // ascending sorting order (ties in tree order).
    layers_.clear();
    hidden_.clear();
    sequence_ = 0;
    layers_.push_back({0, sequence_++, &scene.Root()});
    CollectLayers(scene.Root());
    std::stable_sort(layers_.begin(), layers_.end(), [](const Layer& a, const Layer& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    // The layers under one that starts with an opaque backdrop over the whole output (a full-screen
    // card) are not drawn at all: not their pixels, nor their rasters.
    std::size_t first = layers_.size();
    while (first > 0 && !StartsWithCover(*layers_[first - 1].node, 0))
        --first;
    if (first > 0)
        --first;
    for (std::size_t i = first; i < layers_.size(); ++i) {
        const Node* parent = layers_[i].node->Parent();
        DrawNode(*layers_[i].node, parent ? CanvasGroup::EffectiveAlpha(*parent) : 1.f, true);
    }
    ctx_.PopClip();
    ctx_.EndFrame();
    SDL_RenderSetClipRect(target_, nullptr);
    WarmHidden();
}

bool Renderer::StartsWithCover(const Node& node, int depth) const {
    if (!node.ActiveSelf() || node.IsDestroyed())
        return false;
    if (depth > 0)
        if (auto* c = node.GetComponent<Canvas>(); c && c->Enabled())
            return false; // a layer of its own
    for (auto& c : node.Components())
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->Enabled())
            if (g->CoversOutput(ctx_, CanvasGroup::EffectiveAlpha(node)))
                return true;
    if (depth >= COVER_DEPTH)
        return false;
    if (auto* mask = node.GetComponent<RectMask>(); mask && mask->Enabled())
        return false; // it clips the children
    for (auto& ch : node.Children())
        if (StartsWithCover(*ch, depth + 1))
            return true;
    return false;
}

void Renderer::WarmHidden() {
    // The hidden subtrees flattened, then a few nodes a frame, going round: walking and preparing costs
    // microseconds a node once its rasters exist.
    if (++framesDrawn_ <= RenderContext::WARM_SHAPE_AFTER_FRAMES)
        return;
    warmNodes_.clear();
    for (const Node* root : hidden_) {
        std::vector<const Node*> stack{root};
        while (!stack.empty()) {
            const Node* n = stack.back();
            stack.pop_back();
            if (n->IsDestroyed())
                continue;
            warmNodes_.push_back(n);
            for (auto& ch : n->Children())
                stack.push_back(ch.get());
        }
    }
    if (warmNodes_.empty())
        return;
    if (warmCursor_ >= warmNodes_.size())
        warmCursor_ = 0;
    for (std::size_t i = 0; i < std::min(WARM_NODES_PER_FRAME, warmNodes_.size()); ++i) {
        const Node* n = warmNodes_[warmCursor_];
        warmCursor_ = (warmCursor_ + 1) % warmNodes_.size();
        for (auto& c : n->Components())
            if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->Enabled())
                g->Warm(ctx_);
    }
}

void Renderer::PrefetchNode(const Node& node, float alpha) {
    // What DrawNode will draw, in any order: active nodes, with their groups' alpha.
    if (!node.ActiveSelf() || node.IsDestroyed())
        return;
    for (auto& c : node.Components())
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->Enabled())
            alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    if (alpha > 0.f)
        for (auto& c : node.Components())
            if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->Enabled())
                g->Prefetch(ctx_);
    for (auto& ch : node.Children())
        PrefetchNode(*ch, alpha);
}

// Recursion continues below a canvas, so nested canvases become separate layers. It stops at an
// inactive node, whose canvases are therefore not drawn.
void Renderer::CollectLayers(const Node& node) {
    for (auto& ch : node.Children()) {
        if (ch->IsDestroyed())
            continue;
        if (!ch->ActiveSelf()) {
            if (ch->GetComponent<WarmUp>())
                hidden_.push_back(ch.get());
            continue;
        }
        if (auto* c = ch->GetComponent<Canvas>(); c && c->Enabled())
            layers_.push_back({c->sortingOrder, sequence_++, ch.get()});
        CollectLayers(*ch);
    }
}

void Renderer::DrawNode(const Node& node, float alpha, bool layerRoot) {
    if (!node.ActiveSelf() || node.IsDestroyed())
        return;
    if (!layerRoot)
        if (auto* c = node.GetComponent<Canvas>(); c && c->Enabled())
            return; // drawn as a layer of its own
    // Groups and mask are gathered before anything is drawn, so their place among the components
    // does not matter to the graphics. Under a parent alpha of 0.5, a group of 0.5 gives 0.25, or
    // 0.5 if it ignores parent groups. Of several enabled masks the last one counts.
    const RectMask* mask = nullptr;
    for (auto& c : node.Components()) {
        if (!c->Enabled())
            continue;
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()))
            alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
        else if (auto* m = dynamic_cast<const RectMask*>(c.get()))
            mask = m;
    }
    ctx_.SetAlpha(alpha);
    if (alpha > 0.f) // a transparent node still walks its children: a group there may ignore its parents
        for (auto& c : node.Components())
            if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->Enabled())
                g->Draw(ctx_);
    if (node.ChildCount() == 0)
        return;
    // The clip is pushed after the node's own graphics, so it limits the children and not the node
    // itself.
    if (mask) {
        // Axis-aligned bounds of the node's rectangle in output pixels.
        Rect r = node.Rect().CanvasRect();
        // Canvas y grows upwards and output y downwards, so (x, YMax) becomes the top left corner.
        Vec2 a = ctx_.CanvasToOutput().Apply({r.x, r.YMax()}),
             b = ctx_.CanvasToOutput().Apply({r.XMax(), r.y});
        // Edges are rounded rather than the size, so rectangles sharing an edge meet on the same
        // pixel: 10.4 to 20.6 becomes 10 to 21, width 11.
        int x0 = static_cast<int>(std::lround(a.x)), y0 = static_cast<int>(std::lround(a.y));
        int x1 = static_cast<int>(std::lround(b.x)), y1 = static_cast<int>(std::lround(b.y));
        ctx_.PushClip({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    }
    for (auto& ch : node.Children())
        DrawNode(*ch, alpha);
    if (mask)
        ctx_.PopClip();
}

} // namespace ww
