#pragma once
// Cells of the level grid: a cell position, the node interface the path search reads, the cell
// record the grid stores, and the description of a map entity for level loading. One cell is
// 4 world units square; cell (x, y) covers world [4x, 4x + 4) × [4y, 4y + 4).
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace RunTime {

struct GameGridPos {
    int x = 0;
    int y = 0;
    GameGridPos() = default;
    GameGridPos(int x_, int y_) : x(x_), y(y_) {}
    bool Equals(const GameGridPos& o) const { return x == o.x && y == o.y; }
    bool operator==(const GameGridPos& o) const { return Equals(o); }
    // Euclidean distance in cells.
    static float Distance(const GameGridPos& a, const GameGridPos& b) {
        int dx = a.x - b.x, dy = a.y - b.y;
        return std::sqrt(static_cast<float>(dx * dx + dy * dy));
    }
};

class IAStartNode {
public:
    virtual ~IAStartNode() = default;
    virtual int X() const = 0;
    virtual int Y() const = 0;
    virtual bool CanWalk() const = 0;
};

struct GameGridInfo : IAStartNode {
    GameGridPos gameGridPos;
    bool canWalk = true;
    std::vector<int> TileIdList;

    int X() const override { return gameGridPos.x; }
    int Y() const override { return gameGridPos.y; }
    bool CanWalk() const override { return canWalk; }
    void SetCanWalk(bool v) { canWalk = v; }
    bool HasTile(int tileId) const {
        return std::find(TileIdList.begin(), TileIdList.end(), tileId) != TileIdList.end();
    }
    bool RemoveTileId(int tileId) {
        auto it = std::find(TileIdList.begin(), TileIdList.end(), tileId);
        if (it == TileIdList.end()) return false;
        TileIdList.erase(it);
        return true;
    }
};

// The level grid, indexed [x][y].
class GameGrid {
public:
    GameGrid() = default;
    // Sized in size_t so large counts cannot wrap; a negative count is a programming error.
    GameGrid(int xCount, int yCount) : _x(xCount), _y(yCount), _cells(Cells(xCount) * Cells(yCount)) {}
    int GetLength(int dim) const { return dim == 0 ? _x : _y; }
    GameGridInfo& At(int x, int y) { return _cells[Index(x, y)]; }
    const GameGridInfo& At(int x, int y) const { return _cells[Index(x, y)]; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < _x && y < _y; }
    bool empty() const { return _cells.empty(); }

private:
    static std::size_t Cells(int count) {
        if (count < 0) throw std::invalid_argument("negative grid size " + std::to_string(count));
        return static_cast<std::size_t>(count);
    }
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(_y) + static_cast<std::size_t>(y);
    }
    int _x = 0, _y = 0;
    std::vector<GameGridInfo> _cells;
};

// What level loading spawns for one map entity. Logic and data types are class names resolved
// through the closed registry.
struct TileEntityInfo {
    int TileId = 0;
    std::string LoginType;
    std::string DataType;
    int MaxHp = 0;
    int ComplexCount = 0;
    std::string AssetPath;
    std::string GroupName;
    std::vector<GameGridPos> HoldGrid;
    bool CanWalk = false;
    explicit TileEntityInfo(bool canWalk = false) : CanWalk(canWalk) {}
};

} // namespace RunTime
