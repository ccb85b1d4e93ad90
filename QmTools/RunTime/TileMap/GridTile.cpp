/*
 * Keeps the tile ids of one grid cell, draws them over each other, and converts a map's cells
 * between a list and a lookup by position. AddTileId keeps the ids unique and ascending, and
 * DrawTexture follows that order, so higher ids cover lower ones. The lookup and the list hold
 * copies, so changes to one reach the other only through another conversion.
 */
#include "QmTools/RunTime/TileMap/GridTile.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Mathf.h"
#include "Engine/Render/RenderDraw.h"
#include "Engine/Render/Sprite.h"
#include "QmTools/RunTime/TileMap/TileRules.h"
#include <algorithm>

namespace QmTools::TileMap {

bool GridTile::ContainsTileId(int id) const {
    return std::find(tileIdList.begin(), tileIdList.end(), id) != tileIdList.end();
}

bool GridTile::AddTileId(int id) {
    if (ContainsTileId(id)) return false;
    tileIdList.push_back(id);
    // Sorting here fixes the drawing order, whatever the order in which ids were added; removing
    // an id does not disturb it.
    std::sort(tileIdList.begin(), tileIdList.end());
    return true;
}

bool GridTile::RemoveTileId(int id) {
    auto it = std::find(tileIdList.begin(), tileIdList.end(), id);
    if (it == tileIdList.end()) return false;
    tileIdList.erase(it);
    return true;
}

int GridTile::CompareTo(const GridTile& o) const {
    // Row first, then column: (5,1) comes before (0,2), and (0,2) before (3,2).
    if (gridPos.y != o.gridPos.y) return gridPos.y < o.gridPos.y ? -1 : 1;
    if (gridPos.x != o.gridPos.x) return gridPos.x < o.gridPos.x ? -1 : 1;
    return 0;
}

void GridTile::DrawTexture(const std::map<int, Tile>* texDic, const Engine::Rect& rect,
                           const std::set<int>* drawLayerList, SDL_Renderer* renderer) const {
    if (!texDic || !drawLayerList) {
        Engine::Debug::LogError("texDic or drawLayerList is null");
        return;
    }
    // The texture is requested in whole pixels and at least 1 by 1, even when the rectangle rounds
    // to 0.
    int w = Engine::Mathf::Max(1, Engine::Mathf::RoundToInt(rect.width));
    int h = Engine::Mathf::Max(1, Engine::Mathf::RoundToInt(rect.height));
    for (int id : tileIdList) {
        auto it = texDic->find(id);
        if (it == texDic->end()) {
            Engine::Debug::LogWarning(std::to_string(id) + " is not in texDic");
            // An id absent from the dictionary ends the drawing of this cell, whereas a hidden
            // layer or a missing texture below skips just that tile.
            return;
        }
        const Tile& tile = it->second;
        if (!drawLayerList->count(tile.layerId) || !tile.texture || !renderer) continue;
        if (SDL_Texture* tex = tile.texture->TextureFor(renderer, w, h))
            Engine::RenderDraw::TexturedQuad(renderer, tex, rect.x + rect.width * 0.5f,
                                             rect.y + rect.height * 0.5f, rect.width, rect.height, 0, false,
                                             false, Engine::Color::white());
    }
}

std::map<GridPos, GridTile> GridMapDataBase::GetDataDic() const {
    std::map<GridPos, GridTile> dic;
    for (const auto& t : mapData) {
        // The first tile at a position wins; later ones are logged and left out.
        if (dic.count(t.gridPos)) {
            std::string msg = "(";
            msg += std::to_string(t.gridPos.x);
            msg += ',';
            msg += std::to_string(t.gridPos.y);
            msg += ") 重复添加";
            Engine::Debug::Log(msg);
            continue;
        }
        dic.emplace(t.gridPos, t);
    }
    return dic;
}

void GridMapDataBase::DicToList(const std::map<GridPos, GridTile>* dataDic) {
    if (!dataDic) {
        Engine::Debug::LogError("dataDic is null");
        return;
    }
    // Cleared only after the null check, so a null argument leaves the list as it was. The map's
    // keys are not stored: GetDataDic rebuilds them from each tile's own gridPos, which should
    // therefore match its key.
    mapData.clear();
    for (const auto& [pos, tile] : *dataDic)
        mapData.push_back(tile);
}

} // namespace QmTools::TileMap
