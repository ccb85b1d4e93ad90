#pragma once
// The A* search over the level grid that every walk follows: eight-way with no corner cutting
// (the player's and the enemies' paths) and a greedy four-way variant. The work sets are shared
// and reused, so one search runs at a time (all callers are on the main thread). A node already
// waiting in the open list is never given a cheaper parent; the goal is tested when a node is
// taken out. Paths keep those properties: callers and tests depend on the exact cells.
#include "GameMain/Scripts/Definition/GameGridPos.h"
#include "QmTools/RunTime/Utility/PriorityQueue.h"
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace RunTime {

template <class T> using PriorityQueue = QmTools::Utility::PriorityQueue<T>;

class AStart {
public:
    class Node : public IAStartNode {
    public:
        Node(int x, int y) : _x(x), _y(y) {}
        int X() const override { return _x; }
        int Y() const override { return _y; }
        bool CanWalk() const override { return true; }
        float G = 0;
        float H = 0;
        Node* Parent = nullptr;
        float F() const { return G + H; }
        int CompareTo(const Node& o) const { return F() < o.F() ? -1 : (F() > o.F() ? 1 : 0); }

    private:
        int _x, _y;
    };

    // The path from start to target, both included, or nothing when the target cannot be reached.
    // The nodes stay valid until the next search.
    using Path = std::vector<const IAStartNode*>;
    static std::optional<Path> FindPathFormEigh(GameGridPos start, GameGridPos target, const GameGrid& grid);
    static std::optional<Path> FindPathFormFour(GameGridPos start, GameGridPos target, const GameGrid& grid);
    // The same eight-way search over any grid of cells with CanWalk(), indexed grid[x][y].
    template <class Cell>
    static std::optional<Path> FindPathFormEigh(GameGridPos start, GameGridPos target,
                                                const std::vector<std::vector<Cell>>& grid) {
        int w = static_cast<int>(grid.size());
        int h = w ? static_cast<int>(grid[0].size()) : 0;
        return Search(
            start, target, w, h, [&grid](int x, int y) { return grid[x][y].CanWalk(); }, true);
    }
    static Path BuildPath(const Node* node);

private:
    // The eight-way search over the level grid, on flat work arrays that outlive the call.
    static std::optional<Path> SearchGrid(GameGridPos start, GameGridPos target, const GameGrid& grid);
    static constexpr int kEightDire[8][2] = {{-1, 0},  {1, 0},  {0, 1},  {0, -1},
                                             {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    template <class CanWalkAt>
    static std::optional<Path> Search(GameGridPos start, GameGridPos target, int w, int h, CanWalkAt canWalk,
                                      bool eightWay);
    static Node* NewNode(int x, int y);
    // A set of cells as one stamp per cell: a cell is in the set when its stamp is the current
    // search's. Clearing is a new stamp, so the sets are never reallocated between searches.
    class CellSet {
    public:
        void Reset(int width, int height);
        bool Contains(int x, int y) const { return _stamp[Index(x, y)] == _current; }
        void Add(int x, int y) { _stamp[Index(x, y)] = _current; }
        void Remove(int x, int y) { _stamp[Index(x, y)] = 0; }

    private:
        std::size_t Index(int x, int y) const { return static_cast<std::size_t>(x * _height + y); }
        std::vector<std::uint32_t> _stamp;
        std::uint32_t _current = 0;
        int _height = 0;
    };
    static PriorityQueue<Node*> OpenList;
    static CellSet OpenSet;
    static CellSet CloseSet;
    static std::deque<Node> _nodes; // reused from search to search; the first _used are live
    static std::size_t _used;
};

template <class CanWalkAt>
std::optional<AStart::Path> AStart::Search(GameGridPos start, GameGridPos target, int w, int h,
                                           CanWalkAt canWalk, bool eightWay) {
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
            int dx = kEightDire[d][0], dy = kEightDire[d][1];
            int nx = cur->X() + dx, ny = cur->Y() + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            if (!canWalk(nx, ny)) continue;
            float cost = 1.0f;
            if (std::abs(dx) + std::abs(dy) == 2) {
                // Side cells of a start outside the grid do not exist: no diagonal step then.
                if (!inside(cur->X(), ny) || !inside(nx, cur->Y())) continue;
                if (!canWalk(cur->X(), ny) || !canWalk(nx, cur->Y())) continue;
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
