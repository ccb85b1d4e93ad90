/*
 * Turns a guard's request to shoot into bullet entities, sounds, smoke and a shell. OnShow has to
 * run first: it takes the data record, looks up the bullet and shell rows and starts the sprite
 * loads, whose results arrive later through a callback. Both Shoot overloads end in the angle
 * version, which works from that state. OnHide gives the record back and clears what OnShow
 * filled, but leaves the show serial and the last fire time as they are.
 */
#include "GameMain/Scripts/Entity/EntityLogic/Weapon/EnemyWeapon.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Mathf.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Scene/Transform.h"
#include "Framework/Entity/EntityComponent.h"
#include "Framework/Resource/ResourceComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/Entity/EntityData/DataRowLookup.h"
#include "GameMain/Scripts/Entity/EntityData/EnemyPartData.h"
#include "GameMain/Scripts/Entity/EntityData/PropsData.h"
#include "GameMain/Scripts/Entity/EntityExtension.h"
#include "GameMain/Scripts/Entity/EntityLogic/Weapon/Bullet.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include <cmath>

namespace RunTime {

void EnemyWeapon::OnShow(const Framework::UserData& userData) {
    Framework::EntityLogic::OnShow(userData);
    // Raised before the early returns, so sprite callbacks left over from an earlier show of this
    // object no longer match.
    ++_showSerial;
    _data = userData.Get<EnemyWeaponData>();
    if (!_data) return;
    if (auto* entity = GameEntry::Entity()) entity->AttachEntity(this, _data->ParentId(), "Weapon", this);
    // Reset after the attach call, so no offset, turn or scale left from before shifts the weapon
    // at its attachment point.
    transform()->SetLocalPosition(Engine::Vector3::zero());
    transform()->SetLocalRotation(Engine::Quaternion::identity());
    transform()->SetLocalScale(Engine::Vector3::one());
    _dRBullet = FindRow<DRBullet>(_data->BulletId());
    _dRShell = FindRow<DRShell>(_data->ShellId());
    if (!_dRBullet)
        Engine::Debug::LogError("EnemyWeapon row " + std::to_string(_data->WeaponId()) + ": no Bullet row " +
                                std::to_string(_data->BulletId()) + "; this weapon fires nothing");
    auto* resource = GameEntry::Resource();
    if (!resource) return;
    Engine::WeakRef<EnemyWeapon> self(this);
    int serial = _showSerial;
    // One callback serves both loads; the string passed as user data tells it which sprite has
    // come.
    auto loaded = [self, serial](const std::string&, std::shared_ptr<Engine::Sprite> sprite, float,
                                 const Framework::UserData& which) {
        // The weak reference covers a weapon that was destroyed in the meantime, the serial one
        // that was shown again.
        if (!self || self->_showSerial != serial || !sprite) return;
        auto* tag = which.Get<std::string>();
        if (!tag) return;
        if (*tag == "Bullet")
            self->_bulletSprite = std::move(sprite);
        else if (*tag == "Shell")
            self->_shellSprite = std::move(sprite);
    };
    // With no row or an empty path nothing is loaded, and the sprite pointer stays null.
    if (_dRBullet && !_dRBullet->SpriteAssetPath.empty())
        resource->LoadAsset<Engine::Sprite>(_dRBullet->SpriteAssetPath, 0, loaded, {}, "Bullet");
    if (_dRShell && !_dRShell->SpriteAssetPath.empty())
        resource->LoadAsset<Engine::Sprite>(_dRShell->SpriteAssetPath, 0, loaded, {}, "Shell");
}

void EnemyWeapon::OnHide(bool isShutdown, const Framework::UserData& userData) {
    if (_data) Framework::ReferencePool::Release(_data);
    _data = nullptr;
    _bulletSprite.reset();
    _shellSprite.reset();
    // The rows are looked up, not owned, so dropping the pointers is enough.
    _dRBullet = nullptr;
    _dRShell = nullptr;
    Framework::EntityLogic::OnHide(isShutdown, userData);
}

void EnemyWeapon::Shoot(Engine::Transform* target, Engine::Transform* firePoint,
                        Engine::Transform* shellPoint) {
    // Nothing calls this today; aiming at a transform is aiming at the angle towards it.
    if (!target || !firePoint) return;
    // Only x and y count: a target straight above the muzzle gives atan2(4, 0), which is 90
    // degrees.
    Engine::Vector3 d = target->position() - firePoint->position();
    Shoot(std::atan2(d.y, d.x) * Engine::Mathf::Rad2Deg, firePoint, shellPoint);
}

void EnemyWeapon::Shoot(float angle, Engine::Transform* firePoint, Engine::Transform* shellPoint) {
    // These checks come before the fire time is stamped, so a call that cannot fire does not use
    // up the interval.
    if (!_data || !firePoint || !_dRBullet) return;
    auto* entity = GameEntry::Entity();
    if (!entity) return;
    float now = Engine::Time::time();
    // May be called every frame. With an interval of 0.5 and a volley at 10.0, a call at 10.3
    // returns and one at 10.5 fires.
    if (now - _lastFireTime < _data->AttackInterval()) return;
    _lastFireTime = now;
    const Engine::Vector3 origin = firePoint->position();
    for (int i = 0; i < _data->BulletCount(); ++i) {
        // Drawn anew for each bullet: an aim of 90 with a range of 5 gives angles between 85 and
        // 95.
        float offset = Engine::Random::Range(-_data->OffsetRange(), _data->OffsetRange());
        auto* bullet = BulletData::Create(_bulletSprite, _data->Damage, _data->BulletSpeed(), origin,
                                          Engine::Quaternion::Euler(0, 0, angle + offset));
        // When the entity cannot be shown, the record just created is still ours and goes back to
        // the pool here.
        if (!entity->ShowEntity<Bullet>(EntityExtension::GenerateSerialId(), _dRBullet->EntityAssetPath,
                                        _dRBullet->EntityGroupName, 0, bullet))
            Framework::ReferencePool::Release(bullet);
        SoundExtension::PlaySound(_data->SoundId(), 0.02f);
        EntityExtension::ShowEffect(*entity, Effects::MuzzleSmoke, origin);
    }
    // The bullets are already out at this point; a missing shell point costs only the shell.
    if (!shellPoint) return;
    Engine::Vector3 down = shellPoint->up() * -1.0f;
    auto* shell = ShellData::Create(_shellSprite, shellPoint->position(), down);
    // Shells share the bullet row's template and group; the shell table's own template is unused.
    EntityExtension::ShowEntity(*entity, std::string(EntityExtension::ClassPrefix) + "Shell",
                                _dRBullet->EntityAssetPath, _dRBullet->EntityGroupName, shell);
}

} // namespace RunTime
