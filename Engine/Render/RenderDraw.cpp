#include "Engine/Render/RenderDraw.h"

#include "Engine/Core/Mathf.h"
#include "Engine/Render/SoftwareGeometry.h"
#include <cmath>

namespace Engine::RenderDraw {

namespace {

void Quad(SDL_Renderer* r, SDL_Texture* tex, const SDL_Surface* pixels, float cx, float cy, float w, float h,
          float pivotX, float pivotY, float degrees, bool flipX, bool flipY, const Color& tint) {
    if (!tex || w <= 0 || h <= 0) return;
    // Pixels kept for the texture (sprites, text) let a software frame be drawn into directly.
    if (!pixels) pixels = SoftwareGeometry::PixelsOf(tex);
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    bool turned = a > 0.01f && a < 359.99f;
    // The tint replaces the texture's own modulation for this draw; the texture is shared.
    Uint8 baseAlpha = 255;
    SDL_GetTextureAlphaMod(tex, &baseAlpha);
    if (!turned && !flipX && !flipY) {
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(tex, &mode);
        // Placed as SDL's software copy places it: corner and size truncated to whole pixels.
        Uint32 format = 0;
        const SDL_Rect dst{static_cast<int>(cx - pivotX * w), static_cast<int>(cy - pivotY * h),
                           static_cast<int>(w), static_cast<int>(h)};
        const SDL_Color c{tint.R8(), tint.G8(), tint.B8(), tint.A8()};
        if (pixels && SDL_QueryTexture(tex, &format, nullptr, nullptr, nullptr) == 0) {
            const bool opaque = mode == SDL_BLENDMODE_NONE;
            if (dst.w == pixels->w && dst.h == pixels->h
                    ? SoftwareGeometry::Blit(r, pixels, opaque, format == SDL_PIXELFORMAT_ARGB8888, dst.x,
                                             dst.y, c)
                    : SoftwareGeometry::BlitScaled(r, pixels, opaque, dst, c))
                return;
        }
        SDL_SetTextureColorMod(tex, tint.R8(), tint.G8(), tint.B8());
        SDL_SetTextureAlphaMod(tex, tint.A8());
        // Opaque textures are drawn unblended unless the tint makes them see-through.
        bool reblend = mode == SDL_BLENDMODE_NONE && tint.A8() < 255;
        if (reblend) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_FRect placed{cx - pivotX * w, cy - pivotY * h, w, h};
        SDL_RenderCopyF(r, tex, nullptr, &placed);
        if (reblend) SDL_SetTextureBlendMode(tex, mode);
        SDL_SetTextureAlphaMod(tex, baseAlpha);
        return;
    }
    // Corners before the turn, relative to the pivot, in screen pixels (y down).
    float x0 = -pivotX * w, x1 = (1.0f - pivotX) * w;
    float y0 = -pivotY * h, y1 = (1.0f - pivotY) * h;
    // Counter-clockwise on screen is clockwise in y-down pixel space.
    float rad = -a * Mathf::Deg2Rad;
    float c = std::cos(rad), s = std::sin(rad);
    auto place = [&](float x, float y) { return SDL_FPoint{cx + x * c - y * s, cy + x * s + y * c}; };
    float u0 = flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
    float v0 = flipY ? 1.0f : 0.0f, v1 = 1.0f - v0;
    SDL_Color col{tint.R8(), tint.G8(), tint.B8(), tint.A8()};
    SDL_Vertex v[4] = {
        {place(x0, y0), col, {u0, v0}},
        {place(x1, y0), col, {u1, v0}},
        {place(x1, y1), col, {u1, v1}},
        {place(x0, y1), col, {u0, v1}},
    };
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(tex, &mode);
    if (SoftwareGeometry::TexturedQuad(r, pixels, mode == SDL_BLENDMODE_NONE, v)) return;
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    Uint8 baseR = 255, baseG = 255, baseB = 255;
    SDL_GetTextureColorMod(tex, &baseR, &baseG, &baseB);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    // As for the plain copy: an opaque texture blends only under a see-through tint.
    bool reblend = mode == SDL_BLENDMODE_NONE && tint.A8() < 255;
    if (reblend) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r, tex, v, 4, idx, 6);
    if (reblend) SDL_SetTextureBlendMode(tex, mode);
    SDL_SetTextureColorMod(tex, baseR, baseG, baseB);
    SDL_SetTextureAlphaMod(tex, baseAlpha);
}

} // namespace

void Geometry(SDL_Renderer* r, SDL_Texture* tex, const SDL_Vertex* v, int n, const int* idx, int ni) {
    if (!r || !v || !idx || n < 3 || ni < 3) return;
    if (tex) {
        // Straight into a software frame when the texture's pixels are kept, as SDL would draw it.
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        int w = 0, h = 0;
        if (const SDL_Surface* pixels = SoftwareGeometry::PixelsOf(tex);
            pixels && SDL_GetTextureBlendMode(tex, &mode) == 0 &&
            (mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_NONE) &&
            SDL_QueryTexture(tex, nullptr, nullptr, &w, &h) == 0 &&
            SoftwareGeometry::TexturedTriangles(r, pixels, w, h, mode == SDL_BLENDMODE_BLEND, v, n, idx, ni))
            return;
        SDL_RenderGeometry(r, tex, v, n, idx, ni);
    } else
        SoftwareGeometry::Draw(r, v, n, idx, ni);
}

void TexturedQuad(SDL_Renderer* r, SDL_Texture* tex, float cx, float cy, float w, float h, float degrees,
                  bool flipX, bool flipY, const Color& tint) {
    Quad(r, tex, nullptr, cx, cy, w, h, 0.5f, 0.5f, degrees, flipX, flipY, tint);
}

void TexturedQuad(SDL_Renderer* r, SDL_Texture* tex, const SDL_Surface* pixels, float cx, float cy, float w,
                  float h, float degrees, bool flipX, bool flipY, const Color& tint) {
    Quad(r, tex, pixels, cx, cy, w, h, 0.5f, 0.5f, degrees, flipX, flipY, tint);
}

void TexturedQuadPivot(SDL_Renderer* r, SDL_Texture* tex, float cx, float cy, float w, float h, float pivotX,
                       float pivotY, float degrees, bool flipX, bool flipY, const Color& tint) {
    Quad(r, tex, nullptr, cx, cy, w, h, pivotX, pivotY, degrees, flipX, flipY, tint);
}

} // namespace Engine::RenderDraw
