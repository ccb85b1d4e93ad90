#pragma once
// The level editor's palette: tiles (an id, a name and the picture drawn for it) grouped into
// layers, stored as one rules asset. The editor draws cells with it (GridTile::DrawTexture); the
// game itself never reads it.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Sprite;
}

namespace QmTools::TileMap {

struct Tile {
    int layerId = 0;
    int tileId = 0;
    std::string tileName;
    std::shared_ptr<Engine::Sprite> texture;

    // Tiles are ordered by id.
    int CompareTo(const Tile& o) const { return tileId < o.tileId ? -1 : tileId > o.tileId ? 1 : 0; }
    bool operator<(const Tile& o) const { return CompareTo(o) < 0; }
};

struct LayerInfo {
    int layerId = 0;
    std::string layerName;
    bool isVisible = true;
    std::vector<Tile> tiles;

    // Layers are ordered by id.
    int CompareTo(const LayerInfo& o) const { return layerId < o.layerId ? -1 : layerId > o.layerId ? 1 : 0; }
    bool operator<(const LayerInfo& o) const { return CompareTo(o) < 0; }
};

class TileRules {
public:
    std::vector<LayerInfo> layerList;
    // Every tile of every layer by id, layers in order; the first tile of an id is kept.
    std::map<int, Tile> GetAllTile() const;
};

} // namespace QmTools::TileMap
