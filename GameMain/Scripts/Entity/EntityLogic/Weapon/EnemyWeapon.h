#pragma once
// A guard's weapon, a child entity attached at the guard's "Weapon" point. Asked to shoot, it
// keeps its fire interval, then fires its row's number of bullets spread at random around the
// aim, with the shot sound and muzzle smoke, and ejects one shell. The bullet and shell pictures
// load when the weapon is shown; until they arrive, or when they fail, shots fly without one.
// A weapon whose Bullet row is missing logs that once and fires nothing.
#include "Framework/Entity/EntityLogic.h"
#include "GameMain/Scripts/Entity/EntityLogic/Weapon/IWeapon.h"
#include <memory>

namespace Engine {
class Sprite;
}

namespace RunTime {

class EnemyWeaponData;
class DRBullet;
class DRShell;

class EnemyWeapon : public Framework::EntityLogic, public IWeapon {
public:
    virtual void Shoot(Engine::Transform* target, Engine::Transform* firePoint,
                       Engine::Transform* shellPoint) override;
    virtual void Shoot(float angle, Engine::Transform* firePoint, Engine::Transform* shellPoint) override;
    const EnemyWeaponData* Data() const { return _data; }
    float LastFireTime() const { return _lastFireTime; }

protected:
    void OnShow(const Framework::UserData& userData) override;
    void OnHide(bool isShutdown, const Framework::UserData& userData) override;

private:
    EnemyWeaponData* _data = nullptr;
    float _lastFireTime = 0;
    const DRBullet* _dRBullet = nullptr;
    std::shared_ptr<Engine::Sprite> _bulletSprite;
    const DRShell* _dRShell = nullptr;
    std::shared_ptr<Engine::Sprite> _shellSprite;
    int _showSerial = 0;
};

} // namespace RunTime
