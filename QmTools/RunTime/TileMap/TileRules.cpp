/*
 * Flattens the palette into one id lookup of tile copies; hidden layers are included, since
 * isVisible is not checked.
 */
#include "QmTools/RunTime/TileMap/TileRules.h"

namespace QmTools::TileMap {

std::map<int, Tile> TileRules::GetAllTile() const {
    std::map<int, Tile> all;
    for (const auto& layer : layerList)
        for (const auto& tile : layer.tiles)
            all.emplace(tile.tileId, tile);
    return all;
}

} // namespace QmTools::TileMap
