#include "Engine/Render/SoftwareGeometry.h"
#include "Engine/Render/SoftwareLanes.h"
#include "Engine/Render/SoftwareWide.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <emmintrin.h>
#include <map>
#include <unordered_map>
#include <vector>

namespace Engine::SoftwareGeometry {

namespace {

struct Target {
    bool software = false;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    SDL_Surface* frame = nullptr;
};

std::map<SDL_Renderer*, Target>& Targets() {
    static std::map<SDL_Renderer*, Target> t;
    return t;
}

Target& For(SDL_Renderer* r) {
    auto& all = Targets();
    auto it = all.find(r);
    if (it != all.end()) return it->second;
    Target t;
    SDL_RendererInfo info;
    t.software = SDL_GetRendererInfo(r, &info) == 0 && std::strcmp(info.name, "software") == 0;
    return all[r] = t;
}

inline Uint32 Pack(float r, float g, float b, float a) {
    auto c = [](float v) { return static_cast<Uint32>(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
    return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}

// The frame's pixels when triangles may go straight into them: a known surface and no render
// target texture set. SDL's queued draws land first.
struct Frame {
    Uint32* pixels = nullptr; // the pixel at (ox, oy)
    int pitch = 0;            // in pixels
    int ox = 0, oy = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // drawable area, x1 and y1 exclusive
    Uint32* Row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y - oy) * pitch - ox; }
};

bool FrameOf(SDL_Renderer* r, Frame& out, bool clip = true) {
    Target& t = For(r);
    if (!t.frame || !t.software || SDL_GetRenderTarget(r)) return false;
    SDL_Surface* s = t.frame;
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(s)) return false;
    SDL_RenderFlush(r);
    out.pixels = static_cast<Uint32*>(s->pixels);
    out.pitch = s->pitch / 4;
    out.x0 = out.y0 = 0;
    out.x1 = s->w;
    out.y1 = s->h;
    if (clip && SDL_RenderIsClipEnabled(r)) {
        SDL_Rect c;
        SDL_RenderGetClipRect(r, &c);
        out.x0 = std::max(0, c.x);
        out.y0 = std::max(0, c.y);
        out.x1 = std::min(s->w, c.x + c.w);
        out.y1 = std::min(s->h, c.y + c.h);
    }
    return out.x1 > out.x0 && out.y1 > out.y0;
}

// A colour with straight alpha over the frame, as SDL's blit of an alpha image does it.
inline void BlendPixel(Uint32& dst, Uint32 s) {
    Uint32 alpha = s >> 24;
    if (alpha == 0) return;
    if (alpha == 255) {
        dst = s;
        return;
    }
    Uint32 d = dst;
    Uint32 dalpha = d >> 24;
    Uint32 s1 = s & 0xff00ff, d1 = d & 0xff00ff;
    d1 = (d1 + ((s1 - d1) * alpha >> 8)) & 0xff00ff;
    s &= 0xff00;
    d &= 0xff00;
    d = (d + ((s - d) * alpha >> 8)) & 0xff00;
    dalpha = alpha + (dalpha * (alpha ^ 0xff) >> 8);
    dst = d1 | d | (dalpha << 24);
}

// A straight-alpha colour over the frame as SDL's generic blend does it: the colour multiplied by
// its alpha first, then each channel plus (255 - a) · d / 255.
inline void BlendPremultiplying(Uint32& out, Uint32 s) {
    Uint32 sr = (s >> 16) & 255, sg = (s >> 8) & 255, sb = s & 255, sa = s >> 24;
    if (sa < 255) {
        sr = sr * sa / 255;
        sg = sg * sa / 255;
        sb = sb * sa / 255;
    }
    const Uint32 d = out, inv = 255 - sa;
    out = ((sa + inv * (d >> 24) / 255) << 24) | ((sr + inv * ((d >> 16) & 255) / 255) << 16) |
          ((sg + inv * ((d >> 8) & 255) / 255) << 8) | (sb + inv * (d & 255) / 255);
}

// An unmodulated texel as SDL's generic blit gives it: stored, or blended (a clear one leaves the
// frame as it is, an opaque one replaces it).
inline void CopyOrBlend(Uint32& out, Uint32 t, bool blend) {
    const Uint32 sa = t >> 24;
    if (!blend || sa == 255)
        out = t;
    else if (sa != 0)
        BlendPremultiplying(out, t);
}

// A tinted source pixel over the frame, as SDL's modulating blit does it.
inline void BlendTinted(Uint32& dst, Uint32 s, const Uint32 mod[4], bool blend) {
    Uint32 sr = (s >> 16) & 255, sg = (s >> 8) & 255, sb = s & 255, sa = s >> 24;
    sr = sr * mod[0] / 255;
    sg = sg * mod[1] / 255;
    sb = sb * mod[2] / 255;
    sa = sa * mod[3] / 255;
    if (!blend) {
        dst = (sa << 24) | (sr << 16) | (sg << 8) | sb;
        return;
    }
    if (sa != 0) BlendPremultiplying(dst, (sa << 24) | (sr << 16) | (sg << 8) | sb);
}

// The last one to three pixels of a row (n) through the same lanes as the rest: four(d, s) draws four
// source pixels s over the four frame pixels at d. Unused lanes hold clear pixels.
template <class Four> inline void Tail4(Uint32* dst, const Uint32* src, int n, Four four) {
    // (Copied one by one: a call to copy at most three pixels would cost more than they do.)
    alignas(16) Uint32 s4[4] = {}, d4[4] = {};
    for (int k = 0; k < n && k < 3; ++k) {
        s4[k] = src[k];
        d4[k] = dst[k];
    }
    four(d4, _mm_load_si128(reinterpret_cast<const __m128i*>(s4)));
    for (int k = 0; k < n && k < 3; ++k)
        dst[k] = d4[k];
}

// A row of source pixels over the frame, four at a time through four(d, s).
template <class Four> inline void Row4(Uint32* dst, const Uint32* src, int n, Four four) {
    int x = 0;
    for (; x + 4 <= n; x += 4)
        four(dst + x, _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x)));
    if (x < n) Tail4(dst + x, src + x, n - x, four);
}

// n source pixels over the frame's as SDL's modulating blit does them (BlendTinted; a white tint
// keeps the texels, and its blend is then SDL's generic one, CopyOrBlend's): eight at a time where
// the processor can, then four.
inline void TintedRow(Uint32* dst, const Uint32* src, int n, const Uint32 mod[4], __m128i tintLanes,
                      bool blend) {
    const int done =
        Wide() ? Wide8::Row(blend ? Wide8::Mode::TintedOver : Wide8::Mode::Tinted, dst, src, n, mod) : 0;
    if (blend)
        Row4(dst + done, src + done, n - done,
             [&](Uint32* p, __m128i q) { TintOver4<true>(p, q, tintLanes); });
    else
        Row4(dst + done, src + done, n - done,
             [&](Uint32* p, __m128i q) { TintOver4<false>(p, q, tintLanes); });
}

// One triangle prepared for spans: its pixel box inside [0, bw) × [0, bh) and its three edge
// functions (positive inside) at the box's first pixel centre, with their steps along x and y.
// Vertices are relative to the area's origin; the triangle is turned counter-clockwise.
struct Setup {
    float area2;
    int tx0, ty0, tx1, ty1;
    float e[3], dx[3], dy[3];
    bool swapped; // b and c were exchanged to turn it
};

bool SetUp(float ax, float ay, float bx, float by, float cx, float cy, int bw, int bh, Setup& t) {
    t.area2 = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    if (std::fabs(t.area2) < 1e-6f) return false;
    t.swapped = t.area2 < 0;
    if (t.swapped) {
        std::swap(bx, cx);
        std::swap(by, cy);
        t.area2 = -t.area2;
    }
    t.tx0 = std::max(0, static_cast<int>(std::floor(std::min({ax, bx, cx}))));
    t.tx1 = std::min(bw - 1, static_cast<int>(std::ceil(std::max({ax, bx, cx}))));
    t.ty0 = std::max(0, static_cast<int>(std::floor(std::min({ay, by, cy}))));
    t.ty1 = std::min(bh - 1, static_cast<int>(std::ceil(std::max({ay, by, cy}))));
    if (t.tx1 < t.tx0 || t.ty1 < t.ty0) return false;
    auto edge = [](float px, float py, float qx, float qy, float x, float y) {
        return (qx - px) * (y - py) - (qy - py) * (x - px);
    };
    float fx = t.tx0 + 0.5f, fy = t.ty0 + 0.5f;
    t.e[0] = edge(bx, by, cx, cy, fx, fy);
    t.e[1] = edge(cx, cy, ax, ay, fx, fy);
    t.e[2] = edge(ax, ay, bx, by, fx, fy);
    t.dx[0] = -(cy - by);
    t.dx[1] = -(ay - cy);
    t.dx[2] = -(by - ay);
    t.dy[0] = cx - bx;
    t.dy[1] = ax - cx;
    t.dy[2] = bx - ax;
    return true;
}

// Floor of a value already bounded to int range, without a library call.
inline int FloorInt(float x) {
    int i = static_cast<int>(x);
    return i - (static_cast<float>(i) > x ? 1 : 0);
}

// A triangle walked row by row down its left and right edges, in 32.32 fixed point. Each edge is
// stepped from its own top vertex, so two triangles that share an edge find the same crossing on
// every row and never both draw, nor both miss, a pixel on it. Pixel centres count: a centre on a
// left edge or a top edge is inside, on a right or a bottom edge outside.
struct Walk {
    static constexpr std::int64_t kOne = std::int64_t{1} << 32, kHalf = kOne / 2;
    struct Edge {
        std::int64_t x = 0, step = 0;
    };
    Edge longEdge, upper, lower;
    bool shortOnLeft = false;
    int row = 0, firstRow = 0, lastRow = -1, midRow = 0;
    int minX = 0, maxX = -1; // the drawable columns

    // The edge from (xt, yt) down to (xb, yb), placed on row r.
    static Edge EdgeAt(float xt, float yt, float xb, float yb, int r) {
        double k = (static_cast<double>(xb) - xt) / (static_cast<double>(yb) - yt);
        double x = xt + (r + 0.5 - yt) * k;
        return {static_cast<std::int64_t>(std::llround(x * static_cast<double>(kOne))),
                static_cast<std::int64_t>(std::llround(k * static_cast<double>(kOne)))};
    }
    // The first row whose centre lies at or below y.
    static int RowAt(float y) { return static_cast<int>(std::ceil(static_cast<double>(y) - 0.5)); }

    // Vertices in the area's pixels; rows and columns limited to [0, bh) and [0, bw). False when no
    // row is inside.
    bool Prepare(float ax, float ay, float bx, float by, float cx, float cy, int bw, int bh) {
        // Top to bottom; an edge is always taken from its upper end.
        if (by < ay || (by == ay && bx < ax)) {
            std::swap(ax, bx);
            std::swap(ay, by);
        }
        if (cy < by || (cy == by && cx < bx)) {
            std::swap(bx, cx);
            std::swap(by, cy);
        }
        if (by < ay || (by == ay && bx < ax)) {
            std::swap(ax, bx);
            std::swap(ay, by);
        }
        const double cross = (static_cast<double>(bx) - ax) * (static_cast<double>(cy) - ay) -
                             (static_cast<double>(by) - ay) * (static_cast<double>(cx) - ax);
        if (cross == 0) return false;
        shortOnLeft = cross < 0; // b lies left of the long edge (y grows downwards)
        firstRow = std::max(0, RowAt(ay));
        lastRow = std::min(bh - 1, RowAt(cy) - 1);
        midRow = RowAt(by);
        minX = 0;
        maxX = bw - 1;
        if (firstRow > lastRow) return false;
        longEdge = EdgeAt(ax, ay, cx, cy, firstRow);
        if (midRow > firstRow) upper = EdgeAt(ax, ay, bx, by, firstRow);
        if (midRow <= lastRow) lower = EdgeAt(bx, by, cx, cy, std::max(midRow, firstRow));
        row = firstRow;
        return true;
    }

    void Advance() {
        longEdge.x += longEdge.step;
        if (row + 1 < midRow)
            upper.x += upper.step;
        else if (row >= midRow)
            lower.x += lower.step;
    }

    // Calls span(y, lo, hi) for each remaining row with pixels lo .. hi covered.
    template <class Span> void Rows(Span span) {
        int lo, hi;
        for (int y = row; y <= lastRow; ++y)
            if (Next(lo, hi)) span(y, lo, hi);
    }

    // The current row's pixels lo .. hi (absolute columns); false when none. Then moves on a row.
    bool Next(int& lo, int& hi) {
        const std::int64_t s = row < midRow ? upper.x : lower.x;
        const std::int64_t l = shortOnLeft ? s : longEdge.x, r = shortOnLeft ? longEdge.x : s;
        lo = std::max(minX, static_cast<int>((l - kHalf + kOne - 1) >> 32));
        hi = std::min(maxX, static_cast<int>((r - kHalf + kOne - 1) >> 32) - 1);
        Advance();
        ++row;
        return lo <= hi;
    }
};

// One triangle ready to draw: its spans and how its colour runs across them.
struct Prepared {
    Setup st;
    Walk walk;
    enum Kind : std::uint8_t { Flat, FlatBlend, AlphaOnly, Shaded } kind;
    Uint32 flat;
    float base[4], stepX[4], stepY[4];
    int fixX[4];
};

// Blend: over what the frame holds; else the triangles' own pixels are stored (into a cleared
// scratch texture that is blended later). The triangles are drawn in bands of rows, each band
// through every triangle in order: a mesh of thin triangles (a view cone) touches each line of
// the frame once per band instead of once per triangle, and each pixel still sees the triangles
// in their own order.
template <bool Blend>
void DrawTriangles(const Frame& f, const SDL_Vertex* v, const int* idx, int indexCount) {
    auto put = [](Uint32& d, Uint32 s) {
        if constexpr (Blend)
            BlendPixel(d, s);
        else
            d = s;
    };
    const int bw = f.x1 - f.x0, bh = f.y1 - f.y0;
    static thread_local std::vector<Prepared> tris;
    tris.clear();
    int top = bh, bottom = -1;
    for (int t = 0; t + 2 < indexCount; t += 3) {
        const SDL_Vertex* a = &v[idx[t]];
        const SDL_Vertex* b = &v[idx[t + 1]];
        const SDL_Vertex* c = &v[idx[t + 2]];
        Prepared p;
        Setup& st = p.st;
        if (!SetUp(a->position.x - f.x0, a->position.y - f.y0, b->position.x - f.x0, b->position.y - f.y0,
                   c->position.x - f.x0, c->position.y - f.y0, bw, bh, st))
            continue;
        if (st.swapped) std::swap(b, c);
        bool uniform = std::memcmp(&a->color, &b->color, sizeof(SDL_Color)) == 0 &&
                       std::memcmp(&a->color, &c->color, sizeof(SDL_Color)) == 0;
        if (uniform && a->color.a == 0) continue;
        if (!p.walk.Prepare(a->position.x - f.x0, a->position.y - f.y0, b->position.x - f.x0,
                            b->position.y - f.y0, c->position.x - f.x0, c->position.y - f.y0, bw, bh))
            continue;
        // The colour channels are planes over the pixels: a base at the box's corner and steps.
        float inv = 1.0f / st.area2;
        const Uint8 ch[4][3] = {{a->color.r, b->color.r, c->color.r},
                                {a->color.g, b->color.g, c->color.g},
                                {a->color.b, b->color.b, c->color.b},
                                {a->color.a, b->color.a, c->color.a}};
        for (int k = 0; k < 4; ++k) {
            p.base[k] = (ch[k][0] * st.e[0] + ch[k][1] * st.e[1] + ch[k][2] * st.e[2]) * inv;
            p.stepX[k] = (ch[k][0] * st.dx[0] + ch[k][1] * st.dx[1] + ch[k][2] * st.dx[2]) * inv;
            p.stepY[k] = (ch[k][0] * st.dy[0] + ch[k][1] * st.dy[1] + ch[k][2] * st.dy[2]) * inv;
            p.fixX[k] = static_cast<int>(p.stepX[k] * 65536.0f);
        }
        p.flat = Pack(a->color.r, a->color.g, a->color.b, a->color.a);
        // Cones fade only in alpha: one channel to interpolate, the colour blended as it is.
        const bool alphaOnly = Blend && !uniform && a->color.r == b->color.r && a->color.r == c->color.r &&
                               a->color.g == b->color.g && a->color.g == c->color.g &&
                               a->color.b == b->color.b && a->color.b == c->color.b;
        p.kind = uniform ? (!Blend || a->color.a == 255 ? Prepared::Flat : Prepared::FlatBlend)
                         : (alphaOnly ? Prepared::AlphaOnly : Prepared::Shaded);
        top = std::min(top, p.walk.firstRow);
        bottom = std::max(bottom, p.walk.lastRow);
        tris.push_back(p);
    }
    auto c8 = [](int x) { return static_cast<Uint32>(std::clamp(x >> 16, 0, 255)); };
    auto span = [&](const Prepared& p, int y, int k0, int k1) {
        Uint32* row = f.Row(y + f.y0) + f.x0 + p.st.tx0;
        const int ry = y - p.st.ty0;
        switch (p.kind) {
        case Prepared::Flat:
            std::fill(row + k0, row + k1 + 1, p.flat);
            return;
        case Prepared::FlatBlend: // gathered into the row's run below, as cones are
        case Prepared::AlphaOnly:
            return;
        case Prepared::Shaded: {
            int val[4];
            for (int k = 0; k < 4; ++k)
                val[k] = static_cast<int>(
                    std::clamp(p.base[k] + p.stepY[k] * ry + p.stepX[k] * k0, 0.0f, 255.0f) * 65536.0f);
            for (int x = k0; x <= k1; ++x) {
                put(row[x], (c8(val[3]) << 24) | (c8(val[0]) << 16) | (c8(val[1]) << 8) | c8(val[2]));
                for (int k = 0; k < 4; ++k)
                    val[k] += p.fixX[k];
            }
            return;
        }
        }
    };
    // Cone triangles (one colour, alpha alone varying) and see-through triangles of one colour (a
    // cone's outline) only leave their alpha in a row buffer; the row's run of them is blended at
    // once, in lanes. A span that lands on a pixel already waiting blends what waits first, so
    // every pixel still sees the triangles in order.
    static thread_local std::vector<Uint8> alphas;
    alphas.assign(static_cast<std::size_t>(bw) + 16, 0);
    // (Through a pointer of its own: a byte stored may alias anything, so the vector's would be
    // fetched again for every pixel.)
    Uint8* const waiting = alphas.data();
    const bool wide = Wide();
    int runFrom = bw, runTo = -1, runRow = -1;
    Uint32 runColour = 0;
    auto flush = [&]() {
        if (runTo < runFrom) return;
        Uint32* row = f.Row(runRow + f.y0) + f.x0;
        // A cone's rows change little from one to the next, and the frame beneath it is seldom in
        // the cache: fetch the lines a few rows on while this one is blended.
        if (constexpr int kAhead = 3; runRow + kAhead < bh) {
            const Uint32* ahead = f.Row(runRow + kAhead + f.y0) + f.x0;
            for (int x = std::max(0, runFrom - 16); x <= std::min(bw - 1, runTo + 16); x += 16)
                __builtin_prefetch(ahead + x, 1);
        }
        const __m128i rgb = _mm_set1_epi32(static_cast<int>(runColour & 0xffffff));
        const __m128i zero = _mm_setzero_si128();
        int x = wide ? Wide8::Faded(row, waiting, runFrom, runTo, bw, runColour) : runFrom;
        for (; x + 3 <= runTo || (x <= runTo && x + 3 < bw); x += 4) {
            Uint32 four;
            std::memcpy(&four, waiting + x, 4);
            if (four == 0) continue;
            std::memset(waiting + x, 0, 4); // read once: the run starts clear again
            __m128i a =
                _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero), zero);
            __m128i* d = reinterpret_cast<__m128i*>(row + x);
            _mm_storeu_si128(d, Blend4<false>(_mm_or_si128(rgb, _mm_slli_epi32(a, 24)), _mm_loadu_si128(d)));
        }
        for (; x <= runTo; ++x)
            if (Uint32 alpha = waiting[x]) {
                BlendPixel(row[x], (runColour & 0xffffff) | (alpha << 24));
                waiting[x] = 0;
            }
        runFrom = bw;
        runTo = -1;
    };
    auto gather = [&](const Prepared& p, int y, int lo, int hi) {
        if (runTo >= runFrom && (runColour != p.flat || runRow != y)) flush();
        runColour = p.flat;
        runRow = y;
        // One colour's alpha is its own, exactly: the planes would round it.
        const bool flat = p.kind == Prepared::FlatBlend;
        const int k0 = lo - p.st.tx0, ry = y - p.st.ty0, step = flat ? 0 : p.fixX[3];
        const int val =
            flat ? static_cast<int>(p.flat >> 24) << 16
                 : static_cast<int>(std::clamp(p.base[3] + p.stepY[3] * ry + p.stepX[3] * k0, 0.0f, 255.0f) *
                                    65536.0f);
        // Sixteen at a time in lanes, whatever the span's length (the buffer runs sixteen past the
        // row): the lanes past the span keep what waits there. The shift and two saturating packs
        // clamp as std::clamp does.
        const auto times = [step](Uint32 k) { return static_cast<int>(k * static_cast<Uint32>(step)); };
        __m128i v = _mm_add_epi32(_mm_set1_epi32(val), _mm_set_epi32(times(3), times(2), step, 0));
        const __m128i v4 = _mm_set1_epi32(times(4)), v8 = _mm_set1_epi32(times(8)),
                      v12 = _mm_set1_epi32(times(12)), v16 = _mm_set1_epi32(times(16));
        const __m128i lanes = _mm_set_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
        auto mask = [&](int x) {
            return _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(std::min(16, hi - x + 1))), lanes);
        };
        auto at = [&](int x) { return reinterpret_cast<__m128i*>(waiting + x); };
        // A pixel of the span already waiting is blended first.
        if (runTo >= runFrom && lo <= runTo && hi >= runFrom) {
            __m128i any = _mm_setzero_si128();
            for (int x = lo; x <= hi; x += 16)
                any = _mm_or_si128(any, _mm_and_si128(mask(x), _mm_loadu_si128(at(x))));
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) != 0xffff) flush();
        }
        for (int x = lo; x <= hi; x += 16, v = _mm_add_epi32(v, v16)) {
            const __m128i a =
                _mm_packs_epi32(_mm_srai_epi32(v, 16), _mm_srai_epi32(_mm_add_epi32(v, v4), 16));
            const __m128i b = _mm_packs_epi32(_mm_srai_epi32(_mm_add_epi32(v, v8), 16),
                                              _mm_srai_epi32(_mm_add_epi32(v, v12), 16));
            const __m128i m = mask(x), old = _mm_loadu_si128(at(x));
            _mm_storeu_si128(
                at(x), _mm_or_si128(_mm_and_si128(m, _mm_packus_epi16(a, b)), _mm_andnot_si128(m, old)));
        }
        runFrom = std::min(runFrom, lo);
        runTo = std::max(runTo, hi);
    };
    constexpr int kBand = 16;
    static thread_local std::vector<Prepared*> band;
    for (int y0 = top; y0 <= bottom; y0 += kBand) {
        const int y1 = std::min(bottom, y0 + kBand - 1);
        band.clear();
        for (Prepared& p : tris)
            if (p.walk.row <= y1 && p.walk.lastRow >= y0) band.push_back(&p);
        for (int y = y0; y <= y1; ++y) {
            for (Prepared* p : band) {
                int lo, hi;
                if (p->walk.row != y || y > p->walk.lastRow || !p->walk.Next(lo, hi)) continue;
                if (p->kind == Prepared::AlphaOnly || p->kind == Prepared::FlatBlend) {
                    gather(*p, y, lo, hi);
                } else {
                    flush();
                    span(*p, y, lo - p->st.tx0, hi - p->st.tx0);
                }
            }
            flush();
        }
    }
}

// Texels sampled nearest, positions in 16.16 fixed point.
struct Sampler {
    const Uint8* texels;
    int pitch, maxU, maxV;
    // Four texels' places come from positions in lanes when a texel's column and row, and the row
    // stride, fit the 16-bit halves that _mm_madd_epi16 multiplies: u · 1 + v · stride.
    bool lanes = pitch % 4 == 0 && pitch / 4 <= 0x7fff && maxU <= 0x7fff && maxV <= 0x7fff;
    __m128i rowStep = _mm_set1_epi32(static_cast<int>((static_cast<Uint32>(pitch / 4) << 16) | 1u));

    Uint32 At(int fu, int fv) const {
        return reinterpret_cast<const Uint32*>(texels +
                                               static_cast<std::ptrdiff_t>(fv >> 16) * pitch)[fu >> 16];
    }
    Uint32 Clamped(int fu, int fv) const {
        return At(std::clamp(fu, 0, maxU << 16), std::clamp(fv, 0, maxV << 16));
    }
    // Four samples at positions inside the texture, in lanes (needs lanes).
    __m128i At4(__m128i fu, __m128i fv) const {
        const __m128i uv = _mm_or_si128(_mm_and_si128(fv, _mm_set1_epi32(static_cast<int>(0xffff0000u))),
                                        _mm_srli_epi32(fu, 16));
        const __m128i at = _mm_madd_epi16(uv, rowStep);
        const Uint32* t = reinterpret_cast<const Uint32*>(texels);
        const int i0 = _mm_cvtsi128_si32(at), i1 = _mm_cvtsi128_si32(_mm_shuffle_epi32(at, 1)),
                  i2 = _mm_cvtsi128_si32(_mm_shuffle_epi32(at, 2)),
                  i3 = _mm_cvtsi128_si32(_mm_shuffle_epi32(at, 3));
        return _mm_set_epi32(static_cast<int>(t[i3]), static_cast<int>(t[i2]), static_cast<int>(t[i1]),
                             static_cast<int>(t[i0]));
    }
    // Whether every sample of a span stays inside (positions are affine along it).
    bool Inside(int fu, int fv, int su, int sv, int n) const {
        auto in = [](std::int64_t p, int max) { return p >= 0 && (p >> 16) <= max; };
        std::int64_t lu = fu + static_cast<std::int64_t>(su) * n, lv = fv + static_cast<std::int64_t>(sv) * n;
        return in(fu, maxU) && in(fv, maxV) && in(lu, maxU) && in(lv, maxV);
    }
};

// What FetchAhead named and is not yet fetched.
struct Ahead {
    const char* at = nullptr;
    const char* end = nullptr;
};
Ahead& Upcoming() {
    static Ahead ahead;
    return ahead;
}

// For a row of a draw that has rowsLeft rows to go, this one included: that row's share of the
// next draw's texels still to fetch, whole cache lines, so that all are fetched by its last row.
void FetchAheadRow(int rowsLeft) {
    Ahead& a = Upcoming();
    if (a.at >= a.end) return;
    constexpr std::size_t kLine = 64;
    const std::size_t left = static_cast<std::size_t>(a.end - a.at);
    const std::size_t share = left / static_cast<std::size_t>(std::max(rowsLeft, 1)) + kLine;
    const char* stop = a.at + std::min(left, share - share % kLine);
    for (; a.at < stop; a.at += kLine)
        __builtin_prefetch(a.at);
}

bool& WideWanted() {
    static bool wanted = true;
    return wanted;
}

bool WideAvailable() {
#if defined(__x86_64__) || defined(_M_X64)
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}

} // namespace

bool Wide() {
    return WideWanted() && WideAvailable();
}

bool UseWideLanes(bool on) {
    WideWanted() = on;
    return Wide();
}

void FetchAhead(const void* texels, std::size_t bytes) {
    Ahead& a = Upcoming();
    a.at = texels ? static_cast<const char*>(texels) : nullptr;
    a.end = texels ? a.at + bytes : nullptr;
}

void SetFrameSurface(SDL_Renderer* renderer, SDL_Surface* frame) {
    if (renderer) For(renderer).frame = frame;
}

bool DrawsIntoFrame(SDL_Renderer* renderer) {
    Frame f;
    return renderer && FrameOf(renderer, f);
}

bool BlitScaled(SDL_Renderer* renderer, const SDL_Surface* src, bool opaque, const SDL_Rect& dst,
                SDL_Color tint) {
    if (!renderer || !src || src->format->format != SDL_PIXELFORMAT_ARGB8888 || src->w <= 0 || src->h <= 0 ||
        dst.w <= 0 || dst.h <= 0 || dst.w > 0xffff || dst.h > 0xffff)
        return false;
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    const bool blend = !opaque || tint.a < 255;
    if (plain && !blend) return false;
    Frame f;
    if (!FrameOf(renderer, f)) return false;
    // SDL clips a stretch with rounding of its own, and stretches one that leaves the frame
    // through a scratch surface; only whole ones inside are drawn here.
    if (dst.x < f.x0 || dst.y < f.y0 || dst.x + dst.w > f.x1 || dst.y + dst.h > f.y1) return false;
    const Uint32 mod[4] = {tint.r, tint.g, tint.b, tint.a};
    const __m128i tintLanes = TintLanes<L4>(mod);
    // Source positions in 16.16, starting half a step in.
    const Uint32 incx = (static_cast<Uint32>(src->w) << 16) / static_cast<Uint32>(dst.w);
    const Uint32 incy = (static_cast<Uint32>(src->h) << 16) / static_cast<Uint32>(dst.h);
    Uint32 posy = incy / 2;
    for (int j = 0; j < dst.h; ++j, posy += incy) {
        FetchAheadRow(dst.h - j);
        const Uint32* s = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(src->pixels) + static_cast<std::ptrdiff_t>(posy >> 16) * src->pitch);
        Uint32* d = f.Row(dst.y + j) + dst.x;
        Uint32 posx = incx / 2;
        auto draw = [&](auto four) {
            int i = 0;
            for (; i + 4 <= dst.w; i += 4, posx += 4 * incx)
                four(d + i, _mm_set_epi32(static_cast<int>(s[(posx + 3 * incx) >> 16]),
                                          static_cast<int>(s[(posx + 2 * incx) >> 16]),
                                          static_cast<int>(s[(posx + incx) >> 16]),
                                          static_cast<int>(s[posx >> 16])));
            if (i < dst.w) {
                Uint32 t[4] = {};
                for (int k = 0; i + k < dst.w; ++k, posx += incx)
                    t[k] = s[posx >> 16];
                Tail4(d + i, t, dst.w - i, four);
            }
        };
        if (blend)
            draw([&](Uint32* p, __m128i q) { TintOver4<true>(p, q, tintLanes); });
        else
            draw([&](Uint32* p, __m128i q) { TintOver4<false>(p, q, tintLanes); });
    }
    return true;
}

namespace {

std::unordered_map<SDL_Texture*, const SDL_Surface*>& KeptPixels() {
    static std::unordered_map<SDL_Texture*, const SDL_Surface*> kept;
    return kept;
}

// SDL's software triangles work on whole pixels doubled (one bit of fraction, always zero).
struct Pt {
    int x, y;
};

int Cross(Pt a, Pt b, int cx, int cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

bool TopLeft(Pt a, Pt b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { // b > 0
    std::int64_t q = a / b;
    return q - (a % b != 0 && a < 0);
}

// n / d held as a quotient rounded down and its remainder in [0, d), so that adding a constant to n
// steps it without dividing.
struct Quotient {
    std::int64_t q, r;
    static Quotient Of(std::int64_t n, std::int64_t d) {
        std::int64_t q = FloorDiv(n, d);
        return {q, n - q * d};
    }
    void Step(const Quotient& by, std::int64_t d) {
        q += by.q;
        r += by.r;
        if (r >= d) {
            r -= d;
            ++q;
        }
    }
    void StepBack(const Quotient& by, std::int64_t d) {
        q -= by.q;
        r -= by.r;
        if (r < 0) {
            r += d;
            --q;
        }
    }
    // The quotient as int division gives it (toward zero), cut to int as a cast does.
    int Truncated() const { return static_cast<int>(q + (q < 0 && r != 0)); }
};

// Whether SDL's software renderer would take two triangles in a row as a rectangle and copy it
// instead (it looks for that before drawing any triangle), with the texture the right way round.
// It copies from the texture rectangle of two opposite corners whatever the texture's turn, so a
// rectangle whose texture is turned a quarter (the wheel's side labels) would come out mirrored:
// that one is not counted, and is drawn as the triangles it is.
bool SdlCopiesARectangle(const SDL_Vertex* v, const int* idx, int indexCount) {
    int prev[3] = {-1, -1, -1};
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const int k0 = idx[i], k1 = idx[i + 1], k2 = idx[i + 2];
        if (prev[0] == -1) {
            prev[0] = k0;
            prev[1] = k1;
            prev[2] = k2;
            continue;
        }
        int shared = 0;
        for (int p : prev)
            shared += p == k0 || p == k1 || p == k2;
        bool quad = shared == 2, faithful = true;
        if (quad) {
            // Its own choice of corners, as it makes it.
            auto X = [&](int k) { return v[k].position.x; };
            auto Y = [&](int k) { return v[k].position.y; };
            int A, B, C, C2;
            if (X(k0) <= X(k1) && Y(k0) <= Y(k1))
                A = X(k0) <= X(k2) && Y(k0) <= Y(k2) ? k0 : k2;
            else
                A = X(k1) <= X(k2) && Y(k1) <= Y(k2) ? k1 : k2;
            if (X(k0) >= X(k1) && Y(k0) >= Y(k1))
                B = X(k0) >= X(k2) && Y(k0) >= Y(k2) ? k0 : k2;
            else
                B = X(k1) >= X(k2) && Y(k1) >= Y(k2) ? k1 : k2;
            C = k0 != A && k0 != B ? k0 : (k1 != A && k1 != B ? k1 : k2);
            C2 = prev[0] != A && prev[0] != B ? prev[0] : (prev[1] != A && prev[1] != B ? prev[1] : prev[2]);
            auto rectangle = [&](int c) {
                return (X(A) == X(c) && Y(B) == Y(c)) || (Y(A) == Y(c) && X(B) == X(c));
            };
            auto same = [&](int a, int b) {
                return std::memcmp(&v[a].color, &v[b].color, sizeof(SDL_Color)) == 0;
            };
            quad = rectangle(C) && rectangle(C2) && same(A, B) && same(A, C) && same(A, C2);
            // The copy is true to the triangles only when u runs with x alone and v with y alone.
            const int corners[4] = {A, B, C, C2};
            for (int a : corners)
                for (int b : corners) {
                    if (X(a) == X(b) && v[a].tex_coord.x != v[b].tex_coord.x) faithful = false;
                    if (Y(a) == Y(b) && v[a].tex_coord.y != v[b].tex_coord.y) faithful = false;
                }
        }
        if (quad && faithful) return true;
        if (quad) {
            // SDL starts afresh after a rectangle, so the next triangle pairs as it would there.
            prev[0] = -1;
            continue;
        }
        prev[0] = k0;
        prev[1] = k1;
        prev[2] = k2;
    }
    return false;
}

// One textured triangle as SDL_SW_BlitTriangle draws it: barycentric weights in integers at pixel
// centres, texel coordinates by integer division, the texture's last row and column pulled in by
// one, and the generic blitter's modulate and blend.
void BlitTriangle(const Frame& f, const SDL_Surface* src, bool blend, Pt s[3], Pt d[3],
                  const SDL_Color c[3]) {
    int area = Cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) return;
    const bool uniform = std::memcmp(&c[0], &c[1], sizeof(SDL_Color)) == 0 &&
                         std::memcmp(&c[1], &c[2], sizeof(SDL_Color)) == 0;
    const int minX = std::min({d[0].x, d[1].x, d[2].x}), maxX = std::max({d[0].x, d[1].x, d[2].x});
    const int minY = std::min({d[0].y, d[1].y, d[2].y}), maxY = std::max({d[0].y, d[1].y, d[2].y});
    int rx = minX >> 1, ry = minY >> 1, rw = (maxX - minX) >> 1, rh = (maxY - minY) >> 1;
    {
        const int sMaxX = std::max({s[0].x, s[1].x, s[2].x}), sMinX = std::min({s[0].x, s[1].x, s[2].x});
        const int sMaxY = std::max({s[0].y, s[1].y, s[2].y}), sMinY = std::min({s[0].y, s[1].y, s[2].y});
        for (int k = 0; k < 3; ++k) {
            if (sMaxX > sMinX && s[k].x == sMaxX) --s[k].x;
            if (sMaxY > sMinY && s[k].y == sMaxY) --s[k].y;
        }
    }
    // Clipped to the frame and its clip.
    const int cx0 = std::max(rx, f.x0), cy0 = std::max(ry, f.y0);
    const int cx1 = std::min(rx + rw, f.x1), cy1 = std::min(ry + rh, f.y1);
    if (cx1 <= cx0 || cy1 <= cy0) return;
    rx = cx0;
    ry = cy0;
    rw = cx1 - cx0;
    rh = cy1 - cy0;
    const bool clockwise = area > 0;
    area = std::abs(area);
    int d2d1_y = (d[1].y - d[2].y) * 2, d0d2_y = (d[2].y - d[0].y) * 2, d1d0_y = (d[0].y - d[1].y) * 2;
    int d1d2_x = (d[2].x - d[1].x) * 2, d2d0_x = (d[0].x - d[2].x) * 2, d0d1_x = (d[1].x - d[0].x) * 2;
    const int s2s0_x = s[0].x - s[2].x, s2s1_x = s[1].x - s[2].x, s2s0_y = s[0].y - s[2].y,
              s2s1_y = s[1].y - s[2].y;
    const int px = rx * 2 + 1, py = ry * 2 + 1;
    int w0_row = Cross(d[1], d[2], px, py), w1_row = Cross(d[2], d[0], px, py),
        w2_row = Cross(d[0], d[1], px, py);
    if (!clockwise) {
        d2d1_y = -d2d1_y;
        d0d2_y = -d0d2_y;
        d1d0_y = -d1d0_y;
        d1d2_x = -d1d2_x;
        d2d0_x = -d2d0_x;
        d0d1_x = -d0d1_x;
        w0_row = -w0_row;
        w1_row = -w1_row;
        w2_row = -w2_row;
    }
    const int bias0 = TopLeft(d[1], d[2], clockwise) ? 0 : -1,
              bias1 = TopLeft(d[2], d[0], clockwise) ? 0 : -1,
              bias2 = TopLeft(d[0], d[1], clockwise) ? 0 : -1;
    // An int product in SDL, which wraps for very large textures and triangles.
    const auto wrap = [](std::int64_t x) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(x)); };
    const std::int64_t s2AreaX = wrap(static_cast<std::int64_t>(s[2].x) * area),
                       s2AreaY = wrap(static_cast<std::int64_t>(s[2].y) * area);
    const Uint8* texels = static_cast<const Uint8*>(src->pixels);
    // Everything below is linear in x and y: the edge functions, so a row's pixels inside are one
    // span, and the texel numerators. Each quotient (span ends, texel coordinates) is kept with its
    // remainder and stepped, rather than divided anew at every row and pixel.
    const std::int64_t stepU =
        static_cast<std::int64_t>(d2d1_y) * s2s0_x + static_cast<std::int64_t>(d0d2_y) * s2s1_x;
    const std::int64_t stepV =
        static_cast<std::int64_t>(d2d1_y) * s2s0_y + static_cast<std::int64_t>(d0d2_y) * s2s1_y;
    const std::int64_t rowU =
        static_cast<std::int64_t>(d1d2_x) * s2s0_x + static_cast<std::int64_t>(d2d0_x) * s2s1_x;
    const std::int64_t rowV =
        static_cast<std::int64_t>(d1d2_x) * s2s0_y + static_cast<std::int64_t>(d2d0_x) * s2s1_y;
    const Quotient du = Quotient::Of(stepU, area), dv = Quotient::Of(stepV, area);
    const Quotient duRow = Quotient::Of(rowU, area), dvRow = Quotient::Of(rowV, area);
    const std::int64_t u00 =
        static_cast<std::int64_t>(w0_row) * s2s0_x + static_cast<std::int64_t>(w1_row) * s2s1_x + s2AreaX;
    const std::int64_t v00 =
        static_cast<std::int64_t>(w0_row) * s2s0_y + static_cast<std::int64_t>(w1_row) * s2s1_y + s2AreaY;
    // The texels the box can sample lie between those of its corners (the mapping is affine).
    std::int64_t uMin = INT64_MAX, uMax = INT64_MIN, vMin = INT64_MAX, vMax = INT64_MIN;
    for (int cy : {0, rh - 1})
        for (int cx : {0, rw - 1}) {
            const std::int64_t u = FloorDiv(u00 + cx * stepU + cy * rowU, area);
            const std::int64_t v = FloorDiv(v00 + cx * stepV + cy * rowV, area);
            uMin = std::min(uMin, u);
            uMax = std::max(uMax, u);
            vMin = std::min(vMin, v);
            vMax = std::max(vMax, v);
        }
    // When all of them are on the texture, no sample needs clamping or truncation's correction.
    const bool onTexture = uMin >= 0 && vMin >= 0 && uMax < src->w && vMax < src->h;
    {
        // An image drawn once a frame is not in the cache, and its short rows give the memory no
        // stream to see: those texels are asked for ahead, unless a shrunk image would sample few
        // of them.
        const int u0 = static_cast<int>(std::clamp<std::int64_t>(uMin, 0, src->w - 1));
        const int u1 = static_cast<int>(std::clamp<std::int64_t>(uMax, 0, src->w - 1));
        const int v0 = static_cast<int>(std::clamp<std::int64_t>(vMin, 0, src->h - 1));
        const int v1 = static_cast<int>(std::clamp<std::int64_t>(vMax, 0, src->h - 1));
        const bool few =
            static_cast<std::int64_t>(u1 - u0 + 1) * (v1 - v0 + 1) > 2 * static_cast<std::int64_t>(rw) * rh;
        for (int ty = v0; ty <= v1 && !few; ++ty) {
            const Uint8* line = texels + static_cast<std::ptrdiff_t>(ty) * src->pitch;
            for (int tx = u0 * 4; tx <= u1 * 4 + 63; tx += 64)
                __builtin_prefetch(line + std::min(tx, u1 * 4));
        }
    }
    // Where each edge lets a row start or end: x ≥ -(w + bias) / step, or x ≤ (w + bias) / -step.
    struct Edge {
        int step, perRow;
        Quotient bound, boundPerRow;
    };
    Edge edges[3] = {{d2d1_y, d1d2_x, {}, {}}, {d0d2_y, d2d0_x, {}, {}}, {d1d0_y, d0d1_x, {}, {}}};
    const int start[3] = {w0_row + bias0, w1_row + bias1, w2_row + bias2};
    for (int k = 0; k < 3; ++k)
        if (edges[k].step != 0) {
            const std::int64_t by = std::abs(static_cast<std::int64_t>(edges[k].step));
            edges[k].bound = Quotient::Of(start[k], by);
            edges[k].boundPerRow = Quotient::Of(edges[k].perRow, by);
        }
    int flat[3] = {start[0], start[1], start[2]}; // the edge functions themselves, for flat edges
    // The texel coordinates at x = at on the current row.
    Quotient uAt = Quotient::Of(u00, area), vAt = Quotient::Of(v00, area);
    int at = 0;
    // Texels no vertex colour changes.
    const bool plainTexels = uniform && c[0].r == 255 && c[0].g == 255 && c[0].b == 255 && c[0].a == 255;
    // One colour over the whole triangle modulates as one tint (white keeps the texels: SDL's
    // generic blend is then the tinted one's).
    const bool runs = uniform && onTexture;
    const Uint32 mod[4] = {c[0].r, c[0].g, c[0].b, c[0].a};
    const __m128i tintLanes = TintLanes<L4>(mod);
    static thread_local std::vector<Uint32> texelRun;
    if (runs && texelRun.size() < static_cast<std::size_t>(rw)) texelRun.resize(static_cast<std::size_t>(rw));
    for (int y = 0; y < rh; ++y, w0_row += d1d2_x, w1_row += d2d0_x, w2_row += d0d1_x) {
        std::int64_t lo = 0, hi = rw - 1;
        for (int k = 0; k < 3; ++k) {
            Edge& e = edges[k];
            if (e.step > 0)
                lo = std::max(lo, -e.bound.q);
            else if (e.step < 0)
                hi = std::min(hi, e.bound.q);
            else if (flat[k] < 0)
                hi = -1;
            if (e.step != 0) e.bound.Step(e.boundPerRow, std::abs(static_cast<std::int64_t>(e.step)));
            flat[k] += e.perRow;
        }
        if (lo <= hi) {
            // Walked along the row to the span's start when near, else divided anew.
            if (std::abs(lo - at) <= 16) {
                for (; at < lo; ++at) {
                    uAt.Step(du, area);
                    vAt.Step(dv, area);
                }
                for (; at > lo; --at) {
                    uAt.StepBack(du, area);
                    vAt.StepBack(dv, area);
                }
            } else {
                at = static_cast<int>(lo);
                const int w0 = w0_row + at * d2d1_y, w1 = w1_row + at * d0d2_y;
                uAt = Quotient::Of(static_cast<std::int64_t>(w0) * s2s0_x +
                                       static_cast<std::int64_t>(w1) * s2s1_x + s2AreaX,
                                   area);
                vAt = Quotient::Of(static_cast<std::int64_t>(w0) * s2s0_y +
                                       static_cast<std::int64_t>(w1) * s2s1_y + s2AreaY,
                                   area);
            }
            Uint32* row = f.Row(ry + y) + rx;
            Quotient u = uAt, v = vAt;
            if (runs) {
                // One colour over texels all on the texture: the span's texels are looked up first,
                // then blended in lanes as a tinted blit's row is.
                const int n = static_cast<int>(hi - lo + 1);
                Uint32* t = texelRun.data();
                if (dv.q == 0 && dv.r == 0) {
                    // One texture row along the whole span (an unturned image): only u steps.
                    const Uint32* line = reinterpret_cast<const Uint32*>(
                        texels + static_cast<std::ptrdiff_t>(v.q) * src->pitch);
                    std::int64_t q = u.q, r = u.r;
                    const std::int64_t dq = du.q, dr = du.r, d = area;
                    for (int k = 0; k < n; ++k) {
                        t[k] = line[q];
                        q += dq;
                        r += dr;
                        const bool carry = r >= d;
                        q += carry;
                        r -= carry ? d : 0;
                    }
                } else {
                    for (int k = 0; k < n; ++k, u.Step(du, area), v.Step(dv, area))
                        t[k] = reinterpret_cast<const Uint32*>(texels + static_cast<std::ptrdiff_t>(v.q) *
                                                                            src->pitch)[u.q];
                }
                if (plainTexels && !blend)
                    std::memcpy(row + lo, t, static_cast<std::size_t>(n) * 4);
                else
                    TintedRow(row + lo, t, n, mod, tintLanes, blend);
            } else {
                int w0 = w0_row + static_cast<int>(lo) * d2d1_y, w1 = w1_row + static_cast<int>(lo) * d0d2_y,
                    w2 = w2_row + static_cast<int>(lo) * d1d0_y;
                for (int x = static_cast<int>(lo); x <= hi;
                     ++x, w0 += d2d1_y, w1 += d0d2_y, w2 += d1d0_y, u.Step(du, area), v.Step(dv, area)) {
                    const int sx = std::clamp(u.Truncated(), 0, src->w - 1),
                              sy = std::clamp(v.Truncated(), 0, src->h - 1);
                    const Uint32 t = reinterpret_cast<const Uint32*>(
                        texels + static_cast<std::ptrdiff_t>(sy) * src->pitch)[sx];
                    if (plainTexels) {
                        CopyOrBlend(row[x], t, blend);
                        continue;
                    }
                    Uint32 tint[4] = {c[0].r, c[0].g, c[0].b, c[0].a};
                    if (!uniform) {
                        auto at3 = [&](Uint8 a0, Uint8 a1, Uint8 a2) {
                            return static_cast<Uint32>((static_cast<std::int64_t>(w0) * a0 +
                                                        static_cast<std::int64_t>(w1) * a1 +
                                                        static_cast<std::int64_t>(w2) * a2) /
                                                       area);
                        };
                        tint[0] = at3(c[0].r, c[1].r, c[2].r);
                        tint[1] = at3(c[0].g, c[1].g, c[2].g);
                        tint[2] = at3(c[0].b, c[1].b, c[2].b);
                        tint[3] = at3(c[0].a, c[1].a, c[2].a);
                    }
                    // Modulating by 255 keeps a channel as it is, so every texel takes the one path.
                    BlendTinted(row[x], t, tint, blend);
                }
            }
        }
        uAt.Step(duRow, area);
        vAt.Step(dvRow, area);
    }
}

} // namespace

void KeepPixels(SDL_Texture* texture, const SDL_Surface* pixels) {
    if (!texture) return;
    if (pixels)
        KeptPixels()[texture] = pixels;
    else
        KeptPixels().erase(texture);
}

const SDL_Surface* PixelsOf(SDL_Texture* texture) {
    auto& kept = KeptPixels();
    auto it = kept.find(texture);
    return it == kept.end() ? nullptr : it->second;
}

bool TexturedTriangles(SDL_Renderer* renderer, const SDL_Surface* src, int texW, int texH, bool blend,
                       const SDL_Vertex* v, int vertexCount, const int* idx, int indexCount) {
    if (!renderer || !src || src->format->format != SDL_PIXELFORMAT_ARGB8888 || src->w != texW ||
        src->h != texH || vertexCount < 3 || indexCount < 3)
        return false;
    Frame f;
    if (!FrameOf(renderer, f) || SdlCopiesARectangle(v, idx, indexCount)) return false;
    for (int i = 0; i + 2 < indexCount; i += 3) {
        Pt s[3], d[3];
        SDL_Color c[3];
        for (int k = 0; k < 3; ++k) {
            const SDL_Vertex& p = v[idx[i + k]];
            s[k] = {static_cast<int>(p.tex_coord.x * static_cast<float>(texW)),
                    static_cast<int>(p.tex_coord.y * static_cast<float>(texH))};
            d[k] = {static_cast<int>(p.position.x) * 2, static_cast<int>(p.position.y) * 2};
            c[k] = p.color;
        }
        BlitTriangle(f, src, blend, s, d, c);
    }
    return true;
}

bool FillRect(SDL_Renderer* renderer, const SDL_Rect& rect, SDL_Color color) {
    Frame f;
    if (!renderer || !FrameOf(renderer, f)) return false;
    int x0 = std::max(f.x0, rect.x), y0 = std::max(f.y0, rect.y);
    // SDL fills at least one pixel each way, as here.
    int x1 = std::min(f.x1, rect.x + std::max(rect.w, 1)), y1 = std::min(f.y1, rect.y + std::max(rect.h, 1));
    if (x1 <= x0 || y1 <= y0) return true;
    // SDL's blended fill: each colour channel becomes (255 - a) · d / 255 + c · a / 255, alpha
    // (255 - a) · da / 255 + a. The last pixels of a row take two channels at once in 32 bits, where
    // n / 255 = (n + 1 + (n >> 8)) >> 8 for every product n of two bytes.
    const Uint32 a = color.a, inva = 255 - a;
    const Uint32 add =
        (a << 24) | ((color.r * a / 255) << 16) | ((color.g * a / 255) << 8) | (color.b * a / 255);
    auto div255 = [](Uint32 n) { return ((n + 0x00010001u + ((n >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu; };
    // Four pixels at a time in 16-bit lanes, the same arithmetic.
    const __m128i zero = _mm_setzero_si128();
    const __m128i inv16 = _mm_set1_epi16(static_cast<short>(inva));
    const __m128i add16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(add)), zero);
    const bool wide = Wide();
    for (int y = y0; y < y1; ++y) {
        Uint32* row = f.Row(y);
        // Eight at a time first where the processor can, then four at a time.
        int x = x0 + (wide ? Wide8::Fill(row + x0, x1 - x0, inva, add) : 0);
        for (; x + 4 <= x1; x += 4) {
            L4::Store(row + x, Filled<L4>(L4::Load(row + x), inv16, add16));
        }
        for (; x < x1; ++x) {
            Uint32 d = row[x];
            row[x] =
                (div255((d & 0x00ff00ffu) * inva) | (div255(((d >> 8) & 0x00ff00ffu) * inva) << 8)) + add;
        }
    }
    return true;
}

bool FillOpaque(SDL_Renderer* renderer, const SDL_Rect& rect, SDL_Color color, bool ignoreClip) {
    Frame f;
    if (!renderer) return false;
    // A clip that leaves nothing has nothing to fill either.
    if (!FrameOf(renderer, f, !ignoreClip)) return FrameOf(renderer, f, false);
    const int x0 = std::max(f.x0, rect.x), y0 = std::max(f.y0, rect.y);
    const int x1 = std::min(f.x1, rect.x + std::max(rect.w, 1)),
              y1 = std::min(f.y1, rect.y + std::max(rect.h, 1));
    if (x1 <= x0 || y1 <= y0) return true;
    const Uint32 value = (Uint32{color.a} << 24) | (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | color.b;
    for (int y = y0; y < y1; ++y)
        std::fill(f.Row(y) + x0, f.Row(y) + x1, value);
    return true;
}

bool Blit(SDL_Renderer* renderer, const SDL_Surface* src, bool opaque, bool frameLayout, int x, int y,
          SDL_Color tint) {
    if (!renderer || !src || src->format->format != SDL_PIXELFORMAT_ARGB8888 || src->w <= 0 || src->h <= 0)
        return false;
    Frame f;
    if (!FrameOf(renderer, f)) return false;
    const int x0 = std::max(f.x0, x), y0 = std::max(f.y0, y);
    const int x1 = std::min(f.x1, x + src->w), y1 = std::min(f.y1, y + src->h);
    if (x1 <= x0 || y1 <= y0) return true;
    const int n = x1 - x0;
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    const bool blend = !opaque || tint.a < 255;
    const Uint32 mod[4] = {tint.r, tint.g, tint.b, tint.a};
    const __m128i tintLanes = TintLanes<L4>(mod);
    const bool wide = Wide();
    for (int row = y0; row < y1; ++row) {
        FetchAheadRow(y1 - row);
        const Uint32* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) +
                                                          static_cast<std::ptrdiff_t>(row - y) * src->pitch) +
                          (x0 - x);
        Uint32* d = f.Row(row) + x0;
        // What a blend reads of the frame is seldom in the cache: fetch the lines two rows on while
        // this one is blended.
        if (blend && row + 2 < y1) {
            const Uint32* ahead = f.Row(row + 2) + x0;
            for (int k = 0; k < n; k += 16)
                __builtin_prefetch(ahead + k);
        }
        // Eight at a time first where the processor can, then four at a time.
        auto draw = [&](Wide8::Mode mode, auto four) {
            const int done = wide ? Wide8::Row(mode, d, s, n, mod) : 0;
            Row4(d + done, s + done, n - done, four);
        };
        if (!plain)
            TintedRow(d, s, n, mod, tintLanes, blend);
        else if (blend && frameLayout)
            draw(Wide8::Mode::OverFrameLayout, [](Uint32* p, __m128i q) { Over4<true>(p, q); });
        else if (blend)
            draw(Wide8::Mode::Over, [](Uint32* p, __m128i q) { Over4<false>(p, q); });
        else
            std::memcpy(d, s, static_cast<std::size_t>(n) * 4);
    }
    return true;
}

void Release() {
    for (auto& [r, t] : Targets())
        if (t.texture) SDL_DestroyTexture(t.texture);
    Targets().clear();
}

bool TexturedQuad(SDL_Renderer* renderer, const SDL_Surface* src, bool opaque, const SDL_Vertex q[4]) {
    if (!renderer || !src || src->format->format != SDL_PIXELFORMAT_ARGB8888 || src->w <= 0 || src->h <= 0)
        return false;
    Frame f;
    if (!FrameOf(renderer, f)) return false;
    // Texture coordinates are affine over the screen: (s, t) run along corner 0 → 1 and 0 → 3.
    float ex = q[1].position.x - q[0].position.x, ey = q[1].position.y - q[0].position.y;
    float fx = q[3].position.x - q[0].position.x, fy = q[3].position.y - q[0].position.y;
    float det = ex * fy - ey * fx;
    if (std::fabs(det) < 1e-6f) return true; // covers nothing
    float sx = fy / det, sy = -fx / det, tx = -ey / det, ty = ex / det;
    float duS = q[1].tex_coord.x - q[0].tex_coord.x, duT = q[3].tex_coord.x - q[0].tex_coord.x;
    float dvS = q[1].tex_coord.y - q[0].tex_coord.y, dvT = q[3].tex_coord.y - q[0].tex_coord.y;
    const float W = static_cast<float>(src->w), H = static_cast<float>(src->h);
    // Texel coordinates as planes over the pixels.
    const float uX = (duS * sx + duT * tx) * W, uY = (duS * sy + duT * ty) * W;
    const float vX = (dvS * sx + dvT * tx) * H, vY = (dvS * sy + dvT * ty) * H;
    const float u0 = q[0].tex_coord.x * W, v0 = q[0].tex_coord.y * H;
    const SDL_Color tint = q[0].color;
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    const bool blend = !opaque || tint.a < 255;
    const Uint32 mod[4] = {tint.r, tint.g, tint.b, tint.a};
    const int bw = f.x1 - f.x0, bh = f.y1 - f.y0;
    const Sampler sample{static_cast<const Uint8*>(src->pixels), src->pitch, src->w - 1, src->h - 1};
    const bool wide = sample.lanes && Wide();
    const auto su = static_cast<int>(uX * 65536.0f), sv = static_cast<int>(vX * 65536.0f);
    const __m128i tintLanes = TintLanes<L4>(mod);
    // Positions of four samples in a row, and their step to the next four.
    // (Wrapping: only the steps of spans that stay on the texture are used, and those fit.)
    const auto times = [](int k, int step) {
        return static_cast<int>(static_cast<Uint32>(k) * static_cast<Uint32>(step));
    };
    const __m128i uSteps = _mm_set_epi32(times(3, su), times(2, su), su, 0);
    const __m128i vSteps = _mm_set_epi32(times(3, sv), times(2, sv), sv, 0);
    const __m128i u4 = _mm_set1_epi32(times(4, su)), v4 = _mm_set1_epi32(times(4, sv));
    // Turned, the rows of the frame cut across the texture's rows, and a texture drawn once a
    // frame is not in the cache: every texel load would wait. Reading it through once, in order,
    // lets the memory stream it in first.
    {
        const Uint8* t = static_cast<const Uint8*>(src->pixels);
        const std::size_t bytes = static_cast<std::size_t>(src->pitch) * static_cast<std::size_t>(src->h);
        for (std::size_t at = 0; at < bytes; at += 64)
            __builtin_prefetch(t + at);
    }
    // Where a row's samples start: the 16.16 texel position at the centre of pixel k0 of row y.
    auto start = [&](int y, int k0, int& fu, int& fv) {
        // The pixel centre's offset from corner 0.
        float px = f.x0 + k0 + 0.5f - q[0].position.x, py = f.y0 + y + 0.5f - q[0].position.y;
        // Kept in int range; a sample that far off is clamped to the border anyway.
        constexpr float kFar = 1.0e9f;
        fu = FloorInt(std::clamp((u0 + uX * px + uY * py) * 65536.0f, -kFar, kFar));
        fv = FloorInt(std::clamp((v0 + vX * px + vY * py) * 65536.0f, -kFar, kFar));
    };
    // Pixels k0 .. k1 of a row: eight samples at a time where the processor can (in the given
    // mode), then four at a time through four(d, s), the blit's lanes. The
    // samples run from (fu, fv) on; from pixel split on they are (du, dv) off that line (the
    // second triangle's own start, which may round otherwise). Every sample stays on the texture.
    auto lanesSpan = [&](Uint32* row, int k0, int k1, int fu, int fv, int split, int du, int dv,
                         Wide8::Mode mode, auto four) {
        int x = k0;
        if (sample.lanes) {
            // Eight at a time first where the processor can; the rest of the span carries on from
            // where that stopped.
            int done = 0;
            if (wide) {
                const Wide8::Samples eight{reinterpret_cast<const Uint32*>(sample.texels),
                                           sample.pitch / 4,
                                           fu,
                                           fv,
                                           su,
                                           sv,
                                           split - k0,
                                           du,
                                           dv};
                done = Wide8::Turned(mode, row + k0, k1 - k0 + 1, eight, mod);
                x += done;
            }
            const bool past = x > split;
            const auto from = [&](int f, int step, int off) {
                return static_cast<int>(static_cast<Uint32>(f) + static_cast<Uint32>(times(done, step)) +
                                        (past ? static_cast<Uint32>(off) : 0u));
            };
            __m128i u = _mm_add_epi32(_mm_set1_epi32(from(fu, su, du)), uSteps),
                    v = _mm_add_epi32(_mm_set1_epi32(from(fv, sv, dv)), vSteps);
            for (; x + 3 <= k1; x += 4, u = _mm_add_epi32(u, u4), v = _mm_add_epi32(v, v4)) {
                if (x + 3 >= split && x <= split) {
                    // The lanes at and past the split move to the second line, and all after them.
                    const __m128i past =
                        _mm_cmpgt_epi32(_mm_add_epi32(_mm_set1_epi32(x), _mm_set_epi32(3, 2, 1, 0)),
                                        _mm_set1_epi32(split - 1));
                    four(row + x, sample.At4(_mm_add_epi32(u, _mm_and_si128(past, _mm_set1_epi32(du))),
                                             _mm_add_epi32(v, _mm_and_si128(past, _mm_set1_epi32(dv)))));
                    u = _mm_add_epi32(u, _mm_set1_epi32(du));
                    v = _mm_add_epi32(v, _mm_set1_epi32(dv));
                    continue;
                }
                four(row + x, sample.At4(u, v));
            }
        }
        // The rest (and all of it without lanes) one sample at a time.
        alignas(16) Uint32 t[4];
        for (; x <= k1; x += 4) {
            const int n = std::min(4, k1 - x + 1);
            for (int k = 0; k < 4; ++k) {
                const int at = x + k - k0, off = x + k >= split;
                t[k] = k < n ? sample.At(fu + times(at, su) + off * du, fv + times(at, sv) + off * dv) : 0;
            }
            if (n == 4)
                four(row + x, _mm_load_si128(reinterpret_cast<const __m128i*>(t)));
            else
                Tail4(row + x, t, n, four);
        }
    };
    auto drawSpan = [&](Uint32* row, int k0, int k1, int fu, int fv, int split, int du, int dv) {
        if (plain)
            lanesSpan(row, k0, k1, fu, fv, split, du, dv, Wide8::Mode::Over,
                      [](Uint32* d, __m128i t) { Over4<false>(d, t); });
        else if (blend)
            lanesSpan(row, k0, k1, fu, fv, split, du, dv, Wide8::Mode::TintedOver,
                      [&](Uint32* d, __m128i t) { TintOver4<true>(d, t, tintLanes); });
        else
            lanesSpan(row, k0, k1, fu, fv, split, du, dv, Wide8::Mode::Tinted,
                      [&](Uint32* d, __m128i t) { TintOver4<false>(d, t, tintLanes); });
    };
    // One triangle's pixels k0 .. k1 of row y.
    auto span = [&](Uint32* row, int y, int k0, int k1) {
        int fu, fv;
        start(y, k0, fu, fv);
        // Inside the quad the samples stay on the texture; only spans that round past its
        // border need clamping.
        if (!sample.Inside(fu, fv, su, sv, k1 - k0)) {
            for (int x = k0; x <= k1; ++x, fu += su, fv += sv) {
                const Uint32 t = sample.Clamped(fu, fv);
                if (!plain)
                    BlendTinted(row[x], t, mod, blend);
                else if (blend)
                    BlendPixel(row[x], t);
                else
                    row[x] = t;
            }
        } else if (plain && !blend) {
            for (int x = k0; x <= k1; ++x, fu += su, fv += sv)
                row[x] = sample.At(fu, fv);
        } else {
            drawSpan(row, k0, k1, fu, fv, k1 + 1, 0, 0);
        }
    };
    // The quad's two triangles row by row together: where a row's two spans meet (they share the
    // diagonal and never overlap), they are drawn as one run of lanes.
    Walk walks[2];
    bool live[2];
    int top = bh, bottom = -1;
    static const int tri[2][3] = {{0, 1, 2}, {0, 2, 3}};
    for (int t = 0; t < 2; ++t) {
        const int* k = tri[t];
        live[t] = walks[t].Prepare(q[k[0]].position.x - f.x0, q[k[0]].position.y - f.y0,
                                   q[k[1]].position.x - f.x0, q[k[1]].position.y - f.y0,
                                   q[k[2]].position.x - f.x0, q[k[2]].position.y - f.y0, bw, bh);
        if (live[t]) {
            top = std::min(top, walks[t].firstRow);
            bottom = std::max(bottom, walks[t].lastRow);
        }
    }
    for (int y = top; y <= bottom; ++y) {
        FetchAheadRow(bottom - y + 1);
        int lo[2], hi[2];
        bool has[2];
        for (int t = 0; t < 2; ++t)
            has[t] = live[t] && walks[t].row == y && y <= walks[t].lastRow && walks[t].Next(lo[t], hi[t]);
        Uint32* row = f.Row(y + f.y0) + f.x0;
        // The frame beneath a sprite is seldom in the cache: fetch its lines a few rows on (the
        // spans there are much the same) while this row is drawn.
        if (constexpr int kAhead = 2; (has[0] || has[1]) && y + kAhead < bh) {
            const int from = std::min(has[0] ? lo[0] : bw, has[1] ? lo[1] : bw);
            const int to = std::max(has[0] ? hi[0] : -1, has[1] ? hi[1] : -1);
            const Uint32* ahead = f.Row(y + kAhead + f.y0) + f.x0;
            for (int x = from; x <= to; x += 16)
                __builtin_prefetch(ahead + x);
        }
        if (has[0] && has[1] && (plain ? blend : true) && (hi[0] + 1 == lo[1] || hi[1] + 1 == lo[0])) {
            const int l = lo[0] < lo[1] ? 0 : 1, r = 1 - l;
            int fu, fv, ru, rv;
            start(y, lo[l], fu, fv);
            start(y, lo[r], ru, rv);
            if (sample.Inside(fu, fv, su, sv, hi[l] - lo[l]) &&
                sample.Inside(ru, rv, su, sv, hi[r] - lo[r])) {
                const int n = lo[r] - lo[l];
                drawSpan(row, lo[l], hi[r], fu, fv, lo[r], ru - (fu + times(n, su)),
                         rv - (fv + times(n, sv)));
                continue;
            }
        }
        for (int t = 0; t < 2; ++t)
            if (has[t]) span(row, y, lo[t], hi[t]);
    }
    return true;
}

void Draw(SDL_Renderer* renderer, const SDL_Vertex* v, int vertexCount, const int* idx, int indexCount) {
    if (!renderer || vertexCount < 3 || indexCount < 3) return;
    Target& target = For(renderer);
    if (!target.software) {
        SDL_RenderGeometry(renderer, nullptr, v, vertexCount, idx, indexCount);
        return;
    }
    if (Frame frame; FrameOf(renderer, frame)) {
        DrawTriangles<true>(frame, v, idx, indexCount);
        return;
    }
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
    for (int i = 1; i < vertexCount; ++i) {
        minX = std::min(minX, v[i].position.x);
        maxX = std::max(maxX, v[i].position.x);
        minY = std::min(minY, v[i].position.y);
        maxY = std::max(maxY, v[i].position.y);
    }
    int x0 = std::max(0, static_cast<int>(std::floor(minX))),
        y0 = std::max(0, static_cast<int>(std::floor(minY)));
    int x1 = std::min(outW, static_cast<int>(std::ceil(maxX)) + 1),
        y1 = std::min(outH, static_cast<int>(std::ceil(maxY)) + 1);
    if (x1 <= x0 || y1 <= y0) return;
    int bw = x1 - x0, bh = y1 - y0;
    if (!target.texture || target.w < bw || target.h < bh) {
        if (target.texture) SDL_DestroyTexture(target.texture);
        target.w = std::max(bw, target.w);
        target.h = std::max(bh, target.h);
        target.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                           target.w, target.h);
        if (!target.texture) return;
        SDL_SetTextureBlendMode(target.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_Rect area{0, 0, bw, bh};
    void* pixels = nullptr;
    int pitch = 0;
    // Locking waits for queued draws that still read the texture.
    if (SDL_LockTexture(target.texture, &area, &pixels, &pitch) != 0) return;
    for (int y = 0; y < bh; ++y)
        std::memset(static_cast<char*>(pixels) + y * pitch, 0, static_cast<std::size_t>(bw) * 4);
    Frame scratch;
    scratch.pixels = static_cast<Uint32*>(pixels);
    scratch.pitch = pitch / 4;
    scratch.ox = scratch.x0 = x0;
    scratch.oy = scratch.y0 = y0;
    scratch.x1 = x1;
    scratch.y1 = y1;
    DrawTriangles<false>(scratch, v, idx, indexCount);
    SDL_UnlockTexture(target.texture);
    SDL_Rect dst{x0, y0, bw, bh};
    SDL_RenderCopy(renderer, target.texture, &area, &dst);
}

} // namespace Engine::SoftwareGeometry
