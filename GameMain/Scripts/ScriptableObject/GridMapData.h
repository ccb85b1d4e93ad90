#pragma once
// A level map asset: the stored cells (sorted by y, then x, every cell once) and the grid size.
// Stored as JSON:
//   { "xCount": 3, "yCount": 2, "mapData": [ [x, y, [tileId, ...]], ... ] }
// tools/ compiles the readable map sources into this form.
#include "GameMain/Scripts/Definition/GameGridPos.h"
#include "QmTools/RunTime/TileMap/GridTile.h"
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace RunTime {

class GridMapData : public QmTools::TileMap::GridMapDataBase {
public:
    int xCount = 0;
    int yCount = 0;

    // Sorts the cells and sets the counts from their positions.
    void Parse() override;
    // The level grid, cells filled in stored order with x running fastest. Throws when the
    // number of stored cells is not xCount × yCount.
    GameGrid GetGameGridMap() const;

    // Reads the stored JSON form; throws std::runtime_error naming what is wrong.
    static GridMapData FromJson(const nlohmann::json& j);
    nlohmann::json ToJson() const;
};

} // namespace RunTime
