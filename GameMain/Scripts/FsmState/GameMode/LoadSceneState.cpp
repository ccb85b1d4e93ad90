/*
 * Turns the loaded map into entities and waits for them before showing the camera. OnEnter
 * subscribes to the show events, then LoadSceneEntity groups the cells of each tile id and
 * requests one entity per group. Each request has an entry in _tileEntityDic that the success
 * event sets to true; OnUpdate polls these flags and calls LoadCamera once when none is false. The
 * camera's own success event then moves the machine on, so a failed show leaves the level waiting
 * here.
 */
#include "GameMain/Scripts/FsmState/GameMode/LoadSceneState.h"

#include "Engine/Core/Debug.h"
#include "Framework/Base/TypeRegistry.h"
#include "Framework/DataTable/DataTableComponent.h"
#include "Framework/Entity/EntityComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/Entity/EntityData/TileEntityData.h"
#include "GameMain/Scripts/Entity/EntityExtension.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/GameStartDoor.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/GameMode/FlowField.h"
#include "GameMain/Scripts/Procedure/LoadFailure.h"
#include "GameMain/Scripts/ScriptableObject/GridMapData.h"
#include "Test/ProgramRunTime.h"
#include <stdexcept>

namespace RunTime {

// With k = 2 the cells (0,0), (1,0), (5,0), (6,0) give two objects: (0,0) takes (1,0) at distance
// 1, then (5,0) takes (6,0).
std::vector<std::vector<GameGridPos>> LoadSceneState::GroupCells(const std::vector<GameGridPos>& cells,
                                                                 int k) {
    std::vector<std::vector<GameGridPos>> objects;
    if (k == 1) {
        for (const auto& c : cells)
            objects.push_back({c});
        return objects;
    }
    // The test for k < 1 comes first, so the remainder is never taken by zero. Five cells with k =
    // 2 give no objects.
    if (k < 1 || cells.size() % static_cast<std::size_t>(k) != 0) return objects;
    std::vector<bool> taken(cells.size(), false);
    std::size_t count = cells.size() / static_cast<std::size_t>(k);
    for (std::size_t o = 0; o < count; ++o) {
        std::vector<GameGridPos> hold;
        std::optional<GameGridPos> first;
        for (std::size_t i = 0; i < cells.size() && static_cast<int>(hold.size()) < k; ++i) {
            if (taken[i]) continue;
            // Distance is measured from the object's first cell, not from the last one added, so
            // objects cannot grow as a chain: with k = 3, (6,0) does not join (0,0) and (3,0).
            if (!first) {
                first = cells[i];
            } else if (GameGridPos::Distance(*first, cells[i]) > static_cast<float>(k)) {
                continue;
            }
            // Cells stay taken even if their object is dropped. With k = 2 and (0,0), (9,0),
            // (10,0), (20,0), the first pass uses up (0,0) alone and the second pairs (9,0) with
            // (10,0), leaving one object.
            taken[i] = true;
            hold.push_back(cells[i]);
        }
        if (static_cast<int>(hold.size()) == k) objects.push_back(std::move(hold));
    }
    return objects;
}

void LoadSceneState::OnEnter(GameModeFsm& fsm) {
    GameState::OnEnter(fsm);
    // Kept for the event handlers, which are not given the machine; OnLeave clears it.
    _fsm = &fsm;
    _tileEntityDic.clear();
    _lastUpdateTime = 0;
    _cameraRequested = false;
    _cameraId.reset();
    ProgramRunTime::i()->StartWatch();
    // Both listeners are in place before any entity is requested, so an early result is not
    // missed.
    Listen<Framework::ShowEntitySuccessEventArgs>([this](Framework::ShowEntitySuccessEventArgs& e) {
        if (_cameraId && e.EntityId == *_cameraId) {
            ProgramRunTime::i()->StopWatch();
            _cameraId.reset();
            GoToNextState(*_fsm);
            // The state has been left by now and its dictionary cleared, so nothing more may run
            // here.
            return;
        }
        auto it = _tileEntityDic.find(e.EntityId);
        if (it != _tileEntityDic.end()) it->second = true;
    });
    Listen<Framework::ShowEntityFailureEventArgs>([this](Framework::ShowEntityFailureEventArgs& e) {
        // Entities shown by others raise the same events and are ignored.
        bool ours = _tileEntityDic.count(e.EntityId) || (_cameraId && e.EntityId == *_cameraId);
        if (ours) LoadFailure::LevelLoadFailed("entity " + e.EntityAssetName + ": " + e.ErrorMessage);
    });
    // Without this, an empty dictionary would pass for a finished field and OnUpdate would request
    // the camera.
    if (!LoadSceneEntity()) _cameraRequested = true; // nothing more happens for this level
}

bool LoadSceneState::LoadSceneEntity() {
    auto& level = GameData::transientData();
    if (!level.LevelData) return false;
    try {
        // Building the grid can throw on a bad map; the exception becomes a load failure and does
        // not leave the state.
        level.GridMap = level.LevelData->GetGameGridMap();
    } catch (const std::exception& e) {
        LoadFailure::LevelLoadFailed(std::string("level map: ") + e.what());
        return false;
    }
    GameGrid& grid = level.GridMap;

    // Cells by tile id, ids in the order they first appear (rows from the bottom, x fastest).
    std::vector<int> order;
    std::map<int, std::vector<GameGridPos>> cellsById;
    for (int y = 0; y < grid.GetLength(1); ++y)
        for (int x = 0; x < grid.GetLength(0); ++x)
            for (int id : grid.At(x, y).TileIdList) {
                auto& cells = cellsById[id];
                // The list is empty only at an id's first cell, so each id enters the order once.
                // A bottom row of 7, 3, 7 gives 7, 3, where walking the map alone would give 3, 7.
                if (cells.empty()) order.push_back(id);
                cells.emplace_back(x, y);
            }

    auto* dt = GameEntry::DataTable();
    auto* tileInfo = dt ? dt->GetDataTable<DRTileInfo>() : nullptr;
    auto* entityAssets = dt ? dt->GetDataTable<DREntityAssets>() : nullptr;
    if (!tileInfo || !entityAssets) {
        LoadFailure::LevelLoadFailed("the TileInfo or EntityAssets table is not loaded");
        return false;
    }
    for (int id : order) {
        const DRTileInfo* row = tileInfo->GetDataRow(id);
        const DREntityAssets* assets = entityAssets->GetDataRow(id);
        if (!row || !assets) {
            Engine::Debug::LogError(std::string(row ? "EntityAssets" : "TileInfo") + ": no row for tile id " +
                                    std::to_string(id) + "; its tiles are skipped");
            continue;
        }
        TileEntityInfo info(row->CanWalk);
        info.LoginType = EntityExtension::ClassPrefix + row->LoginType;
        info.DataType = EntityExtension::ClassPrefix + row->DataType;
        // Checked once per tile id, before any of its entities is requested; both names already
        // carry the class prefix.
        if (!Framework::TypeRegistry<Framework::EntityLogic>::Has(info.LoginType) ||
            !Framework::TypeRegistry<EntityData>::Has(info.DataType)) {
            Engine::Debug::LogError("TileInfo row " + std::to_string(id) + ": unknown class '" +
                                    (Framework::TypeRegistry<Framework::EntityLogic>::Has(info.LoginType)
                                         ? info.DataType
                                         : info.LoginType) +
                                    "'; its tiles are skipped");
            continue;
        }
        info.MaxHp = row->MaxHp;
        info.ComplexCount = row->ComplexCount;
        info.AssetPath = assets->AssetPath;
        info.GroupName = assets->GroupName;
        info.TileId = id;
        // One info serves all objects of the id; only HoldGrid changes between them.
        for (auto& hold : GroupCells(cellsById[id], row->ComplexCount)) {
            info.HoldGrid = std::move(hold);
            ShowEntity(info);
        }
    }
    return true;
}

void LoadSceneState::ShowEntity(const TileEntityInfo& info) {
    auto* entity = GameEntry::Entity();
    if (!entity) return;
    std::string error;
    TileEntityData* data = nullptr;
    // Data creation can fail by returning null or by throwing. Both end in the same error line and
    // cost only this object, not the level.
    try {
        data = TileEntityData::CrateData(info.DataType, info, &error);
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!data) {
        Engine::Debug::LogError("TileInfo row " + std::to_string(info.TileId) + ": " + error);
        return;
    }
    int id = EntityExtension::GenerateSerialId();
    // Entered before the request, so a success event raised during the call finds it. A refused
    // request is erased again, or OnUpdate would wait for it forever.
    _tileEntityDic[id] = false;
    if (!entity->ShowEntity(id, info.LoginType, info.AssetPath, info.GroupName, 0, data))
        _tileEntityDic.erase(id);
}

void LoadSceneState::OnUpdate(GameModeFsm&, float elapseSeconds, float) {
    if (_cameraRequested) return;
    _lastUpdateTime += elapseSeconds;
    // The flags are checked about every 0.2 s: at 0.016 s a frame, on the 13th update.
    if (_lastUpdateTime < _updateInterval) return;
    _lastUpdateTime = 0;
    for (const auto& [id, shown] : _tileEntityDic)
        if (!shown) return;
    // Set before the call, so the camera is tried once even when LoadCamera fails.
    _cameraRequested = true;
    LoadCamera();
}

void LoadSceneState::LoadCamera() {
    auto& level = GameData::transientData();
    // The door can be looked up only now, when the requested entities are loaded; the first one
    // found is used.
    if (auto* entity = GameEntry::Entity())
        for (auto* logic : entity->GetAllLoadedEntities())
            if (auto* door = dynamic_cast<GameStartDoor*>(logic)) {
                level.Door = door;
                break;
            }
    if (!level.Door) return LoadFailure::LevelLoadFailed("the level map has no start door");
    int id = EntityExtension::GenerateSerialId();
    // Stored before the request, so the success listener can tell the camera from a tile.
    _cameraId = id;
    std::string error;
    if (!FlowField::ShowCamera(id, &error)) {
        _cameraId.reset();
        LoadFailure::LevelLoadFailed("level camera: " + error);
    }
}

void LoadSceneState::OnLeave(GameModeFsm& fsm, bool isShutdown) {
    _fsm = nullptr;
    _tileEntityDic.clear();
    _cameraId.reset();
    GameState::OnLeave(fsm, isShutdown);
}

} // namespace RunTime
