#pragma once
// Guard kind C: roams its area and answers shots it hears.
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyBase.h"

namespace RunTime {

class EnemyC : public EnemyBase {
protected:
    void InitFsm() override;
};

} // namespace RunTime
