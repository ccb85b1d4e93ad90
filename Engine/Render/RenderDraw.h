#pragma once
// Drawing helpers shared by the world renderers.
#include "Engine/Core/Color.h"
#include <SDL.h>

namespace Engine::RenderDraw {

// Draws a texture centred at (cx, cy) in pixels, w × h pixels, turned counter-clockwise on screen
// by degrees, mirrored as asked and tinted. Unturned, unmirrored draws take the plain copy, which
// is much cheaper on the software renderer than geometry.
void TexturedQuad(SDL_Renderer* r, SDL_Texture* tex, float cx, float cy, float w, float h, float degrees,
                  bool flipX, bool flipY, const Color& tint);

// Pivot-relative variant: the quad spans [-pivotX·w, (1-pivotX)·w] around (cx, cy) before the
// turn (pivot (0.5, 0.5) is the centre; pivotY measured downwards on screen).
void TexturedQuadPivot(SDL_Renderer* r, SDL_Texture* tex, float cx, float cy, float w, float h, float pivotX,
                       float pivotY, float degrees, bool flipX, bool flipY, const Color& tint);

// As TexturedQuad, with the texture's own pixels (ARGB8888, may be null): when the frame is drawn
// in software, turned and mirrored quads are then sampled from them straight into the frame.
void TexturedQuad(SDL_Renderer* r, SDL_Texture* tex, const SDL_Surface* pixels, float cx, float cy, float w,
                  float h, float degrees, bool flipX, bool flipY, const Color& tint);

// Triangles with vertex colours, textured or not: flat colours through SoftwareGeometry (SDL's
// software renderer blends a flat full-screen panel in milliseconds), textured ones through
// SDL_RenderGeometry.
void Geometry(SDL_Renderer* r, SDL_Texture* tex, const SDL_Vertex* vertices, int vertexCount,
              const int* indices, int indexCount);

} // namespace Engine::RenderDraw
