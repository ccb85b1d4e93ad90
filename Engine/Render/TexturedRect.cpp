#include "Engine/Render/TexturedRect.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Engine::TexturedRect {

namespace {

SDL_Renderer* g_renderer = nullptr;
SDL_Surface* g_frame = nullptr;

// SDL's per-pixel formulas for a texel under a colour modulation, then over the frame.
struct Combine {
    Uint32 mod[4]; // r, g, b, a
    bool modColor, modAlpha, blend;

    Uint32 operator()(Uint32 s, Uint32 d) const {
        Uint32 sr = (s >> 16) & 255, sg = (s >> 8) & 255, sb = s & 255, sa = s >> 24;
        if (modColor) {
            sr = sr * mod[0] / 255;
            sg = sg * mod[1] / 255;
            sb = sb * mod[2] / 255;
        }
        if (modAlpha) sa = sa * mod[3] / 255;
        if (!blend) return (sa << 24) | (sr << 16) | (sg << 8) | sb;
        if (sa == 255) return (sa << 24) | (sr << 16) | (sg << 8) | sb;
        if (sa == 0) return d;
        sr = sr * sa / 255;
        sg = sg * sa / 255;
        sb = sb * sa / 255;
        const Uint32 inv = 255 - sa;
        Uint32 dr = sr + inv * ((d >> 16) & 255) / 255, dg = sg + inv * ((d >> 8) & 255) / 255,
               db = sb + inv * (d & 255) / 255, da = sa + inv * (d >> 24) / 255;
        return (da << 24) | (dr << 16) | (dg << 8) | db;
    }
};

// The texel column (or row) SDL samples for each pixel from first to last - 1: the pixel centre
// interpolated between the rectangle's edges at lo and hi (whole pixels), which sample a and b,
// the larger of the two pulled in by one as SDL does, rounded down.
void Samples(int lo, int hi, int a, int b, int first, int last, std::vector<int>& out) {
    if (a != b) (a > b ? a : b) -= 1;
    const std::int64_t d0 = 2 * static_cast<std::int64_t>(lo), d1 = 2 * static_cast<std::int64_t>(hi);
    out.resize(static_cast<std::size_t>(last - first));
    for (int p = first; p < last; ++p) {
        const std::int64_t c = 2 * static_cast<std::int64_t>(p) + 1;
        out[static_cast<std::size_t>(p - first)] =
            static_cast<int>((a * (d1 - c) + b * (c - d0)) / (d1 - d0));
    }
}

} // namespace

void SetFrameSurface(SDL_Renderer* renderer, SDL_Surface* frame) {
    if (!frame && renderer != g_renderer) return;
    g_renderer = frame ? renderer : nullptr;
    g_frame = frame;
}

bool Draw(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Surface* pixels, const SDL_Vertex v[4]) {
    if (!renderer || renderer != g_renderer || !g_frame || !texture || !pixels ||
        SDL_GetRenderTarget(renderer))
        return false;
    SDL_Surface* f = g_frame;
    if (f->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(f) ||
        pixels->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(pixels))
        return false;
    int tw = 0, th = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || tw != pixels->w || th != pixels->h ||
        SDL_GetTextureBlendMode(texture, &mode) != 0 ||
        (mode != SDL_BLENDMODE_NONE && mode != SDL_BLENDMODE_BLEND))
        return false;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    SDL_Rect view;
    SDL_RenderGetViewport(renderer, &view);
    if (sx != 1.0f || sy != 1.0f || view.x != 0 || view.y != 0) return false;
    // What SDL keeps of each vertex: its pixel corner, cut towards zero, and its texel.
    int dx[4], dy[4], tx[4], ty[4];
    for (int i = 0; i < 4; ++i) {
        const SDL_Color& c = v[i].color;
        if (c.r != v[0].color.r || c.g != v[0].color.g || c.b != v[0].color.b || c.a != v[0].color.a)
            return false;
        dx[i] = static_cast<int>(v[i].position.x);
        dy[i] = static_cast<int>(v[i].position.y);
        tx[i] = static_cast<int>(v[i].tex_coord.x * static_cast<float>(tw));
        ty[i] = static_cast<int>(v[i].tex_coord.y * static_cast<float>(th));
    }
    // Corners 0 and 1 share a side, 1 and 2 the next, and texture axes follow screen axes.
    if (dx[0] != dx[1] || dx[2] != dx[3] || dy[0] != dy[3] || dy[1] != dy[2] || tx[0] != tx[1] ||
        tx[2] != tx[3] || ty[0] != ty[3] || ty[1] != ty[2])
        return false;
    if (dx[0] == dx[2] || dy[0] == dy[1]) return true; // no area: SDL draws nothing
    // SDL's texels lie within the texture (it samples up to the far edge minus one).
    for (int i = 0; i < 4; ++i)
        if (tx[i] < 0 || ty[i] < 0 || tx[i] > tw || ty[i] > th) return false;
    const bool flipX = dx[0] > dx[2], flipY = dy[0] > dy[1];
    const int x0 = std::min(dx[0], dx[2]), x1 = std::max(dx[0], dx[2]);
    const int y0 = std::min(dy[0], dy[1]), y1 = std::max(dy[0], dy[1]);
    SDL_Rect area{0, 0, f->w, f->h};
    if (SDL_RenderIsClipEnabled(renderer)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer, &clip);
        if (!SDL_IntersectRect(&area, &clip, &area)) return true;
    }
    const int cx0 = std::max(x0, area.x), cx1 = std::min(x1, area.x + area.w);
    const int cy0 = std::max(y0, area.y), cy1 = std::min(y1, area.y + area.h);
    if (cx0 >= cx1 || cy0 >= cy1) return true;
    static thread_local std::vector<int> cols, rows;
    Samples(x0, x1, flipX ? tx[2] : tx[0], flipX ? tx[0] : tx[2], cx0, cx1, cols);
    Samples(y0, y1, flipY ? ty[1] : ty[0], flipY ? ty[0] : ty[1], cy0, cy1, rows);
    for (int t : cols)
        if (t < 0 || t >= tw) return false;
    for (int t : rows)
        if (t < 0 || t >= th) return false;
    const SDL_Color& c = v[0].color;
    const Combine combine{{c.r, c.g, c.b, c.a},
                          c.r != 255 || c.g != 255 || c.b != 255,
                          c.a != 255,
                          mode == SDL_BLENDMODE_BLEND};
    // Draws SDL has queued land first.
    SDL_RenderFlush(renderer);
    const bool copy = !combine.modColor && !combine.modAlpha && !combine.blend;
    for (int y = cy0; y < cy1; ++y) {
        const Uint32* src =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) +
                                            static_cast<std::ptrdiff_t>(rows[y - cy0]) * pixels->pitch);
        Uint32* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(f->pixels) +
                                                static_cast<std::ptrdiff_t>(y) * f->pitch);
        const int* col = cols.data() - cx0;
        if (copy) {
            for (int x = cx0; x < cx1; ++x)
                dst[x] = src[col[x]];
        } else {
            for (int x = cx0; x < cx1; ++x)
                dst[x] = combine(src[col[x]], dst[x]);
        }
    }
    return true;
}

} // namespace Engine::TexturedRect
