#include "GameMain/Scripts/Utility/AStart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

namespace RunTime {

PriorityQueue<AStart::Node*> AStart::OpenList;
AStart::CellSet AStart::OpenSet;
AStart::CellSet AStart::CloseSet;
std::deque<AStart::Node> AStart::_nodes;
std::size_t AStart::_used = 0;

void AStart::CellSet::Reset(int width, int height) {
    std::size_t need = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (height != _height || _stamp.size() < need || _current == UINT32_MAX) {
        _stamp.assign(need, 0);
        _current = 0;
        _height = height;
    }
    ++_current;
}

AStart::Node* AStart::NewNode(int x, int y) {
    if (_used < _nodes.size()) {
        Node* n = &_nodes[_used++];
        *n = Node(x, y);
        return n;
    }
    ++_used;
    return &_nodes.emplace_back(x, y);
}

AStart::Path AStart::BuildPath(const Node* node) {
    Path path;
    for (const Node* n = node; n; n = n->Parent)
        path.push_back(n);
    std::reverse(path.begin(), path.end());
    return path;
}

namespace {

// The work of the level-grid search, kept from call to call. Cells are indexed on the grid with a
// ring of blocked cells around it, so a neighbour never needs a bounds test. Each search copies
// the walk flags in once, which also clears the open and closed marks: a cell that is walkable
// and not yet seen reads exactly kWalk, so the inner loop tests one byte.
struct GridWork {
    static constexpr std::uint8_t kWalk = 1, kOpen = 2, kClosed = 4;
    struct Record {
        int x, y;
        int parent; // record index, -1 for the start
        float g, h;
    };
    struct HeapItem {
        float f;
        int record;
    };
    int paddedHeight = 0;
    std::vector<std::uint8_t> flags;
    std::vector<Record> records;
    std::vector<HeapItem> heap;

    void Begin(const GameGrid& grid) {
        const int w = grid.GetLength(0), h = grid.GetLength(1);
        std::size_t need = static_cast<std::size_t>(w + 2) * static_cast<std::size_t>(h + 2);
        if (paddedHeight != h + 2 || flags.size() != need) {
            flags.assign(need, 0);
            paddedHeight = h + 2;
        }
        const GameGridInfo* cells = &grid.At(0, 0);
        for (int x = 0; x < w; ++x) {
            std::uint8_t* row = flags.data() + static_cast<std::size_t>(x + 1) * paddedHeight + 1;
            const GameGridInfo* column = cells + static_cast<std::size_t>(x) * h;
            // The grid stores its cells by value, so their own CanWalk is the one to ask.
            for (int y = 0; y < h; ++y)
                row[y] = column[y].GameGridInfo::CanWalk() ? kWalk : 0;
        }
        records.clear();
        heap.clear();
    }

    // The binary heap of the open list, ordered by F exactly as the shared PriorityQueue orders
    // it (an item rises only above a strictly greater parent, and sinks only below a strictly
    // smaller child, the right one when it is strictly smaller than the left), so ties come out
    // in the same order and paths stay cell for cell the same.
    void Push(HeapItem item) {
        std::size_t c = heap.size();
        heap.push_back(item);
        while (c > 0) {
            std::size_t p = (c - 1) / 2;
            if (!(item.f < heap[p].f)) break;
            heap[c] = heap[p];
            c = p;
        }
        heap[c] = item;
    }
    int Pop() {
        int top = heap[0].record;
        HeapItem item = heap.back();
        heap.pop_back();
        std::size_t n = heap.size();
        if (n == 0) return top;
        heap.push_back({std::numeric_limits<float>::infinity(), -1});
        std::size_t p = 0;
        for (;;) {
            std::size_t c = 2 * p + 1;
            if (c >= n) break;
            // The right child when it exists and is strictly smaller (a sentinel past the last
            // item keeps the test free of a bounds check).
            c += heap[c + 1].f < heap[c].f ? 1 : 0;
            if (item.f <= heap[c].f) break;
            heap[p] = heap[c];
            p = c;
        }
        heap[p] = item;
        heap.pop_back();
        return top;
    }
};

GridWork& Work() {
    static GridWork work;
    return work;
}

} // namespace

std::optional<AStart::Path> AStart::FindPathFormEigh(GameGridPos start, GameGridPos target,
                                                     const GameGrid& grid) {
    // A start outside the grid is legal but rare; the general search handles it.
    if (!grid.Contains(start.x, start.y))
        return Search(
            start, target, grid.GetLength(0), grid.GetLength(1),
            [&grid](int x, int y) { return grid.At(x, y).CanWalk(); }, true);
    return SearchGrid(start, target, grid);
}

std::optional<AStart::Path> AStart::FindPathFormFour(GameGridPos start, GameGridPos target,
                                                     const GameGrid& grid) {
    return Search(
        start, target, grid.GetLength(0), grid.GetLength(1),
        [&grid](int x, int y) { return grid.At(x, y).CanWalk(); }, false);
}

std::optional<AStart::Path> AStart::SearchGrid(GameGridPos start, GameGridPos target, const GameGrid& grid) {
    GridWork& k = Work();
    k.Begin(grid);
    const int ph = k.paddedHeight;
    std::uint8_t* flags = k.flags.data();
    const int tx = target.x, ty = target.y;
    const int targetCell = grid.Contains(tx, ty) ? (tx + 1) * ph + ty + 1 : -1;
    flags[(start.x + 1) * ph + start.y + 1] |= GridWork::kOpen;
    k.records.push_back({start.x, start.y, -1, 0.0f, 0.0f});
    k.Push({0.0f, 0});
    while (!k.heap.empty()) {
        const int r = k.Pop();
        const GridWork::Record cur = k.records[static_cast<std::size_t>(r)];
        const int c = (cur.x + 1) * ph + cur.y + 1;
        flags[c] = static_cast<std::uint8_t>((flags[c] & ~GridWork::kOpen) | GridWork::kClosed);
        if (c == targetCell) {
            // Only the path's cells become nodes.
            _used = 0;
            Node* child = nullptr;
            Path path;
            for (int i = r; i >= 0; i = k.records[static_cast<std::size_t>(i)].parent) {
                const auto& rec = k.records[static_cast<std::size_t>(i)];
                Node* n = NewNode(rec.x, rec.y);
                n->G = rec.g;
                n->H = rec.h;
                if (child) child->Parent = n;
                child = n;
                path.push_back(n);
            }
            std::reverse(path.begin(), path.end());
            return path;
        }
        // The eight steps unrolled in table order, each with its offsets known at compile time.
        auto visit = [&]<int D>(std::integral_constant<int, D>) {
            constexpr int dx = kEightDire[D][0], dy = kEightDire[D][1];
            const int nc = c + dx * ph + dy;
            // Walkable, and neither waiting nor expanded.
            if (flags[nc] != GridWork::kWalk) return;
            float cost = 1.0f;
            if constexpr (dx != 0 && dy != 0) {
                // No corner cutting.
                if (!(flags[c + dy] & flags[c + dx * ph] & GridWork::kWalk)) return;
                cost = 1.4142135f;
            }
            const int nx = cur.x + dx, ny = cur.y + dy;
            const float g = cur.g + cost;
            const float fx = static_cast<float>(nx - tx), fy = static_cast<float>(ny - ty);
            const float hh = std::sqrt(fx * fx + fy * fy);
            flags[nc] = GridWork::kWalk | GridWork::kOpen;
            k.records.push_back({nx, ny, r, g, hh});
            k.Push({g + hh, static_cast<int>(k.records.size() - 1)});
        };
        [&]<int... D>(std::integer_sequence<int, D...>) {
            (visit(std::integral_constant<int, D>{}), ...);
        }
        (std::make_integer_sequence<int, 8>{});
    }
    return std::nullopt;
}
} // namespace RunTime
