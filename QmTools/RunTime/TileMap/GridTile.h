#pragma once
// The stored model of a tile map: a cell position, one stored cell with its stacked tile ids, and
// the base of a map asset holding the cells. The level map asset derives from GridMapDataBase.
#include "Engine/Core/Rect.h"
#include <map>
#include <set>
#include <string>
#include <vector>

struct SDL_Renderer;

namespace QmTools::TileMap {

struct Tile;

struct GridPos {
    int x = 0;
    int y = 0;
    GridPos() = default;
    GridPos(int x_, int y_) : x(x_), y(y_) {}
    bool operator==(const GridPos& o) const { return x == o.x && y == o.y; }
    bool operator<(const GridPos& o) const { return x != o.x ? x < o.x : y < o.y; }
};

struct GridTile {
    GridPos gridPos;
    std::vector<int> tileIdList;
    bool CanWalk = true; // not stored

    GridTile() = default;
    GridTile(GridPos pos, std::vector<int> ids) : gridPos(pos), tileIdList(std::move(ids)) {}
    bool ContainsTileId(int id) const;
    // Appends an absent id and keeps the list sorted; false when it was there.
    bool AddTileId(int id);
    bool RemoveTileId(int id);
    // Rows bottom to top, each row left to right.
    int CompareTo(const GridTile& o) const;
    bool operator<(const GridTile& o) const { return CompareTo(o) < 0; }
    // The editor's view of the cell: each tile of the cell, in list order, whose layer is in
    // drawLayerList and that has a picture is drawn stretched over rect (pixels, y down). A tile
    // id missing from texDic is reported and ends the cell's drawing.
    void DrawTexture(const std::map<int, Tile>* texDic, const Engine::Rect& rect,
                     const std::set<int>* drawLayerList, SDL_Renderer* renderer) const;
};

class GridMapDataBase {
public:
    virtual ~GridMapDataBase() = default;
    std::vector<GridTile> mapData;
    // Turns the edited cells into the stored form.
    virtual void Parse() = 0;
    // The cells by position; a repeated position is logged and the first cell kept.
    std::map<GridPos, GridTile> GetDataDic() const;
    // Replaces mapData with the map's cells; a null map is logged and changes nothing.
    void DicToList(const std::map<GridPos, GridTile>* dataDic);
    void SaveData() {}
};

} // namespace QmTools::TileMap
