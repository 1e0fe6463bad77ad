#pragma once
// Draws a scene onto an SDL_Renderer: clears the whole output with the clear colour (the letterbox
// bands keep it), clips to the 9:16 canvas, then walks the tree in drawing order (pre-order, sibling
// order), skipping inactive nodes, multiplying group alpha, applying RectMask clips, and calling Draw
// of every enabled Graphic. The canvas is mapped to the output size with one uniform scale. It does
// not present the frame and does not change the scene (its viewport is the caller's business).
#include <SDL.h>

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
    SDL_Renderer* Target() const { return target_; }

private:
    void DrawNode(const Node& node, float alpha);

    SDL_Renderer* target_;
    SpriteLibrary& sprites_;
    RenderContext ctx_;
};

} // namespace ww
