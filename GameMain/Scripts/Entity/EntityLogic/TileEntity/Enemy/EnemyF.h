#pragma once
// Guard kind F: roams within its patrol range, hears and searches.
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyBase.h"

namespace RunTime {

class EnemyF : public EnemyBase {
protected:
    void InitFsm() override;
};

} // namespace RunTime
