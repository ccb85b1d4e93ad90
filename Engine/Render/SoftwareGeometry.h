#pragma once
// Untextured triangle drawing for the world renderers. On a GPU renderer this is
// SDL_RenderGeometry. SDL's software renderer handles each triangle through a temporary surface
// of its bounding box, which makes fans of thin triangles very slow, so there the triangles are
// rasterised here (pixel centres, colours interpolated across each triangle) into a streaming
// texture that is blitted once. Within one call a pixel covered twice takes the later triangle.
#include <SDL.h>

namespace Engine::SoftwareGeometry {

void Draw(SDL_Renderer* renderer, const SDL_Vertex* vertices, int vertexCount, const int* indices,
          int indexCount);
// Frees the streaming textures kept for a renderer (before it is destroyed).
void Release();

} // namespace Engine::SoftwareGeometry
