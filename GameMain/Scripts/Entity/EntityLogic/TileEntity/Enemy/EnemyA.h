#pragma once
// Guard kind A: walks the free run of its row from end to end.
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyBase.h"

namespace RunTime {

class EnemyA : public EnemyBase {
protected:
    void InitFsm() override;
};

} // namespace RunTime
