#pragma once
// Guard kind D: roams, answers shots and goes to look at kills and opened chests.
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyBase.h"

namespace RunTime {

class EnemyD : public EnemyBase {
protected:
    void InitFsm() override;
};

} // namespace RunTime
