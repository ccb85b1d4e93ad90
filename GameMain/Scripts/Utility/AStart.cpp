#include "GameMain/Scripts/Utility/AStart.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace RunTime {

PriorityQueue<AStart::Node*> AStart::OpenList;
AStart::CellSet AStart::OpenSet;
AStart::CellSet AStart::CloseSet;
std::deque<AStart::Node> AStart::_nodes;
std::size_t AStart::_used = 0;

namespace {
constexpr int EightDire[8][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
} // namespace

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
    for (const Node* n = node; n; n = n->Parent) path.push_back(n);
    std::reverse(path.begin(), path.end());
    return path;
}

std::optional<AStart::Path> AStart::FindPathFormEigh(GameGridPos start, GameGridPos target, const GameGrid& grid) {
    return Search(start, target, grid, true);
}

std::optional<AStart::Path> AStart::FindPathFormFour(GameGridPos start, GameGridPos target, const GameGrid& grid) {
    return Search(start, target, grid, false);
}

std::optional<AStart::Path> AStart::Search(GameGridPos start, GameGridPos target, const GameGrid& grid,
                                           bool eightWay) {
    const int w = grid.GetLength(0), h = grid.GetLength(1);
    _used = 0;
    OpenList.Clear();
    OpenSet.Reset(w, h);
    CloseSet.Reset(w, h);
    Node* startNode = NewNode(start.x, start.y);
    const int tx = target.x, ty = target.y;
    OpenList.Enqueue(startNode);
    // The start may lie outside the grid; it is only ever looked up in the sets when inside.
    auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h; };
    if (inside(start.x, start.y)) OpenSet.Add(start.x, start.y);
    const int dirs = eightWay ? 8 : 4;
    while (OpenList.Count() > 0) {
        Node* cur = OpenList.Dequeue();
        if (inside(cur->X(), cur->Y())) OpenSet.Remove(cur->X(), cur->Y());
        if (cur->X() == tx && cur->Y() == ty) return BuildPath(cur);
        if (inside(cur->X(), cur->Y())) CloseSet.Add(cur->X(), cur->Y());
        for (int d = 0; d < dirs; ++d) {
            int dx = EightDire[d][0], dy = EightDire[d][1];
            int nx = cur->X() + dx, ny = cur->Y() + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            if (!grid.At(nx, ny).CanWalk()) continue;
            float cost = 1.0f;
            if (std::abs(dx) + std::abs(dy) == 2) {
                // Side cells of a start outside the grid do not exist: no diagonal step then.
                if (!inside(cur->X(), ny) || !inside(nx, cur->Y())) continue;
                if (!grid.At(cur->X(), ny).CanWalk() || !grid.At(nx, cur->Y()).CanWalk()) continue;
                cost = 1.4142135f;
            }
            if (CloseSet.Contains(nx, ny) || OpenSet.Contains(nx, ny)) continue;
            Node* n = NewNode(nx, ny);
            n->Parent = cur;
            // The four-way variant keeps G at its parent's: a greedy best-first search.
            n->G = eightWay ? cur->G + cost : cur->G;
            float fx = static_cast<float>(nx - tx), fy = static_cast<float>(ny - ty);
            n->H = std::sqrt(fx * fx + fy * fy);
            OpenList.Enqueue(n);
            OpenSet.Add(nx, ny);
        }
    }
    return std::nullopt;
}

} // namespace RunTime
