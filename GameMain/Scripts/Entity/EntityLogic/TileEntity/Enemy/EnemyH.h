#pragma once
// Guard kind H, the shielded sniper: behaves exactly as kind E.
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyE.h"

namespace RunTime {

class EnemyH : public EnemyE {};

} // namespace RunTime
