#pragma once
// Registers the guards' classes in the closed registries under the names content uses: the kinds
// and the tutorial guard (TileInfo LoginType), their parts (body, field of view), the weapon
// classes (EnemyWeapon Type) and the bullet, and the two components of the guard templates.
namespace RunTime {

class EnemyTypes {
public:
    // Safe to call more than once.
    static void RegisterEnemyTypes();
};

} // namespace RunTime
