/*
 * Converts between grid cells and world positions, looks up cells with a bounds check, and
 * converts directions to angles and back. A cell is 4 world units wide and its position is its
 * centre, which is why the factor 4 and the offset 2 recur and must change together with the 0.25
 * used on the way back. The functions keep no state of their own.
 */
#include "GameMain/Scripts/Utility/UniversalExtension.h"

#include <cmath>

namespace RunTime {

using Engine::Vector3;

Vector3 UniversalExtension::GridPosToVector3(const GameGridPos& p) {
    // Cell (3, 1) maps to (14, 6); going back, 14 * 0.25 is 3.5, which truncates to 3.
    return {static_cast<float>(p.x * 4 + 2), static_cast<float>(p.y * 4 + 2), 0};
}

Vector3 UniversalExtension::GridPosToVector3(const std::vector<GameGridPos>& cells) {
    if (cells.empty()) return {2, 2, 0};
    float sx = 0, sy = 0;
    for (auto& c : cells)
        sx += static_cast<float>(c.x), sy += static_cast<float>(c.y);
    float n = static_cast<float>(cells.size());
    // Cells (0, 0) and (1, 0) have mean x 0.5, so x is 4, the border between the two.
    return {sx / n * 4 + 2, sy / n * 4 + 2, 0};
}

std::vector<Vector3> UniversalExtension::GridPosToVector3(const std::list<GameGridPos>& cells) {
    std::vector<Vector3> out;
    out.reserve(cells.size());
    for (auto& c : cells)
        out.push_back(GridPosToVector3(c));
    return out;
}

GameGridPos UniversalExtension::WorldPosToGridPos(const Engine::Vector2& p) {
    return {static_cast<int>(p.x * 0.25f), static_cast<int>(p.y * 0.25f)};
}
GameGridPos UniversalExtension::WorldPosToGridPos(const Vector3& p) {
    return WorldPosToGridPos(Engine::Vector2(p.x, p.y));
}

std::vector<int>* UniversalExtension::GetGridTileList(GameGrid& grid, const GameGridPos& p) {
    if (!grid.Contains(p.x, p.y)) return nullptr;
    // Points into the grid itself, so edits by the caller change the cell, whereas GetGridTile
    // hands out a copy.
    return &grid.At(p.x, p.y).TileIdList;
}

std::optional<GameGridInfo> UniversalExtension::GetGridTile(const GameGrid& grid, const GameGridPos& p) {
    return GetGridTile(grid, p.x, p.y);
}
std::optional<GameGridInfo> UniversalExtension::GetGridTile(const GameGrid& grid, int x, int y) {
    if (!grid.Contains(x, y)) return std::nullopt;
    return grid.At(x, y);
}

std::optional<std::vector<Vector3>>
UniversalExtension::APathToVector3(const std::vector<const IAStartNode*>* path) {
    if (!path || path->empty()) return std::nullopt;
    std::vector<Vector3> out;
    out.reserve(path->size());
    for (auto* n : *path)
        out.push_back({static_cast<float>(n->X() * 4 + 2), static_cast<float>(n->Y() * 4 + 2), 0});
    return out;
}

// The angle runs counter-clockwise from the +x axis. atan2 gives negative angles below that axis,
// so a full turn is added to them: (0, -1) gives -90 and then 270.
float UniversalExtension::VectorToDegrees(const Vector3& dir, bool isConvertDegrees) {
    float a = std::atan2(dir.y, dir.x);
    if (isConvertDegrees) {
        a *= 57.29578f;
        if (a < 0) a += 360.0f;
    } else if (a < 0) {
        a += 6.2831855f;
    }
    return a;
}

// Unit vector for an angle in degrees, the counterpart of VectorToDegrees with conversion on.
Vector3 UniversalExtension::GetVectorFromAngle(float degrees) {
    float a = degrees * 0.017453292f;
    return {std::cos(a), std::sin(a), 0};
}

} // namespace RunTime
