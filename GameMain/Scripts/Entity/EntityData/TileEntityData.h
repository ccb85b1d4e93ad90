#pragma once
// The records of the grid entities: TileEntityData (tile id, hit points, the cells held, whether
// the entity lets walkers through) and its kinds for guards, chests and keys. The level builder
// makes them with CrateData by the record class the tile's TileInfo row names; the tile logic
// gives them back to the pool when its entity hides.
#include "Engine/Core/Vector2.h"
#include "GameMain/Scripts/Definition/GameGridPos.h"
#include "GameMain/Scripts/Entity/EntityData/EntityData.h"
#include <string>
#include <vector>

namespace RunTime {

class StyleBase;

class TileEntityData : public EntityData {
public:
    // The map's tile id (an EntityType value), not the entity's serial id.
    int EntityId() const { return _entityId; }
    // -1: the entity cannot be destroyed.
    int MaxHp() const { return _maxHp; }
    void SetMaxHp(int v) { _maxHp = v; }
    const std::vector<GameGridPos>& HoldGrid() const { return _holdGrid; }
    bool CanWalk = true;

    // The grid and style of the level being played.
    static GameGrid& GridMap();
    static StyleBase* Style();

    void Clear() final;
    virtual void InitCustomData() {}
    virtual void ClearCustomData() {}

    // A record of the class registered under dataType ("RunTime.GemChestData"), filled from the
    // map entity. Null, with the reason in error, for a name the registry does not know or a class
    // that is not a tile record (that instance goes straight back to the pool).
    static TileEntityData* CrateData(const std::string& dataType, const TileEntityInfo& tileEntityInfo,
                                     std::string* error = nullptr);
    template <class T> static EntityData* CrateData(const TileEntityInfo& tileEntityInfo) {
        static_assert(std::is_base_of_v<TileEntityData, T>);
        return FillOrRelease(Framework::ReferencePool::Acquire<T>(),
                             [&](TileEntityData& d) { d.Fill(tileEntityInfo); });
    }

private:
    void Fill(const TileEntityInfo& info);
    int _entityId = 0;
    int _maxHp = -1;
    std::vector<GameGridPos> _holdGrid;
};

// A guard's set-up, from the Enemy row of its tile id.
class EnemyData : public TileEntityData {
public:
    int EnemyWeaponId() const { return _enemyWeaponId; }
    int EnemyFovId() const { return _enemyFovId; }
    int EnemySkinId() const { return _enemySkinId; }
    const std::string& EnemySelectedEffectEntityPath() const { return _enemySelectedEffectEntityPath; }
    float PatrolSpeed() const { return _patrolSpeed; }
    Engine::Vector2 PatrolRange() const { return _patrolRange; }
    float HearingRange() const { return _hearingRange; }
    float FollowUpSpeed() const { return _followUpSpeed; }
    float FollowUpTime() const { return _followUpTime; }
    float ObserveInterval() const { return _observeInterval; }
    int DropGemCount() const { return _dropGemCount; }
    int ConcentrateFireRange() const { return _concentrateFireRange; }

    // Throws when the Enemy row is missing or its patrol range has fewer than two parts.
    void InitCustomData() override;
    void ClearCustomData() override { _enemySelectedEffectEntityPath.clear(); }

private:
    int _enemyWeaponId = 0, _enemyFovId = 0, _enemySkinId = 0;
    std::string _enemySelectedEffectEntityPath;
    float _patrolSpeed = 0;
    Engine::Vector2 _patrolRange;
    float _hearingRange = 0, _followUpSpeed = 0, _followUpTime = 0, _observeInterval = 0;
    int _dropGemCount = 0, _concentrateFireRange = 0;
};

// What a chest reads from its Props row: seconds to stand on it and the number of props it
// releases. The row id is set once per instance.
class ChestData : public TileEntityData {
public:
    int PropsId() const { return _propsId; }
    float UnLockTimer() const { return _unLockTimer; }
    int GenCount() const { return _genCount; }
    void InitCustomData() override;

protected:
    explicit ChestData(int propsId) : _propsId(propsId) {}

private:
    int _propsId;
    float _unLockTimer = 0;
    int _genCount = 0;
};

// Releases gems (Props row 10001).
class GemChestData : public ChestData {
public:
    GemChestData() : ChestData(10001) {}
};

// Releases life balls (Props row 10002).
class LifeChestData : public ChestData {
public:
    LifeChestData() : ChestData(10002) {}
};

class GoldenKeyData : public TileEntityData {};

} // namespace RunTime
