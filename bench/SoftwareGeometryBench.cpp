// The software rasteriser alone, drawing into a 720 × 1440 frame surface, so that its share of a
// frame can be tuned without the scene around it:
//   fans:  20 view cones of 30 thin triangles, 112 px radius (the level scene's cones);
//   quads: 170 turned sprites of 63 to 127 px, each from its own texture, as the stress scene's
//          turned third (every texture drawn once a frame, so it is not in the cache); tinted
//          quads: the same faded.
#include "Engine/Render/SoftwareGeometry.h"
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <vector>

namespace {

using namespace Engine;

struct Frame {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Frame() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1440, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (renderer) SoftwareGeometry::SetFrameSurface(renderer, surface);
        if (surface) SDL_FillRect(surface, nullptr, 0xff404850);
    }
    ~Frame() {
        SoftwareGeometry::SetFrameSurface(renderer, nullptr);
        SoftwareGeometry::Release();
        if (renderer) SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

void BM_SoftwareFans(benchmark::State& state) {
    Frame frame;
    if (!frame.renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    const float radius = state.range(0);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> ux(0, 720), uy(0, 1440), u01(0, 1);
    std::vector<std::vector<SDL_Vertex>> cones;
    for (int c = 0; c < 20; ++c) {
        float cx = ux(rng), cy = uy(rng), turn = 6.2832f * u01(rng);
        std::vector<SDL_Vertex> v{{{cx, cy}, {255, 77, 77, 89}, {0, 0}}};
        for (int i = 0; i <= 30; ++i) {
            float a = turn + (-30 + 2.0f * i) * 0.017453f;
            float r = radius * (1.0f + 0.1f * std::sin(i * 0.4f));
            v.push_back({{cx + r * std::cos(a), cy + r * std::sin(a)}, {255, 77, 77, 13}, {0, 0}});
        }
        cones.push_back(std::move(v));
    }
    std::vector<int> idx;
    for (int i = 1; i <= 30; ++i)
        idx.insert(idx.end(), {0, i, i + 1});
    for (auto _ : state)
        for (auto& v : cones)
            SoftwareGeometry::Draw(frame.renderer, v.data(), static_cast<int>(v.size()), idx.data(),
                                   static_cast<int>(idx.size()));
}

// The quads' sprites, each tinted with tint.
void DrawQuads(benchmark::State& state, SDL_Color tint) {
    Frame frame;
    if (!frame.renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> ux(0, 720), uy(0, 1440), u01(0, 1);
    struct Item {
        SDL_Surface* texels;
        SDL_Vertex quad[4];
    };
    std::vector<Item> items;
    for (int i = 0; i < 170; ++i) {
        int side = 63 + static_cast<int>(64 * u01(rng));
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
        // A disc with a soft rim on a clear ground, as the sprites are.
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                float dx = x + 0.5f - side * 0.5f, dy = y + 0.5f - side * 0.5f;
                float edge = side * 0.45f - std::sqrt(dx * dx + dy * dy);
                Uint32 a = edge >= 1 ? 255 : (edge <= 0 ? 0 : static_cast<Uint32>(255 * edge));
                static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = (a << 24) | 0xd04040;
            }
        Item it{s, {}};
        float cx = ux(rng), cy = uy(rng), a = 6.2832f * u01(rng), c = std::cos(a), sn = std::sin(a);
        const float corner[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        for (int k = 0; k < 4; ++k) {
            float x = corner[k][0] * side, y = corner[k][1] * side;
            it.quad[k] = {
                {cx + x * c - y * sn, cy + x * sn + y * c}, tint, {corner[k][0] + 0.5f, corner[k][1] + 0.5f}};
        }
        items.push_back(it);
    }
    // Each quad has the next one's texels fetched while it draws, as the world pass does.
    for (auto _ : state)
        for (std::size_t i = 0; i < items.size(); ++i) {
            const SDL_Surface* next = items[(i + 1) % items.size()].texels;
            SoftwareGeometry::FetchAhead(next->pixels, static_cast<std::size_t>(next->pitch) * next->h);
            SoftwareGeometry::TexturedQuad(frame.renderer, items[i].texels, false, items[i].quad);
        }
    for (auto& it : items)
        SDL_FreeSurface(it.texels);
}

void BM_SoftwareQuads(benchmark::State& state) {
    DrawQuads(state, {255, 255, 255, 255});
}

// The same quads faded, as the stress scene's tinted seventh is (alpha 0.7).
void BM_SoftwareTintedQuads(benchmark::State& state) {
    DrawQuads(state, {255, 255, 255, 179});
}

} // namespace

BENCHMARK(BM_SoftwareFans)->Arg(112)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareQuads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareTintedQuads)->Unit(benchmark::kMillisecond);
