#pragma once
// The firearm every guard carries: an EnemyWeapon under the name the weapon table gives.
#include "GameMain/Scripts/Entity/EntityLogic/Weapon/EnemyWeapon.h"

namespace RunTime {

class Firearms : public EnemyWeapon {};

} // namespace RunTime
