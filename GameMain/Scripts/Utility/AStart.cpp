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

std::optional<AStart::Path> AStart::FindPathFormEigh(GameGridPos start, GameGridPos target,
                                                     const GameGrid& grid) {
    return Search(
        start, target, grid.GetLength(0), grid.GetLength(1),
        [&grid](int x, int y) { return grid.At(x, y).CanWalk(); }, true);
}

std::optional<AStart::Path> AStart::FindPathFormFour(GameGridPos start, GameGridPos target,
                                                     const GameGrid& grid) {
    return Search(
        start, target, grid.GetLength(0), grid.GetLength(1),
        [&grid](int x, int y) { return grid.At(x, y).CanWalk(); }, false);
}

} // namespace RunTime
