#pragma once
// Triangle lists drawn by the game on the software renderer's output, pixel for pixel as SDL 2.26's
// software renderer draws them, and several times faster. SDL walks every pixel of a triangle's
// bounding box testing its three edges, divides twice per pixel for a texel and blends each pixel
// through a general per-channel loop; a plain triangle it first fills into a temporary surface of its
// bounding box, then blits that. A sprite of a thousand pixels drawn turned (the reward's rays, the
// lucky wheel's disc) cost it 15 ms a frame at 1080 x 1920.
//
// Here the same integer set-up gives each row's span of covered pixels directly (SDL's edge tests with
// its top-left rule, solved for the row), the texel coordinates and vertex colours are stepped along
// the row with a quotient and remainder (SDL's truncating divisions without dividing), and the row is
// blended with SDL's own arithmetic (PixelBlend). SDL's habit of drawing two triangles that make an
// upright rectangle as one rectangle is followed as well.
#include "platform/PixelBlend.h"

#include <SDL.h>

namespace ww::pixel {

// The texels a textured triangle list samples: ARGB8888, straight alpha, blended over the output.
struct Texels {
    const Uint32* pixels = nullptr;
    int pitch = 0; // bytes
    int w = 0, h = 0;
};

// Draws the triangles (indices: indexCount / 3 triples into vertices) inside clip (inside the target)
// as SDL_RenderGeometry draws them on a software renderer at scale 1 with no viewport offset, the draw
// blend mode and the texture's blend mode BLEND. Returns false, having drawn nothing, where it does not
// draw as SDL would (a textured pair SDL copies as one rectangle; a textured triangle with vertex
// colours that differ; a vertex beyond 4,096 pixels of the output; bad indices): SDL draws those.
bool DrawTriangles(const Target& target, const SDL_Rect& clip, const SDL_Vertex* vertices, int vertexCount,
                   const int* indices, int indexCount, const Texels* texels);

} // namespace ww::pixel
