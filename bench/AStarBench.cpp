// Our eight-way search against a plain textbook A* (std::priority_queue, hash maps, re-parenting
// of open nodes) on a 64 × 64 grid with 30 % blocked cells. Ours must keep its own results; the
// counters say how often and by how much its paths are longer than the shortest.
#include "GameMain/Scripts/Utility/AStart.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <queue>
#include <random>
#include <unordered_map>
#include <vector>

using namespace RunTime;

namespace {

constexpr int kSize = 64;

GameGrid MakeGrid(unsigned seed) {
    GameGrid g(kSize, kSize);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(0, 1);
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y) {
            g.At(x, y).gameGridPos = {x, y};
            g.At(x, y).canWalk = u(rng) >= 0.3f;
        }
    return g;
}

std::vector<std::pair<GameGridPos, GameGridPos>> MakePairs(const GameGrid& g, unsigned seed, int n) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> c(0, kSize - 1);
    std::vector<std::pair<GameGridPos, GameGridPos>> out;
    while (static_cast<int>(out.size()) < n) {
        GameGridPos a{c(rng), c(rng)}, b{c(rng), c(rng)};
        if (g.At(a.x, a.y).CanWalk() && g.At(b.x, b.y).CanWalk()) out.push_back({a, b});
    }
    return out;
}

// Textbook A*: same moves, costs and corner rule, but open nodes get cheaper parents.
float TextbookLength(const GameGrid& g, GameGridPos s, GameGridPos t, bool& found) {
    static const int dirs[8][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    std::unordered_map<int, float> gScore;
    std::unordered_map<int, bool> closed;
    auto key = [](int x, int y) { return x * kSize + y; };
    auto h = [&](int x, int y) { return std::sqrt(float((x - t.x) * (x - t.x) + (y - t.y) * (y - t.y))); };
    gScore[key(s.x, s.y)] = 0;
    open.push({h(s.x, s.y), key(s.x, s.y)});
    while (!open.empty()) {
        auto [f, k] = open.top();
        open.pop();
        if (closed[k]) continue;
        closed[k] = true;
        int x = k / kSize, y = k % kSize;
        if (x == t.x && y == t.y) {
            found = true;
            return gScore[k];
        }
        for (auto& d : dirs) {
            int nx = x + d[0], ny = y + d[1];
            if (nx < 0 || ny < 0 || nx >= kSize || ny >= kSize || !g.At(nx, ny).CanWalk()) continue;
            float cost = 1;
            if (d[0] && d[1]) {
                if (!g.At(x, ny).CanWalk() || !g.At(nx, y).CanWalk()) continue;
                cost = 1.4142135f;
            }
            int nk = key(nx, ny);
            float ng = gScore[k] + cost;
            auto it = gScore.find(nk);
            if (it != gScore.end() && it->second <= ng) continue;
            gScore[nk] = ng;
            open.push({ng + h(nx, ny), nk});
        }
    }
    found = false;
    return 0;
}

float PathLength(const AStart::Path& p) {
    float len = 0;
    for (std::size_t i = 1; i < p.size(); ++i)
        len += (p[i]->X() != p[i - 1]->X() && p[i]->Y() != p[i - 1]->Y()) ? 1.4142135f : 1.0f;
    return len;
}

void BM_AStartEight(benchmark::State& state) {
    auto g = MakeGrid(7);
    auto pairs = MakePairs(g, 11, 256);
    std::size_t i = 0;
    for (auto _ : state) {
        auto& [a, b] = pairs[i++ % pairs.size()];
        benchmark::DoNotOptimize(AStart::FindPathFormEigh(a, b, g));
    }
    // How far from the shortest the game's paths are.
    int longer = 0, total = 0;
    double extra = 0;
    for (auto& [a, b] : pairs) {
        bool found = false;
        float best = TextbookLength(g, a, b, found);
        auto ours = AStart::FindPathFormEigh(a, b, g);
        if (!found || !ours) continue;
        ++total;
        float len = PathLength(*ours);
        if (len > best + 1e-3f) ++longer, extra += (len - best) / best;
    }
    state.counters["paths"] = total;
    state.counters["longer_than_shortest"] = longer;
    state.counters["mean_extra_when_longer"] = longer ? extra / longer : 0;
}
BENCHMARK(BM_AStartEight);

void BM_TextbookAStar(benchmark::State& state) {
    auto g = MakeGrid(7);
    auto pairs = MakePairs(g, 11, 256);
    std::size_t i = 0;
    for (auto _ : state) {
        auto& [a, b] = pairs[i++ % pairs.size()];
        bool found;
        benchmark::DoNotOptimize(TextbookLength(g, a, b, found));
    }
}
BENCHMARK(BM_TextbookAStar);

} // namespace
