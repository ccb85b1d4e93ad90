/*
 * Fills the registries through which classes are created by name. Entity logics, which are the
 * guards, their parts, the weapons and the bullet, go through the Logic helper into the
 * EntityLogic registry, while the two template components go into the engine's component registry.
 * The strings are what content refers to, so a renamed class must keep its old string here or the
 * content must change with it.
 */
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyTypes.h"

#include "Engine/Assets/Template.h"
#include "Framework/Base/TypeRegistry.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyA.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyAnimation.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyB.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyC.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyD.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyE.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyF.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyFindEffect.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyFov.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyG.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyH.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/NoviceEnemy.h"
#include "GameMain/Scripts/Entity/EntityLogic/Weapon/Bullet.h"
#include "GameMain/Scripts/Entity/EntityLogic/Weapon/Firearms.h"
#include "GameMain/Scripts/FieldOfView/FieldOfView_Sector.h"

namespace RunTime {

namespace {
// Puts the namespace before the name, so EnemyA is registered as "RunTime.EnemyA"; a lookup has to
// use the full form.
template <class T> void Logic(const char* name) {
    Framework::TypeRegistry<Framework::EntityLogic>::Register<T>(std::string("RunTime.") + name);
}
} // namespace

void EnemyTypes::RegisterEnemyTypes() {
    Logic<EnemyA>("EnemyA");
    Logic<EnemyB>("EnemyB");
    Logic<EnemyC>("EnemyC");
    Logic<EnemyD>("EnemyD");
    Logic<EnemyE>("EnemyE");
    Logic<EnemyF>("EnemyF");
    Logic<EnemyG>("EnemyG");
    Logic<EnemyH>("EnemyH");
    Logic<NoviceEnemy>("NoviceEnemy");
    Logic<EnemyAnimation>("EnemyAnimation");
    Logic<EnemyFov>("EnemyFov");
    Logic<EnemyWeapon>("EnemyWeapon");
    Logic<Firearms>("Firearms");
    Logic<Bullet>("Bullet");
    // Components are registered under the bare class name, without the "RunTime." prefix.
    Engine::ComponentRegistry::Register<FieldOfView_Sector>("FieldOfView_Sector");
    Engine::ComponentRegistry::Register<EnemyFindEffect>("EnemyFindEffect");
}

} // namespace RunTime
