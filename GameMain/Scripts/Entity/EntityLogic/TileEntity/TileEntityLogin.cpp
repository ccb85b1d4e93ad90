/*
 * Keeps the grid's walkable flags in step with the tiles standing on it, and places entities over
 * their cells. Block closes cells outright, while Free works out each flag again from the tile ids
 * that remain.
 */
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/TileEntityLogin.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/Entity/EntityData/DataRowLookup.h"
#include "GameMain/Scripts/Utility/UniversalExtension.h"

namespace RunTime {

void TileGridState::Block(GameGrid& grid, const std::vector<GameGridPos>& cells) {
    for (const auto& p : cells)
        if (grid.Contains(p.x, p.y)) grid.At(p.x, p.y).SetCanWalk(false);
}

void TileGridState::Free(GameGrid& grid, const std::vector<GameGridPos>& cells, int tileId) {
    for (const auto& p : cells) {
        if (!grid.Contains(p.x, p.y)) continue;
        GameGridInfo& cell = grid.At(p.x, p.y);
        // Removed before the scan, so the leaving tile does not count against itself. If a second
        // blocking id remains, the cell stays closed.
        cell.RemoveTileId(tileId);
        bool blocked = false;
        for (int id : cell.TileIdList)
            if (IsBlockingTile(id)) {
                blocked = true;
                break;
            }
        cell.SetCanWalk(!blocked);
    }
}

bool TileGridState::IsBlockingTile(int tileId) {
    const DRTileInfo* row = FindRow<DRTileInfo>(tileId);
    return row && !row->CanWalk;
}

void TileGridState::Place(Framework::EntityLogic& entity, const std::vector<GameGridPos>& cells) {
    entity.gameObject()->SetName("[Entity " + std::to_string(entity.Id()) + "]");
    // Without cells there is no centre, so the position stays as it was.
    if (!cells.empty()) entity.transform()->SetPosition(UniversalExtension::GridPosToVector3(cells));
}

} // namespace RunTime
