#include "Engine/Render/SoftwareGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace Engine::SoftwareGeometry {

namespace {

struct Target {
    bool software = false;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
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

} // namespace

void Release() {
    for (auto& [r, t] : Targets())
        if (t.texture) SDL_DestroyTexture(t.texture);
    Targets().clear();
}

void Draw(SDL_Renderer* renderer, const SDL_Vertex* v, int vertexCount, const int* idx, int indexCount) {
    if (!renderer || vertexCount < 3 || indexCount < 3) return;
    Target& target = For(renderer);
    if (!target.software) {
        SDL_RenderGeometry(renderer, nullptr, v, vertexCount, idx, indexCount);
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

    for (int t = 0; t + 2 < indexCount; t += 3) {
        const SDL_Vertex* a = &v[idx[t]];
        const SDL_Vertex* b = &v[idx[t + 1]];
        const SDL_Vertex* c = &v[idx[t + 2]];
        float area2 = (b->position.x - a->position.x) * (c->position.y - a->position.y) -
                      (b->position.y - a->position.y) * (c->position.x - a->position.x);
        if (std::fabs(area2) < 1e-6f) continue;
        if (area2 < 0) {
            std::swap(b, c);
            area2 = -area2;
        }
        float ax = a->position.x - x0, ay = a->position.y - y0;
        float bx = b->position.x - x0, by = b->position.y - y0;
        float cx = c->position.x - x0, cy = c->position.y - y0;
        int tx0 = std::max(0, static_cast<int>(std::floor(std::min({ax, bx, cx}))));
        int tx1 = std::min(bw - 1, static_cast<int>(std::ceil(std::max({ax, bx, cx}))));
        int ty0 = std::max(0, static_cast<int>(std::floor(std::min({ay, by, cy}))));
        int ty1 = std::min(bh - 1, static_cast<int>(std::ceil(std::max({ay, by, cy}))));
        bool uniform = std::memcmp(&a->color, &b->color, sizeof(SDL_Color)) == 0 &&
                       std::memcmp(&a->color, &c->color, sizeof(SDL_Color)) == 0;
        Uint32 flat = Pack(a->color.r, a->color.g, a->color.b, a->color.a);
        if (uniform && a->color.a == 0) continue;
        // Edge functions, each positive inside, and the colour channels are planes over the
        // pixels: both step by constants along x and y, so a row costs a few adds to set up.
        auto edge = [](float px, float py, float qx, float qy, float x, float y) {
            return (qx - px) * (y - py) - (qy - py) * (x - px);
        };
        float inv = 1.0f / area2;
        float fx = tx0 + 0.5f, fy = ty0 + 0.5f;
        float e[3] = {edge(bx, by, cx, cy, fx, fy), edge(cx, cy, ax, ay, fx, fy),
                      edge(ax, ay, bx, by, fx, fy)};
        const float dx[3] = {-(cy - by), -(ay - cy), -(by - ay)}; // per step in x
        const float dy[3] = {cx - bx, ax - cx, bx - ax};          // per step in y
        float invDx[3];
        for (int i = 0; i < 3; ++i)
            invDx[i] = dx[i] != 0 ? 1.0f / dx[i] : 0.0f;
        // Channel value at (tx0, ty0) and its steps, in 16.16 fixed point.
        const Uint8 ch[4][3] = {{a->color.r, b->color.r, c->color.r},
                                {a->color.g, b->color.g, c->color.g},
                                {a->color.b, b->color.b, c->color.b},
                                {a->color.a, b->color.a, c->color.a}};
        float base[4], stepX[4], stepY[4];
        for (int k = 0; k < 4; ++k) {
            base[k] = (ch[k][0] * e[0] + ch[k][1] * e[1] + ch[k][2] * e[2]) * inv;
            stepX[k] = (ch[k][0] * dx[0] + ch[k][1] * dx[1] + ch[k][2] * dx[2]) * inv;
            stepY[k] = (ch[k][0] * dy[0] + ch[k][1] * dy[1] + ch[k][2] * dy[2]) * inv;
        }
        int fixX[4];
        for (int k = 0; k < 4; ++k)
            fixX[k] = static_cast<int>(stepX[k] * 65536.0f);
        auto c8 = [](int v) { return static_cast<Uint32>(std::clamp(v >> 16, 0, 255)); };
        float span = static_cast<float>(tx1 - tx0);
        for (int y = ty0; y <= ty1; ++y) {
            int ry = y - ty0;
            float lo = 0, hi = span;
            bool empty = false;
            for (int i = 0; i < 3; ++i) {
                float w = e[i] + dy[i] * ry;
                if (dx[i] > 0)
                    lo = std::max(lo, std::ceil(-w * invDx[i]));
                else if (dx[i] < 0)
                    hi = std::min(hi, std::floor(-w * invDx[i]));
                else if (w < 0)
                    empty = true;
            }
            if (empty || lo > hi) continue;
            int k0 = static_cast<int>(lo), k1 = static_cast<int>(hi);
            Uint32* row = reinterpret_cast<Uint32*>(static_cast<char*>(pixels) + y * pitch) + tx0;
            if (uniform) {
                std::fill(row + k0, row + k1 + 1, flat);
                continue;
            }
            int v[4];
            for (int k = 0; k < 4; ++k)
                v[k] = static_cast<int>(std::clamp(base[k] + stepY[k] * ry + stepX[k] * k0, 0.0f, 255.0f) *
                                        65536.0f);
            for (int x = k0; x <= k1; ++x) {
                row[x] = (c8(v[3]) << 24) | (c8(v[0]) << 16) | (c8(v[1]) << 8) | c8(v[2]);
                for (int k = 0; k < 4; ++k)
                    v[k] += fixX[k];
            }
        }
    }
    SDL_UnlockTexture(target.texture);
    SDL_Rect dst{x0, y0, bw, bh};
    SDL_RenderCopy(renderer, target.texture, &area, &dst);
}

} // namespace Engine::SoftwareGeometry
