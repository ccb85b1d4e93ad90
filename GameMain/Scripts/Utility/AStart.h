#pragma once
// The A* search over the level grid that every walk follows: eight-way with no corner cutting
// (the player's and the enemies' paths) and a greedy four-way variant. The work sets are shared
// and reused, so one search runs at a time (all callers are on the main thread). A node already
// waiting in the open list is never given a cheaper parent; the goal is tested when a node is
// taken out. Paths keep those properties: callers and tests depend on the exact cells.
#include <deque>
#include <memory>
#include <optional>
#include <cstdint>
#include <vector>
#include "GameMain/Scripts/Definition/GameGridPos.h"
#include "QmTools/RunTime/Utility/PriorityQueue.h"

namespace RunTime {

template <class T>
using PriorityQueue = QmTools::Utility::PriorityQueue<T>;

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
    static Path BuildPath(const Node* node);

private:
    static std::optional<Path> Search(GameGridPos start, GameGridPos target, const GameGrid& grid, bool eightWay);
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

} // namespace RunTime
