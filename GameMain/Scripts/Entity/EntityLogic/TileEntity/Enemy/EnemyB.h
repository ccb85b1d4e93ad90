#pragma once
// Guard kind B: walks its column and row.
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyBase.h"

namespace RunTime {

class EnemyB : public EnemyBase {
protected:
    void InitFsm() override;
};

} // namespace RunTime
