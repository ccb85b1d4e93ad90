/*
 * Builds the pooled records for a guard's body, view cone, weapon and bullets. The first three
 * each require a table row by id, then copy its values beside the parent id that ties the part to
 * its guard. Bullets use no table and carry only what the caller passes. Row and class checks come
 * before Acquire, so a data error leaves no record outside the pool.
 */
#include "GameMain/Scripts/Entity/EntityData/EnemyPartData.h"

#include "Framework/Entity/EntityLogic.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/Entity/EntityData/DataRowLookup.h"
#include "GameMain/Scripts/Utility/AssetUtility.h"

namespace RunTime {

EnemyAnimationData* EnemyAnimationData::Create(int skinId, int parentId) {
    const auto& row = RequireRow<DREnemySkin>(skinId);
    auto* data = Framework::ReferencePool::Acquire<EnemyAnimationData>();
    data->_parentId = parentId;
    // The row holds an asset name, which AssetUtility turns into a path. The skin asset below gets
    // its path from a different helper than the entity.
    data->_entityAssetPath = AssetUtility::GetEntityAsset(row.EntityAssetName);
    data->_entityGroupName = row.EntityGroupName;
    data->_skinAssetPath = AssetUtility::GetEnemySkinAsset(row.AssetName);
    return data;
}

EnemyFovData* EnemyFovData::Create(int fovId, int parentId) {
    const auto& row = RequireRow<DREnemyFOV>(fovId);
    auto* data = Framework::ReferencePool::Acquire<EnemyFovData>();
    data->_entityAssetPath = AssetUtility::GetEntityAsset(row.EntityAssetName);
    data->_entityGroupName = row.EntityGroupName;
    data->_parentID = parentId;
    // The four ray settings are overwritten on each use, so the defaults in the header never
    // survive this factory. The two colours are not written here.
    data->_rayDistance = row.RayDistance;
    data->_rayCount = row.RayCount;
    data->_rayAngle = row.RayAngle;
    data->_checkInterval = row.CheckInterval;
    return data;
}

EnemyWeaponData* EnemyWeaponData::Create(int weaponId, int parentId) {
    const auto& row = RequireRow<DREnemyWeapon>(weaponId);
    // Row text "Pistol" would become "RunTime.Pistol", the form in which the registry is asked. An
    // unknown name throws here, before a record is taken, rather than when the weapon is shown.
    std::string logicType = "RunTime." + row.Type;
    if (!Framework::TypeRegistry<Framework::EntityLogic>::Has(logicType))
        throw std::runtime_error("DREnemyWeapon row " + std::to_string(weaponId) +
                                 ": unknown weapon class '" + logicType + "'");
    auto* data = Framework::ReferencePool::Acquire<EnemyWeaponData>();
    data->_parentId = parentId;
    data->_weaponId = weaponId;
    data->_weaponLogicType = logicType;
    data->_entityAssetPath = row.EntityAssetPath;
    data->_entityGroupName = row.EntityGroupName;
    data->_bulletId = row.BulletId;
    data->_shellId = row.ShellId;
    data->_soundId = row.SoundId;
    // Damage is a public field that others can change, so setting it from the row on every Create
    // stops a changed value from carrying over to the next weapon that reuses the record.
    data->Damage = row.Damage;
    data->_offsetRange = row.OffsetRange;
    data->_shootRange = row.ShootRange;
    data->_attackInterval = row.AttackInterval;
    data->_bulletCount = row.BulletCount;
    data->_bulletSpeed = row.BulletSpeed;
    return data;
}

BulletData* BulletData::Create(std::shared_ptr<Engine::Sprite> sprite, float damage, float speed,
                               const Engine::Vector3& originPoint, const Engine::Quaternion& dir) {
    auto* data = Framework::ReferencePool::Acquire<BulletData>();
    // The record shares ownership of the sprite until Clear resets it, so a pooled bullet record
    // does not keep the picture loaded.
    data->_sprite = std::move(sprite);
    data->_damage = damage;
    data->_speed = speed;
    data->_originPoint = originPoint;
    data->_dir = dir;
    return data;
}

} // namespace RunTime
