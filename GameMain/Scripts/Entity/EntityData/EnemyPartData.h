#pragma once
// The records of a guard's parts and shots: its body (EnemyAnimationData), view cone
// (EnemyFovData), weapon (EnemyWeaponData), each from the row its Enemy row names, the bullets
// it fires (BulletData) and the selection ring (SelectedEffectData, made directly, not pooled).
#include "Engine/Core/Color.h"
#include "Engine/Core/Quaternion.h"
#include "Engine/Core/Vector3.h"
#include "GameMain/Scripts/Entity/EntityData/EntityData.h"
#include <memory>
#include <string>

namespace Engine {
class Sprite;
}

namespace RunTime {

class EnemyAnimationData : public EntityData {
public:
    const std::string& EntityAssetPath() const { return _entityAssetPath; }
    const std::string& EntityGroupName() const { return _entityGroupName; }
    int ParentId() const { return _parentId; }
    const std::string& SkinAssetPath() const { return _skinAssetPath; }
    // Throws when the EnemySkin row is missing.
    static EnemyAnimationData* Create(int skinId, int parentId);

private:
    std::string _entityAssetPath, _entityGroupName;
    int _parentId = -1;
    std::string _skinAssetPath;
};

class EnemyFovData : public EntityData {
public:
    const std::string& EntityAssetPath() const { return _entityAssetPath; }
    const std::string& EntityGroupName() const { return _entityGroupName; }
    int ParentID() const { return _parentID; }
    float RayDistance() const { return _rayDistance; }
    int RayCount() const { return _rayCount; }
    float RayAngle() const { return _rayAngle; }
    float CheckInterval() const { return _checkInterval; }
    Engine::Color BeforeDetected() const { return _beforeDetected; }
    Engine::Color AfterDetected() const { return _afterDetected; }
    // Throws when the EnemyFOV row is missing. The colours keep their construction values.
    static EnemyFovData* Create(int fovId, int parentId);

private:
    std::string _entityAssetPath, _entityGroupName;
    int _parentID = 0;
    float _rayDistance = 0;
    int _rayCount = 0;
    float _rayAngle = 0, _checkInterval = 0.02f;
    Engine::Color _beforeDetected{1, 1, 1, 0.3f};
    Engine::Color _afterDetected{1, 0, 0, 0.3f};
};

class EnemyWeaponData : public EntityData {
public:
    int ParentId() const { return _parentId; }
    // The EnemyWeapon row the record was made from.
    int WeaponId() const { return _weaponId; }
    // The registered logic class name: "RunTime." + the row's Type.
    const std::string& WeaponLogicType() const { return _weaponLogicType; }
    const std::string& EntityAssetPath() const { return _entityAssetPath; }
    const std::string& EntityGroupName() const { return _entityGroupName; }
    int BulletId() const { return _bulletId; }
    int ShellId() const { return _shellId; }
    int SoundId() const { return _soundId; }
    float Damage = 0;
    float OffsetRange() const { return _offsetRange; }
    float ShootRange() const { return _shootRange; }
    float AttackInterval() const { return _attackInterval; }
    int BulletCount() const { return _bulletCount; }
    float BulletSpeed() const { return _bulletSpeed; }
    // Throws when the EnemyWeapon row is missing.
    static EnemyWeaponData* Create(int weaponId, int parentId);
    void Clear() override {
        _entityAssetPath.clear();
        _entityGroupName.clear();
    }

private:
    int _parentId = 0;
    int _weaponId = 0;
    std::string _weaponLogicType, _entityAssetPath, _entityGroupName;
    int _bulletId = 0, _shellId = 0, _soundId = 0;
    float _offsetRange = 0, _shootRange = 0, _attackInterval = 0;
    int _bulletCount = 0;
    float _bulletSpeed = 0;
};

class BulletData : public EntityData {
public:
    const std::shared_ptr<Engine::Sprite>& Sprite() const { return _sprite; }
    float Damage() const { return _damage; }
    Engine::Vector3 OriginPoint() const { return _originPoint; }
    float Speed() const { return _speed; }
    Engine::Quaternion Dir() const { return _dir; }
    static BulletData* Create(std::shared_ptr<Engine::Sprite> sprite, float damage, float speed,
                              const Engine::Vector3& originPoint, const Engine::Quaternion& dir);
    void Clear() override { _sprite.reset(); }

private:
    std::shared_ptr<Engine::Sprite> _sprite;
    float _damage = 0;
    Engine::Vector3 _originPoint;
    float _speed = 0;
    Engine::Quaternion _dir;
};

// The ring under the selected guard; parentId is the guard's entity id.
class SelectedEffectData : public EntityData {
public:
    explicit SelectedEffectData(int parentId) : _parentId(parentId) {}
    int ParentID() const { return _parentId; }
    float ScaleSpeed() const { return _scaleSpeed; }

private:
    int _parentId;
    float _scaleSpeed = 10;
};

} // namespace RunTime
