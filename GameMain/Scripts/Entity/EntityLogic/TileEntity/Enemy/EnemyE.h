#pragma once
// Guard kind E: as D, and searches around the player after a lost chase.
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyBase.h"

namespace RunTime {

class EnemyE : public EnemyBase {
protected:
    void InitFsm() override;
};

} // namespace RunTime
