#pragma once
// A level map asset: the stored cells (sorted by y, then x, every cell once) and the grid size.
// Stored as JSON:
//   { "xCount": 3, "yCount": 2, "mapData": [ [x, y, [tileId, ...]], ... ] }
// tools/ compiles the readable map sources into this form. Every number is range-checked on
// reading: a map is at most kMaxCount cells on a side, cell positions lie within that range, and
// tile ids are the game's tile and floor ids.
#include "GameMain/Scripts/Definition/GameGridPos.h"
#include "QmTools/RunTime/TileMap/GridTile.h"
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace RunTime {

class GridMapData : public QmTools::TileMap::GridMapDataBase {
public:
    // Far beyond any level (the largest is 15 × 19) and still a grid the game can build and draw.
    static constexpr int kMaxCount = 256;

    int xCount = 0;
    int yCount = 0;

    // Sorts the cells and sets the counts from their positions. Throws when the positions span
    // more than kMaxCount cells on an axis.
    void Parse() override;
    // The level grid, cells filled in stored order with x running fastest. Throws when the
    // number of stored cells is not xCount × yCount (checked before anything is allocated).
    GameGrid GetGameGridMap() const;

    // Reads the stored JSON form; throws std::runtime_error naming what is wrong.
    static GridMapData FromJson(const nlohmann::json& j);
    nlohmann::json ToJson() const;
    // Whether id may be stacked on a map cell: a tile id of EntityType or a floor id.
    static bool IsTileId(int id);
};

} // namespace RunTime
