/*
 * Builds the pooled records of grid entities from map data. CrateData takes an instance by class
 * name, checks that it is a tile record and hands it to Fill, which copies the map's values and
 * then calls InitCustomData, where guards and chests read their table rows. Clear empties the held
 * cells and calls the matching hook, ClearCustomData.
 */
#include "GameMain/Scripts/Entity/EntityData/TileEntityData.h"

#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/Entity/EntityData/DataRowLookup.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include <stdexcept>

namespace RunTime {

GameGrid& TileEntityData::GridMap() {
    return GameData::transientData().GridMap;
}

StyleBase* TileEntityData::Style() {
    return GameData::transientData().Style.get();
}

void TileEntityData::Clear() {
    _holdGrid.clear();
    ClearCustomData();
}

void TileEntityData::Fill(const TileEntityInfo& info) {
    _entityId = info.TileId;
    _holdGrid = info.HoldGrid;
    _maxHp = info.MaxHp;
    CanWalk = info.CanWalk;
    // Must come after the id is stored: EnemyData looks up its row by EntityId(), which on a
    // reused record would still be the previous tile's.
    InitCustomData();
}

TileEntityData* TileEntityData::CrateData(const std::string& dataType, const TileEntityInfo& tileEntityInfo,
                                          std::string* error) {
    EntityData* made = Framework::ReferencePool::Acquire<EntityData>(dataType, error);
    if (!made) return nullptr;
    auto* data = dynamic_cast<TileEntityData*>(made);
    if (!data) {
        if (error) *error = "'" + dataType + "' is not a tile record";
        Framework::ReferencePool::Release(made);
        return nullptr;
    }
    return FillOrRelease(data, [&](TileEntityData& d) { d.Fill(tileEntityInfo); });
}

void EnemyData::InitCustomData() {
    const auto& row = RequireRow<DREnemy>(EntityId());
    // Checked before the first field is written, so a malformed range never leaves a half-filled
    // guard.
    if (!row.HasPatrolRange)
        throw std::runtime_error("DREnemy row " + std::to_string(EntityId()) +
                                 ": PatrolRange needs two numbers joined by '|': " + row.PatrolRange);
    _enemySkinId = row.SkinID;
    _enemyWeaponId = row.WeaponID;
    _enemyFovId = row.FovID;
    _enemySelectedEffectEntityPath = row.SelectEntityPath;
    _patrolSpeed = row.PatrolSpeed;
    _observeInterval = row.ObserveInterval;
    _followUpSpeed = row.FollowUpSpeed;
    _followUpTime = row.FollowUpTime;
    _hearingRange = row.HearingRange;
    _dropGemCount = row.DropGemCount;
    _concentrateFireRange = row.ConcentrateFireRange;
    _patrolRange = row.PatrolRangeValue;
}

void ChestData::InitCustomData() {
    // Keyed by the id fixed in the constructor (10001 or 10002), not by EntityId() as guards are.
    const auto& row = RequireRow<DRProps>(_propsId);
    _unLockTimer = row.Property1;
    _genCount = static_cast<int>(row.Property2);
}

} // namespace RunTime
