#pragma once
// A guard's weapon as the attack states use it: one volley aimed at an angle (degrees about z),
// from the muzzle, ejecting a shell at the shell point. The weapon keeps its own fire interval.
namespace Engine {
class Transform;
}

namespace RunTime {

class IWeapon {
public:
    virtual ~IWeapon() = default;
    virtual void Shoot(float angle, Engine::Transform* firePoint, Engine::Transform* shellPoint) = 0;
    virtual void Shoot(Engine::Transform* target, Engine::Transform* firePoint,
                       Engine::Transform* shellPoint) = 0;
};

} // namespace RunTime
