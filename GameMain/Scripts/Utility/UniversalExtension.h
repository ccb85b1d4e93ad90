#pragma once
// Cell ↔ world conversions and grid look-ups that give nothing outside the grid.
#include "Engine/Core/Vector2.h"
#include "Engine/Core/Vector3.h"
#include "GameMain/Scripts/Definition/GameGridPos.h"
#include <list>
#include <optional>
#include <vector>

namespace RunTime {

class UniversalExtension {
public:
    static Engine::Vector3 GridPosToVector3(const GameGridPos& p);
    // Centre of the mean cell of a multi-cell entity (the array form). No cells give the centre of
    // cell (0, 0), not the 0/0 that a mean of nothing would be.
    static Engine::Vector3 GridPosToVector3(const std::vector<GameGridPos>& cells);
    // The list form: the centre of every cell, in order.
    static std::vector<Engine::Vector3> GridPosToVector3(const std::list<GameGridPos>& cells);
    // Truncates toward zero: every x strictly between -4 and 4 is column 0.
    static GameGridPos WorldPosToGridPos(const Engine::Vector2& p);
    static GameGridPos WorldPosToGridPos(const Engine::Vector3& p);
    static std::vector<int>* GetGridTileList(GameGrid& grid, const GameGridPos& p);
    static std::optional<GameGridInfo> GetGridTile(const GameGrid& grid, const GameGridPos& p);
    static std::optional<GameGridInfo> GetGridTile(const GameGrid& grid, int x, int y);
    // Null (empty optional) for a missing or empty path.
    static std::optional<std::vector<Engine::Vector3>>
    APathToVector3(const std::vector<const IAStartNode*>* path);
    static float VectorToDegrees(const Engine::Vector3& dir, bool isConvertDegrees);
    static Engine::Vector3 GetVectorFromAngle(float degrees);
};

} // namespace RunTime
