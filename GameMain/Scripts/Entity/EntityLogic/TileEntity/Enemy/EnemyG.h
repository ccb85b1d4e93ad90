#pragma once
// Guard kind G: as F, and calls the guards around it to concentrated fire.
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyBase.h"

namespace RunTime {

class EnemyG : public EnemyBase {
protected:
    void InitFsm() override;
};

} // namespace RunTime
