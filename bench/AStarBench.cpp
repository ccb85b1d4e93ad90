// Our eight-way search against textbook A*s on a 64 × 64 grid with 30 % blocked cells: a plain one
// on hash maps, and the fair yardstick on flat arrays reused across calls. Ours must keep its own
// results; the counters say how often and by how much its paths are longer than the shortest.
#include "GameMain/Scripts/Utility/AStart.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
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

// The fair yardstick: a textbook A* on flat arrays reused across calls (stamped visits, g scores
// in a flat array, a binary heap whose storage is kept), re-parenting open nodes by pushing them
// again and skipping stale entries.
class FairAStar {
public:
    bool Find(const GameGrid& g, GameGridPos s, GameGridPos t, float& length) {
        static const int dirs[8][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
        const int w = g.GetLength(0), h = g.GetLength(1);
        const std::size_t n = static_cast<std::size_t>(w) * h;
        if (_seen.size() < n) {
            _seen.assign(n, 0);
            _closed.assign(n, 0);
            _g.assign(n, 0);
        }
        ++_stamp;
        _heap.clear();
        auto hOf = [&](int x, int y) {
            float fx = float(x - t.x), fy = float(y - t.y);
            return std::sqrt(fx * fx + fy * fy);
        };
        int sk = s.x * h + s.y;
        _seen[sk] = _stamp;
        _g[sk] = 0;
        Push({hOf(s.x, s.y), sk});
        while (!_heap.empty()) {
            auto [f, k] = Pop();
            if (_closed[k] == _stamp) continue;
            _closed[k] = _stamp;
            int x = k / h, y = k % h;
            if (x == t.x && y == t.y) {
                length = _g[k];
                return true;
            }
            for (auto& d : dirs) {
                int nx = x + d[0], ny = y + d[1];
                if (nx < 0 || ny < 0 || nx >= w || ny >= h || !g.At(nx, ny).CanWalk()) continue;
                float cost = 1;
                if (d[0] && d[1]) {
                    if (!g.At(x, ny).CanWalk() || !g.At(nx, y).CanWalk()) continue;
                    cost = 1.4142135f;
                }
                int nk = nx * h + ny;
                if (_closed[nk] == _stamp) continue;
                float ng = _g[k] + cost;
                if (_seen[nk] == _stamp && _g[nk] <= ng) continue;
                _seen[nk] = _stamp;
                _g[nk] = ng;
                Push({ng + hOf(nx, ny), nk});
            }
        }
        return false;
    }

private:
    using Entry = std::pair<float, int>;
    void Push(Entry e) {
        _heap.push_back(e);
        std::push_heap(_heap.begin(), _heap.end(), std::greater<>());
    }
    Entry Pop() {
        std::pop_heap(_heap.begin(), _heap.end(), std::greater<>());
        Entry e = _heap.back();
        _heap.pop_back();
        return e;
    }
    std::vector<std::uint32_t> _seen, _closed;
    std::vector<float> _g;
    std::vector<Entry> _heap;
    std::uint32_t _stamp = 0;
};

// Ours and the fair yardstick over the same pairs, timed in alternating batches within one run so
// that the machine's load falls on both alike; "ratio" is our time over the yardstick's (target
// at most 0.6). Both must find a path for exactly the same pairs.
void BM_AStartAgainstFair(benchmark::State& state) {
    auto g = MakeGrid(7);
    auto pairs = MakePairs(g, 11, 256);
    FairAStar fair;
    for (auto& [a, b] : pairs) {
        float len = 0;
        if (fair.Find(g, a, b, len) != AStart::FindPathFormEigh(a, b, g).has_value()) {
            state.SkipWithError("the searches disagree on whether a path exists");
            return;
        }
    }
    using Clock = std::chrono::steady_clock;
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (auto& [a, b] : pairs)
            benchmark::DoNotOptimize(AStart::FindPathFormEigh(a, b, g));
        auto t1 = Clock::now();
        for (auto& [a, b] : pairs) {
            float len = 0;
            benchmark::DoNotOptimize(fair.Find(g, a, b, len));
        }
        auto t2 = Clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        theirs += std::chrono::duration<double>(t2 - t1).count();
    }
    double calls = static_cast<double>(state.iterations()) * static_cast<double>(pairs.size());
    state.counters["ours_us"] = ours / calls * 1e6;
    state.counters["fair_us"] = theirs / calls * 1e6;
    state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
}
BENCHMARK(BM_AStartAgainstFair)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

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
