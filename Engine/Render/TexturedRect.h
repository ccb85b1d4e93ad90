#pragma once
// A textured rectangle drawn straight into a software frame, pixel for pixel as SDL's software
// renderer draws the same two triangles through SDL_RenderGeometry (vertex positions cut to whole
// pixels, texture coordinates interpolated across the rectangle with SDL's integer rounding, its
// modulate and blend formulas), at a fraction of the cost of SDL's generic per-pixel path. The UI
// draws its images through it where it can, and through SDL where it cannot.
#include <SDL.h>

namespace Engine::TexturedRect {

// Draws the quad v[0..3] (two triangles 0 1 2 and 0 2 3, one colour, axis-aligned on screen and
// in the texture, as a UI rectangle gives them) sampled from pixels, the ARGB8888 pixels of
// texture, inside the renderer's clip rectangle. False, having drawn nothing, when it cannot be
// drawn here the same as SDL would: draw through SDL_RenderGeometry then.
bool Draw(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Surface* pixels, const SDL_Vertex v[4]);
// The surface a software renderer draws the frame into (null forgets it), set by whoever made the
// renderer.
void SetFrameSurface(SDL_Renderer* renderer, SDL_Surface* frame);

} // namespace Engine::TexturedRect
