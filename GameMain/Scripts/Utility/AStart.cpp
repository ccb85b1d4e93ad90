#include "GameMain/Scripts/Utility/AStart.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace RunTime {

PriorityQueue<AStart::Node*> AStart::OpenList;
std::unordered_set<std::pair<int, int>, AStart::PairHash> AStart::OpenSet;
std::unordered_set<std::pair<int, int>, AStart::PairHash> AStart::CloseSet;
std::deque<AStart::Node> AStart::_nodes;

namespace {
constexpr int EightDire[8][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
} // namespace

AStart::Node* AStart::NewNode(int x, int y) { return &_nodes.emplace_back(x, y); }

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
    _nodes.clear();
    OpenList.Clear();
    OpenSet.clear();
    CloseSet.clear();
    Node* startNode = NewNode(start.x, start.y);
    const int tx = target.x, ty = target.y;
    OpenList.Enqueue(startNode);
    OpenSet.insert({start.x, start.y});
    const int dirs = eightWay ? 8 : 4;
    const int w = grid.GetLength(0), h = grid.GetLength(1);
    while (OpenList.Count() > 0) {
        Node* cur = OpenList.Dequeue();
        OpenSet.erase({cur->X(), cur->Y()});
        if (cur->X() == tx && cur->Y() == ty) return BuildPath(cur);
        CloseSet.insert({cur->X(), cur->Y()});
        for (int d = 0; d < dirs; ++d) {
            int dx = EightDire[d][0], dy = EightDire[d][1];
            int nx = cur->X() + dx, ny = cur->Y() + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            if (!grid.At(nx, ny).CanWalk()) continue;
            float cost = 1.0f;
            if (std::abs(dx) + std::abs(dy) == 2) {
                if (!grid.At(cur->X(), ny).CanWalk() || !grid.At(nx, cur->Y()).CanWalk()) continue;
                cost = 1.4142135f;
            }
            if (CloseSet.count({nx, ny}) || OpenSet.count({nx, ny})) continue;
            Node* n = NewNode(nx, ny);
            n->Parent = cur;
            // The four-way variant keeps G at its parent's: a greedy best-first search.
            n->G = eightWay ? cur->G + cost : cur->G;
            float fx = static_cast<float>(nx - tx), fy = static_cast<float>(ny - ty);
            n->H = std::sqrt(fx * fx + fy * fy);
            OpenList.Enqueue(n);
            OpenSet.insert({nx, ny});
        }
    }
    return std::nullopt;
}

} // namespace RunTime
