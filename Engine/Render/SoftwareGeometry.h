#pragma once
// Triangle drawing for the world renderers. On a GPU renderer this is SDL_RenderGeometry. SDL's
// software renderer draws each blended triangle through a temporary surface of its bounding box
// and samples textured ones through a slow generic path, so when the frame is a surface we know
// (SetFrameSurface), triangles are rasterised here straight into it: pixel centres, a top-left
// fill rule (a pixel on an edge shared by two triangles is drawn once), colours interpolated
// across each triangle, blended as SDL blends. Without a known surface, untextured triangles go
// through a streaming texture blitted once.
#include <SDL.h>
#include <cstddef>

namespace Engine::SoftwareGeometry {

// Untextured triangles with vertex colours, blended.
void Draw(SDL_Renderer* renderer, const SDL_Vertex* vertices, int vertexCount, const int* indices,
          int indexCount);
// A textured quad (vertices in order around it, uv in [0, 1], one colour that tints) sampled
// nearest from pixels (ARGB8888, the texture's own pixels); opaque pixels copy unless the tint is
// see-through. False when the frame is not ours to draw into: draw through SDL then.
bool TexturedQuad(SDL_Renderer* renderer, const SDL_Surface* pixels, bool opaque, const SDL_Vertex quad[4]);
// An unturned, unscaled copy of pixels (ARGB8888) with its top left corner at (x, y), tinted, with
// the same result as SDL's blit of the texture they came from: opaque pixels copy, see-through ones
// blend. SDL blends a texture laid out as the frame is (frameLayout) with other rounding than one
// whose channels it must reorder, so the caller says which the texture is. False when the frame is
// not ours to draw into: copy through SDL then.
bool Blit(SDL_Renderer* renderer, const SDL_Surface* pixels, bool opaque, bool frameLayout, int x, int y,
          SDL_Color tint);
// As Blit, stretched to the rectangle dst as SDL's nearest-neighbour scaled blit stretches it (a
// see-through blend or a tint; opaque untinted stretches are not done here). False when the frame
// is not ours, or dst reaches past the frame or its clip: SDL takes those.
bool BlitScaled(SDL_Renderer* renderer, const SDL_Surface* pixels, bool opaque, const SDL_Rect& dst,
                SDL_Color tint);
// Textured triangles from pixels (ARGB8888, the texture's own, texW × texH) with vertex colours,
// blended when blend is set, with exactly the pixels SDL's software renderer gives them (its
// whole-pixel vertices, texel mapping and blend). False when the frame is not ours, or when SDL
// would take a pair of the triangles as a rectangle and copy it: draw through SDL then. (SDL also
// copies a rectangle whose texture is turned a quarter, mirrored; that one is drawn here, turned.)
bool TexturedTriangles(SDL_Renderer* renderer, const SDL_Surface* pixels, int texW, int texH, bool blend,
                       const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);
// The pixels kept for a texture (ARGB8888) for drawing it straight into the frame; null forgets.
void KeepPixels(SDL_Texture* texture, const SDL_Surface* pixels);
const SDL_Surface* PixelsOf(SDL_Texture* texture);
// A rectangle of one colour blended over the frame, with the same result as SDL's blended fill
// at a fraction of its cost. False when the frame is not ours to draw into: fill through SDL then.
bool FillRect(SDL_Renderer* renderer, const SDL_Rect& rect, SDL_Color color);
// A rectangle stored in one colour, unblended, as SDL's unblended fill stores it, inside the clip
// rectangle or, as a clear does, ignoring it. SDL's fill streams its stores past the cache, so
// whatever is drawn over the rectangle later in the frame waits for memory; these stay cached.
// False when the frame is not ours to draw into: fill through SDL then.
bool FillOpaque(SDL_Renderer* renderer, const SDL_Rect& rect, SDL_Color color, bool ignoreClip = false);
// The surface a software renderer draws the frame into (null forgets it). Set by whoever made
// the renderer; drawing into it waits for SDL's queued draws first.
void SetFrameSurface(SDL_Renderer* renderer, SDL_Surface* frame);
// True when triangles go straight into the frame.
bool DrawsIntoFrame(SDL_Renderer* renderer);
// Where the processor has AVX2, blits, turned sprites, cones and blended fills are drawn eight
// pixels at a time, with the same pixels as four at a time; off, they are always drawn four at a
// time (to compare the two). Returns whether eight at a time is used now.
bool UseWideLanes(bool on);
// The texels the next draw will read (null forgets them): the textured draws until then fetch them
// into the cache a slice per row they draw, so that the next draw does not wait on memory for
// them. They are only ever prefetched, never read, so a stale range costs cache room, no more.
void FetchAhead(const void* texels, std::size_t bytes);
// Frees the streaming textures kept for a renderer (before it is destroyed).
void Release();

} // namespace Engine::SoftwareGeometry
