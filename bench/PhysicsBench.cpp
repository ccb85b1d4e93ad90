// 2D ray casts across a 64 x 64-cell level of wall boxes (cell = 4 world units): the border is
// wall and a quarter of the inner cells, drawn with a fixed seed, are walls too. Rays start at
// free cell centres in random directions, on the wall layer, as the enemies' sight rays do.
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Scene/Scene.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace Engine;

namespace {

constexpr int kCells = 64;
constexpr float kCell = 4.0f;

struct Level {
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    std::vector<Vector2> origins;
    std::vector<Vector2> directions;
    int walls = 0;

    Level() {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        int building = LayerMask::NameToLayer("Building");
        for (int y = 0; y < kCells; ++y)
            for (int x = 0; x < kCells; ++x) {
                bool border = x == 0 || y == 0 || x == kCells - 1 || y == kCells - 1;
                Vector2 centre((x + 0.5f) * kCell, (y + 0.5f) * kCell);
                if (border || unit(rng) < 0.25f) {
                    GameObject* go = scene->CreateGameObject("Wall");
                    go->SetLayer(building);
                    go->transform()->SetPosition({centre.x, centre.y, 0.0f});
                    go->AddComponent<BoxCollider2D>()->SetSize({kCell, kCell});
                    ++walls;
                } else {
                    origins.push_back(centre);
                }
            }
        for (std::size_t i = 0; i < origins.size(); ++i) {
            float a = unit(rng) * 2.0f * Mathf::PI;
            directions.push_back({std::cos(a), std::sin(a)});
        }
    }
};

Level& TheLevel() {
    static Level level;
    return level;
}

void Cast(benchmark::State& state, float distance) {
    Level& level = TheLevel();
    const int mask = LayerMask::GetMask("Building");
    std::size_t i = 0, hits = 0, n = level.origins.size();
    for (auto _ : state) {
        RaycastHit2D h = Physics2D::Raycast(level.origins[i], level.directions[i], distance, mask);
        hits += h ? 1 : 0;
        benchmark::DoNotOptimize(h);
        if (++i == n) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["walls"] = level.walls;
    state.counters["treeQuality"] = PhysicsWorld::Get().TreeQuality();
    state.counters["treeHeight"] = PhysicsWorld::Get().TreeHeight();
    state.counters["hit%"] = 100.0 * static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_Raycast2D_Sight(benchmark::State& state) {
    Cast(state, 40.0f);
}
void BM_Raycast2D_Unlimited(benchmark::State& state) {
    Cast(state, Mathf::Infinity);
}

} // namespace

BENCHMARK(BM_Raycast2D_Sight);
BENCHMARK(BM_Raycast2D_Unlimited);
